#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Engine {

/// Changes the mesh of the graphic on its object after every population, in component order.
class MeshEffect : public UIBehaviour {
public:
    static void Describe(Type<MeshEffect>& type);

    /// Called even while the effect is disabled: test IsActive() if that matters.
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;
    Ref<Graphic> GetGraphic() const { return GetComponent<Graphic>(); }

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }

protected:
    void SetGraphicDirty() const;
};

} // namespace Engine
