#pragma once

namespace Kestrix {

enum class _SpawnMode {
    WaveBased,
    FreeForm,
    RandomSubWave, ///< Waves too, but the scripts call Init and LuaCallStart.
};

enum class _SpawnLimitType { Count, Timed, None };

} // namespace Kestrix
