/*
 * Registers the type; the clipping itself happens where CanvasBatches collects graphics.
 */
#include "engine/ui/canvas/RectMask.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(RectMask, UIBehaviour);

} // namespace Engine
