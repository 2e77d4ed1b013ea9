#pragma once

#include "engine/ui/graphics/Graphic.h"

/// Switches the graphics that were active on and below its object at its creation between two materials.
class UISwitchMat : public Engine::Component {
public:
    static void Describe(Engine::Type<UISwitchMat>& type);

    void SwitchMaterial(bool isOn);

    Ref<Engine::Material> fromMat;
    Ref<Engine::Material> toMat;
    List<Ref<Engine::Graphic>> ignoreGraphics;

private:
    void OnCreate() override;

    std::vector<Ref<Engine::Graphic>> graphics;
};
