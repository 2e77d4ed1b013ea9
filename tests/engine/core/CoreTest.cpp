/*
 * Checks the helpers for text, rotations, events and files against fixed values and edge cases.
 * Tables of inputs are run in loops, and the looped text checks print the input that failed. The
 * file tests work below TempPath and also count directory entries, so that a replacement that was
 * given up leaves neither changed content nor a stray file.
 */
#include "engine/core/Files.h"
#include "tests/support/EngineTest.h"

#include <filesystem>

namespace Testing {
namespace {

using namespace Engine;

using CoreTest = EngineTest;

TEST_F(CoreTest, CompositeFormats)
{
    // Rounding works on the short decimal form and goes away from zero at a half: 2.675f is stored
    // slightly below 2.675 yet gives 2.68, and 0.5f gives 1. A negative number that rounds to zero
    // loses its sign. A positive width pads on the left, a negative one on the right.
    const std::tuple<const char*, Strings::Argument, const char*> cases[] = {
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1e7f, "1E+07"},
        {"{0}", 0.00001f, "1E-05"},
        {"{0}", 1234567.0f, "1234567"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", true, "True"},
        {"{0}", 0, "0"},
        {"{0}", -1200, "-1200"},
        {"{0:d2}", -5, "-05"},
        {"{0:D4}", 12.0, "0012"},
        {"{0:0.00}", 2.675f, "2.68"},
        {"{0:0.00}", 0, "0.00"},
        {"{0:F1}m", 9.96f, "10.0m"},
        {"{0:F2}", -0.001f, "0.00"},
        {"{0:F0}", 0.5f, "1"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:0.#%}", 0.125f, "12.5%"},
        {"{0:x2}", 10, "0a"},
        {"{{{0,3}|{0,-2}}}", "a", "{  a|a }"},
    };
    for (const auto& [format, value, expected] : cases)
        EXPECT_EQ(Strings::FormatWith(format, {&value, 1}), expected) << format;
    // In turn: no such argument, an unclosed brace, a stray brace, an index that is no number, a
    // whole-number format for 1.5, and an excessive width.
    for (const char* bad : {"{1}", "{0", "}", "{x}", "{0:D}", "{0,99999999}"})
        EXPECT_THROW(Strings::Format(bad, 1.5f), std::invalid_argument) << bad;
}

TEST_F(CoreTest, TextHelpers)
{
    // The byte 0xff cannot occur in UTF-8 and becomes the replacement character, as does half a
    // surrogate pair on the way back.
    EXPECT_EQ(Strings::ToUtf16("a😀\xff"), u"a😀\uFFFD");
    EXPECT_EQ(Strings::FromUtf16(std::u16string{u'a', 0xD83D}), "a\uFFFD");
    EXPECT_EQ(Strings::Trim("\u3000 a b\t"), "a b");
    EXPECT_EQ(Strings::ToLower("ÄB"), "äb");
    EXPECT_EQ(Strings::ParseInt(" +12 "), 12);
    // 2147483648 is one more than the largest int, so it must be refused and not wrap around.
    for (const char* bad : {"", "1x", "2147483648", "+-1", "1.0"})
        EXPECT_FALSE(Strings::ParseInt(bad)) << bad;
}

TEST_F(CoreTest, RotationsFollowTheConventions)
{
    EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Vector3::Forward, IsNear(Vector3::Right));
    EXPECT_THAT(Quaternion::Euler(90, 0, 0) * Vector3::Forward, IsNear(Vector3::Down));
    // Angles are read back between 0 and 360, so -10 returns as 350.
    EXPECT_THAT(Quaternion::Euler(-10, -20, -30).EulerAngles(), IsNear({350, 340, 330}));
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion::Identity);
    for (int round = 0; round < 200; ++round) {
        // Odd rounds set b opposite to a. The up direction is then parallel to the view, and the
        // half turn from a to b has no single axis, so both functions must choose one. Round 1
        // does this with the vertical.
        const Vector3 a = round < 2 ? Vector3::Up : Random::InsideUnitSphere().Normalized();
        const Vector3 b = round % 2 ? -a : Random::InsideUnitSphere().Normalized();
        const Quaternion look = Quaternion::LookRotation(a, b);
        EXPECT_THAT(look * Vector3::Forward, IsNear(a));
        EXPECT_THAT(Quaternion::FromToRotation(a, b) * a, IsNear(b));
        // Compares rotations and not angles, because different angles can describe the same
        // rotation.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(look.EulerAngles()), look), 0.3f);
    }
}

TEST_F(CoreTest, AnEventRaisesTheListenersThatItBeganWith)
{
    Event<int> event;
    std::string heard;
    // Kept in a variable so that Remove can be given the same listener that was added.
    const Event<int>::Listener second = [&](int) { heard += "2"; };
    event.Add([&](int change) {
        heard += "1";
        if (change)
            event.Remove(second);
    });
    event.Add(second);
    event.Add(second);
    event(1);
    const AllocationCounter allocations;
    event(0);
    EXPECT_EQ(allocations.Count(), 0);
    // The first raise is heard as 122, although its first listener removes one of the two others
    // midway. The second raise is heard as 12, as one of the pair remains.
    EXPECT_EQ(heard, "12212");
}

TEST_F(CoreTest, AnUnfinishedReplacementLeavesTheOldFile)
{
    WriteFile("a/b", "old");
    // The temporary ends with this statement, before anything has told it to take the old file's
    // place.
    Engine::Files::Replacement(TempPath("a/b")).Write(AsBytes("new"));
    EXPECT_EQ(Engine::Files::ReadText(TempPath("a/b")), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempPath("a")), {}), 1);
    EXPECT_FALSE(Engine::Files::Read(TempPath("a")));
}

TEST_F(CoreTest, ACopyInPiecesIsWholeAndOnlyAFileIsCopied)
{
    // Longer than a few pieces, and not a multiple of one.
    std::string large(1'000'003, '\0');
    // The pattern repeats every 251 bytes, so a piece that is lost or put in the wrong place is
    // very likely to show.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7919 % 251);
    WriteFile("from", large);
    WriteFile("a/b", "old");
    EXPECT_TRUE(Engine::Files::ReplaceWithCopy(TempPath("a/b"), TempPath("from")));
    EXPECT_EQ(Engine::Files::ReadText(TempPath("a/b")), large);

    // One source does not exist and the other is a directory; both must fail before the target is
    // touched.
    for (const char* from : {"missing", "a"}) {
        WriteFile("a/b", "old");
        EXPECT_FALSE(Engine::Files::ReplaceWithCopy(TempPath("a/b"), TempPath(from))) << from;
        EXPECT_EQ(Engine::Files::ReadText(TempPath("a/b")), "old") << from;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempPath("a")), {}), 1) << from;
    }
}

} // namespace
} // namespace Testing
