#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Names a value below an animated object.
struct ValuePath {
    enum class Kind { Position, Rotation, Scale, Active, Member };

    /// Looks the names up. Throws when they name nothing that can be animated.
    void Resolve();
    /// How many numbers the value has; a rotation has four.
    int Width() const;
    bool operator==(const ValuePath&) const = default;

    std::string path;      ///< From the animated object; empty for itself.
    std::string component; ///< A class name; empty for "position", "rotation", "scale" and "active".
    std::string property;  ///< A described member; an ending such as ".x" or ".a" picks one of its numbers.

    // Set by Resolve.
    Kind kind = Kind::Position;
    const TypeInfo* type = nullptr;
    const Member* member = nullptr;
    int channel = -1; ///< -1 for the whole value.
};

/// The value that a ValuePath names on one object, as up to four numbers.
class AnimatedValue {
public:
    AnimatedValue() = default;
    /// Tests as absent when `root` has no such child or component.
    AnimatedValue(const ValuePath& path, const Transform& root);

    explicit operator bool() const { return static_cast<bool>(_target); }
    bool operator==(const AnimatedValue&) const = default;
    bool IsRotation() const { return _kind == ValuePath::Kind::Rotation; }
    const Ref<Component>& Target() const { return _target; }

    Vector4 Read() const;
    /// A flag is set from 0.5 upwards, and an integer is rounded.
    void Write(Vector4 value) const;

private:
    Vector4 ReadWhole() const;
    void WriteWhole(Vector4 value) const;

    Ref<Component> _target;
    ValuePath::Kind _kind = ValuePath::Kind::Position;
    const Member* _member = nullptr;
    int _channel = -1;
};

constexpr Vector4 ToNumbers(Quaternion rotation)
{
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}
constexpr Quaternion ToRotation(Vector4 numbers)
{
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

} // namespace Engine
