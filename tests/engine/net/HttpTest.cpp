/*
 * Sends requests to a local test server and checks what comes back in memory, in a file or as an
 * error. A request started with Send finishes while frames run, whereas SendAndWait returns it
 * finished. An empty Error() means success, and a request that fails must leave no output file.
 */
#include "engine/core/Files.h"
#include "engine/net/HttpRequest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WebServer.h"

#include <filesystem>
#include <netinet/in.h>
#include <unistd.h>
#include <utility>

namespace Testing {
namespace {

using namespace Engine;

using HttpTest = EngineTest;

TEST_F(HttpTest, AnswersArriveOnAFrameInMemoryOrInAFile)
{
    WebServer server;
    server.Serve("/a", "body");
    WriteFile("part", "old ");
    const auto memory = HttpRequest::Send({.url = server.Url() + "/a", .body = "posted"});
    // No frame has run since Send, so the request cannot be done yet, however fast the server is.
    EXPECT_FALSE(memory->IsDone());
    const auto file = HttpRequest::Send({.url = server.Url() + "/a", .file = TempPath("part"), .append = true});
    ASSERT_TRUE(RunUntil([&] { return memory->IsDone() && file->IsDone(); }));
    EXPECT_EQ(memory->Text(), "body");
    EXPECT_EQ(Engine::Files::ReadText(TempPath("part")), "old body");
}

TEST_F(HttpTest, FailuresGiveAnErrorAndLeaveNoFile)
{
    // A port that accepts connections and never answers.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system choose a free one; getsockname reads it back
    // below.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    // The system completes connections to a listening socket by itself. As nobody calls accept, a
    // client connects and then waits in vain.
    listen(silent, 4);
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    WebServer server;
    // The file exists, so its request can fail only because of the scheme, not for want of a file.
    WriteFile("secret", "x");
    for (const std::string& url :
         {server.Url() + "/missing", silentUrl, "file://" + TempPath("secret"), std::string("sdk/ob")}) {
        EXPECT_NE(HttpRequest::SendAndWait({.url = url, .timeout = 0.3f, .file = TempPath("out")})->Error(), "") << url;
        EXPECT_FALSE(std::filesystem::exists(TempPath("out"))) << url;
    }
    // No timeout is given here: Abort must finish the request at once, without a frame.
    const auto aborted = HttpRequest::Send({.url = silentUrl, .file = TempPath("out")});
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_FALSE(std::filesystem::exists(TempPath("out")));
    close(silent);
}

TEST_F(HttpTest, ATransferFailsWhenItReceivesNothingForTheStallLimitOnly)
{
    // The trickle's gaps are a twentieth of the limit, so that a busy machine that holds up the server for most of a
    // second still decides nothing; its sleeps alone make it last longer than the limit.
    HttpRequest::stallLimit = 1;
    constexpr std::chrono::seconds limit(1);
    // With a gap of 50 ms, for example, 30 pieces or more are needed to reach 1.5 s.
    static_assert(WebServer::TricklePieces * WebServer::TrickleGap >= limit * 3 / 2 &&
                  WebServer::TrickleGap * 20 <= limit);
    WebServer server;
    server.Serve("/a", std::string(100000, 'a'));
    // The trickle goes last because the size check after the loop reads the file that it leaves.
    for (const auto& [fault, error] :
         {std::pair(WebServer::Fault::Stall, "No data arrived for 1 s"), std::pair(WebServer::Fault::Trickle, "")}) {
        server.Fail("/a", fault, 1);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(HttpRequest::SendAndWait({.url = server.Url() + "/a", .file = TempPath("out")})->Error(), error);
        // The stall has to wait out the limit before it fails. The trickle lasts longer than the
        // limit and still succeeds, so the limit measures silence and not the whole transfer.
        EXPECT_GE(std::chrono::steady_clock::now() - start, limit);
        EXPECT_EQ(std::filesystem::exists(TempPath("out")), fault == WebServer::Fault::Trickle);
    }
    EXPECT_EQ(std::filesystem::file_size(TempPath("out")), 100000u);
    EXPECT_EQ(HttpRequest::SendAndWait({.url = server.Url() + "/a"})->Body().size(), 100000u);
}

} // namespace
} // namespace Testing
