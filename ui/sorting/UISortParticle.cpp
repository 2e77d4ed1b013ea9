/*
 * Applies the node's depth to a sorting group, with the nearest UISort's depth as its base unless
 * a layer screen supplies one.
 */
#include "ui/sorting/UISortParticle.h"

#include "engine/Engine.h"
#include "engine/graphics/SortingGroup.h"
#include "ui/sorting/UISort.h"

ENGINE_TYPE(UISortParticle, UISortNode);

void UISortParticle::Describe(Engine::Type<UISortParticle>& type)
{
    type.Holds(&UISortParticle::m_Group);
}

void UISortParticle::SetDepth(int depth)
{
    if (m_Group)
        m_Group->sortingOrder = depth;
}

void UISortParticle::IniDepth()
{
    BSort = GetComponentInParent<UISort>(Engine::Search::IncludeInactive);
    // Without a UISort above, the base keeps its last value.
    if (BSort)
        m_DepthBase = BSort->GetDepth();
}

void UISortParticle::AcquireTarget()
{
    m_Group = Owner().GetOrAddComponent<Engine::SortingGroup>();
}

void UISortParticle::StartSorting()
{
    if (m_Group)
        m_Group->sortingLayerName = DefaultSortingLayer;
}
