#include "engine/core/Parallel.h"
#include "engine/device/Application.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/Frame.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/Picture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace Testing {
namespace {

using namespace Engine;
using testing::IsEmpty;
using testing::Not;

// A real device, with its own mixer thread, on any machine: the sound library's null output. Set before main, so that
// the library reads it when it starts; a developer's own choice stands.
const int nullSoundDevice = setenv("ALSOFT_DRIVERS", "null", 0);

/// The names of this process's threads but the caller's.
std::vector<std::string> OtherThreads()
{
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(gettid()))
            continue;
        std::getline(std::ifstream(task.path() / "comm"), names.emplace_back());
    }
    return names;
}

/// A joined thread can stay listed for a moment, until the kernel has reaped it.
std::vector<std::string> OtherThreadsOnceSettled()
{
    std::vector<std::string> names = OtherThreads();
    for (int wait = 0; !names.empty() && wait < 1000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        names = OtherThreads();
    }
    return names;
}

enum class Sound { Loopback, Device };

class ShutDownTest : public PictureTest, public testing::WithParamInterface<Sound> {
protected:
    ~ShutDownTest() override { Application::headless = true; }

    /// Draws, mixes a tone and shares out work, each of which starts threads.
    void UseWhatRunsThreads()
    {
        Quad({0, 0, 0}, {2, 2}, Color::Red);
        EXPECT_THAT(Draw().AtWorld({0, 0, 0}), Shows(Color::Red));

        std::vector<int> squares(1000);
        ParallelFor(1000, 10, [&](int i) { squares[i] = i * i; });
        EXPECT_EQ(squares[999], 999 * 999);

        if (GetParam() == Sound::Loopback)
            AudioOutput::OpenLoopback();
        Application::headless = GetParam() == Sound::Loopback;
        const Ref<AudioSource> source = Make<AudioSource>();
        source->clip = Bundle("sound", {{"tone.wav", WavTone(0.5f)}})->Load<AudioClip>("tone");
        source->loop = true;
        source->Play();
        if (GetParam() == Sound::Loopback)
            EXPECT_GT(HearLevel(), 0.01f);
        else
            RunFrames(3);
        EXPECT_TRUE(AudioOutput::Open());
    }
};

TEST_P(ShutDownTest, LeavesNoThreadButTheCallersAndTheEngineStartsAgain)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first start" : "after a shutdown");
        UseWhatRunsThreads();
        ASSERT_THAT(OtherThreads(), Not(IsEmpty()));
        Frame::ShutDown();
        EXPECT_THAT(OtherThreadsOnceSettled(), IsEmpty());
        // As a test starts.
        Time::SetFixedFrameTime(1.0f / 60);
        camera = ShowScreen();
    }
}

INSTANTIATE_TEST_SUITE_P(, ShutDownTest, testing::Values(Sound::Loopback, Sound::Device),
                         [](const auto& info) { return info.param == Sound::Loopback ? "Loopback" : "Device"; });

} // namespace
} // namespace Testing
