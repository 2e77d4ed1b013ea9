/*
 * Advances real, unscaled and scaled time once a frame in BeginFrame, and pays the scaled time out
 * as equal physics steps through NextPhysicsStep. The frame loop calls BeginFrame first, then
 * NextPhysicsStep until it answers false. Game time readers return what those two stored, while
 * real and calendar time may read the machine's clock at the moment of the call. All of them share
 * one object without locking, so they rely on being called from one thread.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Engine::Time {
namespace {

using Steady = std::chrono::steady_clock;

constexpr float FastestScale = 100;

struct Calendar {
    std::int64_t millisecondsAtStart;
    int utcOffset;
};

struct Clocks {
    Steady::time_point start = Steady::now();
    std::optional<float> fixedFrameTime;
    std::optional<Calendar> calendar;
    double real = 0; ///< At the start of the frame.
    double now = 0;
    double unscaledNow = 0;
    // Scaled seconds not yet spent on physics steps; what is left below one step carries over to
    // the next frame.
    double physicsBacklog = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    int frameCount = 0;
    bool inPhysicsStep = false;
} clocks;

double PreciseReal()
{
    // With a fixed frame time, real time stands still within a frame and moves only in BeginFrame.
    return clocks.fixedFrameTime ? clocks.real : std::chrono::duration<double>(Steady::now() - clocks.start).count();
}

std::int64_t RealMilliseconds()
{
    return static_cast<std::int64_t>(PreciseReal() * 1000);
}

std::time_t WholeSeconds(std::int64_t milliseconds)
{
    // Rounds down where a plain division would round towards zero: -1 ms lies in second -1, not in
    // second 0.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(milliseconds)).count();
}

} // namespace

float Delta()
{
    return clocks.inPhysicsStep ? PhysicsStep : clocks.delta;
}

float UnscaledDelta()
{
    return clocks.unscaledDelta;
}

float Now()
{
    return static_cast<float>(clocks.now);
}

double PreciseNow()
{
    return clocks.now;
}

float UnscaledNow()
{
    return static_cast<float>(clocks.unscaledNow);
}

float Real()
{
    return static_cast<float>(PreciseReal());
}

int FrameCount()
{
    return clocks.frameCount;
}

float Scale()
{
    return clocks.scale;
}

void SetScale(float scale)
{
    // NaN fails this comparison too, so it never reaches the clocks.
    if (scale >= 0)
        clocks.scale = std::min(scale, FastestScale);
}

std::int64_t UnixMilliseconds()
{
    using namespace std::chrono;
    if (clocks.calendar)
        return clocks.calendar->millisecondsAtStart + RealMilliseconds();
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int UtcOffset(std::int64_t unixMilliseconds)
{
    if (clocks.calendar)
        return clocks.calendar->utcOffset;
    const std::time_t seconds = WholeSeconds(unixMilliseconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff);
}

Date UtcDate(std::int64_t unixMilliseconds)
{
    const std::time_t seconds = WholeSeconds(unixMilliseconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // Pairs with the floored second for moments before 1970: -1 % 1000 is -1, which becomes 999,
    // so -1 ms reads as 23:59:59.999.
    const int millisecond = static_cast<int>((unixMilliseconds % 1000 + 1000) % 1000);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millisecond};
}

Date LocalDate(std::int64_t unixMilliseconds)
{
    // Shifts the moment by the offset and reads it as UTC; the 64-bit factor keeps the product
    // from being worked out in int.
    return UtcDate(unixMilliseconds + UtcOffset(unixMilliseconds) * std::int64_t{1000});
}

void SetFixedFrameTime(std::optional<float> seconds)
{
    clocks.fixedFrameTime = seconds;
    // Places the start so that the machine clock agrees with the stored real time. With real at 5,
    // the start becomes five seconds ago, and going back to the machine clock causes no jump.
    clocks.start =
        Steady::now() - std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(clocks.real));
}

bool HasFixedFrameTime()
{
    return clocks.fixedFrameTime.has_value();
}

void SetCalendar(std::int64_t unixMilliseconds, int utcOffsetSeconds)
{
    // UnixMilliseconds adds the elapsed real time back, so it is taken off here to make the
    // calendar read the given moment now.
    clocks.calendar = {unixMilliseconds - RealMilliseconds(), utcOffsetSeconds};
}

void BeginFrame()
{
    const double elapsed = clocks.fixedFrameTime ? *clocks.fixedFrameTime : PreciseReal() - clocks.real;
    clocks.real += elapsed;
    // Real time keeps the whole of a long frame, but game time does not: after a two-second stall,
    // real gains 2 and unscaled time a third.
    clocks.unscaledDelta = std::min(static_cast<float>(elapsed), LongestFrame);
    clocks.delta = clocks.unscaledDelta * clocks.scale;
    clocks.unscaledNow += clocks.unscaledDelta;
    clocks.now += clocks.delta;
    // The cap keeps a high time scale from making each frame slower than the last.
    clocks.physicsBacklog += std::min(clocks.delta, LongestFrame);
    ++clocks.frameCount;
}

bool NextPhysicsStep()
{
    // The call that answers false also clears the flag, so Delta goes back to the frame's time. A
    // backlog of 0.04 gives two steps, and about 0.007 stays for later.
    clocks.inPhysicsStep = clocks.physicsBacklog >= PhysicsStep;
    if (clocks.inPhysicsStep)
        clocks.physicsBacklog -= PhysicsStep;
    return clocks.inPhysicsStep;
}

void Reset()
{
    // The member initialisers run again: the start becomes the present moment, and the fixed frame
    // time and the calendar are dropped.
    clocks = {};
}

} // namespace Engine::Time
