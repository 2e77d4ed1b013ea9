#pragma once

#include "engine/scene/Component.h"

// Templates may carry these. They do nothing at run time.

class PEDestoryTimed : public Engine::Component {};
class LightProbePlanter : public Engine::Component {};
