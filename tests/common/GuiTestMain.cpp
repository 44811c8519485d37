// Entry point of the GUI test programs: one QApplication for all tests.
// Runs on the offscreen platform unless a display is chosen explicitly.
#include "base/ImageMan.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

namespace {

// Keeps a loaded library mapped until the process ends.
int pinLibrary(dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name && *info->dlpi_name)
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int result = RUN_ALL_TESTS();
    // The libraries loaded while the tests ran (an OpenGL driver) are not
    // unloaded when the application closes its display: the leak report at
    // exit can then name them, as the suppressions in lsan.supp expect.
    dl_iterate_phdr(pinLibrary, nullptr);
    // The program's exit path: the image cache gives back what it owns.
    qwk::ImageMan::destroyInstance();
    return result;
}
