/*
 * Gives each property name a number and stores values under those numbers in a small list that is
 * searched from the front. The table of names is shared by the whole program and only grows, so an
 * id stays valid once given. An entry holds either a vector or a texture, and setting one kind
 * replaces the other.
 */
#include "engine/graphics/ShaderValues.h"

#include "engine/graphics/Texture.h"

#include <deque>
#include <map>
#include <stdexcept>

namespace Engine {
namespace {

/// Never reset: ids are kept in statics.
struct PropertyNames {
    // The map's keys are views of these strings. A deque leaves its elements in place as it grows
    // at the end; a vector would move them and leave the views dangling.
    std::deque<std::string> byNumber{""};
    std::map<std::string_view, int> numbers{{"", 0}};
};

PropertyNames& Names()
{
    // Made on first use, so that ids in other files' statics can be built in any order.
    static PropertyNames names;
    return names;
}

} // namespace

PropertyId::PropertyId(std::string_view name)
{
    PropertyNames& names = Names();
    if (const auto known = names.numbers.find(name); known != names.numbers.end()) {
        _number = known->second;
        return;
    }
    // The size before the append is the new index: the first new name gets 1, as 0 is the empty
    // name.
    _number = static_cast<int>(names.byNumber.size());
    names.numbers.emplace(names.byNumber.emplace_back(name), _number);
}

PropertyId PropertyId::FromScript(const Any& nameOrNumber)
{
    if (const std::string* name = nameOrNumber.As<std::string>())
        return *name;
    const int* number = nameOrNumber.As<int>();
    if (!number || *number < 0 || *number >= std::ssize(Names().byNumber))
        throw std::invalid_argument("Expected the name or the id of a shader property");
    PropertyId id;
    id._number = *number;
    return id;
}

const std::string& PropertyId::Name() const
{
    return Names().byNumber[_number];
}

void ShaderValues::SetVector(PropertyId id, Vector4 value)
{
    FindOrAdd(id) = {id, value};
}

void ShaderValues::SetTexture(PropertyId id, Ref<Texture> texture)
{
    // A null texture still leaves an entry, so Find reports it as set.
    FindOrAdd(id) = {id, {}, std::move(texture), true};
}

const ShaderValues::Entry* ShaderValues::Find(PropertyId id) const
{
    for (const Entry& entry : _entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

Vector4 ShaderValues::GetVector(PropertyId id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->vector : Vector4{};
}

Ref<Texture> ShaderValues::GetTexture(PropertyId id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->texture : nullptr;
}

ShaderValues::Entry& ShaderValues::FindOrAdd(PropertyId id)
{
    if (const Entry* entry = Find(id))
        return const_cast<Entry&>(*entry);
    // The new entry has no id yet; the caller must assign the whole entry at once.
    return _entries.emplace_back();
}

} // namespace Engine
