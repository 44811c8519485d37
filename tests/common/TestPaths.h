// The folders the tests read: the shared scene corpus, the X3D object model,
// the small scenes with the picture each must give, and the tests' own data
// (tests/). The build writes their paths into one
// source file of its own (from TestEnvironment.cpp.in), so no compile flag of
// a test names a folder of the machine and a compiler cache serves any checkout.
#pragma once

namespace orvel::test {

extern const char* const kCorpusDir;
extern const char* const kReferenceDir;
extern const char* const kReproDir;
extern const char* const kTestDataDir;

} // namespace orvel::test

#define ORVEL_CORPUS_DIR (::orvel::test::kCorpusDir)
#define ORVEL_REFERENCE_DIR (::orvel::test::kReferenceDir)
#define ORVEL_REPRO_DIR (::orvel::test::kReproDir)
#define ORVEL_TEST_DATA_DIR (::orvel::test::kTestDataDir)
