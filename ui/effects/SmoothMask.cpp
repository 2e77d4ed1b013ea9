/*
 * Collects the graphics below this object when it is enabled and gives the images and texts among
 * them a material with the matching mask shader. In each frame it then compares every collected
 * graphic's area with its own and writes the result to that graphic's material. The edges are sent
 * as shares of the graphic's own size, so each graphic needs its own values. All of this depends
 * on m_CanvasRect, whose scale converts between world and canvas units.
 */
#include "ui/effects/SmoothMask.h"

#include "content/resources/ResModuleUtility.h"
#include "engine/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/screens/UIManager.h"

using Engine::MaskableGraphic;
using Engine::Rect;
using Engine::RectTransform;

namespace {

Ref<RectTransform> FindUIRoot()
{
    // With a UI manager its root is used, and a search by name is made only without one. The
    // result may be null, and OnFrame then writes nothing.
    if (UIManager::instance)
        return Engine::Cast<RectTransform>(UIManager::instance->GetUIRoot());
    const Ref<Engine::SceneObject> root = Engine::SceneObject::Find("UIRoot");
    return root ? RectTransform::Of(*root) : nullptr;
}

/// Only the root's scale counts for the size.
Rect WorldArea(const RectTransform& rect, float rootScale)
{
    const Vector2 center = rect.TransformPoint(Vector3::From(rect.GetRect().Center())).XY();
    const Vector2 half = rect.Size() * rootScale / 2;
    return Rect::FromMinMax(center - half, center + half);
}

/// Top, bottom, left and right of `area`, in shares of `child` from its bottom left.
Vector4 EdgesIn(const Rect& child, const Rect& area)
{
    // For a child from x = 100 that is 200 wide and an area from 150 to 250, left is 0.25 and
    // right is 0.75. A share below 0 or above 1 means that the area reaches past the child on that
    // side.
    const Vector2 min = area.Min() - child.Min();
    const Vector2 max = area.Max() - child.Min();
    return {max.y / child.height, min.y / child.height, min.x / child.width, max.x / child.width};
}

// Moves every edge inward: top and right go down, bottom and left go up. A top of 1, moved by 10
// on a child 100 high, becomes 0.9.
Vector4 Inset(Vector4 edges, Vector4 by, const Rect& child)
{
    return edges + Vector4{-by.x / child.height, by.y / child.height, by.z / child.width, -by.w / child.width};
}

} // namespace

ENGINE_TYPE(SmoothMask, Engine::UIBehaviour);
ENGINE_ENUM(SmoothMask::EdgeType, Line);

void SmoothMask::Describe(Engine::Type<SmoothMask>& type)
{
    type.Field("imageMaskShader", &SmoothMask::imageMaskShader)
        .Field("textMaskShader", &SmoothMask::textMaskShader)
        .Field("m_OffsetRect", &SmoothMask::m_OffsetRect)
        .Field("m_SmoothRect", &SmoothMask::m_SmoothRect)
        .Field("m_EdgeType", &SmoothMask::m_EdgeType)
        .Field("m_CanvasRect", &SmoothMask::m_CanvasRect)
        .Holds(&SmoothMask::m_ChildMaskableGraphicArray);
}

void SmoothMask::OnEnable()
{
    if (!m_CanvasRect)
        m_CanvasRect = FindUIRoot();
    m_ChildMaskableGraphicArray = GetComponentsInChildren<MaskableGraphic>();
    // The search also finds a graphic on this very object, which must not be masked by itself.
    std::erase_if(m_ChildMaskableGraphicArray, [&](const auto& graphic) { return &graphic->Owner() == &Owner(); });

    if (!GetComponentInParent<ResModuleUtility>(Engine::Search::IncludeInactive)) {
        Engine::Log::Error("<SmoothMask> 缺少资源管理器ResModuleUtility, 名称：" + Name());
        return;
    }
    for (const Ref<MaskableGraphic>& graphic : m_ChildMaskableGraphicArray)
        GiveMaskMaterial(*graphic);
}

void SmoothMask::OnFrame()
{
    if (!m_CanvasRect)
        return;
    // A graphic may have been destroyed since the list was made in OnEnable.
    for (const Ref<MaskableGraphic>& graphic : m_ChildMaskableGraphicArray)
        if (graphic)
            WriteProperties(*graphic);
}

void SmoothMask::GiveMaskMaterial(MaskableGraphic& graphic) const
{
    Ref<Engine::Shader> shader;
    if (Engine::Cast<Engine::Image>(&graphic))
        shader = imageMaskShader;
    else if (Engine::Cast<Engine::Text>(&graphic))
        shader = textMaskShader;
    // A graphic that already has the shader keeps its material, so enabling the mask again does
    // not make another one.
    if (shader && graphic.GetMaterial()->GetShader() != shader)
        graphic.SetMaterial(New<Engine::Material>(shader));
}

void SmoothMask::WriteProperties(MaskableGraphic& graphic) const
{
    static const Engine::PropertyId maskRect("_MaskRect"), offsetRect("_OffsetRect"), smoothRect("_SmoothRect"),
        leftTop("_LeftTop"), rightBottom("_RightBottom"), edgeType("_Type");

    const float scale = m_CanvasRect->LocalScale().x;
    const Rect child = WorldArea(graphic.GetRectTransform(), scale);
    const Vector4 edges = EdgesIn(child, WorldArea(GetRectTransform(), scale));
    const Vector4 innerEdges = Inset(edges, m_OffsetRect, child);
    // The root's position is not scaled: these are canvas units for a root at the origin or at scale 1.
    const Vector2 center = child.Center() / scale - m_CanvasRect->Position().XY();
    // Not scaled, because the center above has been divided by the scale too.
    const Vector2 half = graphic.GetRectTransform().Size() / 2;

    Engine::Material& material = *graphic.GetMaterial();
    material.SetVector(maskRect, edges);
    material.SetVector(offsetRect, innerEdges);
    // Starts from the edges already moved by the offset, so the two distances add up: 10 of offset
    // and 20 of smoothness end 30 units inside the rectangle.
    material.SetVector(smoothRect, Inset(innerEdges, m_SmoothRect, child));
    material.SetVector(leftTop, {center.x - half.x, center.y + half.y, 0, 0});
    material.SetVector(rightBottom, {center.x + half.x, center.y - half.y, 0, 0});
    material.SetFloat(edgeType, static_cast<float>(m_EdgeType));
}
