#pragma once

#include "content/network/NetEventQueue.h"
#include "content/network/NetFrame.h"

#include <atomic>

/// The values of NetworkManager's netStatus.
namespace NetStatus {
inline constexpr int None = 0;
inline constexpr int Login = 1; ///< Set by scripts: messages are counted and the keep-alive runs.
inline constexpr int Reconnecting = 2;
inline constexpr int NeedStopReconnect = 3; ///< The connection has just come up.
inline constexpr int WaitReconnect = 4;     ///< Connected; the scripts set the next status.
inline constexpr int NoReconnect = 6;       ///< Set by scripts: nothing is delivered and nothing reconnects.
} // namespace NetStatus

/// All that the I/O thread and the main thread share. It outlasts single connections.
class NetSession : public NetFrame::Receiver {
public:
    explicit NetSession(NetEventQueue& events) : _events(events) {}
    virtual ~NetSession() = default;

    /// The message ids that leave `sid` alone.
    void SetIgnoredMessages(const std::vector<int>& ids);

    // Called on the I/O thread.

    void OnConnected();
    void OnReceivedHeader(const NetFrame::Header& header) override;
    void OnReceivedMessage(int msgID, Engine::ByteSpan body) override;

    std::atomic<int> netStatus = NetStatus::None;
    std::atomic<int> sid = 0; ///< The highest server sequence number seen.

private:
    bool IsIgnored(int msgID);

    NetEventQueue& _events;
    std::mutex _ignoredLock;
    std::vector<int> _ignored;
};
