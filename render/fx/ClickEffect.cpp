/*
 * Looks the script function up once at the start, then goes through the touches on each frame and
 * passes on the new ones as positions in the UI root. If there is no LuaManager at the start, the
 * component stays silent.
 */
#include "render/fx/ClickEffect.h"

#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/lua/LuaManager.h"
#include "ui/screens/UIManager.h"

ENGINE_TYPE(ClickEffect, Engine::Component);

void ClickEffect::Describe(Engine::Type<ClickEffect>& type)
{
    type.Field("isShow", &ClickEffect::isShow).Holds(&ClickEffect::_onClickScreen);
}

void ClickEffect::OnStart()
{
    if (LuaManager::instance)
        _onClickScreen = LuaManager::instance->GetFunction("OnClickScreen", true);
}

void ClickEffect::OnFrame()
{
    if (!_onClickScreen || !isShow)
        return;
    for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
        const Engine::Touch touch = Engine::Input::GetTouch(i);
        // A finger that is held or dragged is thus reported once, not on each frame.
        if (touch.phase != Engine::TouchPhase::Began)
            continue;
        const Vector3 point = TransPosition(Vector3::From(touch.position));
        _onClickScreen.Call(point.x, point.y, point.z);
    }
}

Vector3 ClickEffect::TransPosition(Vector3 pos)
{
    const Ref<UIManager>& ui = UIManager::instance;
    const Ref<Engine::RectTransform> root = Engine::Cast<Engine::RectTransform>(ui ? ui->GetUIRoot() : nullptr);
    // A root also proves that `ui` is set, which the call below relies on. The script is still
    // called for such a touch, with zeros.
    if (!root)
        return {};
    const auto local = Engine::RectTransformUtility::ScreenPointToLocalPoint(*root, pos.XY(), ui->GetUICamera());
    return Vector3::From(local.value_or(Vector2::Zero));
}
