#pragma once

#include "engine/Engine.h"
#include "engine/script/LuaValue.h"

/// Tells the script function "OnClickScreen" where each touch begins.
class ClickEffect : public Engine::Component {
public:
    static void Describe(Engine::Type<ClickEffect>& type);

    /// From a screen point to the UI root's rectangle, with z = 0. Zero where there is no such point.
    static Vector3 TransPosition(Vector3 pos);

    bool isShow = true;

private:
    void OnStart() override;
    void OnFrame() override;

    Engine::LuaFunction _onClickScreen;
};
