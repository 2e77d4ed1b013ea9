/*
 * Sets up the screen manager and ties it to the scene: it exposes the methods to scripts, finds
 * the UI root and camera, and puts screens into their layers through UITopMgr. OnCreate publishes
 * the instance, takes its lists and then looks up the roots, on which the lookups and coordinate
 * helpers here depend. The static helpers need no manager, except WorldPointToUILocalPoint, which
 * uses the camera of the current instance.
 */
#include "ui/screens/UIManager.h"

#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/Layout.h"
#include "foundation/pools/ListPool.h"
#include "render/capture/CameraVague.h"
#include "render/image/MobileBloom.h"
#include "ui/sorting/UIRoot.h"
#include "ui/sorting/UITopMgr.h"

ENGINE_TYPE(UIManager, Engine::Component);

using Engine::Overload;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Transform;

namespace {
// The instance is static and does not go away with a manager's own fields, so it has to be cleared
// by hand, here and in OnDestroy.
const Engine::ResetHook reset([] { UIManager::instance = nullptr; });
}

void UIManager::Describe(Engine::Type<UIManager>& type)
{
    // Overloaded methods have to be picked by their parameters, since the name alone does not tell
    // which pointer is meant. The default of UnloadAllUI is repeated because a method pointer does
    // not carry default arguments.
    type.StaticField("instance", &instance)
        .Field("_blurScript", &UIManager::_blurScript, Engine::TemplateOnly)
        .Field("_bloomScript", &UIManager::_bloomScript, Engine::TemplateOnly)
        .Property("eventSystem", &UIManager::eventSystem)
        .Method("Init", &UIManager::Init)
        .Method("Open", &UIManager::Open)
        .Method("OpenPeek", &UIManager::OpenPeek)
        .Method("Close", Overload<Ref<UISystem>>(&UIManager::Close))
        .Method("Close", Overload<std::string>(&UIManager::Close))
        .Method("IsUIOpen", &UIManager::IsUIOpen)
        .Method("GetDlg", &UIManager::GetDlg)
        .Method("GetLuaDlg", &UIManager::GetLuaDlg)
        .Method("UnloadAllUI", &UIManager::UnloadAllUI, Engine::Defaults(false))
        .Method("CloseAllUI", &UIManager::CloseAllUI)
        .Method("ClearStack", &UIManager::ClearStack)
        .Method("CloseOtherUIToMain", &UIManager::CloseOtherUIToMain)
        .Method("CloseFreeTypeUIToMain", &UIManager::CloseFreeTypeUIToMain)
        .Method("CloseAutoAndHalfTypeUIToMain", &UIManager::CloseAutoAndHalfTypeUIToMain)
        .Method("isContain", &UIManager::isContain)
        .Method("removeFromFreeTypeList", &UIManager::removeFromFreeTypeList)
        .Method("IsOpenFreeTypeUI", &UIManager::IsOpenFreeTypeUI)
        .Method("IsOpenAutoAndHalfTypeUI", &UIManager::IsOpenAutoAndHalfTypeUI)
        .Method("BackupStack", Overload<>(&UIManager::BackupStack))
        .Method("BackupStack", Overload<const std::string&>(&UIManager::BackupStack))
        .Method("RecoverStackByBackup", &UIManager::RecoverStackByBackup)
        .Method("GetUIRoot", &UIManager::GetUIRoot)
        .Method("GetUICamera", &UIManager::GetUICamera)
        .Method("GetCanvas", &UIManager::GetCanvas)
        .Method("GetLayer", Overload<int>(&UIManager::GetLayer))
        .StaticMethod("RebuildContentSizeFitterImmediateFrom", &RebuildContentSizeFitterImmediateFrom)
        .StaticMethod("WorldPointToUILocalPoint", &WorldPointToUILocalPoint)
        .StaticMethod("GetTLBR", &GetTLBR)
        .StaticMethod("InstantiateToParent", &InstantiateToParent)
        .Holds(&UIManager::_UIRoot, &UIManager::_UICamera, &UIManager::_clickFx, &UIManager::_UIListByName,
               &UIManager::_UIList, &UIManager::_closing);
}

void UIManager::OnCreate()
{
    instance = this;
    _openList = ListPool<std::string>::Get();
    _openFreeTypeList = ListPool<std::string>::Get();
    // For the UI's events only. Switched off for the whole app, it would keep the second finger from the pinch zoom
    // too; the joystick follows the first finger either way.
    eventSystem().multiTouchEnabled = false;
    FindRoots();
}

void UIManager::FindRoots()
{
    // A missing root or camera throws here, at creation, instead of surfacing later as a null in
    // whatever screen is opened first.
    const Ref<SceneObject> root = SceneObject::Find(UIRoot::ObjectName);
    if (!root)
        throw std::runtime_error("<UIManager> the scene has no object named UIRoot");
    _UIRoot = root->GetTransform();
    // Not checked, unlike the camera: without this child, GetLayer returns null for the click
    // layer.
    _clickFx = _UIRoot->Find("ClickLayer_30");
    if (const Ref<Transform> camera = _UIRoot->Find("UICamera"))
        _UICamera = camera->GetComponent<Engine::Camera>();
    if (!_UICamera)
        throw std::runtime_error("<UIManager> UIRoot has no child UICamera with a camera");
    _UICamera->allowHDR = false;
}

void UIManager::OnDestroy()
{
    // The screens are closed while the instance is still set, because their closing may run
    // scripts that look for the manager.
    Engine::Guarded([this] { UnloadAllUI(false); });
    // Another manager may have put itself here in its own OnCreate, and its reference must survive
    // the end of this one.
    if (instance == this)
        instance = nullptr;
    Engine::Log::Info("<UIManager> OnDestroy!");
}

UITopMgr& UIManager::Slots() const
{
    // One that the scene lacks has no layer roots, which it reports.
    return UITopMgr::instance ? *UITopMgr::instance : *Owner().AddComponent<UITopMgr>();
}

void UIManager::Place(UISystem& screen)
{
    // Passing the screen's transform is what sets this apart from GetLayer, which makes the same
    // call with null just to get the layer.
    Slots().GetUILayer(static_cast<int>(screen.layer), screen.GetTransform());
}

void UIManager::FreeSlot(UISystem& screen)
{
    // Does not go through Slots, which would add a new UITopMgr just to free a slot in it, even
    // while the manager is being destroyed.
    if (UITopMgr::instance)
        UITopMgr::instance->CloseUI(screen.GetTransform());
}

Ref<Engine::Canvas> UIManager::GetCanvas() const
{
    return _UIRoot ? _UIRoot->GetComponent<Engine::Canvas>() : nullptr;
}

Ref<Transform> UIManager::GetLayer(int layerValue)
{
    // The click layer has to be told apart before the cast, because it is kept in a field of its
    // own and not asked of UITopMgr.
    return layerValue == ClickLayer ? _clickFx : GetLayer(static_cast<UILayer>(layerValue));
}

Ref<Transform> UIManager::GetLayer(UILayer layer)
{
    return Slots().GetUILayer(static_cast<int>(layer), nullptr);
}

Engine::EventSystem& UIManager::eventSystem() const
{
    return Engine::EventSystem::Current();
}

void UIManager::RebuildContentSizeFitterImmediateFrom(SceneObject& go)
{
    // Objects without a RectTransform are passed over.
    const auto rebuild = [](const SceneObject& object) {
        if (const Ref<RectTransform> rect = RectTransform::Of(object))
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    };
    // The object itself comes first, so that the fitters found through its parents are rebuilt
    // with its new size.
    rebuild(go);
    for (const Ref<Engine::ContentSizeFitter>& fitter : go.GetComponentsInParent<Engine::ContentSizeFitter>())
        rebuild(fitter->Owner());
}

Vector2 UIManager::WorldPointToUILocalPoint(RectTransform& rect, Vector3 point)
{
    using Engine::RectTransformUtility;
    // Zero is also a valid result, so a caller cannot tell a failure from a point at the
    // rectangle's local origin.
    if (!instance)
        return Vector2::Zero;
    // Both steps must use the same camera, as the screen point means nothing to the second one
    // otherwise.
    const Vector2 onScreen = RectTransformUtility::WorldToScreenPoint(instance->_UICamera, point);
    return RectTransformUtility::ScreenPointToLocalPoint(rect, onScreen, instance->_UICamera).value_or(Vector2::Zero);
}

Vector4 UIManager::GetTLBR(RectTransform& targetRectTransform, RectTransform& baseRectTransform)
{
    const Engine::Rect box = targetRectTransform.BoundsIn(baseRectTransform);
    // The order is top, left, bottom, right, with y pointing up: a box from (-50, -20) to (50, 30)
    // gives (30, -50, -20, 50).
    return {box.Max().y, box.Min().x, box.Min().y, box.Max().x};
}

Ref<SceneObject> UIManager::InstantiateToParent(Ref<SceneObject> src, Ref<Transform> parent)
{
    return Engine::Instantiate(src, std::move(parent));
}
