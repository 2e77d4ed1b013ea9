#pragma once

#include <vector>

namespace Engine::PhysicsDetail {

// An unordered list whose items know their own place, or -1, so that both changes take constant time.

template <class T>
void AddOnce(std::vector<T*>& list, T& item, int T::*slot)
{
    if (item.*slot >= 0)
        return;
    item.*slot = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void RemoveIfListed(std::vector<T*>& list, T& item, int T::*slot)
{
    if (item.*slot < 0)
        return;
    list.back()->*slot = item.*slot;
    list[item.*slot] = list.back();
    list.pop_back();
    item.*slot = -1;
}

} // namespace Engine::PhysicsDetail
