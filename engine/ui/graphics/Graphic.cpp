/*
 * Keeps a mesh for each graphic and rebuilds it only after it was marked. SetVerticesDirty queues
 * an active graphic, RebuildPending empties the queue, and Rebuild fills the mesh and passes it to
 * the object's mesh effects. Enabling, disabling and moving in the hierarchy lead to JoinCanvas,
 * which keeps the graphic registered with the canvas above it. Hit tests read the rectangle, masks
 * and canvas groups directly, not the mesh.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/graphics/MeshEffect.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

ENGINE_TYPE(Graphic, UIBehaviour);
ENGINE_TYPE(MaskableGraphic, Graphic);

namespace {

std::vector<Ref<Graphic>> pending;
Ref<Material> defaultMaterial;
bool rebuilding = false;

const ResetHook reset([] {
    pending.clear();
    defaultMaterial = nullptr;
});

} // namespace

void Graphic::Describe(Type<Graphic>& type)
{
    type.Property("color", &Graphic::GetColor, &Graphic::SetColor, ScriptAndTemplate)
        .Field("raycastTarget", &Graphic::_raycastTarget)
        .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial, ScriptAndTemplate)
        .Property("mainTexture", &Graphic::MainTexture)
        .Property("canvas", &Graphic::GetCanvas)
        .Method("SetAllDirty", &Graphic::SetAllDirty)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Method("SetLayoutDirty", &Graphic::SetLayoutDirty)
        .Method("SetNativeSize", &Graphic::SetNativeSize)
        .Holds(&Graphic::_canvas, &Graphic::_material);
}

void MaskableGraphic::Describe(Type<MaskableGraphic>& type)
{
    type.Field("maskable", &MaskableGraphic::maskable);
}

Ref<Material> Graphic::DefaultMaterial()
{
    if (!defaultMaterial)
        defaultMaterial = Material::BuiltIn("UI");
    return defaultMaterial;
}

void Graphic::RebuildPending()
{
    // A rebuild may run code that calls this again; the inner call leaves the queue to the outer
    // one.
    if (rebuilding)
        return;
    rebuilding = true;
    // Fixed before the loop: graphics marked during it are appended and wait for the next call, so
    // one that marks itself on every rebuild cannot keep the loop running.
    const auto count = std::ssize(pending);
    for (int i = 0; i < count; ++i) {
        Graphic& graphic = *pending[i];
        // Cleared before the rebuild, so that a mark made during it queues the graphic again.
        graphic._queued = false;
        if (graphic.IsActive())
            Guarded([&] { graphic.Rebuild(); });
    }
    pending.erase(pending.begin(), pending.begin() + count);
    rebuilding = false;
}

void Graphic::SetColor(Color color)
{
    // Compared in the form the vertices store: a change too small to show there costs no rebuild,
    // though _color still takes it.
    const Color32 before = VertexColor();
    _color = color;
    if (VertexColor() != before)
        SetVerticesDirty();
}

Ref<Material> Graphic::GetMaterial() const
{
    return _material ? _material : DefaultMaterial();
}

Ref<Texture> Graphic::MainTexture() const
{
    return nullptr;
}

Ref<Canvas> Graphic::GetCanvas() const
{
    // OnDisable clears _canvas, so an inactive graphic has to search its parents.
    return IsActive() ? _canvas : Canvas::Above(GetTransform());
}

void Graphic::SetVerticesDirty()
{
    // The order matters: if an inactive graphic set _queued without entering the queue, its later
    // marks would be ignored.
    if (IsActive() && Change(_queued, true))
        pending.emplace_back(this);
}

void Graphic::SetLayoutDirty()
{
    if (const Ref<RectTransform> rect = IsCreated() ? RectTransform::Of(*this) : nullptr)
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const
{
    const Ref<Canvas> canvas = GetCanvas();
    if (!canvas || canvas->GetRenderMode() == RenderMode::WorldSpace)
        return point;
    const Ref<Camera> camera = canvas->EventCamera();
    const RectTransform& rect = GetRectTransform();
    const Vector2 pixel = RectTransformUtility::WorldToScreenPoint(camera, rect.TransformPoint(Vector3::From(point)));
    const std::optional<Vector2> snapped =
        RectTransformUtility::ScreenPointToLocalPoint(rect, {Math::Round(pixel.x), Math::Round(pixel.y)}, camera);
    // On an object that is shrunk for now, half a pixel would be a long way once it has grown.
    const bool isNear = snapped && Vector2::Distance(*snapped, point) * canvas->ScaleFactor() <= 1;
    // With a scale factor of 2, a point 0.4 pixels off moves 0.2 units, and 0.2 * 2 is within 1.
    // On an object shrunk to a tenth it would move 2 units; 2 * 2 is too far, so the point stays.
    return isNear ? *snapped : point;
}

bool Graphic::Raycast(Vector2 screenPoint, const Ref<Camera>& camera)
{
    const Ref<RectTransform> rect = RectTransform::Of(*this);
    // The rectangle test has to stay ahead of IsRaycastLocationValid, whose overrides may rely on
    // it.
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera) &&
           CanvasGroup::EffectOn(*rect).blocksRaycasts && PassesMasks(screenPoint, camera) &&
           IsRaycastLocationValid(screenPoint, camera);
}

bool Graphic::IsRaycastLocationValid(Vector2, Ref<Camera>)
{
    return true;
}

bool Graphic::PassesMasks(Vector2 screenPoint, const Ref<Camera>& camera) const
{
    if (!IsMaskable() || !_canvas)
        return true;
    const Transform& top = _canvas->SortingCanvas().GetTransform();
    // Starts at the parent, so a mask on the graphic's own object does not count, and ends after
    // testing the sorting canvas's object. Masks further up are not asked.
    for (Ref<Transform> above = GetTransform(); above != &top && above->Parent();) {
        above = above->Parent();
        const Ref<RectTransform> mask = FirstActive<RectMask>(above->Owner()) ? Cast<RectTransform>(above) : nullptr;
        if (mask && !RectTransformUtility::RectangleContainsScreenPoint(*mask, screenPoint, camera))
            return false;
    }
    return true;
}

void Graphic::OnEnable()
{
    JoinCanvas(Canvas::Above(GetTransform()));
    SetAllDirty();
}

void Graphic::OnDisable()
{
    JoinCanvas(nullptr);
    SetLayoutDirty();
}

void Graphic::OnParentChanged()
{
    OnCanvasChanged();
}

void Graphic::OnCanvasChanged()
{
    if (!IsActive())
        return;
    JoinCanvas(Canvas::Above(GetTransform()));
    // A mesh may depend on the scale through PixelAdjustPoint. Moving between canvases of equal
    // scale keeps the mesh.
    if (_canvas && _canvas->ScaleFactor() != _builtScale)
        SetVerticesDirty();
}

void Graphic::JoinCanvas(Ref<Canvas> canvas)
{
    if (canvas == _canvas)
        return;
    // Has to happen before _canvas is replaced, as that is the only record of where the graphic is
    // registered.
    if (!_canvas.IsNull())
        _canvas->UnregisterGraphic(*this);
    _canvas = std::move(canvas);
    if (_canvas)
        _canvas->RegisterGraphic(*this);
}

void Graphic::OnPopulateMesh(MeshBuilder& mesh)
{
    mesh.Clear();
    mesh.AddQuad(GetRectTransform().GetRect(), VertexColor(), {0, 0, 1, 1});
}

void Graphic::ApplyNativeSize(Vector2 size)
{
    RectTransform& rect = GetRectTransform();
    // With both anchors at one point, the size delta is the size itself rather than an addition to
    // the parent's stretch.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(size);
}

void Graphic::Rebuild()
{
    ++_meshVersion;
    _builtScale = _canvas ? _canvas->ScaleFactor() : 0;
    const Vector2 size = GetRectTransform().Size();
    // A rectangle turned inside out draws nothing of its own, but the effects below still run on
    // the empty mesh.
    if (size.x < 0 || size.y < 0)
        _mesh->Clear();
    else
        OnPopulateMesh(*_mesh);

    // Effects run in component order, each on the result of the one before, so reordering
    // components can change the picture.
    for (std::size_t i = 0; i < Owner().Components().size(); ++i)
        if (const Ref<MeshEffect> effect = Cast<MeshEffect>(Owner().Components()[i]))
            effect->ModifyMesh(*_mesh);
}

} // namespace Engine
