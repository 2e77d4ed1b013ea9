#include "content/network/NetSession.h"

#include <algorithm>

void NetSession::SetIgnoredMessages(const std::vector<int>& ids)
{
    const std::lock_guard guard(_ignoredLock);
    _ignored = ids;
}

bool NetSession::IsIgnored(int msgID)
{
    const std::lock_guard guard(_ignoredLock);
    return std::find(_ignored.begin(), _ignored.end(), msgID) != _ignored.end();
}

void NetSession::OnConnected()
{
    // Also over an idle status, or the event would wait in the queue for a connection that nobody hears of. The status
    // comes first, so that it cannot overwrite one that a script sets on hearing of the event.
    netStatus = NetStatus::NeedStopReconnect;
    _events.Add({NetEvent::Connected});
}

void NetSession::OnReceivedHeader(const NetFrame::Header& header)
{
    if (IsIgnored(header.msgID))
        return;
    int highest = sid;
    while (header.sid > highest && !sid.compare_exchange_weak(highest, header.sid)) {
    }
}

void NetSession::OnReceivedMessage(int msgID, Engine::ByteSpan body)
{
    _events.Add({msgID, Engine::Bytes(body.begin(), body.end())});
}
