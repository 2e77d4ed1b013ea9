/*
 * Builds outgoing frames and cuts received bytes back into frames. Encode and the parser share the
 * big-endian field helpers, so both sides agree on the header layout.
 */
#include "content/network/NetFrame.h"

#include <limits>
#include <stdexcept>

namespace NetFrame {
namespace {

constexpr int FieldSize = 4;

void AppendField(Engine::Bytes& frame, int value)
{
    for (int byte = FieldSize - 1; byte >= 0; --byte)
        frame.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
}

int FieldAt(Engine::ByteSpan frame, int index)
{
    std::uint32_t value = 0;
    for (const std::uint8_t byte : frame.subspan(index * FieldSize, FieldSize))
        value = value << 8 | byte;
    return static_cast<int>(value);
}

} // namespace

Engine::Bytes Encode(int msgID, Engine::ByteSpan body, int cid, int sid)
{
    // Keeps the sum below within int, as the length field counts the header too.
    if (body.size() > std::numeric_limits<int>::max() - HEAD_SIZE)
        throw std::length_error("The message is too long for a frame");
    const int length = HEAD_SIZE + static_cast<int>(body.size());
    Engine::Bytes frame;
    frame.reserve(length);
    for (const int field : {length, msgID, cid, sid})
        AppendField(frame, field);
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

bool Parser::OnReceive(Engine::ByteSpan bytes)
{
    _pending.insert(_pending.end(), bytes.begin(), bytes.end());
    // A view into _pending, which must therefore not change until the loop is done.
    Engine::ByteSpan rest = _pending;
    while (rest.size() >= HEAD_SIZE) {
        const Header header{FieldAt(rest, 0), FieldAt(rest, 1), FieldAt(rest, 2), FieldAt(rest, 3)};
        if (header.length < HEAD_SIZE || header.length > _maxLength)
            return false;
        _receiver.OnReceivedHeader(header);
        if (std::ssize(rest) < header.length)
            break;
        _receiver.OnReceivedMessage(header.msgID, rest.first(header.length).subspan(HEAD_SIZE));
        rest = rest.subspan(header.length);
    }
    // Drops only whole frames. With 40 bytes pending and a first length of 24, 16 remain; if they
    // announce a length of 30, they stay for the next call.
    _pending.erase(_pending.begin(), _pending.end() - std::ssize(rest));
    return true;
}

} // namespace NetFrame
