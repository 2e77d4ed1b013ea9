/*
 * Registers two component types that add nothing to their base.
 */
#include "render/fx/InertComponents.h"

#include "engine/Engine.h"

ENGINE_TYPE(PEDestoryTimed, Engine::Component);
ENGINE_TYPE(LightProbePlanter, Engine::Component);
