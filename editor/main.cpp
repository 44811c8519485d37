// OrvelX3D: editor and viewer of X3D and VRML97 scenes.
#include "base/ImageMan.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt installs the user's locale; the core reads and writes numbers with
    // a full stop whatever it is, and C library calls must agree.
    std::setlocale(LC_NUMERIC, "C");
    setupApplicationIdentity();

    std::unique_ptr<OrvelProgram> program = startProgram();
    const int result = app.exec();
    exitProgram(*program);
    program.reset();
    // The program's exit path: the image cache gives back what it owns.
    qwk::ImageMan::destroyInstance();
    return result;
}
