#pragma once

#include <cstdint>
#include <optional>

/// The clocks. All but the calendar move only between frames while a fixed frame time is set.
namespace Engine::Time {

inline constexpr float PhysicsStep = 1.0f / 60;
inline constexpr float LongestFrame = 1.0f / 3;

/// Game seconds since the last frame; inside a physics step, the step.
float Delta();
float UnscaledDelta();
/// Game seconds at the start of this frame.
float Now();
double PreciseNow();
float UnscaledNow();
/// Seconds since start-up, whatever the time scale.
float Real();
int FrameCount();
float Scale();
/// Takes effect from the next frame. Negative or NaN is ignored; the most is 100.
void SetScale(float scale);

struct Date {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};
/// Milliseconds since 1970 in UTC.
std::int64_t UnixMilliseconds();
/// Seconds that local time is ahead of UTC at that moment.
int UtcOffset(std::int64_t unixMilliseconds);
Date UtcDate(std::int64_t unixMilliseconds);
Date LocalDate(std::int64_t unixMilliseconds = UnixMilliseconds());

/// Every frame then takes exactly this long, on the real clock too. None: follow the machine.
void SetFixedFrameTime(std::optional<float> seconds);
bool HasFixedFrameTime();
/// Sets the calendar, which runs on with Real(), and the time zone.
void SetCalendar(std::int64_t unixMilliseconds, int utcOffsetSeconds = 0);

// For the frame loop.
void BeginFrame();
/// Enters the next physics step that is due, or leaves the steps and answers false.
bool NextPhysicsStep();
void Reset();

} // namespace Engine::Time
