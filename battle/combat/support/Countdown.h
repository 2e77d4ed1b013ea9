#pragma once

#include "engine/core/Time.h"

/// Timers that are a plain number of seconds left, and run while that is above 0.
namespace Kestrix::Countdown {

/// Takes off this frame's time. True in the frame in which it runs out.
inline bool Tick(float& rest)
{
    if (!(rest > 0))
        return false;
    rest -= Engine::Time::Delta();
    return rest <= 0;
}

inline void Extend(float& rest, float seconds)
{
    if (rest > 0)
        rest += seconds;
}

/// True when it was running.
inline bool Cancel(float& rest)
{
    const bool running = rest > 0;
    if (running)
        rest = 0;
    return running;
}

} // namespace Kestrix::Countdown
