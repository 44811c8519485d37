/*
 * Lets a test program list its tests by source file instead of running them, and turns a passing
 * run with skips into an exit code of its own. Both functions read GoogleTest's global UnitTest
 * object. The listing needs only the registered tests, while the exit code needs the counts left
 * by a finished run.
 */
#include "tests/common/TestRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace orvel::test {

namespace {

// The part of a source path from the tests folder on: "formats/XmlReaderTest.cpp".
std::string_view belowTests(std::string_view path)
{
    // The last "tests/" counts, and only as a whole folder name: "/a/tests/x/B.cpp" gives
    // "x/B.cpp", but "/a/mytests/B.cpp" falls through to "B.cpp".
    const std::string_view folder = "tests/";
    const size_t at = path.rfind(folder);
    if (at != std::string_view::npos && (at == 0 || path[at - 1] == '/'))
        return path.substr(at + folder.size());
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

bool listTestsIfAsked(int argc, char** argv)
{
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::strcmp(argv[i], "--orvel_list_tests") == 0;
    if (!asked)
        return false;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            const std::string_view file = belowTests(test.file());
            std::printf("%.*s\t%s\t%s\n", int(file.size()), file.data(), suite.name(), test.name());
        }
    }
    std::fflush(stdout);
    return true;
}

int exitCodeAfterRun(int runResult)
{
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    // Only a zero result is replaced, so a run with both failures and skips still reports the
    // failure.
    if (runResult == 0 && unit.skipped_test_count() > 0)
        return kSkippedExitCode;
    return runResult;
}

} // namespace orvel::test
