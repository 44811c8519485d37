// Tests that need a part of the machine (scene corpus, display, OpenGL, EGL) skip without it, except
// in CI or with ORVEL_REQUIRE_ENV=1, where the missing part means a broken set-up and the test fails.
#pragma once

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace testsupport {

// Whether a run with these values of CI and ORVEL_REQUIRE_ENV (null when unset) must have the whole
// environment: CI set to any non-empty text, or ORVEL_REQUIRE_ENV set to 1.
inline bool environmentRequiredBy(const char* ci, const char* requireEnv)
{
    return (ci && *ci) || (requireEnv && std::strcmp(requireEnv, "1") == 0);
}

// The same for this process's environment, read at the first call.
inline bool environmentRequired()
{
    static const bool required = environmentRequiredBy(std::getenv("CI"), std::getenv("ORVEL_REQUIRE_ENV"));
    return required;
}

inline ::testing::TestPartResult::Type missingResultType(bool required)
{
    return required ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

inline const char* missingPrefix(bool required)
{
    return required ? "missing in a run that requires it (CI or ORVEL_REQUIRE_ENV=1):" : "";
}

} // namespace testsupport

// Ends the current function with the streamed text recorded as a fatal failure when `required`,
// and as a skipped test otherwise.
#define ORVEL_ENV_MISSING_WHEN(required)                                                                     \
    return ::testing::internal::AssertHelper(::testsupport::missingResultType(required), __FILE__, __LINE__, \
                                             ::testsupport::missingPrefix(required)) = ::testing::Message()

// The part of the machine the test needs is absent:
//     if (!std::filesystem::exists(path))
//         ORVEL_ENV_MISSING() << "no corpus file " << path;
#define ORVEL_ENV_MISSING() ORVEL_ENV_MISSING_WHEN(::testsupport::environmentRequired())
