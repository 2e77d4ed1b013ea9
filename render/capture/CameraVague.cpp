/*
 * Puts a picture of the screen, drawn through blurMat, behind a UI window. Spawn finds the
 * window's backdrop by uiName, or takes another and starts the sequence Cut, which captures the
 * finished frame into it. DeSpawn returns a backdrop to the pool, while Cache hides it but keeps
 * it under its name, so the next Spawn shows the old picture again. _capturing holds the backdrop
 * whose capture is still to come.
 */
#include "render/capture/CameraVague.h"

#include "engine/device/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/RawImage.h"
#include "foundation/lua/LuaManager.h"
#include "render/capture/ScreenCapture.h"
#include "ui/modules/UISystem.h"

using Engine::RenderTexture;
using Engine::SceneObject;
using Engine::Screen;

namespace {

void PutBehind(SceneObject& backdrop, UISystem& window)
{
    Engine::Transform& transform = backdrop.GetTransform();
    transform.SetParent(window.GetTransform(), Engine::Keep::LocalPose);
    transform.SetLocalScale(Vector3::One);
    transform.SetLocalPosition({});
    // The first sibling is drawn first, so the rest of the window covers it.
    transform.SetAsFirstSibling();
    // Zero offsets lay the edges on the anchors.
    if (const auto rect = Engine::Cast<Engine::RectTransform>(&transform))
        rect->SetOffsets({}, {});
}

void DestroyBackdrop(const Ref<SceneObject>& backdrop)
{
    const Ref<Engine::RawImage> image = backdrop ? backdrop->GetComponent<Engine::RawImage>() : nullptr;
    // The texture came from GetTemporary and has to go back before the image that holds it is
    // destroyed.
    if (const Ref<RenderTexture> texture = image ? Engine::Cast<RenderTexture>(image->GetTexture()) : nullptr) {
        RenderTexture::ReleaseTemporary(texture);
        image->SetTexture(nullptr);
    }
    Engine::Destroy(backdrop);
}

} // namespace

ENGINE_TYPE(CameraVague, Engine::Component);

void CameraVague::Describe(Engine::Type<CameraVague>& type)
{
    type.Field("imgTemplate", &CameraVague::imgTemplate)
        .Field("blurMat", &CameraVague::blurMat)
        .Method("Spawn", &CameraVague::Spawn)
        .Method("DeSpawn", &CameraVague::DeSpawn)
        .Method("Cache", &CameraVague::Cache)
        .Method("Clear", &CameraVague::Clear)
        .Method("Cut", &CameraVague::Cut)
        .Holds(&CameraVague::_imgPool, &CameraVague::_imgCache, &CameraVague::_FXDespawnLua, &CameraVague::_screenCut,
               &CameraVague::_capturing);
}

void CameraVague::OnCreate()
{
    _screenCut = New<Engine::Texture2D>(Screen::Width(), Screen::Height(), Engine::TextureFormat::RGB24);
    // Clamped, so that samples past an edge repeat that edge instead of bringing in the opposite
    // side.
    _screenCut->wrapMode = Engine::WrapMode::Clamp;
}

void CameraVague::OnDestroy()
{
    _screenCut = nullptr;
}

Ref<SceneObject> CameraVague::Spawn(UISystem& window)
{
    Ref<SceneObject> backdrop = BackdropOf(window);
    if (backdrop) {
        backdrop->SetActive(true);
    } else if ((backdrop = TakeBackdrop())) {
        _imgCache[window.uiName] = backdrop;
        StopAllSequences();
        // Set before the sequence starts, because Cut clears it after its wait. Until then Cache
        // and PutAway use it to recognize a backdrop whose capture is pending.
        _capturing = backdrop;
        StartSequence(Cut(backdrop));
    }
    if (backdrop)
        PutBehind(*backdrop, window);
    return backdrop;
}

void CameraVague::DeSpawn(UISystem& window)
{
    const Ref<SceneObject> backdrop = BackdropOf(window);
    if (!backdrop)
        return;
    _imgCache.Remove(window.uiName);
    _imgPool.Add(backdrop);
    PutAway(*backdrop);
}

void CameraVague::Cache(UISystem& window)
{
    const Ref<SceneObject> backdrop = BackdropOf(window);
    if (!backdrop)
        return;
    // Before its capture there is no picture worth keeping.
    if (backdrop == _capturing)
        DeSpawn(window);
    else
        PutAway(*backdrop);
}

void CameraVague::Clear(int retainNum)
{
    // DeSpawn adds at the end, so the backdrops that have been in the pool longest go first. Those
    // kept under a window's name are not touched.
    while (!_imgPool.IsEmpty() && _imgPool.Count() - 1 > retainNum) {
        DestroyBackdrop(_imgPool[0]);
        _imgPool.RemoveAt(0);
    }
}

// The reference is taken by value because the sequence outlives the call in Spawn. The backdrop or
// the capture texture can be gone after the wait, hence the check there.
Engine::Sequence CameraVague::Cut(Ref<SceneObject> backdrop)
{
    DespawnClickEffects();
    const Engine::Wait endOfFrame = Engine::EndOfFrame();
    // By the end of the frame everything has been drawn. A pooled backdrop is still inactive then,
    // so it is not in its own picture; it is activated only once the capture is in it.
    co_await endOfFrame;
    _capturing = nullptr;
    if (!backdrop || !_screenCut)
        co_return;
    CaptureScreen(*_screenCut, {Screen::Width(), Screen::Height()});
    DrawCaptureInto(*backdrop);
    backdrop->SetActive(true);
}

Ref<SceneObject> CameraVague::BackdropOf(const UISystem& window)
{
    const Ref<SceneObject>* backdrop = _imgCache.Find(window.uiName);
    if (backdrop && *backdrop)
        return *backdrop;
    // An entry whose object is gone counts as none and is dropped, so Spawn gets another backdrop.
    _imgCache.Remove(window.uiName);
    return nullptr;
}

Ref<SceneObject> CameraVague::TakeBackdrop()
{
    _imgPool.RemoveIf([](const Ref<SceneObject>& pooled) { return !pooled; });
    if (_imgPool.IsEmpty())
        return imgTemplate ? Engine::Instantiate(imgTemplate, GetTransform()) : nullptr;
    const Ref<SceneObject> backdrop = _imgPool[0];
    _imgPool.RemoveAt(0);
    return backdrop;
}

void CameraVague::PutAway(SceneObject& backdrop)
{
    // Only this backdrop's own capture is stopped; one pending for another window goes on.
    if (_capturing == &backdrop) {
        StopAllSequences();
        _capturing = nullptr;
    }
    backdrop.GetTransform().SetParent(GetTransform());
    backdrop.SetActive(false);
}

/// So that the touch which opened the window is not in the picture.
void CameraVague::DespawnClickEffects()
{
    // Once: a function that the scripts lack would otherwise be looked up, and logged, at every capture.
    if (!_FXDespawnLooked && LuaManager::instance) {
        _FXDespawnLua = LuaManager::FindFunction("FXManager.DespawnAll");
        _FXDespawnLooked = true;
    }
    if (_FXDespawnLua)
        _FXDespawnLua.Call("ClickEffect");
}

void CameraVague::DrawCaptureInto(SceneObject& backdrop)
{
    const Ref<Engine::RawImage> image = backdrop.GetComponent<Engine::RawImage>();
    if (!image)
        return;
    Ref<RenderTexture> texture = Engine::Cast<RenderTexture>(image->GetTexture());
    if (!texture) {
        // A reused backdrop brings its render texture along, so one is requested only when the
        // image has none.
        texture = RenderTexture::GetTemporary(Screen::Width(), Screen::Height());
        image->SetTexture(texture);
    }
    texture->filterMode = Engine::FilterMode::Bilinear;
    Engine::Graphics::Blit(*_screenCut, *texture, blurMat);
}
