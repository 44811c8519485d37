// The switch that turns a test's missing environment from a skip into a failure.
#include "tests/common/RequireEnv.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RequireEnv, CiOfAnyTextOrRequireEnvOfOneRequiresTheEnvironment)
{
    struct Case {
        const char* ci;
        const char* requireEnv;
        bool required;
    };
    // CI counts when it is set and not empty; ORVEL_REQUIRE_ENV counts as "1" but not as "0",
    // "yes" or empty. Either is enough, so an empty CI with "1" requires the environment, while an
    // empty CI with "yes" does not.
    const Case cases[] = {
        {nullptr, nullptr, false}, {"", nullptr, false}, {"true", nullptr, true},
        {"1", nullptr, true},      {nullptr, "1", true}, {nullptr, "0", false},
        {nullptr, "", false},      {"", "1", true},      {"", "yes", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::environmentRequiredBy(c.ci, c.requireEnv), c.required)
            << "CI=" << (c.ci ? c.ci : "(unset)")
            << " ORVEL_REQUIRE_ENV=" << (c.requireEnv ? c.requireEnv : "(unset)");
}

// Reports the missing part as a test would, and notes whether it went on after the report.
void checkWithout(bool required, bool& wentOn)
{
    // The macro returns from the enclosing function in both cases, which is why it sits in a void
    // helper: the test itself can go on and check.
    ORVEL_ENV_MISSING_WHEN(required) << "no corpus file " << std::string("/x/y.wrl");
    wentOn = true;
}

TEST(RequireEnv, AMissingPartSkipsOrFailsWithItsTextAndReturns)
{
    for (const bool required : {false, true}) {
        SCOPED_TRACE(required ? "required" : "not required");
        ::testing::TestPartResultArray results;
        bool wentOn = false;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            checkWithout(required, wentOn);
        }
        // The reporter is gone by now. While it lives it catches this thread's results, so a
        // failed check would land in the list instead of failing the test.
        EXPECT_FALSE(wentOn);
        // Fetching result 0 from an empty list would abort the program.
        ASSERT_EQ(results.size(), 1);
        const ::testing::TestPartResult& result = results.GetTestPartResult(0);
        EXPECT_EQ(result.type(),
                  required ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip);
        const std::string message = result.message();
        EXPECT_NE(message.find("no corpus file /x/y.wrl"), std::string::npos) << message;
        EXPECT_EQ(message.find("CI or ORVEL_REQUIRE_ENV=1") != std::string::npos, required) << message;
    }
}

} // namespace
