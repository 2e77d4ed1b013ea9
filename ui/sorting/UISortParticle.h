#pragma once

#include "ui/sorting/UISortNode.h"

namespace Engine {
class SortingGroup;
}

/// The sorting node of particles and renderers among the canvases, through a sorting group that it finds or adds.
class UISortParticle : public UISortNode {
public:
    static void Describe(Engine::Type<UISortParticle>& type);

    void SetDepth(int depth) override;
    void IniDepth() override;

private:
    void AcquireTarget() override;
    void StartSorting() override;
    bool TakesScreenBase(bool isLayer) const override { return isLayer; }

    Ref<Engine::SortingGroup> m_Group;
};
