#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

/// Base of the UI's components. A subclass that overrides a callback calls its base's.
class UIBehaviour : public Component {
public:
    static void Describe(Type<UIBehaviour>& type);

    /// Throws when the object has a plain transform.
    RectTransform& GetRectTransform() const;
    bool IsActive() const { return IsActiveAndEnabled(); }

    /// The rectangle's size or pivot has changed; called inside the setter. Only if OnCreate ran.
    virtual void OnRectChanged() {}
    /// A canvas or canvas group on this object or above has come, gone or changed. Only if OnCreate ran.
    virtual void OnCanvasChanged() {}

protected:
    /// Calls OnCanvasChanged on this object and below.
    void AnnounceCanvasChange() const;
};

/// Runs a callback on each UI component of the object whose OnCreate has run. An exception is logged.
void ForEachCreated(const SceneObject& object, void (UIBehaviour::*callback)());

/// Stores `value`; true when that changed the field.
template <class T>
bool Change(T& field, const std::type_identity_t<T>& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

/// Calls `visit` with each enabled component of an active object that is a T. It may change the object.
template <class T, class Visit>
void ForEachActive(const SceneObject& object, Visit&& visit)
{
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i].Get();
        if (T* match = component->IsActiveAndEnabled() ? Cast<T>(component) : nullptr)
            visit(*match);
    }
}

/// The object's first enabled T, or null.
template <class T>
T* FirstActive(const SceneObject& object)
{
    for (const Ref<Component>& component : object.Components())
        if (T* match = component->IsActiveAndEnabled() ? Cast<T>(component.Get()) : nullptr)
            return match;
    return nullptr;
}

} // namespace Engine
