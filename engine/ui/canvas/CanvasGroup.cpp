/*
 * Folds the groups along a chain of parents into one effect: alphas multiply, and a flag stays
 * true only while each group taken in has it true. EffectOn climbs to the root first and applies
 * the objects on the way back down, so a group can cut off what lies above it.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(CanvasGroup, UIBehaviour);

void CanvasGroup::Describe(Type<CanvasGroup>& type)
{
    type.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, ScriptAndTemplate)
        .Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable, ScriptAndTemplate)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::Effect::Through(const SceneObject& object) const
{
    const CanvasGroup* group = FirstActive<CanvasGroup>(object);
    if (!group)
        return *this;
    // Under an effect of alpha 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores its parents.
    const Effect above = group->ignoreParentGroups ? Effect() : *this;
    return {above.alpha * group->_alpha, above.interactable && group->_interactable,
            above.blocksRaycasts && group->_blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Transform& transform)
{
    return (transform.Parent() ? EffectOn(*transform.Parent()) : Effect()).Through(transform.Owner());
}

void CanvasGroup::SetInteractable(bool interactable)
{
    if (Change(_interactable, interactable) && IsActive())
        AnnounceCanvasChange();
}

} // namespace Engine
