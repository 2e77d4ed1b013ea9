/*
 * Checks what surrounds a fight: the sounds, the warning effects shown before an attack, and the
 * camera rig with its focus pans and the joystick they lock. Each group has its own fixture on the
 * shared world test. Audio tests compare lists of playing sources, warning tests sample how many
 * effects are visible, and camera tests compare positions at chosen moments. The managers are
 * reached through static calls or a static instance, so the order in which a test creates them is
 * part of what it checks.
 */
#include "battle/world/audio/WeatherSound.h"
#include "battle/world/camera/CameraControl.h"
#include "battle/world/camera/Focuser.h"
#include "battle/world/input/KexJoystick.h"
#include "battle/world/warnings/WarningEfxController.h"
#include "battle/world/warnings/WarningObject.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraBlur.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "engine/media/AudioListener.h"
#include "tests/battle/world/WorldTest.h"
#include "tests/support/Resources.h"

namespace {

using namespace Kestrix;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class BattleAudioTest : public WorldTest {
protected:
    using Audio = Kestrix::AudioManager;

    // Looks the source up by name in the scene, so an audio manager must have created its sources
    // already; nothing checks for a missing one.
    static float VolumeOf(const char* source)
    {
        return Engine::SceneObject::Find(source)->GetComponent<Engine::AudioSource>()->volume;
    }

    const Audio::Clip beep = bundle->Load<Engine::AudioClip>("Beep");
    const Audio::Clip boop = bundle->Load<Engine::AudioClip>("Boop");
};

TEST_F(BattleAudioTest, TenSourcesAreSharedAndStoppedByClip)
{
    // Without a manager, and likewise for a null clip, the answer is -1 instead of a source index.
    EXPECT_EQ(Audio::PlaySound2(beep), -1);
    Add<Audio>();
    EXPECT_EQ(Audio::PlaySound2(nullptr), -1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Audio::PlaySound2(beep, true), i);
    // All ten sources are busy, so the turn comes round to index 0 and the new clip replaces the
    // one playing there.
    EXPECT_EQ(Audio::PlaySound2(boop), 0);
    // Index 0 now plays the other clip, so this stops nothing, and neither does index 10, which is
    // past the last source. Only index 4 matches, which leaves nine.
    Audio::StopSound(beep, 0);
    Audio::StopSound(beep, 10);
    Audio::StopSound(beep, 4);
    EXPECT_THAT(Playing(), SizeIs(9));
    // Index -1 stops the clip wherever it plays. The remaining sound sits at index 0, while source
    // names count from 1.
    Audio::StopSound(beep, -1);
    EXPECT_THAT(Playing(), ElementsAre("AudioSource1:Boop"));
    RunSeconds(1.1f);
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(BattleAudioTest, TheMasterVolumeHasADeadBandAndOutlivesTheManager)
{
    const auto manager = Add<Audio>();
    // 0.77 is too close to the current 0.75 to be taken, and 0 / 0 is not a number in Lua and must
    // not reach the sources.
    RunLua("Kestrix.AudioManager.SetVolume(0.77) Kestrix.AudioManager.SetVolume(0 / 0)");
    EXPECT_EQ(Audio::GetVolume(), 0.75f);
    Audio::SetVolume(0.5f);
    // The effect, monster and environment sources take the master value as it is. The moving sound
    // gets half of it, 0.25, and the music reads 0.75.
    EXPECT_THAT((std::array{VolumeOf("AudioSource10"), VolumeOf("MonsterAudioSource2"), VolumeOf("envAudioSource"),
                            VolumeOf("moveIdleAudioSource"), VolumeOf("bgmAudioSource")}),
                ElementsAre(0.5f, 0.5f, 0.5f, 0.25f, 0.75f));
    // The value is kept outside the manager object, so a new manager starts with 0.5.
    Engine::DestroyNow(manager->Owner());
    Add<Audio>();
    EXPECT_EQ(VolumeOf("AudioSource1"), 0.5f);
}

TEST_F(BattleAudioTest, EventsSoundWhileItIsEnabledAndLoopsGoOn)
{
    // The weather comes first, before there is a manager to play through, and must still be heard
    // once one exists.
    const auto weather = Add<WeatherSound>(R"("clip": "@Boop")");
    AddPlayer();
    const auto manager = Add<Audio>(R"("gameLostClip": "@Beep", "fireFailedClip": "@Boop", "playBGM": true,
        "bgm": "@Beep", "playMoveIdleSound": true, "playerIdleClip": "@Beep")");
    RunSeconds(2);
    // The boop alone is over within 1.1 seconds, so hearing it after two seconds shows that the
    // environment source loops.
    EXPECT_THAT(Playing(), ElementsAre("envAudioSource:Boop", "bgmAudioSource:Beep", "moveIdleAudioSource:Beep"));
    weather->SetEnabled(false);
    // No clip is set for a won game, so this call is silent and the lost game takes the first
    // source.
    Kex::GameOver(true);
    Kex::GameOver(false);
    Kex::FireFail("no");
    // A disabled manager no longer reacts to events: the second failed shot would have appeared on
    // a third source. The loops already running are left alone.
    manager->SetEnabled(false);
    Kex::FireFail("no");
    EXPECT_THAT(Playing(), ElementsAre("AudioSource1:Beep", "AudioSource2:Boop", "bgmAudioSource:Beep",
                                       "moveIdleAudioSource:Beep"));
}

TEST_F(BattleAudioTest, ACopyOfTheManagerKeepsTheLoopsThatItBrings)
{
    const auto manager = Add<Audio>(R"("env": "@Boop", "playBGM": true, "bgm": "@Beep")");
    // The copy brings its source children with it. It has to adopt these loops instead of creating
    // a second set, which would show up below as repeated names.
    const auto copy = Engine::Instantiate(Ref<Engine::SceneObject>(manager->Owner()));
    Engine::DestroyNow(manager->Owner());
    RunFrames();
    std::vector<std::string> loops;
    for (const Ref<Engine::Transform>& child : copy->GetTransform().Children())
        if (child->GetComponent<Engine::AudioSource>()->loop)
            loops.push_back(child->Name());
    EXPECT_THAT(loops, ElementsAre("envAudioSource", "bgmAudioSource", "moveIdleAudioSource"));
    // The third loop exists in the copy but is silent, as its option was not switched on.
    EXPECT_THAT(Playing(), ElementsAre("envAudioSource:Boop", "bgmAudioSource:Beep"));
}

TEST_F(BattleAudioTest, RoarsAndMonsterLoopsAreRationed)
{
    Add<Audio>(R"("playAIMoveIdleSound": true, "maxAiAudioSourceCount": 1)");
    // Roars are refused at first: one at 2.9 seconds is dropped and one at 3.1 seconds is heard.
    RunSeconds(2.9f);
    Audio::MonsterRoar(beep);
    EXPECT_THAT(Playing(), IsEmpty());
    RunSeconds(0.2f);
    Audio::MonsterRoar(beep);
    // This roar follows too closely and is dropped. Both monster sources play the beep, so a
    // single accepted roar uses the two of them.
    Audio::MonsterRoar(boop);
    EXPECT_THAT(Playing(), ElementsAre("MonsterAudioSource1:Beep", "MonsterAudioSource2:Beep"));
    RunSeconds(1.1f);

    UnitAI& monster = AddMonster({});
    const auto first = Make<Engine::AudioSource>("First"), second = Make<Engine::AudioSource>("Second");
    // The monster stands still, so the second of the two clips is chosen. With a limit of one
    // source the next request gets nothing.
    Audio::UpdateAIMoveIdleSFX(monster, first, beep, boop, 0.3f);
    Audio::UpdateAIMoveIdleSFX(monster, second, beep, boop, 0.3f);
    EXPECT_THAT(Playing(), ElementsAre("First:Boop"));
    // Reporting the first source as gone frees its slot, and the same request that was refused
    // above now succeeds.
    Audio::OnAIDestroyed(first);
    Audio::UpdateAIMoveIdleSFX(monster, second, beep, boop, 0.3f);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(second->volume, 0.3f);
}

// The warning is a plain object and not a component, so nothing in the scene updates it; the tests
// have to do that each frame. It is created before the constructor body, which gives it a name and
// preloads the effect. The resource must be provided before the preload asks for it.
class WarningTest : public WorldTest {
protected:
    static constexpr Vector3 Target{0, 0, 9};

    WarningTest()
    {
        ProvideResources({{"Ring.template.json", R"({"components": [{"type": "ParticleSystem"},
            {"type": "Kestrix.WarningEfxController", "progressEfx": "."}]})"}});
        warning->prefabName = "Ring";
        warning->Preload(Make<ResModuleUtility>("Battle"));
    }

    /// What is shown at the end of each quarter of a second.
    std::string Watch(int quarters) const
    {
        std::string counts;
        // Fifteen frames make a quarter of a second, and the update comes before the frame it
        // belongs to. One digit is added per quarter, so "001" means nothing at 0.25 and 0.5
        // seconds and one effect at 0.75.
        for (int frame = 1; frame <= quarters * 15; ++frame) {
            warning->Update(nullptr, Target);
            RunFrames();
            if (frame % 15 == 0)
                counts += std::to_string(Shown("Ring").size());
        }
        return counts;
    }

    const Ref<WarningObject> warning = New<WarningObject>();
};

TEST_F(WarningTest, ItShowsAfterItsDelayForItsDurationAndStunsStretchBoth)
{
    warning->duration = 0.5f;
    warning->Init(nullptr, Target, 0.4f);
    // The pause comes during the delay and moves the start from 0.4 to 0.65 seconds, so the effect
    // first shows in the third sample.
    warning->Pause(0.25f);
    EXPECT_EQ(Watch(3), "001");
    // The pause now hits the visible phase and moves the end from 1.15 to 1.4 seconds. The samples
    // at 1.0 and 1.25 still see it, those at 1.5 and 1.75 do not.
    warning->Pause(0.25f);
    EXPECT_EQ(Watch(4), "1100");

    warning->Init(nullptr, Target);
    // Without a delay the effect is there at once, before any update, and its particles live as
    // long as the warning lasts.
    EXPECT_EQ(Shown("Ring")[0]->GetComponent<Engine::ParticleSystem>()->startLifetime.value, 0.5f);
    warning->Init(nullptr, Target); // Replaces the first.
    EXPECT_EQ(Watch(1), "1");
    warning->Interrupt();
    EXPECT_EQ(Watch(1), "0");

    // A duration of 0 means no end of its own. Such a warning also stays up through an
    // interruption, unlike the timed one above.
    warning->duration = 0;
    warning->Init(nullptr, Target);
    warning->Interrupt();
    EXPECT_EQ(Watch(2), "11");
    // Once the prefab has been released, starting again shows nothing, and the effect that was
    // still up is gone as well.
    warning->Deref();
    warning->Init(nullptr, Target);
    EXPECT_EQ(Watch(1), "0");
}

TEST_F(WarningTest, PlacementFollowsTheSettings)
{
    UnitAI& unit = AddMonster({5, 0, 0});
    unit.GetTransform().SetEulerAngles({0, 90, 0});
    unit.turretObj = Spawn(R"({"name": "Turret", "position": [0, 1, 0], "rotation": [0, 90, 0]})", unit.GetTransform())
                         ->GetTransform();
    // The first slot is null on purpose, so that the table can show what an empty slot falls back
    // to.
    unit.relativeSlots = {nullptr, Spawn(R"({"name": "Slot", "position": [0, 2, 0]})", unit.GetTransform())};
    const struct {
        bool onTarget, relative, temporary, turret;
        int slot;
        Vector3 position;
        float yaw;
        // The unit faces along x, so an offset of 1 forward in its own space turns x = 5 into 6.
        // Slots count from 1: slot 2 is the object named Slot, while 3, past the end, and 1, the
        // null entry, fall back to the unit. A turret adds its own 90 degrees to the unit's 90,
        // and the rotation offset makes that 190. Both offsets are ignored in the plain case and
        // at the target without a turret. The temporary case is placed relative to the unit but
        // gets no parent.
        std::string parent;
    } cases[] = {{0, 0, 0, 0, 0, {5, 0, 0}, 90, ""},
                 {0, 0, 0, 1, 0, {5, 0, 1}, 190, ""},
                 {1, 0, 0, 0, 0, Target, 0, ""},
                 {0, 1, 0, 0, 2, {6, 2, 0}, 100, "Slot"},
                 {0, 1, 0, 0, 3, {6, 0, 0}, 100, unit.Name()},
                 {1, 1, 0, 1, 2, Target, 190, "Turret"},
                 {0, 1, 1, 0, 1, {6, 0, 0}, 100, ""}};
    warning->positionOffset = {0, 0, 1};
    warning->rotationOffset = {0, 10, 0};
    for (const auto& expected : cases) {
        const Ref<WarningObject> copy = New<WarningObject>();
        // Cloning carries over the offsets and the loaded prefab, so the copies need no preload of
        // their own.
        copy->Clone(*warning);
        copy->putOnTarget = expected.onTarget;
        copy->relative = expected.relative;
        copy->relativeTemporarily = expected.temporary;
        copy->attachToTurret = expected.turret;
        copy->relativeSlot = expected.slot;
        copy->Init(unit, Target);
        const Engine::Transform& ring = Shown("Ring").at(0)->GetTransform();
        EXPECT_THAT(ring.Position(), IsNear(expected.position));
        EXPECT_NEAR(ring.EulerAngles().y, expected.yaw, 0.01f);
        EXPECT_EQ(ring.Parent() ? ring.Parent()->Name() : "", expected.parent);
        // The effect is removed before the next case; otherwise the first one found would be the
        // old one.
        Engine::DestroyNow(ring.Owner());
    }
}

// Supplies a rig with the camera on a child 10 units back, so the rig's position shows the
// tracking while the child's local position shows zoom and shake. The player stands at x = 40, far
// enough out to meet the default limits.
class CameraRigTest : public WorldTest {
protected:
    static Ref<CameraControl> AddRig(const std::string& fields = R"("trackSpeed": 10)")
    {
        // The extra fields are pasted in after a comma, so they must be at least one JSON member
        // with no comma at the end.
        return Add<CameraControl>(R"("posOffset": [0, 20, 0], )" + fields,
                                  R"("children": [{"name": "Eye", "position": [0, 0, -10], "components": [
            {"type": "Camera"}, {"type": "CameraBlur"}, {"type": "AudioListener"}]}])");
    }
    static Vector3 RigPosition() { return CameraControl::instance->GetTransform().Position(); }
    static Vector3 EyePosition() { return CameraControl::GetMainCamera()->GetTransform().LocalPosition(); }
    static Ref<KexJoystick> AddJoystick()
    {
        // The button is centred on the lower left corner and reaches 100 pixels in both directions
        // on the screen. It serves as the area where a touch must not start the joystick.
        return Spawn(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Button", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200]}},
            {"name": "Base", "rect": {}, "children": [{"name": "Knob", "rect": {}, "components": [
                {"type": "Kestrix.KexJoystick", "joystickCanvas": "../..", "joystickBase": "..",
                 "invalidBeginArea": ["#Button"], "initialPos": [0.5, 0.25]}]}]}]})")
            ->GetComponentInChildren<KexJoystick>();
    }

    UnitPlayer& player = AddPlayer({40, 0, 0});
};

TEST_F(CameraRigTest, ItSnapsFollowsWithinItsLimitsAndZooms)
{
    AddRig(R"("trackSpeed": 6, "enableLimit": true, "enableDynamicZoom": false, "zoomSpeed": 20)");
    RunFrames();
    // The rig first snaps to the player at 40 and only then is drawn to the limit at 30. At speed
    // 6 a frame covers a tenth of the gap, so 10 × 0.1 = 1 brings it to 39.
    EXPECT_THAT(RigPosition(), IsNear({39, 20, 0}));
    CameraControl::SetZoomFactor(2);
    RunSeconds(2);
    EXPECT_THAT(RigPosition(), IsNear({30, 20, 0}));
    EXPECT_THAT(EyePosition(), IsNear({0, 0, -20}));

    // A manual focus may leave the limits, and it also takes the zoom from 2 back to 1.
    CameraControl::ManualFocus({99, 0, 0});
    RunSeconds(1);
    EXPECT_THAT(RigPosition(), IsNear({99, 20, 0}));
    EXPECT_THAT(EyePosition(), IsNear({0, 0, -10}));
    EXPECT_NEAR(CameraControl::GetMainCamera()->orthographicSize, 10, 0.01f);
}

TEST_F(CameraRigTest, APauseFreezesTheShakeButNotTheBlur)
{
    const auto blur = AddRig()->GetComponentInChildren<Engine::CameraBlur>();
    EXPECT_FALSE(blur->Enabled());
    Kex::CameraShake(4);
    // A weaker shake must not cut short the stronger one in progress.
    Kex::CameraShake(0);
    RunFrames();
    const Vector3 shaken = EyePosition();
    EXPECT_THAT(shaken, testing::AllOf(IsNear({0, 0, -10}, 1), testing::Not(IsNear({0, 0, -10}))));

    // Time stands still from here on. The blur must fade in and out on the real clock, while the
    // shake has to stay on exactly the same offset.
    Engine::Time::SetScale(0);
    CameraControl::TurnBlurOn();
    RunSeconds(0.3f);
    EXPECT_TRUE(blur->Enabled() && blur->blurSize == 2);
    CameraControl::TurnBlurOff();
    RunSeconds(0.3f);
    EXPECT_FALSE(blur->Enabled());
    EXPECT_EQ(EyePosition(), shaken);
    Engine::Time::SetScale(1);
    RunSeconds(2);
    EXPECT_THAT(EyePosition(), IsNear({0, 0, -10}));
}

TEST_F(CameraRigTest, ItYieldsToAnotherListenerAndWorksWithoutACamera)
{
    // This listener is there first, so the rig switches its own off and logs a warning.
    Make<Engine::AudioListener>();
    EXPECT_FALSE(AddRig()->GetComponentInChildren<Engine::AudioListener>()->Enabled());
    EXPECT_THAT(TakeLog(Engine::LogKind::Warning), testing::Contains("There is already exist an audio listener"));
    // The newer rig becomes the instance. It has no child with a camera and no offset, so blurring
    // must be harmless and the height is 0 instead of 20.
    Add<CameraControl>(R"("trackSpeed": 1)");
    CameraControl::TurnBlurOn();
    RunFrames(2);
    EXPECT_THAT(RigPosition(), IsNear({40, 0, 0}));
}

TEST_F(CameraRigTest, AFocusPansHoldsUntilReturnedAndPansBack)
{
    AddRig();
    AddJoystick();
    UnitAI& monster = AddMonster({0, 0, 30});
    SetGlobal("focus",
              Add<Focuser>(R"("focusArea": ".", "focusOffset": [0, 0, 8], "focusDelay": 0.5, "focusDuration": 1,
        "keepFocusDuration": 0.5, "focusReturnDuration": 2, "focusStay": true)"));
    RunLua("finished = 0 focus:AddOnFinish(function() finished = finished + 1 end) focus:Run()");
    RunSeconds(1);
    // After the delay of 0.5 seconds, half of the one second pan has passed: midway from (40, 20,
    // 0) to (0, 20, 8) is (20, 20, 4).
    EXPECT_THAT(RigPosition(), IsNear({20, 20, 4}, 1));
    EXPECT_TRUE(player.IsInvincible() && monster.IsInvincible());
    EXPECT_FALSE(KexJoystick::IsAvailable());

    RunSeconds(1);
    Engine::Time::SetFixedFrameTime(0.3f); // Longer than the hold's slack.
    // Twenty long frames add 6 seconds, far more than the 0.5 seconds of keeping focus. The camera
    // still holds because the focus is set to stay.
    RunFrames(20);
    EXPECT_THAT(RigPosition(), IsNear({0, 20, 8}));
    Engine::Time::SetFixedFrameTime(1.0f / 60);
    RunLua("focus:Return()");
    RunSeconds(1.1f);
    EXPECT_THAT(RigPosition(), IsNear({20, 20, 4}, 1));
    // The finish is reported when the camera is back with the player, not when the return begins.
    EXPECT_EQ(Eval<int>("finished"), 0);
    RunSeconds(1.1f);
    EXPECT_EQ(Eval<int>("finished"), 1);
    EXPECT_TRUE(KexJoystick::IsAvailable());

    // With no area there is nothing to pan to, so the finish is reported within the call itself
    // and waiting scripts are not left hanging.
    RunLua("focus.focusDelay, focus.focusArea = 0, nil focus:Run()");
    EXPECT_EQ(Eval<int>("finished"), 2);
}

TEST_F(CameraRigTest, ARefusedFocusOnlyReportsItselfAndLeavesTheJoystickAlone)
{
    AddRig();
    AddJoystick();
    UnitAI& monster = AddMonster({0, 0, 30});
    SetGlobal("focus", Add<Focuser>(R"("focusArea": ".", "focusOffset": [0, 0, 8], "focusDuration": 1,
        "focusReturnDuration": 1)"));
    RunFrames();
    RunLua("finished = 0 focus:AddOnFinish(function() finished = finished + 1 end) focus:Run()");
    RunSeconds(0.5f);

    // Without an area to look at it is reported at once, and the focus in progress goes on to its own end.
    RunLua("area = focus.focusArea focus.focusArea = nil focus:Run() focus.focusArea = area");
    EXPECT_EQ(Eval<int>("finished"), 1);
    EXPECT_FALSE(KexJoystick::IsAvailable());
    RunSeconds(0.5f);
    EXPECT_THAT(RigPosition(), IsNear({0, 20, 8}, 0.5f));
    RunSeconds(1.1f);
    EXPECT_EQ(Eval<int>("finished"), 2);
    EXPECT_TRUE(KexJoystick::IsAvailable());

    // A dead player is shown nothing, and nobody is frozen.
    RunSeconds(1);
    player.Destroyed(0);
    // The joystick is hidden beforehand, so that a refused focus which wrongly showed it again
    // would be noticed.
    KexJoystick::Hide();
    RunLua("focus:Run()");
    EXPECT_EQ(Eval<int>("finished"), 3);
    EXPECT_FALSE(monster.IsInvincible() || KexJoystick::IsAvailable());
}

TEST_F(CameraRigTest, TheJoystickStartsOutsideReservedAreasClampsAndSeesASwipe)
{
    const auto joystick = AddJoystick();
    const auto moveTo = [](Vector2 position) {
        Engine::Input::FeedTouchMove(0, position);
        RunFrames();
    };
    // The touch goes down on the button, and (90, 10) is still inside it, so the joystick stays at
    // rest.
    Engine::Input::FeedTouchDown(0, {10, 10});
    RunFrames();
    moveTo({90, 10});
    EXPECT_EQ(joystick->GetMagnitude(), 0);
    // The first point outside the area becomes the centre. From there the finger goes up 200
    // pixels, but the value is clamped to 50, which leaves the knob at 400 + 50 = 450.
    moveTo({300, 400});
    moveTo({300, 410});
    moveTo({300, 600});
    EXPECT_EQ(joystick->GetValue(), (Vector2{0, 50}));
    EXPECT_THAT(joystick->GetTransform().Position(), IsNear({300, 450, 0}));

    Engine::Input::FeedTouchUp(0, {300, 600});
    RunFrames(2);
    // On release the knob returns to its initial place, given as fractions of the screen: 0.5 ×
    // 720 = 360 and 0.25 × 1280 = 320.
    EXPECT_THAT(joystick->GetTransform().Position(), IsNear({360, 320, 0}));
    EXPECT_TRUE(joystick->Slided());
    EXPECT_FALSE(joystick->Slided());
    // The swipe is measured from the centre at 400 to the release at 600 and is not clamped like
    // the value.
    EXPECT_EQ(joystick->SlideDirection(), (Vector2{0, 200}));
}

} // namespace
