#pragma once

#include "engine/core/Log.h"

namespace Engine {

/// The components that an engine system steps every frame, in the order they joined. T has a `bool _inRoster`.
template <class T>
class Roster {
public:
    /// Call it from OnEnable. Leaving takes no call: a component that has stopped running is dropped.
    void Join(T& component)
    {
        if (!std::exchange(component._inRoster, true))
            _members.emplace_back(component);
    }

    /// `step` may enable, disable and destroy any component. An exception from it is logged.
    template <class Step>
    void ForEach(Step step)
    {
        for (std::size_t i = 0; i < _members.size(); ++i) {
            if (T& member = *_members[i]; member.IsActiveAndEnabled())
                Guarded([&] { step(member); });
        }
        std::erase_if(_members, [](const Ref<T>& member) {
            member->_inRoster = member->IsActiveAndEnabled();
            return !member->_inRoster;
        });
    }

    void Clear() { _members.clear(); }

private:
    std::vector<Ref<T>> _members;
};

} // namespace Engine
