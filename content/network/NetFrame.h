#pragma once

#include "engine/core/Bytes.h"

/// The game server's frames: four big-endian int32 (total length, message id, cid, sid), then the body.
namespace NetFrame {

inline constexpr int HEAD_SIZE = 16;

struct Header {
    int length = 0; ///< Of header and body.
    int msgID = 0;
    int cid = 0;
    int sid = 0;
};

Engine::Bytes Encode(int msgID, Engine::ByteSpan body, int cid, int sid);

class Receiver {
public:
    /// Each time a header is read, which is again with every piece of a split frame.
    virtual void OnReceivedHeader(const Header& header) = 0;
    virtual void OnReceivedMessage(int msgID, Engine::ByteSpan body) = 0;

protected:
    ~Receiver() = default;
};

/// Cuts a stream of bytes into frames. Between calls it holds at most one incomplete frame.
class Parser {
public:
    Parser(Receiver& receiver, int maxLength) : _receiver(receiver), _maxLength(maxLength) {}

    /// False when a frame's length is below the header's or above the limit; the stream is then of no further use.
    bool OnReceive(Engine::ByteSpan bytes);
    std::size_t RemainingBytes() const { return _pending.size(); }

private:
    Receiver& _receiver;
    int _maxLength;
    Engine::Bytes _pending;
};

} // namespace NetFrame
