#pragma once

#include "engine/Engine.h"

namespace Engine {
class Material;
}

namespace Kestrix {

/// Assets that all units of a battle scene share.
class CommonResource : public Engine::Component {
public:
    static void Describe(Engine::Type<CommonResource>& type);

    static inline Ref<CommonResource> instance;

    Ref<Engine::Material> boldMaterial; ///< The highlight outline.

private:
    void OnStart() override;
};

} // namespace Kestrix
