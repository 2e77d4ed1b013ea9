/*
 * Keeps the loaded database asset in a static reference and finds collectible templates in it by
 * id. Init has to succeed before a lookup can find anything; until then the answer is null.
 */
#include "battle/world/collectibles/Collectible_DB.h"

#include "battle/world/collectibles/Collectible.h"
#include "content/resources/ResModuleUtility.h"

namespace Kestrix {

static const Engine::ResetHook reset([] { Collectible_DB::instance = nullptr; });

ENGINE_TYPE(Collectible_DB, Engine::Asset);

void Collectible_DB::Describe(Engine::Type<Collectible_DB>& type)
{
    type.StaticField("instance", &instance)
        .Field("objList", &Collectible_DB::objList, Engine::ScriptOnly)
        .Field("collectibleList", &Collectible_DB::collectibleList)
        .StaticMethod("Init", &Init)
        .StaticMethod("LoadDB", &LoadDB)
        .StaticMethod("GetCollectibleByID", &GetCollectibleByID);
}

void Collectible_DB::Init(Ref<ResModuleUtility> utility)
{
    // If this yields null, instance stays empty and a later Init tries again.
    if (!instance && utility)
        instance = Engine::Cast<Collectible_DB>(utility->LoadObject("CollectibleDB"));
}

Ref<Collectible> Collectible_DB::GetCollectibleByID(int id)
{
    if (!instance)
        return nullptr;
    // The search follows the list order, so the first of several templates with the same id wins.
    // Empty entries are skipped.
    for (const Ref<Collectible>& original : instance->collectibleList) {
        if (original && original->ID == id)
            return original;
    }
    return nullptr;
}

} // namespace Kestrix
