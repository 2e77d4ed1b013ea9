/*
 * Small, independent scene components: one forwards clicks to a Lua function, one turns a model as
 * a panel scrolls, and one trims a canvas's raycast list a frame late.
 */
#include "battle/world/maze/SceneHelpers.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "foundation/lua/LuaManager.h"
#include "ui/modules/UIEVENT.h"

ENGINE_TYPE(InputHandler, Engine::Component);
ENGINE_TYPE(ModelRoateByScroll, Engine::Component);
ENGINE_TYPE(RaycastOptimizer, Engine::Component);

void InputHandler::Describe(Engine::Type<InputHandler>& type)
{
    type.Field("luaName", &InputHandler::luaName).Holds(&InputHandler::_onEvent);
}

void InputHandler::OnStart()
{
    // Looked up once, so a later change of luaName has no effect. If nothing is found, clicks are
    // ignored.
    _onEvent = LuaManager::FindFunction(luaName + ".OnEvent");
}

void InputHandler::OnPointerClick(Engine::PointerEventData&)
{
    if (_onEvent)
        _onEvent.Call(UIEVENT::DRAGCOMP_CLICK, Owner());
}

void ModelRoateByScroll::Describe(Engine::Type<ModelRoateByScroll>& type)
{
    type.Field("m_Speed", &ModelRoateByScroll::m_Speed)
        .Field("m_Model", &ModelRoateByScroll::m_Model)
        .Field("m_O", &ModelRoateByScroll::m_O)
        .Method("OnScroll", &ModelRoateByScroll::OnScroll);
}

void ModelRoateByScroll::OnScroll(Vector2)
{
    const float x = m_O->AnchoredPosition().x;
    // The turn's size comes from the last position, not from the change.
    const float degrees = std::abs(m_X / 100) * m_Speed;
    // With m_X at 200 and a speed of 3, scrolling to 250 turns the model by -6 degrees about y,
    // and scrolling to 150 by 6.
    if (m_Model)
        m_Model->Rotate({0, x - m_X > 0 ? -degrees : degrees, 0});
    // Stored even without a model, so the next call compares with the latest position.
    m_X = x;
}

Engine::Sequence RaycastOptimizer::Optimize()
{
    co_await Engine::NextFrame();
    Engine::Canvas::UnregisterNonTargets(GetTransform());
}
