/*
 * Registers the probe types with the engine's type system and keeps the notes of their callbacks.
 * Every probe adds to one shared string, so the notes show the order of callbacks across objects,
 * until TakeNotes hands them over and starts anew.
 */
#include "tests/support/Probe.h"

namespace Testing {
namespace {

std::string notes;

// The notes and the counter outlive any single probe, so a reset has to clear them, or one test's
// leftovers would show up in the next.
const Engine::ResetHook reset([] {
    notes.clear();
    Probe::counter = 0;
});

} // namespace

ENGINE_ENUM(Mood, Calm, Angry, Sleepy);
ENGINE_TYPE(ProbeStats);
ENGINE_TYPE(Probe, Engine::Component);
ENGINE_TYPE(EarlyProbe, Probe);

void ProbeStats::Describe(Engine::Type<ProbeStats>& type)
{
    type.Constructor<>().Field("power", &ProbeStats::power).Field("source", &ProbeStats::source);
}

void Probe::Describe(Engine::Type<Probe>& type)
{
    // Covers the kinds of binding one by one. Poke without an argument sends 7. Halve has a result
    // and an out value: 7 returns 3 and leaves 1 in `rest`. Each Kind overload answers with its
    // own name, which shows the one chosen for a call; the last counts what follows its two
    // integers, so four arguments can give "2 more".
    type.Field("hook", &Probe::hook, Engine::ScriptOnly)
        .Field("speed", &Probe::speed)
        .Field("mood", &Probe::mood)
        .Field("tint", &Probe::tint)
        .Field("curve", &Probe::curve)
        .Field("peer", &Probe::peer)
        .Field("part", &Probe::part)
        .Field("stats", &Probe::stats)
        .Field("numbers", &Probe::numbers)
        .Field("friends", &Probe::friends)
        .Field("scores", &Probe::scores)
        .Field("poked", &Probe::poked)
        .Field("runTimeOnly", &Probe::runTimeOnly, Engine::ReadOnly)
        .StaticField("counter", &counter)
        .Method("Note", &Probe::Note)
        .Method(
            "Poke", [](Probe& self, int strength) { self.poked(strength); }, Engine::Defaults(7))
        .Method("Halve", [](Probe&, int whole, int& rest) { return rest = whole % 2, whole / 2; })
        .StaticMethod("Kind", [](int) { return "int"; })
        .StaticMethod("Kind", [](float) { return "float"; })
        .StaticMethod("Kind", [](const std::string&) { return "string"; })
        .StaticMethod("Kind", [](Color) { return "colour"; })
        .StaticMethod("Kind", [](Vector3) { return "vector"; })
        .StaticMethod("Kind", [](Probe&) { return "probe"; })
        .StaticMethod("Kind", [](const std::vector<int>&) { return "array"; })
        .StaticMethod("Kind",
                      [](int, int, Engine::Rest<Engine::Any> rest) { return std::to_string(rest.size()) + " more"; })
        .KeepsWhenDestroyed(&Probe::stats, &Probe::friends);
}

std::string Probe::TakeNotes()
{
    return std::exchange(notes, {});
}

void Probe::Note(const std::string& callback)
{
    // The note is stored before the hook runs, so a hook that calls TakeNotes finds its own note
    // there. Two notes read "A.create A.enable".
    notes += (notes.empty() ? "" : " ") + Name() + "." + callback;
    hook(callback);
}

} // namespace Testing
