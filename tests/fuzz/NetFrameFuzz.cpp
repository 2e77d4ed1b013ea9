#include "content/network/NetFrame.h"
#include "tests/fuzz/Fuzz.h"

namespace {

constexpr int MaxLength = 256;

/// Writes the frames that it receives again.
struct Echo final : NetFrame::Receiver {
    void OnReceivedHeader(const NetFrame::Header& header) override { last = header; }
    void OnReceivedMessage(int msgID, Engine::ByteSpan body) override
    {
        const Engine::Bytes frame = NetFrame::Encode(msgID, body, last.cid, last.sid);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }

    NetFrame::Header last;
    Engine::Bytes bytes;
};

Engine::Bytes Parse(Engine::ByteSpan stream, std::size_t pieceSize)
{
    Echo echo;
    NetFrame::Parser parser(echo, MaxLength);
    for (std::size_t at = 0; at < stream.size(); at += pieceSize) {
        if (!parser.OnReceive(stream.subspan(at, std::min(pieceSize, stream.size() - at))))
            break;
        Fuzz::Expect(parser.RemainingBytes() < MaxLength);
    }
    return echo.bytes;
}

} // namespace

/// The frames are the start of the stream, however it is cut into reads. Its last byte chooses the cut.
void Fuzz::Run(ByteSpan input)
{
    if (input.empty())
        return;
    const Bytes frames = Parse(input, input.size());
    Expect(Tessar::CryptoFS::BufferEQ(frames, input, frames.size()));
    Expect(Parse(input, input.back() + 1) == frames);
}

std::vector<Engine::Bytes> Fuzz::Seeds()
{
    Bytes stream = NetFrame::Encode(1, {}, 2, 3);
    const Bytes second = NetFrame::Encode(4, Bytes(9, 2), 5, 6);
    stream.insert(stream.end(), second.begin(), second.end());
    return {stream};
}
