/*
 * Turns linear time into eased progress. EaseProgress returns the ends at once and splits most
 * ease codes into a family and a direction; Eased then builds the out and in-out forms from the in
 * curve that EaseIn gives for the family. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include "engine/Engine.h"

namespace Engine {

ENGINE_ENUM(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
            InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
            InOutBounce, Flash, InFlash, OutFlash, InOutFlash);

namespace {

/// The codes from InSine on come in threes: in, out and in-out of each of these.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
// The order matters, because EaseProgress casts a remainder of 0 to 2 to this type.
enum class Direction { In, Out, InOut };

// Four parabolas of equal curvature that meet at height 1. 7.5625 is 2.75 squared, so at t = 1 /
// 2.75 the first gives 1 and the second 0.25 + 0.75 = 1.
float BounceOut(float t)
{
    constexpr float Gravity = 7.5625f;
    constexpr float Span = 2.75f;
    const auto arc = [t](float apex, float height) { return Gravity * (t - apex / Span) * (t - apex / Span) + height; };
    if (t < 1 / Span)
        return arc(0, 0);
    if (t < 2 / Span)
        return arc(1.5f, 0.75f);
    return t < 2.5f / Span ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

/// The in-out forms of Elastic and Back swing wider than twice their in forms would.
float EaseIn(Family family, float t, bool isHalf)
{
    switch (family) {
    case Family::Sine: return 1 - std::cos(t * Math::Pi / 2);
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Expo: return std::exp2(10 * (t - 1));
    case Family::Circ: return 1 - std::sqrt(1 - t * t);
    case Family::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Math::Pi / (isHalf ? 0.45f : 0.3f));
    case Family::Back: {
        const float overshoot = 1.70158f * (isHalf ? 1.525f : 1);
        return t * t * ((overshoot + 1) * t - overshoot);
    }
    case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

// Out is the in curve turned half around; in-out joins a half-size copy of each. Quad in-out gives
// 0.5 * 0.5 / 2 = 0.125 at 0.25, and 0.875 at 0.75.
float Eased(Family family, Direction direction, float t)
{
    if (direction == Direction::In)
        return EaseIn(family, t, false);
    if (direction == Direction::Out)
        return 1 - EaseIn(family, 1 - t, false);
    return t < 0.5f ? EaseIn(family, 2 * t, true) / 2 : 1 - EaseIn(family, 2 - 2 * t, true) / 2;
}

} // namespace

float EaseProgress(Ease ease, float time)
{
    // Keeps the ends exact: Expo, for one, would start at 2^-10 instead of 0.
    if (!(time > 0 && time < 1))
        return Math::Clamp01(time);
    if (ease == Ease::Linear)
        return time;
    const auto stepsFrom = [ease](Ease first) { return static_cast<int>(ease) - static_cast<int>(first); };
    // OutCubic is 7 steps from InSine: 7 / 3 = 2 is Cubic and 7 % 3 = 1 is Out.
    if (ease >= Ease::InSine && ease <= Ease::InOutBounce)
        return Eased(Family(stepsFrom(Ease::InSine) / 3), Direction(stepsFrom(Ease::InSine) % 3), time);
    if (ease >= Ease::Flash && ease <= Ease::InOutFlash) {
        // Rises to 1 at a third of the time, falls to 0 at two thirds and rises again.
        const float flash = Math::PingPong(3 * time, 1);
        return ease == Ease::Flash ? flash : Eased(Family::Quad, Direction(stepsFrom(Ease::InFlash)), flash);
    }
    return Eased(Family::Quad, Direction::Out, time);
}

} // namespace Engine
