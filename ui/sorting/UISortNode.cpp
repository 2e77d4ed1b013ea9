/*
 * Adds a node's own number to a base and passes the sum to SetDepth, on start and at each placing.
 */
#include "ui/sorting/UISortNode.h"

#include "engine/Engine.h"

ENGINE_TYPE(UISortNode, UISortBase);

void UISortNode::Describe(Engine::Type<UISortNode>& type)
{
    type.Field("m_Depth", &UISortNode::m_Depth)
        .Method("OnInit", &UISortNode::OnInit)
        .Method("IniDepth", &UISortNode::IniDepth)
        .Holds(&UISortNode::BSort);
}

void UISortNode::OnInit()
{
    if (std::exchange(m_Init, true))
        return;
    AcquireTarget();
    // Decided once, before RestSort overwrites `m_Depth` with an index that IsAutomatic would
    // misread.
    m_isAutoDepth = IsAutomatic();
}

void UISortNode::OnStart()
{
    IniDepth();
    StartSorting();
    SetDepth(GetDepth());
}

void UISortNode::RestSort(int baseSort, int index, bool isLayer)
{
    OnInit();
    if (m_isAutoDepth)
        m_Depth = index;
    // Base 2000 and index 3 give 2003.
    if (m_isAutoDepth && TakesScreenBase(isLayer))
        m_DepthBase = baseSort;
    else
        IniDepth();
    SetDepth(GetDepth());
}
