/*
 * Runs the playback of particle systems and turns their particles into quads. Enabling a system
 * puts it on a roster that is advanced once a frame, while the playback calls mostly change flags
 * on one system or its whole family. Particles store only the state of their birth; AddQuad works
 * out place, size and colour from their age whenever geometry is built.
 */
#include "engine/graphics/particles/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

namespace Engine {

ENGINE_TYPE(ParticleValue);
ENGINE_TYPE(ParticleBurst);
ENGINE_TYPE(ParticleSystem, Renderer);
ENGINE_ENUM(EmitterShape, Cone, Sphere, Circle, Box);
ENGINE_ENUM(ParticleAlignment, Billboard, Flat);

namespace {

Roster<ParticleSystem> systems;

void AdvanceAll()
{
    systems.ForEach([](ParticleSystem& system) { system.Advance(Time::Delta()); });
}

const FrameSystem particleSystem(Phase::Media, AdvanceAll);
const ResetHook reset([] { systems.Clear(); });

// The result is a factor, so a curve without keys leaves size or alpha as it is.
float OverLifetime(const Curve& curve, float life)
{
    return curve.keys.empty() ? 1 : curve.Evaluate(life);
}

} // namespace

void ParticleValue::Describe(Type<ParticleValue>& type)
{
    type.Field("value", &ParticleValue::value).Field("upTo", &ParticleValue::upTo);
}

void ParticleBurst::Describe(Type<ParticleBurst>& type)
{
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

// Member pointers carry no default arguments, so the Defaults here repeat those of the
// declarations and must change with them.
void ParticleSystem::Describe(Type<ParticleSystem>& type)
{
    using Self = ParticleSystem;
    type.Order(EngineOrder)
        .Field("duration", &Self::duration)
        .Field("startDelay", &Self::startDelay)
        .Field("loop", &Self::loop)
        .Field("playOnEnable", &Self::playOnEnable)
        .Field("emissionEnabled", &Self::emissionEnabled)
        .Field("rate", &Self::rate)
        .Field("bursts", &Self::bursts, TemplateOnly)
        .Field("maxParticles", &Self::maxParticles)
        .Field("shape", &Self::shape, TemplateOnly)
        .Field("radius", &Self::radius, TemplateOnly)
        .Field("angle", &Self::angle, TemplateOnly)
        .Field("boxSize", &Self::boxSize, TemplateOnly)
        .Field("worldSpace", &Self::worldSpace, TemplateOnly)
        .Field("startLifetime", &Self::startLifetime)
        .Field("startSpeed", &Self::startSpeed)
        .Field("startSize", &Self::startSize)
        .Field("startRotation", &Self::startRotation)
        .Field("spin", &Self::spin)
        .Field("startSizeXMultiplier", &Self::startSizeXMultiplier)
        .Field("startColor", &Self::startColor)
        .Field("acceleration", &Self::acceleration)
        .Field("endTint", &Self::endTint, TemplateOnly)
        .Field("sizeOverLifetime", &Self::sizeOverLifetime, TemplateOnly)
        .Field("alphaOverLifetime", &Self::alphaOverLifetime, TemplateOnly)
        .Field("alignment", &Self::alignment, TemplateOnly)
        .Field("pivot", &Self::pivot, TemplateOnly)
        .Property("isPlaying", &Self::IsPlaying)
        .Property("isPaused", &Self::IsPaused)
        .Property("particleCount", &Self::ParticleCount)
        .Property("time", &Self::Time)
        .Method("Play", &Self::Play, Defaults(true))
        .Method("Stop", &Self::Stop, Defaults(true))
        .Method("Pause", &Self::Pause, Defaults(true))
        .Method("Clear", &Self::Clear, Defaults(true))
        .Method("Simulate", &Self::Simulate, Defaults(true, true))
        .Holds(&Self::_quads);
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    systems.Join(*this);
    // Children are left alone here, as playOnEnable is read for this system only.
    if (playOnEnable)
        Play(false);
}

// Stopped and empty, the system no longer counts as playing, so Advance does nothing to it. The
// clock keeps its value.
void ParticleSystem::OnDisable()
{
    Renderer::OnDisable();
    Stop(false);
    Clear(false);
}

template <class Function>
void ParticleSystem::ForFamily(bool withChildren, Function function)
{
    if (!withChildren || GetTransform().ChildCount() == 0)
        return function(*this);
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>())
        function(*system);
}

void ParticleSystem::Play(bool withChildren)
{
    ForFamily(withChildren, [](ParticleSystem& system) {
        // A paused system only resumes, with its old seed and clock, and one that is already
        // emitting is left alone.
        if (std::exchange(system._paused, false) || system._emitting)
            return;
        // The step is odd and so never zero, which gives each new start other random numbers. The
        // id in the upper half sets systems apart: id 7 adds 7 << 32 | 1.
        system._seed += static_cast<std::uint64_t>(system.InstanceId()) << 32 | 1;
        system.Start();
    });
}

void ParticleSystem::Stop(bool withChildren)
{
    // Pausing ends as well, so the remaining particles move on and die out.
    ForFamily(withChildren, [](ParticleSystem& system) { system._emitting = system._paused = false; });
}

void ParticleSystem::Pause(bool withChildren)
{
    // A paused system does not count as playing, hence the first test, which keeps it paused. An
    // idle system is not paused.
    ForFamily(withChildren, [](ParticleSystem& system) { system._paused = system._paused || system.IsPlaying(); });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForFamily(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    ForFamily(withChildren, [&](ParticleSystem& system) {
        if (restart) {
            // Birth times refer to the clock, so old particles must go before it returns to 0.
            system._particles.clear();
            system._clock = 0;
            system.Start();
        }
        // Step is called directly because Advance ignores a paused system.
        system.Step(seconds);
        system._paused = true;
    });
}

void ParticleSystem::Advance(float seconds)
{
    if (IsPlaying())
        Step(seconds);
}

void ParticleSystem::SetMaxStartLifetime(float seconds)
{
    (startLifetime.upTo ? *startLifetime.upTo : startLifetime.value) = seconds;
}

void ParticleSystem::Start()
{
    // The clock runs on instead of returning to 0, so that particles surviving from an earlier run
    // keep their age.
    _startedAt = _clock;
    _owed = 0;
    _emitting = true;
}

// Each call refills the same mesh, so geometry returned earlier changes with it. The mesh is made
// when there is first something to show.
RendererGeometry ParticleSystem::BuildGeometry(const Viewpoint& viewpoint)
{
    if (_particles.empty())
        return {};
    if (!_quads)
        _quads = New<Mesh>();

    static const Quaternion lieFlat = Quaternion::LookRotation(Vector3::Down, Vector3::Left);
    const Transform& transform = GetTransform();
    // The quad is laid flat first and then turned with the object. A billboard takes the
    // viewpoint's rotation instead.
    const Quaternion facing =
        alignment == ParticleAlignment::Flat ? transform.Rotation() * lieFlat : viewpoint.rotation;
    // Width and height both follow the x scale, without its sign: (-2, 3, 1) gives 2.
    const float scale = std::abs(transform.LossyScale().x);

    _quads->Clear();
    for (const Particle& particle : _particles)
        AddQuad(particle, facing, scale);
    _quads->Apply();
    return {_quads};
}

void ParticleSystem::AddQuad(const Particle& particle, Quaternion facing, float scale)
{
    // Subtracting in double before narrowing keeps ages precise however long the clock has run.
    const auto age = static_cast<float>(_clock - particle.bornAt);
    const float life = age / particle.lifetime;

    const Vector3 flown = particle.origin + particle.velocity * age;
    // Emit has already moved world-space particles into the world; the others are transformed now
    // and so follow the object. Acceleration is added afterwards, in world space: -10 at age 2
    // moves a particle by -20.
    const Vector3 center = (worldSpace ? flown : GetTransform().TransformPoint(flown)) + acceleration * (age * age / 2);
    const Vector2 size = particle.size * (scale * OverLifetime(sizeOverLifetime, life));
    const Quaternion turn = facing * Quaternion::AngleAxis(particle.rotation + particle.spin * age, Vector3::Back);
    const Vector3 right = turn * Vector3::Right * size.x;
    const Vector3 up = turn * Vector3::Up * size.y;
    // An infinite or NaN part in any term reaches the sum, so one test keeps broken corners out of
    // the mesh.
    if (!(center + right + up).IsFinite())
        return;

    Color color = particle.color * Color::Lerp(Color::White, endTint, life);
    color.a *= OverLifetime(alphaOverLifetime, life);
    // The pivot is the point of the quad that sits on the centre. At 0.5 a width of 2 reaches from
    // -1 to 1; at 0 it reaches from 0 to 2.
    const auto corner = [&, shade = Color32::From(color)](float u, float v) {
        return Vertex{center + right * (u - pivot.x) + up * (v - pivot.y), shade, {u, v}};
    };
    _quads->AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

} // namespace Engine
