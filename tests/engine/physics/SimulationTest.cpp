/*
 * Runs the physics simulation frame by frame and checks which trigger events arrive, and how
 * bodies move, collide and rest. The trigger tests place spheres of radius 1, let small logging
 * components record each event as text, and compare the whole list, so an event too many fails as
 * surely as one missing. The body tests compare positions and velocities with values that follow
 * from sizes, masses and time. Changes to the scene are made between frames, or from within an
 * event, and show their effect in the frames after.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "tests/support/Colliders.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

/// Writes "+", "=" or "-" and the other object's name for each enter, stay and exit. Like a unit, it meets triggers
/// that no body carries.
class ContactLog : public Component {
public:
    static void Describe(Type<ContactLog>& type) { type.MeetsTriggers(); }
    // Taking the entries also clears them, so each check sees only what came since the last one.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    std::vector<std::string> entries;
    // Called in the middle of delivery, after the entry is written, so that a test can change the
    // scene while other events are still due.
    std::function<void(Collider&)> onEnter;

private:
    void OnTriggerEnter(Collider& other) override
    {
        entries.push_back("+" + other.Name());
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { entries.push_back("=" + other.Name()); }
    void OnTriggerExit(Collider& other) override { entries.push_back("-" + other.Name()); }
};
ENGINE_TYPE(ContactLog, Component);

/// Hears enter and exit but not stay, as a shot does.
class PassLog : public Component {
public:
    static void Describe(Type<PassLog>& type) { type.MeetsTriggers(); }
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    std::vector<std::string> entries;

private:
    void OnTriggerEnter(Collider& other) override { entries.push_back("+" + other.Name()); }
    void OnTriggerExit(Collider& other) override { entries.push_back("-" + other.Name()); }
};
ENGINE_TYPE(PassLog, Component);

/// Hears enter only and meets no trigger that no body carries, as a pickup.
class PickupLog : public Component {
public:
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    std::vector<std::string> entries;

private:
    void OnTriggerEnter(Collider& other) override { entries.push_back("+" + other.Name()); }
};
ENGINE_TYPE(PickupLog, Component);

// Each sphere has radius 1, so two of them meet when their centres are less than 2 apart. The zone
// is a trigger on layer 10 at the origin that hears everything; tests that need their own pairs
// place them 10 or more away from it.
class TriggersTest : public EngineTest {
protected:
    static Ref<Collider> Add(const char* name, Vector3 position, bool isTrigger = false, int layer = 0)
    {
        const auto collider = AddCollider<SphereCollider>(position, Vector3::One * 2, layer);
        collider->Owner().name = name;
        collider->SetIsTrigger(isTrigger);
        return collider;
    }
    // Off and on again with no frame between, which must still end the contacts of the object.
    static void Reactivate(const Ref<Collider>& collider)
    {
        collider->Owner().SetActive(false);
        collider->Owner().SetActive(true);
    }

    const Ref<Collider> zone = Add("zone", {}, true, 10);
    const Ref<ContactLog> seen = zone->Owner().AddComponent<ContactLog>();
};

TEST_F(TriggersTest, BothSidesHearOfEnterStayAndExit)
{
    // The centres are 2.12 apart, too far for spheres of radius 1, though the boxes around them
    // overlap on each axis.
    const auto unit = Add("unit", {1.5f, 0, 1.5f}); // Only the bounds overlap.
    const auto unitSeen = unit->Owner().AddComponent<ContactLog>();
    RunFrames();
    unit->GetTransform().SetPosition({1, 0, 1});
    // One frame for the enter and two for the stays. Of the two frames after the next move, the
    // first brings the exit and the second nothing.
    RunFrames(3);
    unit->GetTransform().SetPosition({5, 0, 0});
    RunFrames(2);
    EXPECT_THAT(seen->Take(), ElementsAre("+unit", "=unit", "=unit", "-unit"));
    EXPECT_THAT(unitSeen->Take(), ElementsAre("+zone", "=zone", "=zone", "-zone"));
}

TEST_F(TriggersTest, AFrameWithoutAStepReportsChangesOnly)
{
    // With time stopped no physics step runs. The enter must still arrive, once, but no stay may
    // follow in the later frames.
    Time::SetScale(0);
    RunFrames();
    const auto unit = Add("unit", {});
    RunFrames(3);
    EXPECT_THAT(seen->Take(), ElementsAre("+unit"));
}

TEST_F(TriggersTest, SwitchingOffSendsNoExitAndSwitchingOnEntersAgain)
{
    const auto unit = Add("unit", {});
    RunFrames();
    // The pair is dropped without an exit, so the next frame brings a second enter instead of a
    // stay.
    Reactivate(unit);
    RunFrames();
    unit->SetEnabled(false);
    RunFrames();
    unit->SetEnabled(true);
    RunFrames();
    // The object lives until the end of the next frame, which explains the one stay at the end of
    // the list; after that no exit comes.
    Destroy(unit->Owner());
    RunFrames(3);
    EXPECT_THAT(seen->Take(), ElementsAre("+unit", "+unit", "+unit", "=unit"));
}

TEST_F(TriggersTest, ContactsComeNearestFirstAndEndWithTheirObjectsUse)
{
    Add("far", {1.9f, 0, 0});
    Add("near", {0, 0, 1.2f});
    Add("middle", {-1.5f, 0, 0});
    // The contacts come at distances 1.2, 1.5 and 1.9. The second one switches the zone off and
    // on, which ends its contacts, so the third must not be delivered any more in this frame.
    seen->onEnter = [&](Collider& other) {
        if (other.Name() == "middle")
            Reactivate(zone);
    };
    RunFrames();
    EXPECT_THAT(seen->Take(), ElementsAre("+near", "+middle"));
}

TEST_F(TriggersTest, TwoTriggersMeetOnceWhicheverLayerIsFuller)
{
    Add("same", {}, true, 10);
    Add("fewer", {1.1f, 0, 0}, true, 11);
    // Only the first of these reaches the zone. The other two make layer 12 fuller than the zone's
    // layer, while layer 11 holds fewer, so a search that starts from either side must report a
    // pair once.
    for (const float x : {1.2f, 20.0f, 30.0f})
        Add("more", {x, 0, 0}, true, 12);
    RunFrames();
    EXPECT_THAT(seen->Take(), ElementsAre("+same", "+fewer", "+more"));
}

TEST_F(TriggersTest, APairMeetsWhenEitherSideHearsItWithOrWithoutABody)
{
    // Disabled is a body on the object itself that is switched off, and AboveIt is a working body
    // on a parent.
    enum Body { None, Kinematic, Dynamic, Disabled, AboveIt };
    // Stopped has a listener that is disabled. It must hear nothing, but must not keep the other
    // side from hearing.
    enum Ears { Deaf, Hears, Stopped };
    const struct {
        Body triggerBody;
        Ears triggerEars;
        bool partnerIsTrigger;
        Body partnerBody;
        Ears partnerEars;
    } cases[] = {{None, Hears, false, None, Deaf},         {None, Deaf, true, None, Hears},
                 {None, Hears, true, None, Hears},         {None, Stopped, true, None, Hears},
                 {None, Hears, false, None, Stopped},      {None, Hears, false, Kinematic, Deaf},
                 {None, Deaf, false, Dynamic, Hears},      {Kinematic, Deaf, true, None, Hears},
                 {Dynamic, Hears, false, None, Deaf},      {Dynamic, Hears, true, Kinematic, Hears},
                 {Disabled, Hears, false, None, Deaf},     {None, Deaf, true, Disabled, Hears},
                 {AboveIt, Hears, false, None, Deaf},      {None, Hears, true, AboveIt, Deaf},
                 {AboveIt, Stopped, true, Disabled, Hears}};
    const auto give = [](const Ref<Collider>& collider, Body kind) {
        if (kind == None)
            return;
        Ref<SceneObject> holder = &collider->Owner();
        if (kind == AboveIt) {
            // The parent stays at the origin, so the collider keeps its place under it.
            holder = SceneObject::Create("Holder");
            collider->GetTransform().SetParent(&holder->GetTransform());
        }
        const auto body = holder->AddComponent<RigidBody>();
        // Without this the dynamic bodies would start to fall.
        body->SetUseGravity(false);
        body->SetIsKinematic(kind == Kinematic);
        body->SetEnabled(kind != Disabled);
    };
    const auto listen = [](const Ref<Collider>& collider, Ears ears) {
        const Ref<ContactLog> log = ears == Deaf ? nullptr : collider->Owner().AddComponent<ContactLog>();
        if (log)
            log->SetEnabled(ears == Hears);
        return log;
    };
    const auto heard = [](const Ref<ContactLog>& log) { return log ? log->Take() : std::vector<std::string>{}; };
    // Pairs stand 10 apart, so no case can touch another or the zone.
    float x = 10;
    for (const auto& [triggerBody, triggerEars, partnerIsTrigger, partnerBody, partnerEars] : cases) {
        const auto trigger = Add("trigger", {x, 0, 0}, true), partner = Add("partner", {x, 0, 1}, partnerIsTrigger);
        x += 10;
        // The listeners come before the bodies, so a body is also added to an object that already
        // hears.
        const auto triggerSeen = listen(trigger, triggerEars), partnerSeen = listen(partner, partnerEars);
        give(trigger, triggerBody);
        give(partner, partnerBody);
        RunFrames();
        // What a side hears depends on its own ears alone: one enter if it listens, whatever
        // bodies are involved.
        const auto expected = [](Ears ears, const char* partner) {
            return ears == Hears ? std::vector<std::string>{std::string("+") + partner} : std::vector<std::string>{};
        };
        EXPECT_EQ(heard(triggerSeen), expected(triggerEars, "partner"))
            << triggerBody << triggerEars << partnerIsTrigger << partnerBody << partnerEars;
        EXPECT_EQ(heard(partnerSeen), expected(partnerEars, "trigger"))
            << triggerBody << triggerEars << partnerIsTrigger << partnerBody << partnerEars;
    }
}

TEST_F(TriggersTest, APickupMeetsNoOtherTriggerWithoutABodyUnlessThatMeetsTriggers)
{
    enum Partner { Pickup, Deaf, Meeting, Wall, HeardWall, Carried };
    const struct {
        Partner partner;
        // Two bare triggers need one whose listener's type meets triggers. A solid partner, or one
        // with a body, is met in any case.
        bool met;
    } cases[] = {{Pickup, false}, {Deaf, false}, {Meeting, true}, {Wall, true}, {HeardWall, true}, {Carried, true}};
    float x = 10;
    for (const auto& [partnerKind, met] : cases) {
        const auto pickup = Add("pickup", {x, 0, 0}, true);
        const auto partner = Add("partner", {x, 0, 1}, partnerKind != Wall && partnerKind != HeardWall);
        x += 10;
        const auto pickupSeen = pickup->Owner().AddComponent<PickupLog>();
        Ref<PickupLog> partnerSeen;
        // Where the partner logs too, both sides must agree on whether they met.
        if (partnerKind == Pickup || partnerKind == HeardWall)
            partnerSeen = partner->Owner().AddComponent<PickupLog>();
        else if (partnerKind == Meeting)
            partner->Owner().AddComponent<PassLog>();
        else if (partnerKind == Carried)
            partner->Owner().AddComponent<RigidBody>()->SetConstraints(Constraints::FreezeAll);
        RunFrames(2);
        EXPECT_EQ(pickupSeen->Take(), met ? std::vector<std::string>{"+partner"} : std::vector<std::string>{})
            << partnerKind;
        if (partnerSeen) {
            EXPECT_EQ(partnerSeen->Take(), met ? std::vector<std::string>{"+pickup"} : std::vector<std::string>{})
                << partnerKind;
        }
    }
}

TEST_F(TriggersTest, APileOfPickupsFlyingTogetherMeetsWhatItPasses)
{
    std::vector<Ref<PickupLog>> pile;
    // The pickups lie in four places 0.3 apart, five to a place, so all of them overlap all the
    // time.
    for (int i = 0; i < 20; ++i)
        pile.push_back(
            Add("pickup", {20, 0, 0.3f * static_cast<float>(i % 4)}, true)->Owner().AddComponent<PickupLog>());
    Add("wall", {30, 0, 0});
    const auto hero = Add("hero", {40, 0, 0}, true);
    hero->Owner().AddComponent<RigidBody>()->SetConstraints(Constraints::FreezeAll);
    for (int frame = 1; frame <= 20; ++frame) {
        // One unit a frame from x = 21 to 40, past the wall at 30 and up to the hero. The lists
        // below also prove that no pickup ever met another.
        for (const Ref<PickupLog>& pickup : pile)
            pickup->GetTransform().SetPosition(pickup->GetTransform().Position().WithX(20 + frame));
        RunFrames();
    }
    for (const Ref<PickupLog>& pickup : pile)
        EXPECT_THAT(pickup->Take(), ElementsAre("+wall", "+hero"));
}

TEST_F(TriggersTest, AScenesPileLeavesTheHeapAsTheSameSceneSpreadOnceItUnloads)
{
    // Pickups make no pairs among themselves; a pile of triggers that meet each other makes one of every two.
    WriteFile("package/scenes/Empty.scene.json", R"({"objects": []})");
    // Builds 400 triggers in a 20 by 20 grid, lets them meet, loads an empty scene and returns the
    // heap still in use. A spacing of 4 keeps them all apart; a spacing of 0 puts them on one
    // spot.
    const auto heapAfter = [&](float spacing, bool meeting) {
        for (int i = 0; i < 400; ++i) {
            const auto pickup = Add("pickup", {static_cast<float>(i % 20) * spacing, 0, (i / 20) * spacing}, true);
            if (meeting)
                pickup->Owner().AddComponent<PassLog>();
            else
                pickup->Owner().AddComponent<PickupLog>();
        }
        RunFrames(3);
        Scenes::Load("Empty");
        RunFrames(2);
        return static_cast<long>(HeapInUse());
    };
    for (const bool meeting : {false, true}) {
        // The spread scene is built first, so memory that grows once and is then kept does not
        // count against the pile.
        const long spread = heapAfter(4, meeting), piled = heapAfter(0, meeting);
        // 400 triggers that all meet make 400 * 399 / 2 = 79800 pairs, so the limit allows less
        // than one byte for each: storage for the pairs must be given back.
        EXPECT_LT(piled - spread, 64 * 1024) << meeting;
    }
}

TEST_F(TriggersTest, AListenerThatComesOrGoesStartsOrEndsThePairsOfItsObject)
{
    // Neither the zone nor the wall has a body, so only the zone's hearing makes them a pair.
    seen->SetEnabled(false);
    const auto wall = Add("wall", {1, 0, 0});
    RunFrames();
    seen->SetEnabled(true);
    RunFrames(2);
    // When the only listener stops, the pair ends without an exit. Hearing again therefore starts
    // with a new enter, the last entry of the list.
    seen->SetEnabled(false);
    RunFrames();
    seen->SetEnabled(true);
    RunFrames();
    EXPECT_THAT(seen->Take(), ElementsAre("+wall", "=wall", "+wall"));

    const auto second = zone->Owner().AddComponent<ContactLog>();
    // The second listener was added while the pair existed and keeps it alive, so it hears a stay
    // and no enter.
    DestroyNow(seen);
    RunFrames();
    EXPECT_THAT(second->Take(), ElementsAre("=wall"));
    DestroyNow(second);
    // A frame with no listener left ends the pair, so the third one hears it begin anew.
    RunFrames();
    const auto third = zone->Owner().AddComponent<ContactLog>();
    RunFrames(2);
    EXPECT_THAT(third->Take(), ElementsAre("+wall", "=wall"));
}

TEST_F(TriggersTest, APairThatLiesStillWakesWhenEitherSideMovesChangesOrHearsStay)
{
    // Two triggers without a body, which hear enter and exit only, lie still in a pile until the second changes.
    using Heard = std::vector<std::string>;
    // The coins start 1 apart and meet below 2, so a shift of 5 separates them and one of 0.3 does
    // not.
    const auto shift = [](Collider& coin, float x) {
        coin.GetTransform().SetPosition(coin.GetTransform().Position() + Vector3{x, 0, 0});
    };
    const auto hearStay = [](Collider& coin) { coin.Owner().AddComponent<ContactLog>(); };
    const struct {
        const char* change;
        std::function<void(Collider& coin)> act;
        // What each list must hold after the change: the two original listeners, then the stay
        // listener if the change added one to the second coin.
        Heard first, second, secondsStayListener;
    } cases[] = {
        {"moves away", [&](Collider& coin) { shift(coin, 5); }, {"-second"}, {"-first"}, {}},
        {"moves within", [&](Collider& coin) { shift(coin, 0.3f); }, {}, {}, {}},
        {"is deactivated", [](Collider& coin) { coin.Owner().SetActive(false); }, {}, {}, {}},
        {"is destroyed", [](Collider& coin) { DestroyNow(coin.Owner()); }, {}, {}, {}},
        {"gains a stay listener", hearStay, {}, {}, {"=first", "=first"}},
        {"moves within, hearing stay",
         [&](Collider& coin) {
             hearStay(coin);
             // This frame brings the first of the three stays expected; the two frames run after
             // the change bring the others.
             RunFrames();
             shift(coin, 0.3f);
         },
         {},
         {},
         {"=first", "=first", "=first"}},
        {"moves away, hearing stay",
         [&](Collider& coin) {
             hearStay(coin);
             // No frame runs between the new listener and the move, so the listener hears the exit
             // of a pair whose stay it never heard.
             shift(coin, 5);
         },
         {"-second"},
         {"-first"},
         {"-first"}},
    };
    float x = 10;
    for (const auto& [change, act, first, second, secondsStayListener] : cases) {
        const auto firstCoin = Add("first", {x, 0, 0}, true), secondCoin = Add("second", {x + 1, 0, 0}, true);
        x += 10;
        const auto firstSeen = firstCoin->Owner().AddComponent<PassLog>();
        const auto secondSeen = secondCoin->Owner().AddComponent<PassLog>();
        // The first frame brings the enter and the others let the pair come to lie still.
        RunFrames(3);
        EXPECT_THAT(firstSeen->Take(), ElementsAre("+second")) << change;
        EXPECT_THAT(secondSeen->Take(), ElementsAre("+first")) << change;

        act(*secondCoin);
        RunFrames(2);
        EXPECT_EQ(firstSeen->Take(), first) << change;
        EXPECT_EQ(secondSeen->Take(), second) << change;
        // The reference tests as null once its object is destroyed, so that case has no listener
        // to ask.
        const Ref<ContactLog> stays = secondCoin ? secondCoin->Owner().GetComponent<ContactLog>() : nullptr;
        EXPECT_EQ(stays ? stays->Take() : Heard{}, secondsStayListener) << change;

        // A pair that was dropped with its object starts anew.
        if (secondCoin && !secondCoin->Owner().ActiveSelf()) {
            secondCoin->Owner().SetActive(true);
            RunFrames();
            EXPECT_THAT(firstSeen->Take(), ElementsAre("+second")) << change;
            EXPECT_THAT(secondSeen->Take(), ElementsAre("+first")) << change;
        }
    }
}

TEST_F(TriggersTest, ATriggerSwitchedSolidLeavesAStillCoinFindable)
{
    // The zone hears stay, so it counted as a restless trigger of its tree until it turned solid.
    const auto coin = Add("coin", {20, 0, 0}, true, 10);
    const auto coinSeen = coin->Owner().AddComponent<PassLog>();
    const auto mover = Add("mover", {30, 0, 0}, false, 10);
    RunFrames();
    zone->SetIsTrigger(false);
    RunFrames();
    // Only the mover changes here. The coin has lain still since the first frame, so the mover's
    // side must find it.
    mover->GetTransform().SetPosition({20.5f, 0, 0});
    RunFrames(3);
    EXPECT_THAT(coinSeen->Take(), ElementsAre("+mover"));
}

TEST_F(TriggersTest, PartsOfOneThingMeetOnceItsSwitchedOffBodyIsGone)
{
    const auto hull = Add("hull", {20, 0, 0});
    const auto body = hull->Owner().AddComponent<RigidBody>();
    body->SetUseGravity(false);
    const auto sensor = Add("sensor", {20.5f, 0, 0}, true);
    sensor->GetTransform().SetParent(&hull->GetTransform());
    const auto sensorSeen = sensor->Owner().AddComponent<PassLog>();
    // Even switched off, the body keeps hull and sensor parts of one thing, and such parts do not
    // meet although they are only 0.5 apart.
    body->SetEnabled(false);
    RunFrames(2);
    EXPECT_THAT(sensorSeen->Take(), IsEmpty());
    // With the body gone they are two separate objects, and the overlap that was there all along
    // becomes an enter.
    DestroyNow(body);
    RunFrames(2);
    EXPECT_THAT(sensorSeen->Take(), ElementsAre("+hull"));
}

// While a body is being destroyed it is still on its object, and the colliders below it are filed anew then: the body
// above it must carry them from that moment, as nothing files them again later.
TEST_F(TriggersTest, APickupMeetsBareTriggersOnceTheSwitchedOffBodyBetweenItAndAMovingOneIsGone)
{
    // Both ways of destroying are tried, as the body leaves its object at a different moment in
    // each.
    const std::pair<const char*, void (*)(const Handle&)> destroys[] = {
        {"now", [](const Handle& body) { DestroyNow(body); }},
        {"at the end of the frame", [](const Handle& body) { Destroy(body); }},
    };
    float x = 40;
    for (const auto& [when, destroy] : destroys) {
        const auto crate = SceneObject::Create("crate");
        crate->GetTransform().SetPosition({x, 0, 0});
        crate->AddComponent<RigidBody>()->SetUseGravity(false);
        const auto frame = SceneObject::Create("frame", &crate->GetTransform());
        const auto frameBody = frame->AddComponent<RigidBody>();
        // A disabled body still stands between the pickup and the crate's body, so for now no
        // working body carries the pickup and the bare trigger is not met.
        frameBody->SetEnabled(false);
        const auto pickup = Add("pickup", {x, 0, 0}, true);
        pickup->GetTransform().SetParent(&frame->GetTransform());
        const auto pickupSeen = pickup->Owner().AddComponent<PickupLog>();
        Add("bare", {x, 0, 1}, true);
        x += 10;
        RunFrames(2);
        EXPECT_THAT(pickupSeen->Take(), IsEmpty()) << when;
        // From here the crate's body carries the pickup, and that is enough to meet a trigger that
        // has neither a body nor a listener.
        destroy(frameBody);
        RunFrames(2);
        EXPECT_THAT(pickupSeen->Take(), ElementsAre("+bare")) << when;
    }
}

TEST_F(TriggersTest, AnIgnoredPairLastsUntilEitherObjectIsDeactivated)
{
    const auto unit = Add("unit", {}, false, 9);
    for (const Ref<Collider>& parked : {zone, unit}) {
        Physics::IgnoreCollision(*zone, *unit);
        // Switching just the collider off and on must not lift the ignoring.
        parked->SetEnabled(false);
        parked->SetEnabled(true);
        RunFrames(2);
        EXPECT_THAT(seen->Take(), IsEmpty());
        parked->SetEnabled(false);
        // The object is deactivated while its collider is off, and this must lift the ignoring all
        // the same.
        Reactivate(parked);
        parked->SetEnabled(true);
        RunFrames();
        EXPECT_THAT(seen->Take(), ElementsAre("+unit"));
    }
    // Unlike an ignored pair, an ignored pair of layers outlasts the deactivation that follows.
    Physics::IgnoreLayerCollision(9, 10);
    Reactivate(zone);
    RunFrames();
    EXPECT_THAT(seen->Take(), IsEmpty());
    // Ignored layers concern contacts between colliders only; a ray still hits the unit.
    EXPECT_TRUE(Physics::Raycast({{0, 0, -5}}, 10, Layers::Mask(9)));
}

class BodiesTest : public EngineTest {
protected:
    /// Upright and at a fixed height, as a unit is.
    static Ref<RigidBody> AddWalker(Vector3 position)
    {
        const auto capsule = AddCollider<CapsuleCollider>(position, Vector3::One, 9);
        // The capsule is two units high, so raising its centre by one puts the object's origin at
        // its feet.
        capsule->SetCenter(Vector3::Up);
        const auto body = capsule->Owner().AddComponent<RigidBody>();
        body->SetConstraints(Constraints::FreezePositionY | Constraints::FreezeRotation);
        return body;
    }
    // Moves the transform by a sixtieth of the velocity before each frame, so 60 frames ask for
    // one whole velocity. The result is where the physics let the body go, which may be less.
    static Vector3 Walk(const Ref<RigidBody>& body, Vector3 velocity, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            body->GetTransform().Translate(velocity / 60, Space::World);
            RunFrames();
        }
        return body->GetTransform().Position();
    }
};

TEST_F(BodiesTest, AThinWallStopsAWalkerWhichSlidesAlongIt)
{
    AddFloor();
    const auto wall = AddCollider<BoxCollider>({0, 1, 3}, {30, 2, 0.1f}, 13);
    const auto walker = AddWalker({});
    // The wall's near face is at 2.95 and the walker's radius is 0.5, hence 2.45. Each step of
    // 0.17 is longer than the wall is thick, so checking only the end of a step could miss it. The
    // sideways 2 units must be kept in full.
    EXPECT_THAT(Walk(walker, {2, 0, 10}, 60), IsNear({2, 0, 2.45f}, 0.06f));
    EXPECT_THAT(Walk(walker, {}, 30), IsNear({2, 0, 2.45f}, 0.01f));
    // Being pushed against a wall through the transform must leave no speed behind.
    EXPECT_THAT(walker->Velocity(), IsNear({}));

    Physics::IgnoreLayerCollision(9, 13);
    // The walker starts at 2.45 and asks for 2 units, so it ends near 4.45 once the wall no longer
    // counts.
    EXPECT_GT(Walk(walker, {0, 0, 2}, 60).z, 4.4f);
}

TEST_F(BodiesTest, AKinematicBodyPushesAndIsNotPushed)
{
    const auto pusher = AddWalker({}), pushed = AddWalker({0, 0, 1.5f});
    RunFrames();
    pusher->SetIsKinematic(true);
    // A kinematic body takes no impulse, so x must stay 0 in the check below.
    pusher->AddImpulse({50, 0, 0});
    EXPECT_THAT(Walk(pusher, {0, 0, 3}, 60), IsNear({0, 0, 3}));
    // Two radii of 0.5 keep the pushed body 1 unit ahead of the pusher, which ends at 3.
    EXPECT_THAT(pushed->GetTransform().Position(), IsNear({0, 0, 4}, 0.05f));

    pusher->SetIsKinematic(false);
    // Now the roles change: the pusher is dynamic again and asks for 1.5 units, but the frozen
    // body in front holds it at 3.
    pushed->SetConstraints(Constraints::FreezeAll);
    EXPECT_THAT(Walk(pusher, {0, 0, 3}, 30), IsNear({0, 0, 3}, 0.1f));
}

TEST_F(BodiesTest, ImpulsesGoByMassFrozenAxesAndDistance)
{
    const auto body = AddWalker({2, 0, 0});
    body->SetMass(2);
    body->AddImpulse({0, 8, 4});
    // The strength falls evenly with distance: at 2 of 8 units 0.75 is left, so 8 * 0.75 / 2 of
    // mass gives 3 along x. The next blast reaches only 1 unit and adds nothing. The first impulse
    // gives 4 / 2 = 2 along z, and its y is lost to the frozen axis.
    body->AddExplosionImpulse(8, {}, 8);
    body->AddExplosionImpulse(8, {}, 1);
    EXPECT_THAT(body->Velocity(), IsNear({3, 0, 2}));
    EXPECT_THAT(Walk(body, {}, 60), IsNear({5, 0, 2}));
    body->drag = 10;
    RunSeconds(1);
    EXPECT_THAT(body->Velocity(), IsNear({}));
}

TEST_F(BodiesTest, BodiesFallAndComeToRestOnAllTheirColliders)
{
    AddFloor();
    const auto table = Spawn(R"({"position": [0, 3, 0], "rotation": [10, 0, 0],
        "components": [{"type": "BoxCollider", "size": [3, 0.2, 3]}, {"type": "RigidBody"}],
        "children": [{"name": "Base", "position": [0, -1, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]}]})");
    // A body without a collider falls through the floor: half of 9.81 times 3 squared is about 44.
    const auto ghost = Make<RigidBody>();
    RunSeconds(3);
    // The base reaches from -1.5 to -0.5 below the board, so the board rests at 1.5. It would lie
    // at 0.1 if the child's collider did not belong to the body.
    EXPECT_NEAR(table->GetTransform().Position().y, 1.5f, 0.03f);
    EXPECT_THAT(table->GetTransform().Up(), IsNear(Vector3::Up, 0.02f));
    EXPECT_NEAR(ghost->GetTransform().Position().y, -44.3f, 0.5f);

    // The body has come to rest by now and must wake when it loses its support.
    Destroy(table->GetTransform().Find("Base")->Owner());
    RunSeconds(2);
    EXPECT_NEAR(table->GetTransform().Position().y, 0.1f, 0.03f);
    // The board becomes 1 thick, so its centre must rise from 0.1 to 0.5.
    table->GetTransform().SetLocalScale({1, 5, 1});
    RunSeconds(1);
    EXPECT_NEAR(table->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(BodiesTest, AColliderJoinsTheBodyAboveOnceTheSwitchedOffOneBetweenIsGone)
{
    AddFloor();
    const auto crate = Spawn(R"({"position": [0, 3, 0], "components": [{"type": "RigidBody"}],
        "children": [{"name": "Frame", "components": [{"type": "RigidBody", "enabled": false}],
            "children": [{"name": "Box", "components": [{"type": "BoxCollider"}]}]}]})");
    // The crate falls freely meanwhile, as its only box lies below the switched-off body and does
    // not belong to it yet. The box must join while the crate is still in the air.
    RunSeconds(0.2f);
    DestroyNow(crate->GetTransform().Find("Frame")->Owner().GetComponent<RigidBody>());
    RunSeconds(2);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(BodiesTest, AFrameOfMovingUnitsAndPooledShotsAllocatesNothing)
{
    std::vector<Ref<RigidBody>> units, shots;
    for (float x = 0; x < 20; ++x) {
        // The capsules are 1 wide and stand 0.9 apart, so neighbours touch and contacts are part
        // of the load.
        units.push_back(AddWalker({x * 0.9f, 0, 0}));
        const auto sphere = AddCollider<SphereCollider>({x, 1, -2}, Vector3::One, 10);
        sphere->SetIsTrigger(true);
        shots.push_back(sphere->Owner().AddComponent<RigidBody>());
        shots.back()->SetConstraints(Constraints::FreezeAll);
    }
    const auto play = [&] {
        for (int frame = 0; frame < 20; ++frame) {
            for (const Ref<RigidBody>& unit : units) {
                unit->GetTransform().Translate({0.05f, 0, 0});
                // Changes at frames 0, 7 and 14 and back in the frame after each, so switching the
                // kind of body is covered too.
                unit->SetIsKinematic(frame % 7 == 0);
            }
            for (const Ref<RigidBody>& shot : shots) {
                Transform& transform = shot->GetTransform();
                // The shots run from z = -2 to 2 through the row of units at 0, over and over, so
                // trigger pairs keep starting and ending.
                transform.SetPosition(transform.Position().WithZ(static_cast<float>(frame % 5 - 2)));
                Physics::SphereCast({transform.Position()}, 0.2f, 1);
                // Off in every fifth frame and on again in the next, as a pooled object is reused.
                shot->Owner().SetActive(frame % 5 != 4);
                // Deactivation lifts an ignored pair, so it is set again for each shot in each
                // frame.
                Physics::IgnoreCollision(*shot->GetComponent<Collider>(), *units[0]->GetComponent<Collider>());
            }
            RunFrames();
        }
    };
    // The first run lets buffers and pools grow to their size. Only the second, which does the
    // same work again, is held to zero allocations.
    play();
    const AllocationCounter allocations;
    play();
    EXPECT_EQ(allocations.Count(), 0);
}

} // namespace
