#pragma once

#include "engine/core/Bytes.h"

#include <deque>
#include <mutex>
#include <optional>

struct NetEvent {
    static constexpr int Connected = -1;

    int id = 0;
    std::optional<Engine::Bytes> body; ///< A received frame always has one, though it may be empty.
};

/// Hands events to the main thread through two queues, so that it takes the lock once a frame.
class NetEventQueue {
public:
    /// From any thread.
    void Add(NetEvent event);

    // Main thread only.

    /// Once the read queue is drained, makes what has arrived since readable.
    void Flip();
    std::optional<NetEvent> Take();
    void Clear();

private:
    std::mutex _lock;
    std::deque<NetEvent> _writeQueue;
    std::deque<NetEvent> _readQueue;
};
