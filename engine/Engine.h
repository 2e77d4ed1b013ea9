#pragma once

// What nearly every component needs: handles, containers, maths, the scene, sequences and the type description.

#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/math/Curve.h"
#include "engine/core/types/Type.h"
#include "engine/scene/Instantiate.h"
