/*
 * Plays generated sound and video files and checks what is heard, what is seen and when playing
 * ends. AudioTest puts one clip on a source, and VideoTest gives a player a three-colour film with
 * sound. Some tests open a loopback output and measure its level with HearLevel, while the first
 * runs without any device, where frames alone move the clip on. Most expectations follow from clip
 * length and frame count, at 60 frames a second unless a test sets another frame time.
 */
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture2D.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/Picture.h"

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::HearLevel;
using testing::Matcher;
using Testing::Picture;
using Testing::Shows;

namespace {

class AudioTest : public Testing::EngineTest {
protected:
    Ref<AudioSource> SourceOf(const std::string& file, const char* ending = ".wav")
    {
        // Kept in the fixture so that a test can unload the clip while the source still uses it.
        bundle = Bundle("sound", {{std::string("tone") + ending, file}});
        const auto source = Make<AudioSource>();
        source->clip = bundle->Load<AudioClip>("tone");
        return source;
    }

    Ref<AssetBundle> bundle;
};

TEST_F(AudioTest, WithoutADeviceClipsStillTakeTheirTime)
{
    const auto source = SourceOf(Testing::WavTone(0.5f));
    EXPECT_EQ(source->clip->Length(), 0.5f);
    // Sound has to go on while game time stands still.
    Time::SetScale(0);
    // Nothing was paused, so this must not start the clip.
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    RunFrames(15);
    source->Pause();
    RunFrames(60);
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    // The clip lasts 30 frames. 15 before the pause and 13 after it make 28, so it still plays;
    // four more take it past the end. The 60 paused frames do not count.
    RunFrames(13);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(4);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    // A one-shot ignores loop and is over after its 30 frames.
    source->PlayOneShot(source->clip);
    RunFrames(32);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    RunFrames(100);
    EXPECT_TRUE(source->IsPlaying());
    source->Owner().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, VolumeDistanceAndUnloadingAreHeard)
{
    AudioOutput::OpenLoopback();
    const auto source = SourceOf(Testing::WavTone(0.1f));
    source->loop = true;
    source->Play();
    const float full = HearLevel();
    // The level is a divisor below, so silence has to stop the test here.
    ASSERT_GT(full, 0.01f);

    source->volume = 0.5f;
    EXPECT_NEAR(HearLevel() / full, 0.5f, 0.01f);
    source->spatialBlend = 1;
    Make<AudioListener>()->GetTransform().SetPosition({0, 0, 5});
    // The halved volume is divided by the distance of 5, which gives 0.1.
    EXPECT_NEAR(HearLevel() / full, 0.1f, 0.01f);
    bundle->Unload(true);
    EXPECT_NEAR(HearLevel(), 0, 1e-5f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, LongClipIsStreamedAcrossItsLoopAndToItsEnd)
{
    AudioOutput::OpenLoopback();
    const auto source = SourceOf(Testing::OggTone(11), ".ogg");
    // Two frames now last half a second, which lets the test cover a long clip in few steps.
    Time::SetFixedFrameTime(0.25f);
    source->loop = true;
    source->Play();
    const float level = HearLevel(2);
    ASSERT_GT(level, 0.01f);
    // With the first measurement this makes 26 half seconds, or 13 s, so the 11 s clip wraps once.
    // A gap at the seam or between streamed pieces would lower one of the levels.
    for (int halfSecond = 1; halfSecond < 26; ++halfSecond)
        ASSERT_NEAR(HearLevel(2) / level, 1, 0.1f) << halfSecond;

    source->loop = false;
    // The second pass stands at 2 s. 34 frames add 8.5 s, still short of 11, and the next four go
    // past the end.
    HearLevel(34);
    EXPECT_TRUE(source->IsPlaying());
    HearLevel(4);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DamagedFilesAreLoggedByName)
{
    // Cutting nine bytes off damages just the end of the film, while blind.ogv is intact but holds
    // sound and no picture.
    const std::string video = Testing::TheoraVideo({Color::Red, Color::Blue});
    bundle = Bundle("damaged", {{"noise.wav", "RIFF and nothing else"},
                                {"cut.ogg", Testing::OggTone(1).substr(0, 100)},
                                {"torn.ogv", video.substr(0, video.size() - 9)},
                                {"blind.ogv", Testing::OggTone(1)},
                                {"tangled.json", R"({"type": "AudioMixer", "groups": [["a", "a"]]})"}});
    for (const char* name : {"noise", "cut"})
        EXPECT_FALSE(bundle->Load<AudioClip>(name));
    for (const char* name : {"torn", "blind"})
        EXPECT_FALSE(bundle->Load<VideoClip>(name));
    EXPECT_FALSE(bundle->Load<AudioMixer>("tangled"));
    // Demands one error per file, in the order of loading.
    EXPECT_THAT(TakeLog(LogKind::Error),
                ElementsAre(HasSubstr("noise.wav"), HasSubstr("cut.ogg"), HasSubstr("torn.ogv"), HasSubstr("blind.ogv"),
                            HasSubstr("tangled.json")));
}

class VideoTest : public Testing::PictureTest {
protected:
    VideoTest()
    {
        // Each colour lasts 0.1 s, or six frames, and the sound is as long as the film.
        const std::string file = Testing::TheoraVideo({Color::Red, Color::Green, Color::Blue}, Testing::OggTone(0.3f));
        player->SetClip(Bundle("video", {{"film.ogv", file}})->Load<VideoClip>("film"));
        player->targetCamera = camera;
    }

    // Theora is lossy, so film colours need a wider tolerance than drawn ones.
    static Matcher<Color> About(Color color) { return Shows(color, 0.06f); }

    /// In the coloured half of a picture that is fitted inside the view.
    static constexpr Vector3 Above{0, 1, 0};

    // The initialiser runs before the constructor's body, which already needs the player.
    Ref<VideoPlayer> player = Make<VideoPlayer>();
};

TEST_F(VideoTest, FramesReachTheScreenInTimeFittedInside)
{
    int ends = 0;
    player->loopPointReached.Add([&](Ref<VideoPlayer>) { ++ends; });
    player->renderMode = VideoRenderMode::CameraNearPlane;
    Quad({}, {8, 8}, Color::White);
    EXPECT_DOUBLE_EQ(player->Clip()->Length(), 0.3);

    player->Prepare();
    // Preparing must not show anything yet.
    EXPECT_THAT(Draw().AtWorld(Above), Shows(Color::White));
    player->Play();
    const Picture first = Draw();
    EXPECT_THAT(first.AtWorld(Above), About(Color::Red));
    EXPECT_THAT(first.AtWorld(-Above), About(Color::Gray));
    // This point lies above the fitted picture, where the quad behind must stay visible.
    EXPECT_THAT(first.AtWorld(Above * 3), Shows(Color::White));
    // Leads past the first change at 0.1 s but not to the second at 0.2 s.
    RunFrames(7);
    EXPECT_THAT(Draw().AtWorld(Above), About(Color::Green));

    RunFrames(20);
    // The event is also raised for a film that does not loop. The last frame then stays on screen
    // until Stop.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_THAT(Draw().AtWorld(Above), About(Color::Blue));
    player->Stop();
    EXPECT_THAT(Draw().AtWorld(Above), Shows(Color::White));
}

TEST_F(VideoTest, OtherRenderModesShowItToo)
{
    player->Play();
    // Pausing at once holds the red frame for the rest of the test.
    player->Pause();
    player->aspectRatio = VideoAspectRatio::Stretch;
    player->targetRenderer = Quad({}, {4, 4}, Color::White);
    // In the mode the player starts with, the film lies behind the scene: the quad hides its
    // middle, and the stretched picture shows around it. The target renderer is left alone until
    // the mode asks for it.
    const Picture behind = Draw();
    EXPECT_THAT(behind.AtWorld(Above), Shows(Color::White));
    EXPECT_THAT(behind.AtWorld(Above * 3), About(Color::Red));

    player->renderMode = VideoRenderMode::MaterialOverride;
    const Picture onQuad = Draw();
    EXPECT_THAT(onQuad.AtWorld(Above), About(Color::Red));
    EXPECT_THAT(onQuad.AtWorld(Above * 3), Shows(Color::Black));

    player->renderMode = VideoRenderMode::RenderTexture;
    player->targetTexture = New<RenderTexture>(8, 8);
    // The texture is filled while a frame runs, not when it is assigned.
    RunFrames();
    EXPECT_THAT(Picture::Of(*player->targetTexture).At(4, 7), About(Color::Red));
}

TEST_F(VideoTest, LoopsWithItsSoundTrackUntilAListenerDestroysIt)
{
    AudioOutput::OpenLoopback();
    player->targetAudioSource = Make<AudioSource>();
    player->isLooping = true;
    player->Play();
    // 18 frames are one full pass, so the sound and the red frame checked next belong to the
    // second.
    HearLevel(18);
    EXPECT_GT(HearLevel(4), 0.01f);
    EXPECT_THAT(Cast<Texture2D>(player->Picture())->GetPixel(32, 28), About(Color::Red));

    // Destroys the player while it is still raising the event, so it must not rely on its own
    // state after the listeners return. Its sound must end too, although the source was made
    // separately.
    player->loopPointReached.Add([](Ref<VideoPlayer> ended) { DestroyNow(ended->Owner()); });
    EXPECT_NEAR(HearLevel(40), 0, 1e-5f);
    // A reference to a destroyed object tests as false.
    EXPECT_FALSE(player);
}

} // namespace
