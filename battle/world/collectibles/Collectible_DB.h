#pragma once

#include "engine/Engine.h"

class ResModuleUtility;

namespace Kestrix {

class Collectible;

/// The collectible templates by id: the asset "CollectibleDB".
class Collectible_DB : public Engine::Asset {
public:
    static void Describe(Engine::Type<Collectible_DB>& type);

    /// Loads the database unless it is loaded.
    static void Init(Ref<ResModuleUtility> utility);
    /// Always null: only Init loads.
    static Ref<Collectible_DB> LoadDB() { return nullptr; }
    static Ref<Collectible> GetCollectibleByID(int id);

    static inline Ref<Collectible_DB> instance;

    List<Ref<Engine::SceneObject>> objList;
    List<Ref<Collectible>> collectibleList;
};

} // namespace Kestrix
