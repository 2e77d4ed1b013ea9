// These tests also run under ThreadSanitizer (tests/fuzz/run), so they use nothing of the engine.

#include "content/network/SocketClient.h"
#include "tests/support/GameServer.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using Engine::Bytes;
using Engine::ByteSpan;
using NetFrame::Encode;
using Testing::Eventually;
using Testing::GameServer;

void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The parameter is a loopback address, so the tests run once for each address family that
// GameServer offers.
class Socket : public testing::TestWithParam<std::string> {
public:
    // The log is static and would otherwise carry lines over from the test before.
    Socket() { lines.clear(); }

    void Connect()
    {
        server.Listen();
        client.ConnectServer(GetParam(), server.Port());
        server.Accept();
        ASSERT_EQ(Next().id, NetEvent::Connected);
    }
    std::optional<NetEvent> Take()
    {
        // Events become visible to Take after a flip, as in a frame step.
        events.Flip();
        return events.Take();
    }
    NetEvent Next()
    {
        std::optional<NetEvent> event;
        Eventually([&] { return (event = Take()).has_value(); });
        // If nothing arrived in time, value() throws and the test fails instead of going on with
        // an empty event.
        return event.value();
    }

    static inline std::vector<std::string> lines;
    // The session refers to the queue and the client to the session. Members are destroyed in
    // reverse, so the client goes first.
    GameServer server{GetParam()};
    NetEventQueue events;
    NetSession session{events};
    SocketClient client{session, [](SocketClient::LogLevel, const std::string& line) { lines.push_back(line); }};
};

// Test names cannot contain the colons of "::1", hence the words.
INSTANTIATE_TEST_SUITE_P(Loopback, Socket, testing::ValuesIn(GameServer::Addresses()),
                         [](const auto& info) { return info.param == "::1" ? "IPv6" : "IPv4"; });

TEST_P(Socket, WritesBigEndianFramesUpToTheClose)
{
    EXPECT_FALSE(client.WriteMessage(1, {}, 0, 0));
    Connect();
    EXPECT_EQ(session.netStatus, NetStatus::NeedStopReconnect);
    // The close with reason 2 is logged even before a first connection, as dialing begins by
    // closing what was there.
    EXPECT_THAT(lines, testing::ElementsAre("<Socket> CloseSocket reason: 2",
                                            GetParam() == "::1" ? "!!!!!!current is use ipv6 net work" : "use ipv4",
                                            "host=" + GetParam() + "port=" + std::to_string(server.Port())));
    // The length field counts the 16 header bytes too: two body bytes give 18. The -2 shows up as
    // 255, 255, 255, 254.
    client.WriteMessage(0x01020304, Bytes{9, 0}, 5, -2);
    client.WriteMessage(7, {}, 6, 0);
    // Closing right after writing must still let both queued frames out. The server asks for 100
    // bytes but only 34 exist, so its read lasts until the close.
    client.OnRemove();
    EXPECT_EQ(server.Receive(100), (Bytes{0, 0, 0, 18, 1, 2, 3, 4, 0, 0, 0, 5, 255, 255, 255, 254, 9, 0, //
                                          0, 0, 0, 16, 0, 0, 0, 7, 0, 0, 0, 6, 0,   0,   0,   0}));
}

TEST_P(Socket, ReadsSplitAndJoinedFrames)
{
    Connect();
    session.SetIgnoredMessages({3});
    const Bytes split = Encode(1, Bytes(20'000, 'x'), 0, 40);
    // Ten bytes end inside the 16-byte header. The next ten complete it and add four bytes of
    // body: enough for the serial to become 40, but not for an event.
    server.Send(ByteSpan(split).first(10));
    server.Send(ByteSpan(split).subspan(10, 10));
    EXPECT_TRUE(Eventually([&] { return session.sid == 40; }));
    EXPECT_FALSE(Take());

    Bytes joined(split.begin() + 20, split.end());
    // Serial 39 is behind 40 and must not pull it back. The 99 of the next frame does not count,
    // because message 3 is ignored.
    Append(joined, Encode(2, {}, 0, 39));
    Append(joined, Encode(3, Bytes{0}, 0, 99));
    server.Send(joined);
    EXPECT_EQ(Next().body, Bytes(20'000, 'x'));
    EXPECT_EQ(Next().body, Bytes());
    EXPECT_EQ(Next().id, 3);
    EXPECT_EQ(session.sid, 40);
}

TEST_P(Socket, AHundredThousandFramesComeBackInOrder)
{
    constexpr int Count = 100'000;
    constexpr int BodySize = 100;
    Connect();
    // The echo starts late, so that the client has to wait for room too.
    for (int id = 0; id < Count; ++id)
        ASSERT_TRUE(client.WriteMessage(id, Bytes(BodySize, id), 0, id));
    // The echo reads all 11.6 MB before it answers, so the client first queues with no reader and
    // then receives a flood.
    const std::jthread echo([&] { server.Send(server.Receive(Count * (NetFrame::HEAD_SIZE + BodySize))); });
    for (int id = 0; id < Count; ++id) {
        const NetEvent event = Next();
        ASSERT_EQ(event.id, id);
        // The fill value is the id cut to a byte, so 300 gives 44: neighbouring frames have
        // different bodies.
        ASSERT_EQ(event.body, Bytes(BodySize, id));
        // Replaces the set while the reading thread consults it, which gives ThreadSanitizer
        // something to check. Negative ids match none of the frames.
        session.SetIgnoredMessages({-id - 1});
    }
    EXPECT_EQ(session.sid, Count - 1);
}

TEST_P(Socket, APeerThatClosesOrSendsNonsenseIsAFailureAndLeavesNothingBehind)
{
    const auto header = [](std::uint8_t high, std::uint8_t low) {
        return Bytes{high, 0, 0, low, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    };
    // In turn: a length below the header's 16, a negative one, one of 16,777,217, and a header cut
    // after five bytes. The last is merely incomplete, so it takes a hang-up to become a failure.
    for (const Bytes& nonsense : {header(0, 15), header(0xFF, 16), header(1, 1), Bytes{0, 0, 0, 99, 1}}) {
        Connect();
        Bytes bytes = Encode(5, {}, 0, 0);
        Append(bytes, nonsense);
        server.Send(bytes);
        // The good frame ahead of the nonsense is still delivered.
        EXPECT_EQ(Next().id, 5);
        if (nonsense.size() < NetFrame::HEAD_SIZE)
            server.HangUp();
        EXPECT_TRUE(Eventually([&] { return client.IsException(); }));
        EXPECT_FALSE(client.WriteMessage(1, {}, 0, 0) || Take());
    }
}

TEST_P(Socket, AReplacedAttemptCannotDisturbTheNext)
{
    GameServer abandoned(GetParam());
    abandoned.Listen();
    for (int attempt = 0; attempt < 50; ++attempt) {
        client.ConnectServer(GetParam(), abandoned.Port());
        // The result is not checked, since the attempt may or may not be up yet.
        client.WriteMessage(1, {}, 0, 0);
    }
    client.OnRemove();
    // Some attempts may have connected before they were replaced. Their events are dropped, so
    // Connect sees its own, and the later Take shows that no straggler follows.
    events.Clear();
    // An idle status that a script set while the attempt ran gives way, and the frame step delivers the event.
    session.netStatus = NetStatus::NoReconnect;
    Connect();
    EXPECT_TRUE(client.IsClientConnected() && !Take());
    EXPECT_EQ(session.netStatus, NetStatus::NeedStopReconnect);
}

TEST_P(Socket, FailedAttemptsAreLoggedOnTheMainThread)
{
    client.ConnectServer(GetParam(), server.Port());
    // Nobody listens, so the dial fails in the background, and its line appears once Poll runs on
    // this thread.
    EXPECT_TRUE(Eventually([&] { return client.Poll(), lines.back() == "<Socket> CloseSocket reason: 4"; }));
    // A port above 65,535 is refused within the call, with no Poll needed.
    client.ConnectServer(GetParam(), 70'000);
    EXPECT_EQ(lines.back(), "<Socket> CloseSocket reason: 3");
    client.ConnectServer("", 1);
    EXPECT_EQ(lines.back(), "host invalid");
    EXPECT_FALSE(Take());
}

} // namespace
