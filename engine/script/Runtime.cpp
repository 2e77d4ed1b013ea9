// What the runtime script stands on, and the small classes that exist only for scripts.

#include "engine/core/Time.h"
#include "engine/core/types/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Binding.h"

namespace Engine {
namespace {

/// The value types' arithmetic that is more than a line, so that scripts get the same results as C++.
struct ValueMath {
    static void Describe(Type<ValueMath>& type)
    {
        // Vector3 has the plain names, so the quaternion versions of Slerp and Angle are
        // RotationSlerp and RotationAngle. Euler takes either a vector or three numbers, and
        // Rotate turns a vector or combines two rotations, depending on its second argument.
        type.StaticMethod("Angle", &Vector3::Angle)
            .StaticMethod("SignedAngle", &Vector3::SignedAngle)
            .StaticMethod("MoveTowards", &Vector3::MoveTowards)
            .StaticMethod("Slerp", &Vector3::Slerp)
            .StaticMethod("Euler", Overload<Vector3>(&Quaternion::Euler))
            .StaticMethod("Euler", Overload<float, float, float>(&Quaternion::Euler))
            .StaticMethod("AngleAxis", &Quaternion::AngleAxis)
            .StaticMethod("LookRotation", &Quaternion::LookRotation, Defaults(Vector3::Up))
            .StaticMethod("FromToRotation", &Quaternion::FromToRotation)
            .StaticMethod("RotationSlerp", &Quaternion::Slerp)
            .StaticMethod("RotationAngle", &Quaternion::Angle)
            .StaticMethod("RotateTowards", &Quaternion::RotateTowards)
            .StaticMethod("EulerAngles", [](Quaternion q) { return q.EulerAngles(); })
            .StaticMethod("Rotate", [](Quaternion q, Vector3 v) { return q * v; })
            .StaticMethod("Rotate", [](Quaternion a, Quaternion b) { return a * b; });
    }
};

struct Clock {
    static void Describe(Type<Clock>& type)
    {
        type.StaticProperty("time", &Time::Now)
            .StaticProperty("unscaledTime", &Time::UnscaledNow)
            .StaticProperty("realTime", &Time::Real)
            .StaticProperty("deltaTime", &Time::Delta)
            .StaticProperty("unscaledDeltaTime", &Time::UnscaledDelta)
            .StaticField("physicsStep", &Time::PhysicsStep)
            .StaticProperty("frameCount", &Time::FrameCount)
            .StaticProperty("timeScale", &Time::Scale, &Time::SetScale);
    }
};

struct ColorUtility {
    static bool TryParseHtmlString(const std::string& text, Color& color)
    {
        const std::optional<Color> parsed = Color::ParseHtml(text);
        // The output is written on failure too: text that cannot be parsed gives white along with
        // false.
        color = parsed.value_or(Color::White);
        return parsed.has_value();
    }

    static void Describe(Type<ColorUtility>& type)
    {
        // Two uppercase hex digits per channel and no leading #: (255, 128, 0) gives FF8000, and
        // an alpha of 64 makes that FF800040 in the second method.
        type.StaticMethod("TryParseHtmlString", &TryParseHtmlString)
            .StaticMethod("ToHtmlStringRGB",
                          [](Color32 c) { return Strings::Format("{0:X2}{1:X2}{2:X2}", c.r, c.g, c.b); })
            .StaticMethod("ToHtmlStringRGBA",
                          [](Color32 c) { return Strings::Format("{0:X2}{1:X2}{2:X2}{3:X2}", c.r, c.g, c.b, c.a); });
    }
};

/// Measures wall time, also when frames have a fixed length.
class Stopwatch : public Object {
public:
    static void Describe(Type<Stopwatch>& type)
    {
        // Start and Stop first add the open span to the count, so a repeated Start loses nothing
        // and a repeated Stop adds nothing. Running 30 ms, stopping, then running 20 ms more reads
        // 50. Reset also stops the watch, while Restart runs on from 0.
        type.Constructor<>()
            .Method("Start", [](Stopwatch& self) { self.Set(self.Elapsed(), true); })
            .Method("Stop", [](Stopwatch& self) { self.Set(self.Elapsed(), false); })
            .Method("Reset", [](Stopwatch& self) { self.Set(0, false); })
            .Method("Restart", [](Stopwatch& self) { self.Set(0, true); })
            .Field("IsRunning", &Stopwatch::_running, ReadOnly)
            .Property("ElapsedMilliseconds", &Stopwatch::Elapsed);
    }

private:
    // Setting the system's time does not move this clock, and its origin is arbitrary, so only
    // differences mean something. 2 s and 500000000 ns make 2500.
    static double Milliseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    // The finished spans plus the one still open, if any; while stopped, _since plays no part.
    double Elapsed() const { return _counted + (_running ? Milliseconds() - _since : 0); }
    void Set(double counted, bool running)
    {
        _counted = counted;
        _running = running;
        _since = Milliseconds();
    }

    double _counted = 0;
    double _since = 0;
    bool _running = false;
};

/// Raises the scripts' per-frame events.
class LuaLooper : public Component {
public:
    static void Describe(Type<LuaLooper>& type)
    {
        type.Holds(&LuaLooper::_frame, &LuaLooper::_lateFrame, &LuaLooper::_physicsStep);
    }

    // Reads the events as plain values and rewraps their references, since LuaTable::GetFunction
    // gives an unset value for a table. This happens once: the scripts that define the three
    // globals must have run before, and reassigning a global later has no effect here.
    void Connect(const LuaTable& globals)
    {
        // They are callable tables.
        _frame = LuaFunction(globals.Get<LuaValue>("UpdateBeat").Reference());
        _lateFrame = LuaFunction(globals.Get<LuaValue>("LateUpdateBeat").Reference());
        _physicsStep = LuaFunction(globals.Get<LuaValue>("FixedUpdateBeat").Reference());
    }

private:
    template <class... Values>
    static void Raise(const LuaFunction& event, Values... values)
    {
        // An event also tests as unset once the Lua state is closed, so a looper that outlives it
        // does nothing instead of throwing.
        if (event)
            event.Call(values...);
    }
    void OnFrame() override { Raise(_frame, Time::Delta(), Time::UnscaledDelta()); }
    void OnLateFrame() override { Raise(_lateFrame); }
    void OnPhysicsStep() override { Raise(_physicsStep, Time::PhysicsStep); }

    LuaFunction _frame, _lateFrame, _physicsStep;
};

// Both parameters are taken by value, so they live in the coroutine's frame while it waits.
Sequence CallAfter(Wait wait, LuaFunction resume)
{
    co_await wait;
    // Tested only after the wait, because the state may have been closed in the meantime.
    if (resume)
        resume.Call();
}

/// after(kind, seconds, function): answers the sequence.
int After(lua_State* L)
{
    auto& binding = Script::Upvalue<LuaState::Binding>(L);
    if (!binding.sequenceHost)
        throw LuaError("This Lua state has no step sequences");
    // The two lists run in parallel and must keep the same order: the name seconds is found at
    // index 1, which gives Wait::Kind::Seconds.
    constexpr const char* Names[] = {"frame", "seconds", "endOfFrame", "physicsStep", nullptr};
    constexpr Wait::Kind Kinds[] = {Wait::Kind::Frame, Wait::Kind::Seconds, Wait::Kind::EndOfFrame,
                                    Wait::Kind::PhysicsStep};
    // With no default, the kind is required and an unknown one raises a Lua error. The second
    // argument must be a number for every kind.
    const Wait wait{Kinds[luaL_checkoption(L, 1, nullptr, Names)], static_cast<float>(luaL_checknumber(L, 2))};
    // Pins the function in the registry, so Lua cannot collect it while the sequence waits.
    const LuaFunction resume(New<LuaReference>(binding, L, 3));
    Script::Push(binding, L, binding.sequenceHost->StartSequence(CallAfter(wait, resume)));
    return 1;
}

int Cancel(lua_State* L)
{
    Sequence sequence;
    Script::Read(Script::Upvalue<LuaState::Binding>(L), L, 1, ValueTypeOf<Sequence>(), &sequence);
    sequence.Stop();
    return 0;
}

} // namespace

ENGINE_TYPE(ValueMath);
ENGINE_TYPE(Clock);
ENGINE_TYPE(ColorUtility);
ENGINE_TYPE(Stopwatch);
ENGINE_TYPE(LuaLooper, Component);
ENGINE_TYPE(EventBase);

Ref<Component> LuaState::AddLooper(SceneObject& object)
{
    const auto looper = object.AddComponent<LuaLooper>();
    looper->Connect(Globals());
    return looper;
}

// Fills the table on top of the stack, which Start hands to the runtime script as its one
// argument. Each step leaves that table on top again.
void Script::AddRuntimeSupport(Binding& binding, lua_State* L)
{
    constexpr std::pair<const char*, Kind> Metatables[] = {
        {"Vector2", Kind::Vector2}, {"Vector3", Kind::Vector3},
        {"Vector4", Kind::Vector4}, {"Quaternion", Kind::Quaternion},
        {"Color", Kind::Color},     {"Rect", Kind::Rect},
        {"List", Kind::List},       {"Dictionary", Kind::Dictionary}};
    for (const auto& [name, kind] : Metatables) {
        PushSlot(L, binding.MetatableOf(kind));
        lua_setfield(L, -2, name);
    }
    // Find has to know a type under each of these names. Each is bound to a fresh table, which
    // then becomes a field.
    for (const std::string_view name : {"ValueMath", "Bounds", "Ray", "Curve"}) {
        lua_newtable(L);
        BindClassTable(binding.ClassOf(*TypeInfo::Find(name)), L);
        // The views come from literals, so data() ends in the null that lua_setfield needs.
        lua_setfield(L, -2, name.data());
    }
    SetFunction(L, "after", Protected<After>, &binding);
    SetFunction(L, "cancel", Protected<Cancel>, &binding);
}

} // namespace Engine
