/*
 * Describes the basic asset types and keeps the list of built-in assets. Each BuiltInAsset adds a
 * name and a function that makes the asset; Find calls the function when the name is first asked
 * for and keeps the result until the reset hook destroys it.
 */
#include "engine/assets/Asset.h"

#include "engine/core/Reset.h"
#include "engine/core/types/Type.h"

namespace Engine {
namespace {

struct BuiltIn {
    std::string name;
    Ref<Asset> (*make)();
    Ref<Asset> asset = {};
};

std::vector<BuiltIn>& BuiltIns()
{
    // Created on the first call, since a BuiltInAsset in another source file may be constructed
    // before this file's globals.
    static std::vector<BuiltIn> builtIns;
    return builtIns;
}

const ResetHook reset([] {
    // The handle is emptied first, so a later Find makes the asset anew.
    for (BuiltIn& builtIn : BuiltIns())
        DestroyNow(std::exchange(builtIn.asset, nullptr));
});

} // namespace

ENGINE_TYPE(Asset);
ENGINE_TYPE(TextAsset, Asset);

void Asset::Describe(Type<Asset>& type)
{
    type.Field("name", &Asset::name).Method("GetInstanceID", &Object::InstanceId, EvenWhenDestroyed);
}

void Asset::TearDown()
{
    MarkDestroyed();
    OnUnload();
}

void TextAsset::Describe(Type<TextAsset>& type)
{
    type.Field("text", &TextAsset::text);
}

BuiltInAsset::BuiltInAsset(const char* name, Ref<Asset> (*make)())
{
    BuiltIns().push_back({name, make});
}

Ref<Asset> BuiltInAsset::Find(std::string_view name, const TypeInfo& type)
{
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (BuiltIn& builtIn : BuiltIns()) {
        if (!std::ranges::equal(builtIn.name, name, sameLetter))
            continue;
        // The type can only be asked of the asset itself, so it is made even when its type then
        // does not fit.
        if (!builtIn.asset) {
            builtIn.asset = builtIn.make();
            if (builtIn.asset->name.empty())
                builtIn.asset->name = builtIn.name;
        }
        if (builtIn.asset->GetType().IsA(type))
            return builtIn.asset;
    }
    return nullptr;
}

} // namespace Engine
