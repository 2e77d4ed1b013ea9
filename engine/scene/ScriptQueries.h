/*
 * Registers the component queries that scripts can call on T, one template serving each type that
 * has the needed getters. The class a script asks for is known only at run time, so each query
 * gathers the components as plain Component handles and then tests their run-time type. OfClass
 * keeps all matches, FirstOfClass just one.
 */
#pragma once

#include "engine/core/types/Type.h"
#include "engine/scene/SceneObject.h"

// What scripts can ask of a scene object and of a component alike.
namespace Engine::Detail {

// Takes the list by value, so it can filter in place and hand the same list back; the matches keep
// their order.
inline std::vector<Ref<Component>> OfClass(std::vector<Ref<Component>> components, ClassRef wanted)
{
    std::erase_if(components, [&](const Ref<Component>& found) { return !found->GetType().IsA(*wanted.type); });
    return components;
}

// Null if nothing matches. With several matches the order of the list decides.
inline Ref<Component> FirstOfClass(const std::vector<Ref<Component>>& components, ClassRef wanted)
{
    const auto found =
        std::ranges::find_if(components, [&](const Ref<Component>& c) { return c->GetType().IsA(*wanted.type); });
    return found == components.end() ? nullptr : *found;
}

template <class T>
void DescribeQueries(Type<T>& type)
{
    // Static, so that the lambdas registered further down can call it without a capture.
    static constexpr auto below = [](T& self, bool inactiveToo) {
        return self.template GetComponentsInChildren<Component>(inactiveToo ? Search::IncludeInactive
                                                                            : Search::ActiveOnly);
    };
    static constexpr auto above = [](T& self, bool inactiveToo) {
        return self.template GetComponentsInParent<Component>(inactiveToo ? Search::IncludeInactive
                                                                          : Search::ActiveOnly);
    };
    // Shared by the four queries that search children or parents: a script that leaves out the
    // last argument gets active ones only.
    const Defaults activeOnly(false);
    type.Method("GetComponent",
                [](T& self, ClassRef c) { return FirstOfClass(self.template GetComponents<Component>(), c); })
        .Method("GetComponents",
                [](T& self, ClassRef c) { return OfClass(self.template GetComponents<Component>(), c); })
        .Method(
            "GetComponentInChildren", [](T& self, ClassRef c, bool all) { return FirstOfClass(below(self, all), c); },
            activeOnly)
        .Method(
            "GetComponentsInChildren", [](T& self, ClassRef c, bool all) { return OfClass(below(self, all), c); },
            activeOnly)
        .Method(
            "GetComponentInParent", [](T& self, ClassRef c, bool all) { return FirstOfClass(above(self, all), c); },
            activeOnly)
        .Method(
            "GetComponentsInParent", [](T& self, ClassRef c, bool all) { return OfClass(above(self, all), c); },
            activeOnly)
        .Method("GetInstanceID", &Object::InstanceId, EvenWhenDestroyed);
}

} // namespace Engine::Detail
