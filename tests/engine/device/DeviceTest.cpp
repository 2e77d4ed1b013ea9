/*
 * Checks touch and key input, stored preferences and network reachability as a game would read
 * them. Input is fed first and seen once a frame has run. Preferences are read again after
 * Frame::ShutDown, which plays the part of a restart. Reachability is tested on real network
 * interfaces inside an isolated network, and the test is handed to SkipUnlessCi where the machine
 * cannot offer one.
 */
#include "engine/device/Device.h"
#include "engine/device/Input.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Frame.h"
#include "tests/support/EngineTest.h"
#include "tests/support/IsolatedNetwork.h"
#include "tests/support/SkipUnlessCi.h"

#include <sys/wait.h>

namespace Testing {
namespace {

using namespace Engine;

using DeviceTest = EngineTest;

TEST_F(DeviceTest, AQuickTapIsSeenInFullAndDrivesTheMouse)
{
    // Down and up arrive before any frame has run. They must still show as two phases in two
    // frames, or a quick tap would be lost.
    Input::FeedTouchDown(3, {10, 20});
    Input::FeedTouchUp(3, {12, 20});
    RunFrames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::MousePressed(0) && Input::ButtonHeld("Fire1"));
    RunFrames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::MouseReleased(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{12, 20}));
    RunFrames();
    EXPECT_EQ(Input::TouchCount(), 0);

    // With multi-touch off the second finger is ignored, so the count stays at one.
    Input::SetMultiTouchEnabled(false);
    Input::FeedTouchDown(0, {});
    Input::FeedTouchDown(1, {});
    Input::FeedKey(Key::A, true);
    RunFrames(10);
    EXPECT_EQ(Input::TouchCount(), 1);
    // The raw axis jumps to -1 at once, while the smoothed one moves 0.05 a frame and is halfway
    // after ten.
    EXPECT_EQ(Input::AxisRaw("Horizontal"), -1);
    EXPECT_NEAR(Input::Axis("Horizontal"), -0.5f, 1e-4f);
}

TEST_F(DeviceTest, PreferencesSurviveARestartAndDamage)
{
    Preferences::SetInt("level", 2);
    Preferences::SetFloat("volume", 1);
    Frame::ShutDown();
    EXPECT_EQ(Preferences::GetInt("level"), 2);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    EXPECT_EQ(Preferences::GetString("level", "none"), "none");

    // Shutting down before the file is damaged makes the next read go to the file and not to
    // values still in memory. The default of 7 then shows that the broken file was given up.
    Frame::ShutDown();
    WriteFile("data/preferences.json", "{\"level\":");
    EXPECT_EQ(Preferences::GetInt("level", 7), 7);
}

TEST_F(DeviceTest, ReachabilityIsReadFromTheMachineAtMostOnceASecondUnlessATestSetsIt)
{
    // The commands below add interfaces and a default route, which must not happen to the
    // machine's real network.
    const IsolatedNetwork isolated;
    if (!isolated.IsIsolated())
        return SkipUnlessCi(isolated.Refusal());
    Device& device = Device::Current();
    device.reachability.reset();
    EXPECT_EQ(device.NetworkReachability(), Reachability::None);

    // A cable to a router: an interface with an address, up, with a carrier and a default route.
    const auto shell = [](const char* command) { return std::system(command) == 0; };
    // A veth pair acts as a cable with two ends: kx0 is this machine's port, and kx0 has a carrier
    // while kx1 is up.
    const int cable = std::system("ip link add kx0 type veth peer name kx1");
    // The shell's answer for a command that it cannot find: a lack of this machine, not of its kernel.
    ASSERT_FALSE(WIFEXITED(cable) && WEXITSTATUS(cable) == 127) << "There is no command ip: install iproute2";
    if (cable != 0)
        return SkipUnlessCi("This machine offers no virtual cable");
    ASSERT_TRUE(shell("ip addr add 10.9.0.1/24 dev kx0 && ip link set kx1 up && ip link set kx0 up && "
                      "ip route add default via 10.9.0.2"));
    // The network is there already, but the last reading is less than a second old and is still
    // used.
    EXPECT_EQ(device.NetworkReachability(), Reachability::None);
    RunSeconds(1);
    EXPECT_EQ(device.NetworkReachability(), Reachability::LocalNetwork);
    // A value set by hand counts at once, without waiting for the second to pass, and clearing it
    // brings back what the machine reports.
    device.reachability = Reachability::None;
    EXPECT_EQ(device.NetworkReachability(), Reachability::None);
    device.reachability.reset();
    EXPECT_EQ(device.NetworkReachability(), Reachability::LocalNetwork);

    // Unplugged: the interface is still up and keeps its address and route, but has no carrier.
    ASSERT_TRUE(shell("ip link set kx1 down"));
    RunSeconds(1);
    EXPECT_EQ(device.NetworkReachability(), Reachability::None);
}

} // namespace
} // namespace Testing
