#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class ShootObjectBase;

/// A list of shot templates for the scripts. The battle neither loads nor reads one.
class Bullet_DB : public Engine::Asset {
public:
    static void Describe(Engine::Type<Bullet_DB>& type);
    static Ref<Bullet_DB> LoadDBInEditor() { return nullptr; }

    static inline Ref<Bullet_DB> instance;

    List<Ref<Engine::SceneObject>> objList;
    List<Ref<ShootObjectBase>> bulletList;
};

} // namespace Kestrix
