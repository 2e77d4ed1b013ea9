/*
 * Moves a system's clock, removes expired particles and creates those due in the time that has
 * passed. Step turns the movement into an interval since emission began and hands it to the bursts
 * and then to the steady rate, both of which create particles through Emit. Each particle's random
 * numbers come from the seed, its stream and its number, where stream 0 is the steady rate and
 * stream i + 1 is burst i.
 */
#include "engine/graphics/particles/ParticleSystem.h"

namespace Engine {

namespace {

constexpr int MostParticles = 1 << 16;
// Cycle counts are divided by the length, so a duration of zero or less needs this floor.
constexpr double ShortestCycle = 0.01;
/// These keep the counts of cycles and particles exact in a double, whatever a script asks for.
constexpr float LongestStep = 1e6f;
constexpr float HighestRate = 1e6f;
/// A step that spans more cycles leaves out the bursts of the earlier ones.
constexpr double MostCyclesInAStep = 1000;

} // namespace

/// The random numbers of one particle. They depend on its identity alone, not on the order of births.
class ParticleSystem::Dice {
public:
    // Mixing between the additions keeps stream 1, number 2 apart from stream 2, number 1.
    Dice(std::uint64_t seed, std::uint64_t stream, std::uint64_t number) : _state(Mix(Mix(Mix(seed) + stream) + number))
    {}

    /// In [0, 1).
    float Roll()
    {
        _state = Mix(_state);
        // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
        // rounding cannot reach 1.
        return static_cast<float>(_state >> 40) / (1 << 24);
    }
    /// Evenly spread over the directions whose z is at least `lowestZ`.
    Vector3 Direction(float lowestZ)
    {
        // Bands of equal height on a sphere have equal area, so an even z spreads directions
        // evenly.
        const float z = Math::Lerp(1, lowestZ, Roll());
        return Vector3::From(OnCircle() * std::sqrt(std::max(0.0f, 1 - z * z)), z);
    }
    Vector2 OnCircle()
    {
        const float turn = Roll() * 2 * Math::Pi;
        return {std::cos(turn), std::sin(turn)};
    }

private:
    static std::uint64_t Mix(std::uint64_t x)
    {
        // Without this addition, 0 would stay 0.
        x += 0x9e3779b97f4a7c15;
        x = (x ^ x >> 30) * 0xbf58476d1ce4e5b9;
        x = (x ^ x >> 27) * 0x94d049bb133111eb;
        return x ^ x >> 31;
    }

    std::uint64_t _state;
};

void ParticleSystem::Step(float seconds)
{
    // Written this way round, the test also turns away NaN.
    if (!(seconds > 0))
        return;
    const double emissionStart = _startedAt + startDelay;
    // With a delay of 1, a step from 0.9 to 1.1 emits for 0 to 0.1.
    const double from = std::max(0.0, _clock - emissionStart);
    _clock += std::min(seconds, LongestStep);
    // Goes before emission, so that the dead make room under the limit.
    std::erase_if(_particles, [&](const Particle& particle) { return _clock - particle.bornAt >= particle.lifetime; });
    if (!_emitting)
        return;

    double to = _clock - emissionStart;
    if (!loop && to >= duration) {
        // The last interval ends exactly at the duration and is still emitted below. The floor
        // lets a burst at time 0 fire even when the duration is 0.
        to = std::max<double>(duration, ShortestCycle);
        _emitting = false;
    }
    if (emissionEnabled && to > from && std::isfinite(to)) {
        EmitBursts(from, to);
        EmitSteadily(from, to);
    }
}

// In both, times are seconds since the emission began.

void ParticleSystem::EmitSteadily(double from, double to)
{
    if (!(rate > 0))
        return;
    const double perSecond = std::min(rate, HighestRate);
    const double before = _owed;
    // At rate 10, a first step of 0.25 owes 2.5 and creates numbers 1 and 2, born at 0.1 and 0.2.
    // The next brings it to 5, and number 3 is born at 0.25 + (3 - 2.5) / 10 = 0.3. Particles
    // refused for lack of room are not made up later.
    _owed += (to - from) * perSecond;

    // Those of a long step that are dead by its end need not be born.
    const double earliest = std::max(before, _owed - std::min<double>(startLifetime.Max() * perSecond, MostParticles));
    const auto last = Math::ToInt<std::int64_t>(_owed);
    for (auto number = Math::ToInt<std::int64_t>(earliest); number < last && !IsFull();) {
        ++number;
        Emit(from + (static_cast<double>(number) - before) / perSecond, 0, static_cast<std::uint64_t>(number));
    }
}

void ParticleSystem::EmitBursts(double from, double to)
{
    if (bursts.empty())
        return;
    const double length = duration > ShortestCycle ? std::min(duration, LongestStep) : ShortestCycle;
    const double earliest = std::max({from, to - length * MostCyclesInAStep, to - startLifetime.Max()});
    const auto last = Math::ToInt<std::uint32_t>(loop ? to / length : 0);
    for (std::uint64_t cycle = Math::ToInt<std::uint32_t>(loop ? earliest / length : 0); cycle <= last; ++cycle) {
        for (std::size_t i = 0; i < bursts.size(); ++i) {
            const double at = static_cast<double>(cycle) * length + bursts[i].time;
            // The end is excluded, so a burst right between two steps fires once, in the later
            // one.
            if (!(at >= earliest && at < to))
                continue;
            // The number stays below 65536, so it cannot run into the cycle in the upper 32 bits.
            for (int number = 0; number < std::min(bursts[i].count, MostParticles) && !IsFull(); ++number)
                Emit(at, i + 1, cycle << 32 | static_cast<std::uint64_t>(number));
        }
    }
}

bool ParticleSystem::IsFull() const
{
    return ParticleCount() >= std::min(maxParticles, MostParticles);
}

void ParticleSystem::Emit(double at, std::uint64_t stream, std::uint64_t number)
{
    // The order of the rolls below is part of the result: a new one in between changes all that
    // follow.
    Dice dice(_seed, stream, number);
    Particle particle;
    particle.bornAt = _startedAt + startDelay + at;
    particle.lifetime = startLifetime.At(dice.Roll());
    // Skips particles that would already be dead, and lifetimes that are NaN.
    if (!(_clock - particle.bornAt < particle.lifetime))
        return;

    const Ray launch = Launch(dice);
    particle.origin = launch.origin;
    particle.velocity = launch.direction * startSpeed.At(dice.Roll());
    if (worldSpace) {
        const Matrix4& toWorld = GetTransform().LocalToWorld();
        particle.origin = toWorld.TransformPoint(particle.origin);
        particle.velocity = toWorld.TransformVector(particle.velocity);
    }
    const float size = startSize.At(dice.Roll());
    particle.size = {size * startSizeXMultiplier, size};
    particle.rotation = startRotation.At(dice.Roll());
    particle.spin = spin.At(dice.Roll());
    particle.color = startColor;
    _particles.push_back(particle);
}

Ray ParticleSystem::Launch(Dice& dice) const
{
    switch (shape) {
    case EmitterShape::Sphere: {
        const Vector3 direction = dice.Direction(-1);
        // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a roll
        // of 0.125 gives half the radius.
        return {direction * (radius * std::cbrt(dice.Roll())), direction};
    }
    case EmitterShape::Circle: {
        const Vector2 around = dice.OnCircle();
        const Vector3 direction{around.x, 0, around.y};
        return {direction * radius, direction};
    }
    case EmitterShape::Box:
        return {Vector3::Scale(boxSize, Vector3{dice.Roll(), dice.Roll(), dice.Roll()} - Vector3::One / 2)};
    case EmitterShape::Cone: break;
    }
    const Vector2 around = dice.OnCircle();
    // Area grows with the square, hence the square root: a roll of 0.25 gives half the radius.
    // Braces evaluate from left to right, which fixes the order of the rolls.
    return {Vector3::From(around * (radius * std::sqrt(dice.Roll()))),
            dice.Direction(std::cos(angle * Math::DegreesToRadians))};
}

} // namespace Engine
