/*
 * Plays real Theora clips through the video manager on a small screen and judges it by pixels,
 * return values and logged errors. The constructor writes the clips and the video table and makes
 * the manager through Lua; the tests then prepare ids with DOInit, play them with DOPlay and step
 * frames by hand. A film lasts 12 frames, or 0.2 s, so the frame count tells which colour should
 * show.
 */
#include "content/video/VideoManager.h"
#include "engine/device/Screen.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/Frame.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/Picture.h"
#include "tests/support/Resources.h"
#include "tests/support/ScreenTest.h"
#include "ui/controls/UIRawImage.h"

using Engine::LogKind;
using testing::ElementsAre;
using testing::Matcher;
using Testing::Picture;
using Testing::Shows;

namespace {

/// The videos 1 to 3 are red, green and blue, and last 12 frames. The clip of video 4 is missing.
class VideoManagerTest : public Testing::ScreenTest {
protected:
    VideoManagerTest()
    {
        Engine::Screen::SetDisplaySize(64, 128);
        const auto canvas = ui->GetUIRoot()->GetComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(ui->GetUICamera());
        ui->GetUICamera()->GetTransform().SetParent(nullptr);
        ui->GetUICamera()->backgroundColor = Color::White;

        const auto film = [](Color color) { return Testing::TheoraVideo({color, color}); };
        Testing::ProvideResources(
            {{"red.ogv", film(Color::Red)}, {"green.ogv", film(Color::Green)}, {"blue.ogv", film(Color::Blue)}});
        // Id 1 stands in the table twice; the tests expect it to be red, so the first row must
        // win.
        WriteFile("package/videos.txt", "id\tremark\tkey\tmode\tloop\n1\t\tred\t1\t1\n2\t\tgreen\t1\t0\n"
                                        "3\t\tblue\t1\t0\n4\t\tlost\t1\t0\n1\t\tblue\t1\t0\n");
        RunLua("VideoManager.Init(); VideoManager.Init(); videos = VideoManager.instance");
        videos = VideoManager::instance;
    }

    bool IsCovering() const { return videos->GetComponent<UIRawImage>()->Enabled(); }
    /// Runs frames, and answers the colour of the video's upper half.
    static Color After(int frames)
    {
        RunFrames(frames);
        return Picture::OfScreen().At(32, 72);
    }
    // Theora is lossy, so the colours of a film need a tolerance.
    static Matcher<Color> About(Color color) { return Shows(color, 0.06f); }

    Ref<VideoManager> videos;
};

TEST_F(VideoManagerTest, VideoPlaysOverTheOverlayAndFreesItsPlayerAtTheEnd)
{
    // onEnd must come while data still holds its player, or the comparison leaves ended false.
    RunLua(R"(videos:DOInit({1}, "intro", 1, false)
        data = videos:DOPlay({1}, 1)
        data.onEnd = function(player) ended = player == data.player end)");
    EXPECT_TRUE(IsCovering());
    EXPECT_THAT(After(2), About(Color::Red));
    EXPECT_THAT(Picture::OfScreen().At(0, 127), Shows(Color::Black));
    EXPECT_THAT(Engine::EventSystem::Current().RaycastAll({1, 1}), testing::SizeIs(1));
    EXPECT_TRUE(Logged("<视频管理>预加载 -- 视频回调：red"));

    EXPECT_THAT(After(12), Shows(Color::White));
    EXPECT_TRUE(Eval<bool>("ended and not data.isUsing and data.videoSn == -1"));
    EXPECT_FALSE(videos->DOPlay({1}, 1));
}

TEST_F(VideoManagerTest, SplicePlaysOneAfterAnotherAndStaysRegisteredUntilAStop)
{
    videos->DOInit({3, 2, 4, 1}, "intro", 1, false);
    // The order given here counts, not that of DOInit. Video 4 has no clip and adds no time: 3
    // films of 0.2 s make 0.6 s.
    const Ref<VideoData> last = videos->DOPlay({1, 4, 2, 3}, 1);
    EXPECT_DOUBLE_EQ(last->time, 0.6);
    // Red fills frames 1 to 12, green 13 to 24 and blue 25 to 36; the samples are taken at frames
    // 12, 13, 25 and 38.
    EXPECT_THAT(After(12), About(Color::Red));
    EXPECT_THAT(After(1), About(Color::Green));
    EXPECT_THAT(After(12), About(Color::Blue));
    EXPECT_THAT(After(13), Shows(Color::White));

    // Video 3 takes the player that video 2 had.
    TakeLog(LogKind::Error);
    videos->DOInit({1, 3}, "intro", 1, false);
    EXPECT_FALSE(videos->DOPlay({2}, 1));
    // The splice is over but still registered, so another is refused, while a single video may
    // play.
    EXPECT_FALSE(videos->DOPlay({1, 3}, 1));
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre("拼接视频存在！"));

    const Ref<VideoData> single = videos->DOPlay({3}, 1);
    // The null entry is passed over. Stopping also clears the registered splice, so the next one
    // is accepted.
    videos->DOStop({nullptr, single->player});
    EXPECT_FALSE(IsCovering() || single->isUsing);
    EXPECT_TRUE(videos->DOPlay({1, 3}, 1));
    videos->DOStopAll();
    EXPECT_THAT(After(2), Shows(Color::White));
}

TEST_F(VideoManagerTest, RefusalsAreLoggedAndEarlierIdsStayPrepared)
{
    videos->DOInit(std::vector(9, 1), "intro", 1, false);
    EXPECT_EQ(videos->GetEmptyVideo()->videoID, 0);
    // Preparing stops at the unknown 77: video 1 before it stays ready, video 2 after it gets no
    // player.
    videos->DOInit({1, 77, 2}, "intro", 1, false);
    // Eight ids pass the count check that nine fail, but video 1 already holds a player, so the
    // free ones run out.
    videos->DOInit(std::vector(8, 3), "intro", 1, false);
    EXPECT_FALSE(videos->DOPlay({}, 1));
    EXPECT_FALSE(videos->DOPlay({2}, 1));
    EXPECT_FALSE(videos->DOPlay({1, 78}, 1));
    EXPECT_FALSE(IsCovering());
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre("超过可同时预加载的视频数量！", "视频表中不存在ID为：77 的视频！",
                                                     "当前无空闲视频播放器！", "视频表中不存在ID为：78 的视频！"));
    EXPECT_TRUE(videos->DOPlay({1}, 1));
}

TEST_F(VideoManagerTest, FocusResumesOnlyWhatWasPlaying)
{
    videos->DOInit({1, 2}, "intro", 1, false);
    Engine::Frame::SendFocus(false);
    RunFrames();
    // The argument is a slot counted from 0, not a video id: slot 0 holds video 1.
    EXPECT_FALSE(videos->GetDataByID(0)->isReady);
    Engine::Frame::SendFocus(true);
    RunFrames();
    EXPECT_TRUE(videos->GetDataByID(0)->isReady);

    videos->DOPlay({1}, 1);
    Engine::Frame::SendFocus(false);
    // The second loss finds nothing playing and must not overwrite what the first one remembered.
    Engine::Frame::SendFocus(false);
    RunFrames(60);
    Engine::Frame::SendFocus(true);
    EXPECT_TRUE(videos->GetDataByID(0)->player->IsPlaying());
    EXPECT_FALSE(videos->GetDataByID(1)->player->IsPlaying());

    // With 10 in place of 1 the film ends within three frames. The callback destroys the player's
    // object during the end handling, and the manager must be gone afterwards.
    videos->DOPlay({1}, 10)->onEnd = [](Ref<Engine::VideoPlayer> player) { Engine::DestroyNow(player->Owner()); };
    RunFrames(3);
    EXPECT_FALSE(VideoManager::instance);
}

TEST_F(VideoManagerTest, SimplePlayerGetsItsSourceAndABlankTargetAtEachShowing)
{
    const auto object = Spawn(R"({"components": [{"type": "AudioSource"}, {"type": "SimpleVideoPlayer"},
        {"type": "VideoPlayer", "targetTexture": {"type": "RenderTexture"}}]})");
    const auto player = object->GetComponent<Engine::VideoPlayer>();
    RunFrames();
    EXPECT_EQ(player->targetAudioSource, object->GetComponent<Engine::AudioSource>());

    // Reading the picture creates the texture; showing the object again must release it, so that
    // no old frame remains.
    Picture::Of(*player->targetTexture);
    ASSERT_TRUE(player->targetTexture->IsCreated());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(player->targetTexture->IsCreated());
}

} // namespace
