/*
 * Keeps the one shared set of quality settings, which a reset returns to defaults.
 */
#include "engine/graphics/QualitySettings.h"

#include "engine/core/Reset.h"

namespace Engine {
namespace {

QualitySettings current;
const ResetHook resetSettings([] { current = {}; });

} // namespace

QualitySettings& QualitySettings::Current()
{
    return current;
}

} // namespace Engine
