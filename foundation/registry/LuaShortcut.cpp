/*
 * Extends the engine's Transform type with methods that exchange vectors and rotations as plain
 * numbers instead of Vector3 and Quaternion values. Function templates turn Transform's getters
 * and setters into such methods, Installer derives the script names from a property name, and
 * Install registers them once per process. On an absent transform, reads give a fixed value and
 * writes do nothing.
 */
#include "foundation/registry/LuaShortcut.h"

#include "engine/Engine.h"

using Engine::SceneObject;
using Engine::Transform;

namespace LuaShortcut {
namespace {

using Subject = const Ref<Transform>&;

// WhenAbsent fills the three numbers for an absent transform: 0 gives (0, 0, 0), while the two
// scales pass 1 to get (1, 1, 1).
template <auto Get, int WhenAbsent>
void ReadVector(Subject t, float& x, float& y, float& z)
{
    const Vector3 value = t ? ((*t).*Get)() : Vector3::One * WhenAbsent;
    x = value.x;
    y = value.y;
    z = value.z;
}

// Set is called through std::invoke, so it may be a member of Transform or a free function that
// takes a Transform&, such as LookAt below.
template <auto Set>
void WriteVector(Subject t, float x, float y, float z)
{
    if (t)
        std::invoke(Set, *t, Vector3{x, y, z});
}

template <auto Get>
void ReadRotation(Subject t, float& x, float& y, float& z, float& w)
{
    // Four zeros are not a rotation, unlike the identity (0, 0, 0, 1), so a script can recognise
    // an absent transform.
    const Quaternion value = t ? ((*t).*Get)() : Quaternion{0, 0, 0, 0};
    x = value.x;
    y = value.y;
    z = value.z;
    w = value.w;
}

template <auto Set>
void WriteRotation(Subject t, Quaternion rotation)
{
    if (t)
        ((*t).*Set)(rotation);
}

void LookAt(Transform& transform, Vector3 point)
{
    transform.LookAt(point);
}

// An absent parent leaves t where it is; it does not detach it.
void Reparent(Subject t, Subject parent)
{
    if (t && parent)
        t->SetParent(parent);
}

void ReparentToObject(Subject t, const Ref<SceneObject>& parent)
{
    if (parent)
        Reparent(t, parent->GetTransform());
}

Ref<SceneObject> Parent(Subject t)
{
    // A transform without a parent gives null too, just like an absent one.
    return t && t->Parent() ? &t->Parent()->Owner() : nullptr;
}

Ref<SceneObject> Root(Subject t)
{
    return t ? &t->Root().Owner() : nullptr;
}

Ref<SceneObject> Child(Subject t, int index)
{
    // With three children, 0 to 2 give a child; -1 and 3 give null.
    return t && index >= 0 && index < t->ChildCount() ? &t->GetChild(index).Owner() : nullptr;
}

bool HasChanged(Subject t)
{
    return t && t->HasChanged();
}

void SetHasChanged(Subject t, bool changed)
{
    if (t && t->HasChanged() != changed)
        t->SetHasChanged(changed);
}

class Installer {
public:
    template <class Function>
    void Add(const std::string& name, Function function)
    {
        // The flag lets calls on a destroyed transform through, so each function added here has to
        // test its subject itself.
        _type.Method(name.c_str(), function, Engine::EvenWhenDestroyed);
    }

    /// From three numbers, and from one for all three.
    template <auto Set>
    void AddVectorWriters(const std::string& name)
    {
        Add(name, [](Subject t, float v) { WriteVector<Set>(t, v, v, v); });
        Add(name, &WriteVector<Set>);
    }

    template <auto Get, auto Set, int WhenAbsent = 0>
    void AddVector(const std::string& property)
    {
        // "position" yields positionLuaGet and positionLuaSet.
        Add(property + "LuaGet", &ReadVector<Get, WhenAbsent>);
        AddVectorWriters<Set>(property + "LuaSet");
    }

    /// Written from nothing (the identity), from three Euler angles, or from a quaternion's four numbers.
    template <auto Get, auto Set>
    void AddRotation(const std::string& property)
    {
        const std::string setter = property + "LuaSet";
        Add(property + "LuaGet", &ReadRotation<Get>);
        Add(setter, [](Subject t) { WriteRotation<Set>(t, Quaternion::Identity); });
        Add(setter, [](Subject t, float x, float y, float z) { WriteRotation<Set>(t, Quaternion::Euler(x, y, z)); });
        Add(setter, [](Subject t, float x, float y, float z, float w) { WriteRotation<Set>(t, {x, y, z, w}); });
    }

private:
    Engine::Type<Transform> _type = Engine::Extend<Transform>();
};

} // namespace

void Install()
{
    // Bind may run for several Lua states, but the type is shared; without the flag each overload
    // would be added again.
    static bool installed = false;
    if (std::exchange(installed, true))
        return;

    Installer shortcuts;
    shortcuts.AddVector<&Transform::LocalPosition, &Transform::SetLocalPosition>("localPosition");
    shortcuts.AddVector<&Transform::EulerAngles, &Transform::SetEulerAngles>("eulerAngles");
    shortcuts.AddVector<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>("localEulerAngles");
    shortcuts.AddVector<&Transform::Right, &Transform::SetRight>("right");
    shortcuts.AddVector<&Transform::Up, &Transform::SetUp>("up");
    shortcuts.AddVector<&Transform::Forward, &Transform::SetForward>("forward");
    shortcuts.AddVector<&Transform::Position, &Transform::SetPosition>("position");
    shortcuts.AddRotation<&Transform::Rotation, &Transform::SetRotation>("rotation");
    shortcuts.AddRotation<&Transform::LocalRotation, &Transform::SetLocalRotation>("localRotation");
    shortcuts.AddVector<&Transform::LocalScale, &Transform::SetLocalScale, 1>("localScale");
    shortcuts.Add("lossyScaleLuaGet", &ReadVector<&Transform::LossyScale, 1>);
    shortcuts.Add("parentLuaGet", &Parent);
    // Two overloads share this name, one for a scene object and one for a transform. With an
    // absent parent, both do nothing.
    shortcuts.Add("parentLuaSet", &ReparentToObject);
    shortcuts.Add("parentLuaSet", &Reparent);
    shortcuts.Add("rootLuaGet", &Root);
    shortcuts.Add("hasChangedLuaGet", &HasChanged);
    shortcuts.Add("hasChangedLuaSet", &SetHasChanged);
    shortcuts.Add("GetChildLua", &Child);
    shortcuts.AddVectorWriters<&LookAt>("LookAtLua");
    shortcuts.Add("SetParentLua", &ReparentToObject);
}

} // namespace LuaShortcut
