#include "engine/assets/BundleFormat.h"
#include "tests/fuzz/Fuzz.h"

namespace BundleFormat = Engine::BundleFormat;

/// Whatever reads as a bundle writes back to the same bytes.
void Fuzz::Run(ByteSpan input)
{
    BundleFormat::Index index;
    try {
        index = BundleFormat::Read(input);
    } catch (const std::runtime_error&) {
        return;
    }
    Expect(BundleFormat::Write(index) == Bytes(input.begin(), input.end()));
}

std::vector<Engine::Bytes> Fuzz::Seeds()
{
    return {BundleFormat::Write({"base/ui", {{"Shop.template.json", Engine::AsBytes("{}")}, {"Empty.txt", {}}}})};
}
