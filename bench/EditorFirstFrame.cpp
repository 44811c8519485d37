// editor_first_frame: starts the editor as its main does and, when the view
// presents its first frame with the empty scene drawn, prints the wall clock
// (CLOCK_REALTIME, nanoseconds) and ends. The caller takes the clock just
// before it starts the program: the difference is the start-up the user
// waits for, loading of the program's libraries included.
#include "appframe/WnCView.h"
#include "base/ImageMan.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"

#include <QApplication>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kGiveUpMs = 60000;

long long wallClockNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    setupApplicationIdentity();

    std::unique_ptr<OrvelProgram> program = startProgram();
    int result = 1;
    if (WnCView* view = program->view) {
        // The view's tick draws through the surface (one swap counted), then
        // the paint that follows presents that frame.
        QObject::connect(view, &QOpenGLWidget::frameSwapped, &app, [&] {
            if (result == 0 || !program->view || program->view->surface()->swapCount() < 1)
                return;
            std::printf("%lld\n", wallClockNs());
            std::fflush(stdout);
            result = 0;
            QApplication::quit();
        });
    }
    QTimer::singleShot(kGiveUpMs, &app, [] {
        std::fprintf(stderr, "editor_first_frame: no frame drawn within %d ms\n", kGiveUpMs);
        QApplication::quit();
    });
    if (program->view)
        app.exec();
    else
        std::fprintf(stderr, "editor_first_frame: the editor made no view\n");
    exitProgram(*program);
    program.reset();
    qwk::ImageMan::destroyInstance();
    return result;
}
