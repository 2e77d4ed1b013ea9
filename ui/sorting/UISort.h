#pragma once

#include "ui/sorting/UISortNode.h"

namespace Engine {
class Canvas;
}

/// The sorting node of a canvas, which it adds if its object has none. Every screen has one.
class UISort : public UISortNode {
public:
    static void Describe(Engine::Type<UISort>& type);

    void SetDepth(int depth) override;
    void IniDepth() override;

private:
    void AcquireTarget() override;
    void StartSorting() override;
    bool IsAutomatic() const override;
    bool TakesScreenBase(bool) const override { return true; }

    Ref<Engine::Canvas> m_Canvas;
};
