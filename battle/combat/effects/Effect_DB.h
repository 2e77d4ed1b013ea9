#pragma once

#include "battle/combat/effects/Effect.h"

namespace Kestrix {

/// The effect definitions. The scripts make it, fill it and store it in `instance`; without one, nothing is found.
class Effect_DB : public Engine::Object {
public:
    static void Describe(Engine::Type<Effect_DB>& type);

    /// -1 when there is none.
    static int GetEffectIndex(int ID);
    /// The definition itself.
    static Ref<Effect> GetItem(int sn);
    static Ref<Effect> CloneItem(int sn, Ref<Unit> caster, Ref<Unit> owner);
    static void PreloadAll(ResModuleUtility& utility);
    static void UnloadAll();

    static inline Ref<Effect_DB> instance;

    List<Ref<Effect>> effectList;
    List<Ref<Effect>> cloneList; ///< Every clone since the last unload.
};

} // namespace Kestrix
