#pragma once

namespace Kestrix {

enum class _SpawnMode {
    WaveBased,
    FreeForm,
    RandomSubWave, ///< Waves too, but the scripts call Init and LuaCallStart.
};

/// How an override value changes a unit's full hit points.
enum class _OverrideMode { Replace, Addition, Multiply };

enum class _SpawnLimitType { Count, Timed, None };

} // namespace Kestrix
