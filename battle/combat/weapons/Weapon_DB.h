#pragma once

#include "engine/Engine.h"

class ResModuleUtility;

namespace Kestrix {

class Weapon;

/// The weapon templates: the asset "WeaponDB".
class Weapon_DB : public Engine::Asset {
public:
    static void Describe(Engine::Type<Weapon_DB>& type);

    /// Loads it unless it is loaded, and answers it.
    static Ref<Weapon_DB> Init(Ref<ResModuleUtility> utility);
    static Ref<Weapon_DB> LoadDBInEditor() { return nullptr; }
    /// The template itself, or null.
    static Ref<Weapon> GetPrefab(int ID);

    static inline Ref<Weapon_DB> instance;

    List<Ref<Engine::SceneObject>> objList;
    List<Ref<Weapon>> weaponList;
};

} // namespace Kestrix
