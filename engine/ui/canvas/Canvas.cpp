/*
 * Fits root canvases to the screen or a camera, puts canvases in order and hands over their draws.
 * ForceUpdateCanvases, run in the layout phase, fits them, rebuilds layouts and then meshes;
 * CollectCanvases later makes a draw from each shown canvas that sorts by itself. They share
 * `enabledCanvases`, which OnEnable and OnDisable keep up to date. Nested canvases look upwards
 * for their root, sorting canvas and camera.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/core/Reset.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/ui/canvas/CanvasBatches.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/text/Text.h"

namespace Engine {

ENGINE_TYPE(Canvas, UIBehaviour);
ENGINE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

namespace {

/// Texts that fill the glyph atlas void the meshes built before them, which then need another round.
constexpr int MeshRounds = 4;

std::vector<Canvas*> enabledCanvases;

void FitAllToScreen()
{
    // Indexed, since fitting can announce a new scale, and the callbacks may enable or disable
    // canvases and so change the list.
    for (std::size_t i = 0; i < enabledCanvases.size(); ++i)
        enabledCanvases[i]->FitToScreen();
}

int DepthOf(const Transform& transform)
{
    return transform.Parent() ? 1 + DepthOf(*transform.Parent()) : 0;
}

/// In a depth-first walk.
bool Precedes(const Transform& first, const Transform& second)
{
    const Transform* a = &first;
    const Transform* b = &second;
    const int depthDifference = DepthOf(first) - DepthOf(second);
    // The deeper of the two climbs until both are level: with depths 5 and 3, the first climbs
    // twice. At most one of these loops runs.
    for (int i = depthDifference; i > 0; --i)
        a = a->Parent().Get();
    for (int i = depthDifference; i < 0; ++i)
        b = b->Parent().Get();
    // One holds the other, and the holder comes first. For the same transform twice the answer is
    // false, as std::sort requires.
    if (a == b)
        return depthDifference < 0;
    while (a->Parent() != b->Parent()) {
        a = a->Parent().Get();
        b = b->Parent().Get();
    }
    // Both are now siblings, or roots, which have no parent to order them and go by instance id.
    return a->Parent() ? a->SiblingIndex() < b->SiblingIndex() : a->InstanceId() < b->InstanceId();
}

CanvasDraw DrawOf(Canvas& canvas)
{
    const CanvasBatches& batches = canvas.Batches();
    const Canvas& root = canvas.RootCanvas();
    const bool inWorld = root.GetRenderMode() == RenderMode::WorldSpace;
    // A camera canvas that has no camera is drawn as an overlay, which matches the pose in pixels
    // that FitToScreen gives it. A world canvas names no camera here, although EventCamera may
    // find one for it.
    return {.overlay = !inWorld && !root.EventCamera(),
            .camera = inWorld ? nullptr : root.EventCamera(),
            .layer = root.Owner().Layer(),
            .sortingOrder = canvas.SortingOrder(),
            .sortPosition = root.GetTransform().Position(),
            .mesh = batches.GetMesh(),
            .toWorld = canvas.GetTransform().LocalToWorld(),
            .batches = batches.Runs()};
}

void CollectCanvases(std::vector<CanvasDraw>& draws)
{
    std::sort(enabledCanvases.begin(), enabledCanvases.end(),
              [](const Canvas* a, const Canvas* b) { return Precedes(a->GetTransform(), b->GetTransform()); });
    // A canvas that sorts with one above it makes no draw of its own.
    for (Canvas* canvas : enabledCanvases)
        if (&canvas->SortingCanvas() == canvas && canvas->IsShown())
            if (CanvasDraw draw = DrawOf(*canvas); !draw.batches.empty())
                draws.push_back(std::move(draw));
}

// The screen may have changed since the last layout, so canvases are also fitted in the event
// phase.
const FrameSystem fitBeforeEvents(Phase::UiEvents, &FitAllToScreen, -1);
const FrameSystem update(Phase::Layout, &Canvas::ForceUpdateCanvases);
const CanvasSource source(&CollectCanvases);
const ResetHook reset([] { enabledCanvases.clear(); });

} // namespace

void Canvas::Describe(Type<Canvas>& type)
{
    type.Order(EngineOrder)
        .Field("overrideSorting", &Canvas::_overrideSorting)
        .Field("sortingLayerName", &Canvas::_sortingLayerName)
        .Field("planeDistance", &Canvas::planeDistance)
        .Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode, ScriptAndTemplate)
        // A template has its own camera, where scripts read the root canvas's.
        .Property(
            "worldCamera", [](Canvas& self) { return self._worldCamera; }, &Canvas::SetWorldCamera, TemplateOnly)
        .Property("worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera)
        .Field("sortingOrder", &Canvas::_sortingOrder, TemplateOnly)
        .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
        .Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor)
        .Property("isRootCanvas", &Canvas::IsRootCanvas)
        .Property("rootCanvas", &Canvas::RootCanvas)
        .StaticMethod("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases)
        .Holds(&Canvas::_worldCamera);
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

Ref<Canvas> Canvas::Above(Ref<Transform> transform)
{
    for (; transform; transform = transform->Parent())
        if (const Ref<Canvas> canvas = transform->GetComponent<Canvas>(); canvas && !canvas->_leaving)
            return canvas;
    return nullptr;
}

void Canvas::ForceUpdateCanvases()
{
    // The order matters: layout needs the fitted size of the root, and the meshes need the final
    // rectangles.
    FitAllToScreen();
    LayoutRebuilder::RebuildPending();
    for (int round = 0; round < MeshRounds; ++round) {
        Text::FollowAtlas();
        Graphic::RebuildPending();
    }
}

bool Canvas::IsDrawnBefore(const Transform& a, const Transform& b)
{
    const auto groupOf = [](const Transform& transform) -> const Transform& {
        const Ref<Canvas> canvas = Above(transform.GetTransform());
        return canvas ? canvas->SortingCanvas().GetTransform() : transform;
    };
    // Under the same sorting canvas the two objects are compared themselves, otherwise their
    // sorting canvases are. An object without a canvas is a group of its own.
    return &groupOf(a) == &groupOf(b) ? Precedes(a, b) : Precedes(groupOf(a), groupOf(b));
}

Canvas& Canvas::RootCanvas() const
{
    const Ref<Canvas> parent = ParentCanvas();
    return parent ? parent->RootCanvas() : const_cast<Canvas&>(*this);
}

Canvas& Canvas::SortingCanvas() const
{
    const Ref<Canvas> parent = _overrideSorting ? nullptr : ParentCanvas();
    return parent ? parent->SortingCanvas() : const_cast<Canvas&>(*this);
}

bool Canvas::IsShown() const
{
    // A canvas can be active while one above it is switched off as a component, so the whole chain
    // is asked.
    const Ref<Canvas> parent = ParentCanvas();
    return IsActive() && (!parent || parent->IsShown());
}

void Canvas::SetRenderMode(RenderMode mode)
{
    _renderMode = mode;
    FitToScreen();
}

void Canvas::SetWorldCamera(Ref<Camera> camera)
{
    _worldCamera = std::move(camera);
    FitToScreen();
}

Ref<Camera> Canvas::EventCamera() const
{
    const Canvas& root = RootCanvas();
    if (root._renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (root._worldCamera)
        return root._worldCamera;
    // Only a world canvas falls back to the main camera. A camera canvas without one gets null,
    // like an overlay.
    return root._renderMode == RenderMode::WorldSpace ? Camera::Main() : nullptr;
}

void Canvas::SetScaleFactor(float factor)
{
    StoreScaleFactor(factor);
    FitToScreen();
}

void Canvas::StoreScaleFactor(float factor)
{
    // FitToScreen divides by the factor, so zero, negative and non-finite values are dropped. It
    // also calls this method, which is why fitting is left to SetScaleFactor.
    if (factor > 0 && std::isfinite(factor) && Change(_scaleFactor, factor))
        AnnounceCanvasChange();
}

void Canvas::FitToScreen()
{
    const Ref<RectTransform> rect = RectTransform::Of(*this);
    if (!rect || !IsActive())
        return;
    if (_renderMode == RenderMode::WorldSpace || !IsRootCanvas()) {
        RestoreOwnPlace(*rect);
        return;
    }
    // Saved only before the first fit; a later one would store the fitted values as the canvas's
    // own.
    if (!_ownPlace)
        _ownPlace = {rect->AnchorMin(),          rect->AnchorMax(),  rect->Pivot(),        rect->SizeDelta(),
                     rect->AnchoredPosition3D(), rect->LocalScale(), rect->LocalRotation()};
    const Ref<Camera> camera = EventCamera();
    const Vector2 pixels = camera ? camera->PixelRect().Size() : Screen::Size();
    // The scaler goes first because the size below depends on its factor.
    if (const CanvasScaler* scaler = FirstActive<CanvasScaler>(Owner()))
        StoreScaleFactor(scaler->FactorFor(pixels));

    // With both anchors on one point, the size delta is the whole size, whatever the parent. For
    // an overlay of 1920 x 1080 pixels, a factor of 2 gives 960 x 540 units, which the scale of 2
    // in SetPose brings back to the pixel size.
    rect->SetAnchors({}, {});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(pixels / _scaleFactor);
    if (camera)
        FaceCamera(*camera, rect->Size().y);
    else
        SetPose(Vector3::From(pixels / 2), Quaternion::Identity, _scaleFactor);
}

/// A screen is often made at the top of the scene, and only then put under another canvas.
void Canvas::RestoreOwnPlace(RectTransform& rect)
{
    // Taking the saved place out makes a second call do nothing and lets the next fit save afresh.
    const std::optional<OwnPlace> place = std::exchange(_ownPlace, std::nullopt);
    if (!place)
        return;
    rect.SetAnchors(place->anchorMin, place->anchorMax);
    rect.SetPivot(place->pivot);
    rect.SetSizeDelta(place->sizeDelta);
    rect.SetAnchoredPosition3D(place->position);
    rect.SetLocalScale(place->scale);
    rect.SetLocalRotation(place->rotation);
}

void Canvas::FaceCamera(const Camera& camera, float height)
{
    // Half the height in view at the plane: a field of 60 degrees at a distance of 100 gives 100 *
    // tan(30°), about 57.7. An orthographic view has the same height at any distance.
    const float halfView = camera.orthographic
                               ? camera.orthographicSize
                               : planeDistance * std::tan(camera.fieldOfView / 2 * Math::DegreesToRadians);
    const Transform& eye = camera.GetTransform();
    // Makes the rectangle fill the view from top to bottom: 2 * 57.7 over a height of 1080 is
    // about 0.107.
    const float scale = 2 * halfView / height;
    // A camera that hangs under its canvas would be pushed away in every frame, so there the camera gives way.
    if (eye.IsChildOf(GetTransform())) {
        const Transform& own = GetTransform();
        SetPose(own.Position(), own.Rotation(), scale);
        // Compared only after SetPose, because a new scale of the canvas also moves the camera
        // under it.
        if (const Vector3 place = own.Position() - own.Forward() * planeDistance; eye.Position() != place)
            camera.GetTransform().SetPositionAndRotation(place, own.Rotation());
    } else {
        SetPose(eye.Position() + eye.Forward() * planeDistance, eye.Rotation(), scale);
    }
}

void Canvas::SetPose(Vector3 position, Quaternion rotation, float scale)
{
    Transform& transform = GetTransform();
    const Ref<Transform> parent = transform.Parent();
    // `scale` is meant in world terms, so the parent's is divided out: 0.5 under a parent of scale
    // 2 becomes 0.25. The parent's y scale stands for all axes.
    const Vector3 localScale = Vector3::One * (parent ? scale / parent->LossyScale().y : scale);
    // Writing a pose makes everything below work out its own again.
    if (transform.Position() != position || transform.Forward() != rotation * Vector3::Forward ||
        transform.Up() != rotation * Vector3::Up)
        transform.SetPositionAndRotation(position, rotation);
    if (transform.LocalScale().x != localScale.x || transform.LocalScale() != localScale)
        transform.SetLocalScale(localScale);
}

void Canvas::RegisterGraphic(Graphic& graphic)
{
    if (graphic._canvas != this || graphic._hitTestSlot >= 0)
        return;
    // The slot is the graphic's index in the list, so that removal needs no search; -1 means not
    // listed.
    graphic._hitTestSlot = static_cast<int>(_hitTestable.size());
    _hitTestable.push_back(&graphic);
}

void Canvas::UnregisterNonTargets(Transform& top)
{
    // The search also reaches graphics of nested canvases, but UnregisterGraphic passes over those
    // that belong to another canvas.
    if (const Ref<Canvas> canvas = Above(top))
        for (const Ref<Graphic>& graphic : top.GetComponentsInChildren<Graphic>(Search::IncludeInactive))
            if (!graphic->RaycastTarget())
                canvas->UnregisterGraphic(*graphic);
}

void Canvas::UnregisterGraphic(Graphic& graphic)
{
    if (graphic._canvas != this || graphic._hitTestSlot < 0)
        return;
    // The last entry moves into the gap, so the list keeps no order: when slot 1 of five leaves,
    // the entry from slot 4 takes it. The graphic's own slot is cleared last, as it may itself be
    // the last entry.
    _hitTestable.back()->_hitTestSlot = graphic._hitTestSlot;
    _hitTestable[graphic._hitTestSlot] = _hitTestable.back();
    _hitTestable.pop_back();
    graphic._hitTestSlot = -1;
}

const CanvasBatches& Canvas::Batches()
{
    // Made on first use, and again after OnDisable has dropped them.
    if (!_batches)
        _batches = std::make_unique<CanvasBatches>();
    _batches->Update(*this);
    return *_batches;
}

void Canvas::OnCreate()
{
    AnnounceCanvasChange();
}

void Canvas::OnEnable()
{
    enabledCanvases.push_back(this);
    FitToScreen();
}

void Canvas::OnDisable()
{
    std::erase(enabledCanvases, this);
    // The batches hold materials and textures, which a closed screen should let go.
    _batches.reset();
}

void Canvas::OnDestroy()
{
    // Set before the announcement, so that components which look for their canvas in the callback
    // get the next one up from Above.
    _leaving = true;
    AnnounceCanvasChange();
}

} // namespace Engine
