#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

class Any;
class Texture;

/// A shader property's name as a number, the same for the whole run. Keep one to save the look-up.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
    /// Scripts give a name or a number. Throws for anything else, and for a number that no name has.
    static PropertyId FromScript(const Any& nameOrNumber);

    int Number() const { return _number; }
    const std::string& Name() const;
    bool operator==(const PropertyId&) const = default;

private:
    int _number = 0;
};

/// Values for shader properties. Floats and colours are kept as vectors, so any of the three reads as any other.
class ShaderValues {
public:
    struct Entry {
        PropertyId id;
        Vector4 vector;
        Ref<Texture> texture;
        bool isTexture = false;
    };

    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, value.ToVector()); }
    void SetVector(PropertyId id, Vector4 value);
    void SetTexture(PropertyId id, Ref<Texture> texture);

    /// Null when it was never set.
    const Entry* Find(PropertyId id) const;
    /// Zero or none when it was never set.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const { return Color::From(GetVector(id)); }
    Vector4 GetVector(PropertyId id) const;
    Ref<Texture> GetTexture(PropertyId id) const;
    std::span<const Entry> Entries() const { return _entries; }

private:
    Entry& FindOrAdd(PropertyId id);

    std::vector<Entry> _entries;
};

} // namespace Engine
