#pragma once

#include "engine/Engine.h"

namespace Kestrix {

/// A further muzzle of a shooting ability. Its fields mean what the ability's own do.
class ExtraShootPoint : public Engine::Object {
public:
    static void Describe(Engine::Type<ExtraShootPoint>& type);

    bool relativeShootObject = false;
    int relativeShootSlot = 0;
    bool relativeTemporarily = false;
    Vector3 shootPosOffset;
    Vector3 shootRotOffset;
};

} // namespace Kestrix
