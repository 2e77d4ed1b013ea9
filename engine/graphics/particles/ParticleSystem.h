#pragma once

#include "engine/core/math/Curve.h"
#include "engine/graphics/Renderer.h"

namespace Engine {

template <class T>
class Roster;

/// A constant, or a range from which each particle draws. In JSON `[value]` or `[value, upTo]`.
struct ParticleValue {
    static void Describe(Type<ParticleValue>& type);

    float At(float share) const { return Math::Lerp(value, upTo.value_or(value), share); }
    float Max() const { return std::max(value, upTo.value_or(value)); }

    float value = 0;
    std::optional<float> upTo = {};
};

struct ParticleBurst {
    static void Describe(Type<ParticleBurst>& type);

    float time = 0; ///< Seconds into each cycle.
    int count = 0;
};

/// A cone and a box emit along +z; a sphere, and a circle in the xz plane, emit outwards.
enum class EmitterShape { Cone, Sphere, Circle, Box };
/// A flat particle lies in its object's xz plane, with its width along z.
enum class ParticleAlignment { Billboard, Flat };

/// Emits and draws textured quads, on game time. A particle's course is a function of its birth and its age, so the
/// same time gives the same picture whatever the steps that led there. It never draws from Engine::Random.
class ParticleSystem : public Renderer {
public:
    static void Describe(Type<ParticleSystem>& type);

    /// Resumes it when frozen, and starts emitting anew when it has stopped or run out.
    void Play(bool withChildren = true);
    /// Stops emitting; the particles live on.
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Removes the particles.
    void Clear(bool withChildren = true);
    /// Lets `seconds` pass at once, and leaves it frozen. A restart keeps the random seed.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// The engine calls it once a frame.
    void Advance(float seconds);

    /// Not frozen, and emitting or with particles left.
    bool IsPlaying() const { return !_paused && (_emitting || !_particles.empty()); }
    bool IsPaused() const { return _paused; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds since it was started.
    float Time() const { return static_cast<float>(_clock - _startedAt); }

    void SetStartLifetime(float seconds) { startLifetime = {seconds}; }
    /// The upper end of a range, or else the constant.
    void SetMaxStartLifetime(float seconds);

    RendererGeometry BuildGeometry(const Viewpoint& viewpoint) override;
    void OnEnable() override;
    void OnDisable() override;

    float duration = 5; ///< Seconds of one cycle of emission.
    float startDelay = 0;
    bool loop = true;
    bool playOnEnable = true;
    bool emissionEnabled = true;
    float rate = 10; ///< Particles a second.
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;

    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;
    float angle = 25; ///< Degrees between a cone's axis and its side.
    Vector3 boxSize = Vector3::One;
    bool worldSpace = false; ///< Particles stay behind when the object moves.

    // Read when a particle is born.
    ParticleValue startLifetime{5};
    ParticleValue startSpeed{5};
    ParticleValue startSize{1};
    ParticleValue startRotation;
    ParticleValue spin; ///< Degrees a second.
    float startSizeXMultiplier = 1;
    Color startColor = Color::White;

    Vector3 acceleration;         ///< In world space.
    Color endTint = Color::White; ///< The colour is multiplied by this more and more with age.
    Curve sizeOverLifetime;       ///< Both run from 0 to 1, and give 1 without keys.
    Curve alphaOverLifetime;
    ParticleAlignment alignment = ParticleAlignment::Billboard;
    Vector2 pivot{0.5f, 0.5f};

private:
    friend class Roster<ParticleSystem>;
    class Dice;

    struct Particle {
        double bornAt;
        float lifetime;
        Vector3 origin, velocity;
        Vector2 size;
        float rotation, spin;
        Color color;
    };

    template <class Function>
    void ForFamily(bool withChildren, Function function);
    void Start();
    void Step(float seconds);
    void EmitSteadily(double from, double to);
    void EmitBursts(double from, double to);
    void Emit(double at, std::uint64_t stream, std::uint64_t number);
    Ray Launch(Dice& dice) const;
    bool IsFull() const;
    void AddQuad(const Particle& particle, Quaternion facing, float scale);

    std::vector<Particle> _particles;
    Ref<Mesh> _quads;
    double _clock = 0;
    double _startedAt = 0;
    double _owed = 0; ///< Particles that the steady rate has called for since the start, with the fraction.
    std::uint64_t _seed = 0;
    bool _emitting = false;
    bool _paused = false;
    bool _inRoster = false;
};

} // namespace Engine
