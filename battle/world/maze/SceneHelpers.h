#pragma once

#include "engine/Engine.h"
#include "engine/script/LuaValue.h"
#include "engine/ui/events/EventHandlers.h"

namespace Engine {
class RectTransform;
}

/// Passes a click on its object to the Lua function `<luaName>.OnEvent`.
class InputHandler : public Engine::Component, public Engine::PointerClickHandler {
public:
    static void Describe(Engine::Type<InputHandler>& type);

    void OnPointerClick(Engine::PointerEventData& event) override;

    std::string luaName;

private:
    void OnStart() override;

    Engine::LuaFunction _onEvent;
};

/// Turns a preview model as a UI element scrolls. A template wires OnScroll to the scroll view.
class ModelRoateByScroll : public Engine::Component {
public:
    static void Describe(Engine::Type<ModelRoateByScroll>& type);

    void OnScroll(Vector2 value);

    float m_Speed = 10;
    Ref<Engine::Transform> m_Model;
    Ref<Engine::RectTransform> m_O;

private:
    float m_X = 0;
};

/// Takes the graphics below it that are no ray targets out of their canvas's hit tests.
class RaycastOptimizer : public Engine::Component {
private:
    void OnStart() override { StartSequence(Optimize()); }
    Engine::Sequence Optimize();
};
