#include "content/audio/AudioManager.h"
#include "content/audio/PlaySound.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/events/PointerEventData.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/Resources.h"

using Engine::LogKind;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::HearLevel;
using testing::IsEmpty;

namespace {

class AudioManagerTest : public Testing::EngineTest {
protected:
    AudioManagerTest()
    {
        Engine::AudioOutput::OpenLoopback();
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
    EXPECT_NEAR(HearLevel() / full, 0.316f, 0.005f);
    audio->SetBackgroundMusicVolume(1);
    EXPECT_NEAR(HearLevel() / full, 3.16f, 0.05f);
    audio->MuteBGM();
    EXPECT_NEAR(HearLevel(), 0, 1e-5f);

    audio->PlaySound("click", "menu", true);
    audio->PlaySound("click", "menu", true);
    EXPECT_NEAR(HearLevel() / full, 2 * 0.316f, 0.01f);
    audio->SetSoundEffectVolume(0);
    EXPECT_NEAR(HearLevel() / full, 2 * 0.00316f, 0.0002f);
    HearLevel(40);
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
    EXPECT_NEAR(HearLevel() / full, 1, 0.01f);

    audio->StopBGM();
    audio->ResumeBGM();
    EXPECT_FALSE(audio->IsPlaying(0));
    audio->PlayBGM("theme", "menu", "Quiet");
    audio->PlayBGM("battle", "menu", "Nowhere");
    EXPECT_NEAR(HearLevel() / full, 0.1f, 0.01f);
    EXPECT_THAT(TakeLog(LogKind::Warning), ElementsAre(HasSubstr("Nowhere")));

    audio->ClearAllClip();
    audio->PlayBGM("battle", "menu", "MainBgm");
    EXPECT_FALSE(audio->IsPlaying(0));
    audio->PlayBGM("theme", "menu", "MainBgm");
    audio->PlayBGM("missing", "menu", "MainBgm");
    EXPECT_FALSE(audio->IsPlaying(0) || audio->IsPlaying(-1) || audio->IsPlaying(2));
}

TEST_F(AudioManagerTest, FightVolumeReturnsToItsLoadedValueAndMixersGoWithTheManager)
{
    const Ref<Engine::AudioMixer> mixer = audio->soundEffectMixer;
    audio->SetFightEffectVolume(2);
    EXPECT_EQ(mixer->GetFloat("FightEffectVolume"), 80);
    audio->DisableFightVolume();
    EXPECT_EQ(mixer->GetFloat("FightEffectVolume"), -80);
    audio->EnableFightVolume();
    EXPECT_EQ(mixer->GetFloat("FightEffectVolume"), -3);

    Engine::DestroyNow(audio);
    RunSeconds(2);
    EXPECT_FALSE(AudioManager::instance);
    EXPECT_FALSE(mixer);
}

TEST_F(AudioManagerTest, PlaySoundComponentSoundsOnItsTriggerOnly)
{
    const auto heardAt = [&](int trigger, const char* path) {
        std::vector<int> heard;
        const auto note = [&](int event) {
            if (audio->IsPlaying(1))
                heard.push_back(event);
            audio->Stop(1);
        };
        const auto sound = Spawn(Engine::Strings::Format(R"({{"components": [{{"type": "PlaySound", "enabled": false,
            "trigger": {0}, "soundPath": "{1}"}}, {{"type": "ResModuleUtility"}}], "name": "Screen"}})",
                                                         trigger, path))
                               ->GetComponent<PlaySound>();
        note(0);
        sound->SetEnabled(true);
        note(1);
        RunFrames();
        note(2);
        const auto pointer = New<Engine::PointerEventData>();
        static_cast<Engine::PointerClickHandler&>(*sound).OnPointerClick(*pointer);
        note(4);
        static_cast<Engine::SelectionHandler&>(*sound).OnSelectionChanged(false);
        note(11);
        Engine::DestroyNow(sound);
        note(3);
        return heard;
    };
    for (const int trigger : {0, 1, 2, 3, 4, 11})
        EXPECT_THAT(heardAt(trigger, "click"), ElementsAre(trigger));
    EXPECT_THAT(heardAt(4, ""), IsEmpty());

    Make<PlaySound>("Lonely");
    EXPECT_THAT(TakeLog(LogKind::Error),
                ElementsAre("<PlaySound> 播放音效时，缺少资源管理器ResModuleUtility, 名称：Lonely"));
}

} // namespace
