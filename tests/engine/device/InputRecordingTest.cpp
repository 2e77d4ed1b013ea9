/*
 * Plays recorded input through the main loop and checks in which frame each event becomes visible.
 * Parse turns lines of frame number, action and arguments into a recording, MainLoop::Run feeds
 * it, and a watcher component writes down what it sees.
 */
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/MainLoop.h"
#include "tests/support/EngineTest.h"

using testing::StartsWith;
using testing::ThrowsMessage;
using namespace Engine;

namespace {

using InputRecordingTest = Testing::EngineTest;

// Notes the frame and x of the first touch and any typed text, and quits when Escape is released,
// which is what ends the loop in the test.
struct InputWatcher : Component {
    void OnFrame() override
    {
        if (Input::TouchCount() > 0)
            seen += Strings::Format("{0}:{1} ", Time::FrameCount(), Input::GetTouch(0).position.x);
        seen += Input::TypedText();
        if (Input::KeyReleased(Key::Escape))
            Application::Quit();
    }

    std::string seen;
};

TEST_F(InputRecordingTest, EventsShowInTheirFrameUntilTheAppQuits)
{
    const auto watcher = Make<InputWatcher>();
    // The lines are out of order on purpose, and mix in a comment, a blank line, a Windows line
    // ending and key names in either case.
    MainLoop::Run(InputRecording::Parse("# a swipe\n4 up 0 30 5\r\n2 down 0 10 5\n3 move 0 20.5 5\n\n"
                                        "5 text two words\n6 press Escape\n7 release escape",
                                        "play.txt"),
                  100);
    EXPECT_EQ(watcher->seen, "2:10 3:20.5 4:30 two words");
    EXPECT_EQ(Time::FrameCount(), 7);
}

TEST_F(InputRecordingTest, ABadLineIsNamed)
{
    for (const std::string line : {"0 press a", "1 jump", "1 press Banana", "1 down 0 10", "1 up 0 1 y", "1 press a b"})
        EXPECT_THAT([&] { InputRecording::Parse("1 press w\n" + line, "play.txt"); },
                    ThrowsMessage<std::runtime_error>(StartsWith("play.txt:2: ")))
            << line;
}

} // namespace
