// What the test programs' main functions share: the listing of tests by the
// source file that defines them, from which the build registers one CTest
// test per file, and the exit code that tells CTest a run skipped tests.
#pragma once

namespace orvel::test {

// The exit code of a run in which no test failed but some were skipped.
inline constexpr int kSkippedExitCode = 77;

// With --orvel_list_tests among the arguments, prints one line per test,
// "file<TAB>suite<TAB>name" (the file relative to tests/), and returns true:
// the program then ends without running anything.
bool listTestsIfAsked(int argc, char** argv);

// The program's exit code after RUN_ALL_TESTS returned runResult.
int exitCodeAfterRun(int runResult);

} // namespace orvel::test
