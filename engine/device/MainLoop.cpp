#include "engine/device/MainLoop.h"

#include "engine/device/Application.h"
#include "engine/scene/Frame.h"

#include <chrono>
#include <thread>

namespace Engine::MainLoop {
namespace {

class Pacer {
public:
    /// Deadlines follow each other, so oversleeping does not add up; time lost to a slow frame is not made good.
    void WaitForNextFrame(int framesPerSecond)
    {
        if (framesPerSecond <= 0)
            return;
        _deadline = std::max(_deadline + Clock::duration(std::chrono::seconds(1)) / framesPerSecond, Clock::now());
        std::this_thread::sleep_until(_deadline);
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _deadline = Clock::now();
};

} // namespace

void Run(const InputRecording& input, std::optional<int> frameLimit)
{
    Pacer pacer;
    for (int done = 0; !Application::QuitRequested() && done != frameLimit; ++done) {
        input.Feed(done + 1);
        Frame::Run();
        if (!Application::headless)
            pacer.WaitForNextFrame(Application::targetFrameRate);
    }
}

} // namespace Engine::MainLoop
