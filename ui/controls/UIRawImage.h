#pragma once

#include "engine/ui/graphics/RawImage.h"

/// Exists so that screens and scripts use the framework's own type.
class UIRawImage : public Engine::RawImage {};
