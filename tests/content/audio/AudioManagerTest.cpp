/*
 * Plays music and sounds through the audio manager into a loopback output and measures how loud
 * the result is, so that mixer routing and volumes are tested by ear and not by their settings
 * alone. Levels are compared as ratios to a first measurement called `full`. A further test sends
 * the PlaySound component through its life and a series of input events, and checks which trigger
 * numbers make it sound. The manager plays music on its first source, index 0, and these sounds on
 * the second, index 1.
 */
#include "content/audio/AudioManager.h"
#include "content/audio/PlaySound.h"
#include "engine/device/Input.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/support/Finger.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/Resources.h"

using Engine::LogKind;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::HearLevel;

namespace {

class AudioManagerTest : public Testing::EngineTest {
protected:
    AudioManagerTest()
    {
        Engine::AudioOutput::OpenLoopback();
        // Sounds pass through two mixers, as the second one feeds the "Effects" group of the
        // first. The master volume therefore acts on both music and sounds, while the music volume
        // leaves the sounds alone.
        Testing::ProvideResources({{"MasterMixer.json", R"({"type": "AudioMixer", "groups": [
                {"name": "Master", "exposed": "MasterVolume"},
                {"name": "MainBgm", "parent": "Master", "exposed": "BGMusicVolume"},
                {"name": "Quiet", "parent": "MainBgm", "volume": -20},
                {"name": "Effects", "parent": "Master", "exposed": "SoundEffectVolume"}]})"},
                                   {"SoundEffectMixer.json", R"({"type": "AudioMixer",
                "output": ["@MasterMixer", "Effects"],
                "groups": [{"name": "UIEffect"}, {"name": "Fight", "exposed": "FightEffectVolume", "volume": -3}]})"},
                                   {"theme.wav", Testing::WavTone(0.5f)},
                                   {"battle.wav", Testing::WavTone(0.5f)},
                                   {"click.wav", Testing::WavTone(1)}});
        // The sources are listed ahead of the manager, and their order gives the indices that
        // IsPlaying and Stop take.
        audio = Spawn(R"({"components": [{"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioManager"}]})")
                    ->GetComponent<AudioManager>();
        audio->LoadMixer();
    }

    Ref<AudioManager> audio;
};

TEST_F(AudioManagerTest, VolumesAreHeardInDecibels)
{
    Lua().DoString(R"(AudioManager.instance:PlayBGM("theme", "menu", "MainBgm"))");
    const float full = HearLevel();
    ASSERT_GT(full, 0.01f);
    audio->SetMasterVolume(0.5f);
    // A volume v becomes 60 * v - 40 decibels. 0.5 gives -10 dB, a factor of 0.316.
    EXPECT_NEAR(HearLevel() / full, 0.316f, 0.005f);
    audio->SetBackgroundMusicVolume(1);
    // The music volume of 1 adds 20 dB to the master's -10, and +10 dB is a factor of 3.16.
    EXPECT_NEAR(HearLevel() / full, 3.16f, 0.05f);
    audio->MuteBGM();
    EXPECT_NEAR(HearLevel(), 0, 1e-5f);

    audio->PlaySound("click", "menu", true);
    audio->PlaySound("click", "menu", true);
    // The second click does not cut off the first, so their levels add up. The muted music
    // contributes nothing, and the master still takes off 10 dB.
    EXPECT_NEAR(HearLevel() / full, 2 * 0.316f, 0.01f);
    audio->SetSoundEffectVolume(0);
    // Volume 0 is -40 dB and not silence, which lowers the previous level by a factor of 100.
    EXPECT_NEAR(HearLevel() / full, 2 * 0.00316f, 0.0002f);
    HearLevel(40);
    // After a long listen the click has ended while the music, a shorter clip, still plays: music
    // repeats. Muting does not stop it.
    EXPECT_FALSE(audio->IsPlaying(1));
    EXPECT_TRUE(audio->IsPlaying(0));
}

TEST_F(AudioManagerTest, TheSameMusicOnlyResumesAndAnUnknownGroupKeepsTheOutput)
{
    audio->PlayBGM("theme", "menu", "MainBgm");
    const float full = HearLevel();
    audio->PauseBGM();
    EXPECT_NEAR(HearLevel(), 0, 1e-5f);
    audio->PlayBGM("theme", "menu", "Quiet");
    // The paused theme resumes in its old group. Had "Quiet" been applied, the level would be 0.1.
    EXPECT_NEAR(HearLevel() / full, 1, 0.01f);

    audio->StopBGM();
    audio->ResumeBGM();
    // Stopped music cannot be resumed; it takes a new PlayBGM, which then also applies its group.
    EXPECT_FALSE(audio->IsPlaying(0));
    audio->PlayBGM("theme", "menu", "Quiet");
    audio->PlayBGM("battle", "menu", "Nowhere");
    // The unknown group is only warned about, and the new music stays in "Quiet" at -20 dB, a
    // factor of 0.1.
    EXPECT_NEAR(HearLevel() / full, 0.1f, 0.01f);
    EXPECT_THAT(TakeLog(LogKind::Warning), ElementsAre(HasSubstr("Nowhere")));

    audio->ClearAllClip();
    audio->PlayBGM("battle", "menu", "MainBgm");
    EXPECT_FALSE(audio->IsPlaying(0));
    audio->PlayBGM("theme", "menu", "MainBgm");
    audio->PlayBGM("missing", "menu", "MainBgm");
    // A clip that cannot be found leaves the music silent instead of letting the old theme go on.
    // Indices outside the two sources count as not playing.
    EXPECT_FALSE(audio->IsPlaying(0) || audio->IsPlaying(-1) || audio->IsPlaying(2));
}

TEST_F(AudioManagerTest, FightVolumeReturnsToItsLoadedValueAndMixersGoWithTheManager)
{
    const Ref<Engine::AudioMixer> mixer = audio->soundEffectMixer;
    audio->SetFightEffectVolume(2);
    // The same formula holds above 1: 60 * 2 - 40 = 80.
    EXPECT_EQ(mixer->GetFloat("FightEffectVolume"), 80);
    audio->DisableFightVolume();
    EXPECT_EQ(mixer->GetFloat("FightEffectVolume"), -80);
    audio->EnableFightVolume();
    // Back to the -3 from the mixer's file, not to the 80 set before the fight volume was
    // disabled.
    EXPECT_EQ(mixer->GetFloat("FightEffectVolume"), -3);

    Engine::DestroyNow(audio);
    RunSeconds(2);
    EXPECT_FALSE(AudioManager::instance);
    // This reference does not keep the mixer alive, so it turns false once the manager has let go
    // of it.
    EXPECT_FALSE(mixer);
}

TEST_F(AudioManagerTest, PlaySoundComponentSoundsOnItsTriggerOnly)
{
    const auto screen = Spawn(R"({"name": "Screen", "rect": {},
        "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "ResModuleUtility"}]})");
    Engine::EventSystem& events = Engine::EventSystem::Current();
    Testing::Finger finger;
    Ref<PlaySound> sound;
    const auto press = [](Engine::Key key) {
        for (const bool down : {true, false}) {
            Engine::Input::FeedKey(key, down);
            RunFrames();
        }
    };
    // What happens to the component after its creation, and the triggers that each step fires.
    const std::pair<std::function<void()>, std::set<int>> steps[] = {
        {[] {}, {0}},
        {[&] { sound->SetEnabled(true); }, {1}},
        {[] { RunFrames(); }, {2}},
        {[&] { finger.Tap(*sound); }, {4, 5, 6}},
        {[&] { finger.Press(*sound); }, {5}},
        {[&] {
             finger.MoveBy({200, 0});
         },
         {7, 8}},
        {[&] {
             finger.MoveBy({20, 0});
         },
         {8}},
        {[&] { finger.Release(); }, {6, 9}},
        {[&] { events.SetSelected(sound->Owner()); }, {10}},
        {[&] { press(Engine::Key::Left); }, {12}},
        {[&] { press(Engine::Key::Return); }, {13}},
        {[&] { press(Engine::Key::Escape); }, {14}},
        {[&] { events.SetSelected(nullptr); }, {11}},
        {[&] { Engine::DestroyNow(sound->Owner()); }, {3}}};
    for (int trigger = 0; trigger <= 14; ++trigger) {
        // Created disabled, so that the first two steps can tell creation from enabling.
        sound = Spawn(R"({"rect": {}, "components": [{"type": "Image"}, {"type": "PlaySound", "enabled": false,
            "soundPath": "click", "trigger": )" +
                          std::to_string(trigger) + "}]}",
                      screen->GetTransform())
                    ->GetComponent<PlaySound>();
        for (const auto& [step, fired] : steps) {
            step();
            EXPECT_EQ(audio->IsPlaying(1), fired.contains(trigger)) << trigger << " at " << *fired.begin();
            // Silences the source, or a click from this step would be taken for one of the next.
            audio->Stop(1);
        }
    }

    // The raw string needs a delimiter of its own, since the name ends in a bracket and a quote,
    // which would close a plain one. With no trigger given, the sound plays on creation.
    Spawn(R"json({"name": "Popup(Clone)", "components": [{"type": "PlaySound", "soundPath": "click"},
        {"type": "ResModuleUtility"}]})json");
    EXPECT_TRUE(audio->IsPlaying(1));
    EXPECT_FALSE(ResourceManager::instance->ContainModule("Popup(Clone)"));

    // Without a ResModuleUtility to load from, the component reports an error that names its
    // object.
    Make<PlaySound>("Lonely");
    EXPECT_THAT(TakeLog(LogKind::Error),
                ElementsAre("<PlaySound> 播放音效时，缺少资源管理器ResModuleUtility, 名称：Lonely"));
}

} // namespace
