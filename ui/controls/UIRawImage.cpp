/*
 * Registers the type under RawImage; it adds no behaviour.
 */
#include "ui/controls/UIRawImage.h"

#include "engine/core/types/Type.h"

ENGINE_TYPE(UIRawImage, Engine::RawImage);
