/*
 * Gives UI components access to their rectangle and spreads callbacks among them. A canvas change
 * runs down the hierarchy, each object before its children, and ForEachCreated reaches the
 * components of one object.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/Engine.h"

#include <stdexcept>

namespace Engine {

ENGINE_TYPE(UIBehaviour, Component);

namespace {

void AnnounceCanvasChangeFrom(const Transform& transform)
{
    ForEachCreated(transform.Owner(), &UIBehaviour::OnCanvasChanged);
    for (const Transform* child = transform.FirstChild(); child; child = child->NextSibling())
        AnnounceCanvasChangeFrom(*child);
}

} // namespace

void UIBehaviour::Describe(Type<UIBehaviour>& type)
{
    type.Property("rectTransform", [](const UIBehaviour& self) { return RectTransform::Of(self); })
        .Method("IsActive", &UIBehaviour::IsActive);
}

RectTransform& UIBehaviour::GetRectTransform() const
{
    RectTransform* rect = Cast<RectTransform>(&GetTransform());
    if (!rect)
        throw std::runtime_error(GetType().name + " needs a UI object, but \"" + Owner().Path() + "\" has no \"rect\"");
    return *rect;
}

void UIBehaviour::AnnounceCanvasChange() const
{
    AnnounceCanvasChangeFrom(GetTransform());
}

void ForEachCreated(const SceneObject& object, void (UIBehaviour::*callback)())
{
    // Indexed, with the size read anew in each round, because a callback may add or remove
    // components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        UIBehaviour* behaviour = Cast<UIBehaviour>(object.Components()[i].Get());
        // An earlier callback in this loop may have destroyed the component. The guard lets the
        // others run when one throws.
        if (behaviour && behaviour->IsCreated() && !behaviour->IsDestroyed())
            Guarded([&] { (behaviour->*callback)(); });
    }
}

} // namespace Engine
