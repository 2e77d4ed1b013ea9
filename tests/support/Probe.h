#pragma once

#include "engine/Engine.h"

namespace Testing {

enum class Mood { Calm = 0, Angry = 1, Sleepy = 4 };

struct ProbeStats : Engine::Object {
    static void Describe(Engine::Type<ProbeStats>& type);

    int power = 1;
    Ref<Engine::SceneObject> source;
};

/// A component with a member of every kind, which notes its callbacks as "<name>.<callback>".
class Probe : public Engine::Component {
public:
    static void Describe(Engine::Type<Probe>& type);
    /// The notes so far, separated by spaces, and clears them.
    static std::string TakeNotes();

    void Note(const std::string& callback);

    /// Called with each note's callback name.
    Engine::Callback<void(const std::string&)> hook;
    float speed = 1;
    Mood mood = Mood::Calm;
    Color tint;
    Engine::Curve curve;
    Ref<Probe> peer;
    Ref<Engine::SceneObject> part;
    Ref<ProbeStats> stats = New<ProbeStats>();
    List<int> numbers;
    List<Ref<Probe>> friends;
    Dictionary<std::string, int> scores;
    Engine::Event<int> poked;
    int runTimeOnly = 0;
    static inline int counter = 0;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

/// Gets every callback before a plain probe.
class EarlyProbe : public Probe {
public:
    static void Describe(Engine::Type<EarlyProbe>& type) { type.Order(-1); }
};

} // namespace Testing
