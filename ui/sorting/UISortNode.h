#pragma once

#include "ui/sorting/UISortBase.h"

class UISort;

/// What the nodes of canvases and of particles share. An automatic node numbers itself by its place in the screen; any
/// other sits its own depth above its parent node.
class UISortNode : public UISortBase {
public:
    static constexpr int AutomaticDepth = 1;

    static void Describe(Engine::Type<UISortNode>& type);

    void RestSort(int baseSort, int index, bool isLayer) override;
    int GetDepth() const override { return Engine::Math::WrappingAdd(m_Depth, m_DepthBase); }
    /// Finds or adds what the node drives. Only the first call acts.
    void OnInit();
    /// Takes the parent node's depth as the base.
    virtual void IniDepth() = 0;

    int m_Depth = AutomaticDepth;

protected:
    static constexpr const char* DefaultSortingLayer = "Default";

    void OnCreate() override { OnInit(); }
    void OnStart() override;

    virtual void AcquireTarget() = 0;
    virtual void StartSorting() = 0;
    virtual bool IsAutomatic() const { return m_Depth == AutomaticDepth; }
    /// Whether an automatic node takes its screen's base, rather than its parent node's depth.
    virtual bool TakesScreenBase(bool isLayer) const = 0;

    int m_DepthBase = 0;
    Ref<UISort> BSort;

private:
    bool m_isAutoDepth = false;
    bool m_Init = false;
};
