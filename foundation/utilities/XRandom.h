#pragma once

#include "engine/core/types/TypeInfo.h"

/// The scripts' door to the engine's one stream of random numbers, so that a seed repeats their draws too.
class XRandom {
public:
    static void Describe(Engine::Type<XRandom>& type);
};
