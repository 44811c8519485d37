// Entry point of the GUI test programs: one QApplication for all tests, on
// the offscreen platform or, for the window tests, on xcb when there is a
// display. QT_QPA_PLATFORM chooses another.
#include "base/ImageMan.h"
#include "editui/FieldValueDialogSet.h"
#include "tests/common/TestRun.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ORVEL_GUI_TEST_PLATFORM
#define ORVEL_GUI_TEST_PLATFORM "offscreen"
#endif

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
    if (orvel::test::listTestsIfAsked(argc, argv))
        return 0;
    // The window tests ask for xcb; without a display they fall back to
    // offscreen, where they skip (or fail in CI, see RequireEnv.h).
    const char* display = std::getenv("DISPLAY");
    std::string platform = ORVEL_GUI_TEST_PLATFORM;
    if (const char* chosen = std::getenv("QT_QPA_PLATFORM"))
        platform = chosen;
    if (platform == "xcb" && (!display || !*display))
        platform = "offscreen";
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    // Qt wants a private runtime folder and warns on every start without one.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string folder = "/tmp/orvel-test-runtime-" + std::to_string(getuid());
        mkdir(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The framework's grids and controls open the program's value dialogs,
    // as after the program's start-up.
    installFieldValueDialogs();
    const int result = RUN_ALL_TESTS();
    // The libraries loaded while the tests ran (an OpenGL driver) are not
    // unloaded when the application closes its display: the leak report at
    // exit can then name them, as the suppressions in lsan.supp expect.
    dl_iterate_phdr(pinLibrary, nullptr);
    // The program's exit path: the image cache gives back what it owns.
    qwk::ImageMan::destroyInstance();
    return orvel::test::exitCodeAfterRun(result);
}
