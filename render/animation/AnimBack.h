#pragma once

#include "engine/Engine.h"

/// Receives animation events whose string is "function" or "function,argument", and calls that Lua function.
class AnimBack : public Engine::Component {
public:
    static void Describe(Engine::Type<AnimBack>& type);

    /// Passes all that follows the first comma, or nil without one.
    void AnimBackFunc(const std::string& animName);
    /// Passes the name of its object.
    void AnimBackSpFunc(const std::string& animName);
    /// The next event calls `func` in place of its Lua function. The result is ignored.
    void AddFunc(Engine::Callback<std::string()> func) { _backFunc = std::move(func); }

private:
    void OnDestroy() override { _backFunc = nullptr; }
    void Call(std::string_view event, const std::optional<std::string>& argument);

    Engine::Callback<std::string()> _backFunc;
};
