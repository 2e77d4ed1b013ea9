/*
 * Writes the depth that UISortNode works out to a canvas as its sorting order, and takes the base
 * and the sorting layer from the nearest UISort above.
 */
#include "ui/sorting/UISort.h"

#include "engine/Engine.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/Raycaster.h"
#include "ui/modules/UISystem.h"

ENGINE_TYPE(UISort, UISortNode);

void UISort::Describe(Engine::Type<UISort>& type)
{
    type.Holds(&UISort::m_Canvas);
}

void UISort::SetDepth(int depth)
{
    if (m_Canvas)
        m_Canvas->SetSortingOrder(depth);
}

void UISort::IniDepth()
{
    // The search starts at the parent, so that this node cannot become its own base.
    if (const Ref<Engine::Transform> parent = GetTransform().Parent())
        BSort = parent->GetComponentInParent<UISort>(Engine::Search::IncludeInactive);
    if (!BSort || !m_Canvas)
        return;
    m_DepthBase = BSort->GetDepth();
    if (BSort->m_Canvas)
        m_Canvas->SetSortingLayerName(BSort->m_Canvas->SortingLayerName());
}

void UISort::AcquireTarget()
{
    m_Canvas = GetComponent<Engine::Canvas>();
    if (m_Canvas)
        return;
    m_Canvas = Owner().AddComponent<Engine::Canvas>();
    Owner().GetOrAddComponent<Engine::GraphicRaycaster>();
    m_Canvas->SetOverrideSorting(true);
}

void UISort::StartSorting()
{
    if (!m_Canvas)
        return;
    m_Canvas->SetOverrideSorting(true);
    m_Canvas->SetSortingLayerName(DefaultSortingLayer);
}

bool UISort::IsAutomatic() const
{
    // An object with a UISystem is automatic whatever its `m_Depth` says.
    return UISortNode::IsAutomatic() || GetComponent<UISystem>();
}
