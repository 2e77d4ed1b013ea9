#pragma once

#include "battle/combat/weapons/ChargeAttack.h"

namespace Kestrix {

/// The charge attack definitions and the player's two charge visuals: the asset "ChargeAttackDB".
class ChargeAttack_DB : public Engine::Asset {
public:
    static void Describe(Engine::Type<ChargeAttack_DB>& type);

    static Ref<ChargeAttack_DB> LoadDB(ResModuleUtility& utility);
    /// Loads it unless it is loaded.
    static void Init(Ref<ResModuleUtility> utility);
    static void Preload(ResModuleUtility& utility, int id);
    static Ref<ChargeAttack> CloneItem(int ID);
    static void UnloadAll();

    static inline Ref<ChargeAttack_DB> instance;

    Vector3 efxOffset;
    Ref<Engine::SceneObject> chargingEfx;
    Ref<Engine::SceneObject> chargeFinishEfx;
    List<Ref<ChargeAttack>> attackList;
    List<Ref<ChargeAttack>> cloneList; ///< Every clone since the last unload.
};

} // namespace Kestrix
