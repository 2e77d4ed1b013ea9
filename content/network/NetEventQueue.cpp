/*
 * Add fills the write queue under the lock, Flip swaps it in, and Take empties the read queue
 * without locking, as only the main thread touches that one.
 */
#include "content/network/NetEventQueue.h"

void NetEventQueue::Add(NetEvent event)
{
    const std::lock_guard guard(_lock);
    _writeQueue.push_back(std::move(event));
}

void NetEventQueue::Flip()
{
    const std::lock_guard guard(_lock);
    // Swapping only into an empty queue keeps older events ahead of newer ones.
    if (_readQueue.empty())
        _readQueue.swap(_writeQueue);
}

std::optional<NetEvent> NetEventQueue::Take()
{
    if (_readQueue.empty())
        return std::nullopt;
    // Swapped, not moved: when it optimises, g++ 12 takes the moved body for uninitialised.
    std::optional<NetEvent> event(std::in_place);
    std::swap(*event, _readQueue.front());
    _readQueue.pop_front();
    return event;
}

void NetEventQueue::Clear()
{
    const std::lock_guard guard(_lock);
    _writeQueue.clear();
    _readQueue.clear();
}
