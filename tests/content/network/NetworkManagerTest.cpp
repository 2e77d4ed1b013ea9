/*
 * Drives a NetworkManager from both ends: a Lua table notes its callbacks as words in `heard`, and
 * a GameServer on the loopback address accepts, answers or hangs up. Tests compare what the
 * scripts heard and which bytes the server got. Steps of zero seconds let socket events arrive
 * without moving the timers, so waiting for the network never sets off a ping or a retry. The last
 * test needs no game server: it builds a server list from a local web server's answer and clicks
 * an entry.
 */
#include "content/network/NetworkManager.h"
#include "content/network/ServerListHander.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "tests/support/GameServer.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/WebServer.h"

namespace {

using Engine::Bytes;
using NetFrame::Encode;
using Testing::Eventually;

// The server is declared before the manager, so the manager is destroyed first, while its peer
// still exists.
class Network : public Testing::ScriptedTest {
public:
    Network()
    {
        // The retry test counts on this value: no new dial after 4.9 seconds, but one by 6.1.
        AppConst::connectTimeOut = 5;
        // Response notes the bare id when there is no body, else id:length, so "-1" is the
        // connection event and "4:2" is message 4 with two bytes. It notes before it calls
        // OnResponse, so an event whose handler raises is still recorded.
        StartLua(R"(heard = {}
            local function Note(text) heard[#heard + 1] = text end
            Network = {
                Response = function(id, body)
                    Note(id .. (body and ":" .. #body or ""))
                    if OnResponse then OnResponse(id, body) end
                end,
                OnReConnect = function() Note("reconnect") end,
                CSPing = function() Note("ping") end,
                OnSocketException = function() Note("exception") end,
            })");
        manager->Init();
    }

    std::string Heard() { return Eval<std::string>("table.concat(heard, ' ')"); }
    /// Runs frame steps in which no time passes until the scripts have heard exactly this.
    void ExpectHeard(const std::string& expected)
    {
        // The whole text is compared, so an extra or misplaced event fails as well. The list is
        // emptied afterwards, so the next expectation covers new events alone.
        Eventually([&] { return manager->Tick(0), Heard() == expected; });
        EXPECT_EQ(Heard(), expected);
        RunLua("heard = {}");
    }
    // Listening comes first, or the dial could be refused. The connection event is consumed here,
    // so callers start with nothing heard.
    void Connect()
    {
        server.Listen();
        manager->SendConnect("127.0.0.1", server.Port());
        server.Accept();
        ExpectHeard("-1");
    }

    Testing::GameServer server;
    const Ref<NetworkManager> manager = Make<NetworkManager>();
};

TEST_F(Network, NumbersMessagesOnlyWhileLoggedIn)
{
    Connect();
    EXPECT_EQ(manager->GetNetStatus(), NetStatus::WaitReconnect);
    // Message 9 is still sent and delivered, but takes no part in the numbering: it goes out with
    // message 2's number 1, and its serial 50 leaves Sid() at 8.
    AppConst::ignoreMsgs[9] = true;
    // The zero inside the body shows that its length comes from the Lua string, not from a
    // terminator: 16 header bytes and 3 body bytes make 19.
    RunLua(R"(local net = NetworkManager.instance
              net:Send(1, "a\0b")
              net.netStatus, net.sid = 1, 7
              net:Send(2, "") net:Send(9, ""))");
    EXPECT_EQ(server.Receive(19), Encode(1, Bytes{'a', 0, 'b'}, 0, 0));
    EXPECT_EQ(server.Receive(16), Encode(2, {}, 1, 7));
    EXPECT_EQ(server.Receive(16), Encode(9, {}, 1, 7));

    server.Send(Encode(4, Bytes{0, 0}, 0, 8));
    server.Send(Encode(9, {}, 0, 50));
    ExpectHeard("4:2 9:0");
    EXPECT_EQ(manager->Sid(), 8);

    // Connecting used steps of zero, so the ping timer starts from nothing: 29.5 seconds are too
    // few, and the next half second completes 30.
    manager->Tick(29.5f);
    EXPECT_EQ(Heard(), "");
    manager->Tick(0.5f);
    EXPECT_EQ(Heard(), "ping");
}

TEST_F(Network, EventsWaitWhileIdleAndAfterAHandlersError)
{
    RunLua("function OnResponse(id) assert(id ~= 2, 'bad message') end");
    for (const int id : {1, 2, 3})
        NetworkManager::AddEvent(id, Bytes());
    manager->SetNetStatus(NetStatus::NoReconnect);
    RunFrames();
    EXPECT_EQ(Heard(), "");
    manager->SetNetStatus(NetStatus::None);
    RunFrames();
    // Event 2 is noted before its handler raises. The error ends delivery for this frame, and
    // event 3 stays queued for the next one instead of being lost.
    EXPECT_EQ(Heard(), "1:0 2:0");
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), testing::SizeIs(1));
    RunFrames();
    EXPECT_EQ(Heard(), "1:0 2:0 3:0");
}

TEST_F(Network, AConnectionThatComesUpAfterTheScriptsWentIdleIsHeard)
{
    // The server's full queue holds the attempt until the script has gone idle.
    server.ListenFull();
    // Dialing and going idle happen in one script, so no frame step can come between them and
    // deliver the event early.
    RunLua("local net = NetworkManager.instance net:SendConnect('127.0.0.1', " + std::to_string(server.Port()) +
           ") net.netStatus = 6");
    server.MakeRoom();
    EXPECT_TRUE(Eventually([&] { return RunFrames(), Heard() == "-1"; })) << Heard();
    EXPECT_EQ(manager->GetNetStatus(), NetStatus::WaitReconnect);
    server.Accept();
}

TEST_F(Network, DialsAgainUntilTheLatestServerAnswersAndThenStops)
{
    // Any event, here the connection, moves the status to Login, which is what must end the
    // dialing.
    RunLua("function OnResponse() NetworkManager.instance.netStatus = 1 end");
    const Testing::GameServer earlier;
    manager->SendConnect("127.0.0.1", earlier.Port());
    manager->SendConnect("127.0.0.1", server.Port());
    // Neither server listens yet, so the attempt is refused. Waiting for that with zero steps
    // starts the retry time at a known point.
    ASSERT_TRUE(Eventually([&] { return manager->Tick(0), Logged("CloseSocket reason: 4"); }));
    // Both listen now, so a retry that went to the replaced address would be seen too.
    earlier.Listen();
    server.Listen();
    RunSeconds(4.9f);
    EXPECT_FALSE(server.HasCaller());
    RunSeconds(1.2f);
    server.Accept();
    ExpectHeard("-1");

    // Longer than two retry periods, so a timer still running would have dialed again.
    RunSeconds(13);
    EXPECT_FALSE(earlier.HasCaller() || server.HasCaller());
    EXPECT_EQ(manager->GetNetStatus(), NetStatus::Login);
}

TEST_F(Network, SendingOnABrokenConnectionReconnects)
{
    // With no earlier connection this must stay silent: Connect expects exactly "-1" and would
    // fail on a "reconnect" before it.
    manager->ReConnect();
    Connect();
    server.HangUp();
    // TCP may accept a write after the peer has gone and report the break on a later one, so
    // sending is repeated until the scripts hear of it.
    ASSERT_TRUE(Eventually([&] { return manager->Send(1, {}), !Heard().empty(); }));
    server.Accept();
    ExpectHeard("reconnect -1");
    manager->Send(2, Bytes{'x'});
    // These are the first bytes on the new connection, so nothing of the failed messages was
    // carried over.
    EXPECT_EQ(server.Receive(17), Encode(2, Bytes{'x'}, 0, 0));

    manager->SetNetStatus(NetStatus::NoReconnect);
    manager->ReConnect();
    EXPECT_EQ(Heard(), "");
    Connect();
}

TEST_F(Network, AFailureFoundOnReturningFromTheBackgroundIsActedOn)
{
    // The first round changes the reachability while paused and leads to a reconnect. In the
    // second it is already Carrier and stays so, and the scripts get the exception instead.
    for (const bool switched : {true, false}) {
        Connect();
        server.HangUp();
        // Frame steps alone do not report the broken connection, so what follows comes from the
        // return to the foreground.
        manager->Tick(2);
        EXPECT_EQ(Heard(), "");
        Engine::Frame::SendPause(true);
        if (switched)
            Engine::Device::Current().reachability = Engine::Reachability::Carrier;
        Engine::Frame::SendPause(false);
        ExpectHeard(switched ? "reconnect -1" : "exception");
        if (switched)
            server.Accept();
    }
}

TEST_F(Network, TheServerListOffersTheGatewaysServers)
{
    Testing::WebServer gateway(TempPath("gateway"));
    // The first entry has no address and is labelled "本地(999)" instead of by its name. The second
    // keeps its name.
    WriteFile("gateway/selectServerList", R"({"serverLists": [{"id": 999, "name": "Twin"},
        {"id": 2, "name": "Test", "ip": "10.0.0.2", "port": "7000"}]})");
    WriteFile("package/app.txt", "GatewayHost=unused\nGatewayHostDev=" + gateway.Url());
    WriteFile("data/app.txt", "SDKMode=0");
    WriteFile("package/scenes/Game.scene.json", R"({"objects": []})");
    const Ref<Engine::SceneObject> list = Spawn(R"({"rect": {},
        "components": [{"type": "ServerListHander", "listRoot": "Root", "buttonTemplate": "Model"}],
        "children": [{"name": "Root", "rect": {}},
                     {"name": "Model", "active": false, "rect": {}, "components": [{"type": "Button"}],
                      "children": [{"rect": {}, "components": [{"type": "Text"}]}]}]})");
    ASSERT_TRUE(RunUntil([&] { return list->GetComponent<ServerListHander>()->btnCnt == 2; }));
    const auto labels = list->GetComponentsInChildren<Engine::Text>();
    EXPECT_EQ(labels.at(0)->GetText() + labels.at(1)->GetText(), "本地(999)Test(2)");

    // The click stores the second entry's address and asks for the Game scene, which the frames
    // after it bring in.
    list->GetComponentsInChildren<Engine::Button>().at(1)->onClick();
    RunFrames();
    EXPECT_EQ(AppConst::loginHost + ":" + AppConst::loginPort, "10.0.0.2:7000");
    EXPECT_TRUE(AppConst::loginOverride);
    EXPECT_EQ(Engine::Scenes::Active().Name(), "Game");
}

} // namespace
