// Entry point of the non-GUI test programs.
#include "base/ImageMan.h"
#include "tests/common/TestRun.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (orvel::test::listTestsIfAsked(argc, argv))
        return 0;
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The program's exit path: the image cache gives back what it owns.
    qwk::ImageMan::destroyInstance();
    return orvel::test::exitCodeAfterRun(result);
}
