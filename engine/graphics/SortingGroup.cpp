/*
 * Keeps a table of enabled sorting groups by transform, so that the group around an object is
 * found by walking up its parents.
 */
#include "engine/graphics/SortingGroup.h"

#include "engine/core/types/Type.h"

namespace Engine {
namespace {

/// By the transform that each is on.
std::unordered_map<const Transform*, const SortingGroup*> enabledGroups;

} // namespace

ENGINE_TYPE(SortingGroup, Component);

void SortingGroup::Describe(Type<SortingGroup>& type)
{
    type.Field("sortingOrder", &SortingGroup::sortingOrder).Field("sortingLayerName", &SortingGroup::sortingLayerName);
}

const SortingGroup* SortingGroup::Around(const Transform& transform)
{
    if (enabledGroups.empty())
        return nullptr;
    // The walk starts at the object itself, so a group on it wins over those further up.
    for (const Transform* above = &transform; above; above = above->Parent().Get())
        if (const auto found = enabledGroups.find(above); found != enabledGroups.end())
            return found->second;
    return nullptr;
}

void SortingGroup::OnEnable()
{
    enabledGroups[&GetTransform()] = this;
}

void SortingGroup::OnDisable()
{
    // A second group on the same transform takes over the entry when enabled; the check keeps the
    // first from removing it.
    if (const auto found = enabledGroups.find(&GetTransform()); found != enabledGroups.end() && found->second == this)
        enabledGroups.erase(found);
}

} // namespace Engine
