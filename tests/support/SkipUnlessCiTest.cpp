/*
 * Runs SkipUnlessCi with CI unset, "false" and "true", and checks the one result that each run
 * reports. A fake reporter catches that result, so that it does not count for this test itself.
 */
#include "tests/support/SkipUnlessCi.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <optional>

namespace {

using testing::TestPartResult;

/// Sets CI for its life, and then puts back what was there.
class CiSetting {
public:
    explicit CiSetting(const char* value)
    {
        // The text is copied, as the pointer may no longer hold once the variable changes.
        if (const char* const present = std::getenv("CI"))
            _saved = present;
        value ? setenv("CI", value, 1) : unsetenv("CI");
    }
    ~CiSetting() { _saved ? setenv("CI", _saved->c_str(), 1) : unsetenv("CI"); }
    // A copy would put the old value back a second time.
    CiSetting(const CiSetting&) = delete;
    CiSetting& operator=(const CiSetting&) = delete;

private:
    std::optional<std::string> _saved;
};

TEST(SkipUnlessCi, SkipsATestButFailsItUnderCi)
{
    const struct {
        const char* ci;
        TestPartResult::Type outcome;
    } cases[] = {
        {nullptr, TestPartResult::kSkip}, {"false", TestPartResult::kSkip}, {"true", TestPartResult::kFatalFailure}};
    for (const auto& [ci, outcome] : cases) {
        testing::TestPartResultArray results;
        {
            // The block ends before the checks, so that their own failures reach the real reporter
            // and not `results`.
            const CiSetting setting(ci);
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            Testing::SkipUnlessCi("This machine offers no cable");
        }
        // Fatal, because the lines below read the first result.
        ASSERT_EQ(results.size(), 1) << (ci ? ci : "unset");
        EXPECT_EQ(results.GetTestPartResult(0).type(), outcome) << (ci ? ci : "unset");
        EXPECT_THAT(results.GetTestPartResult(0).message(), testing::HasSubstr("This machine offers no cable"));
    }
}

} // namespace
