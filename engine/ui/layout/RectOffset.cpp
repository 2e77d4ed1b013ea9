/*
 * Registers the padding's constructors and its four whole-number sides with the type system, so
 * that they can be reached by name.
 */
#include "engine/ui/layout/RectOffset.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(RectOffset);

void RectOffset::Describe(Type<RectOffset>& type)
{
    type.Constructor<>()
        .Constructor<int, int, int, int>()
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

} // namespace Engine
