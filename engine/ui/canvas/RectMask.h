#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine {

/// Clips the drawing and the hits of the maskable graphics below it to its rectangle. A nested canvas that overrides
/// sorting escapes it.
class RectMask : public UIBehaviour {};

} // namespace Engine
