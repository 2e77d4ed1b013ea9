#pragma once

#include "render/image/Glow.h"

/// The glow of a UI camera. The template supplies the glow camera, on the first child.
class UIGlow : public Glow {
public:
    static void Describe(Engine::Type<UIGlow>& type);

    void Open() { SetEnabled(true); }
    void Close() { SetEnabled(false); }

private:
    void OnCreate() override;
};
