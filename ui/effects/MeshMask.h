#pragma once

#include "engine/scene/SceneObject.h"

/// Clips the 3D renderers below it to its rectangle, through their shared materials.
class MeshMask : public Engine::Component {
public:
    static void Describe(Engine::Type<MeshMask>& type);

    /// Takes effect a little later, and is ignored while one is pending.
    void Refresh();
    void UnFreeze() { _Freeze = false; }

private:
    void OnEnable() override { UnFreeze(); }
    Engine::Sequence ClipLater();
    void Clip() const;

    bool _Freeze = false;
};
