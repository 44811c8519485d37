// Entry point of the non-GUI test programs.
#include "base/ImageMan.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The program's exit path: the image cache gives back what it owns.
    qwk::ImageMan::destroyInstance();
    return result;
}
