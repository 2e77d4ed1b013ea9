/*
 * Goes by the exact text of the variable: "true" fails the test, while "1", "TRUE" or none skips
 * it.
 */
#include "tests/support/SkipUnlessCi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace Testing {

void SkipUnlessCi(const std::string& reason)
{
    const char* const ci = std::getenv("CI");
    if (ci && std::string_view(ci) == "true")
        GTEST_FAIL() << reason << ", and under CI=true every test must run";
    GTEST_SKIP() << reason;
}

} // namespace Testing
