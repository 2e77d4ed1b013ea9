#include "foundation/utilities/XRandom.h"

#include "engine/Engine.h"

ENGINE_TYPE(XRandom);

void XRandom::Describe(Engine::Type<XRandom>& type)
{
    // Lua has one kind of number, so the two ranges need two names.
    type.StaticMethod("Value", &Engine::Random::Value)
        .StaticMethod("Range", Engine::Overload<float, float>(&Engine::Random::Range))
        .StaticMethod("RangeInt", Engine::Overload<int, int>(&Engine::Random::Range))
        .StaticMethod("InsideUnitCircle", &Engine::Random::InsideUnitCircle);
}
