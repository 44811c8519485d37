// The embedded 3D control while its dialog runs modally: the box and the
// corner axes in the host's picture, the host's own timer ticking inside the
// dialog's event loop, and everything released when the dialog goes (the
// check build's leak checker sees what a close would leave behind).
#include "tests/common/RequireEnv.h"
#include "tests/view3d/window/PreviewSceneDialog.h"

#include "appframe/WnCButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLContext>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace appframe::test {
namespace {

// Counts the timer events of one timer that reach the watched object.
class TickCounter : public QObject {
  public:
    explicit TickCounter(QObject* watched, int timerId) : timerId_(timerId)
    {
        watched->installEventFilter(this);
    }
    int ticks() const { return ticks_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && static_cast<QTimerEvent*>(event)->timerId() == timerId_)
            ++ticks_;
        return false;
    }

  private:
    int timerId_;
    int ticks_ = 0;
};

bool isAxisColour(const QColor& c)
{
    const bool green = c.green() > 200 && c.red() < 60 && c.blue() < 60;
    const bool blue = c.blue() > 200 && c.red() < 60 && c.green() < 60;
    return isRed(c) || green || blue;
}

// Pixels of an axis colour in the 80 x 80 square whose top-left corner is (left, top).
int axisPixels(const QImage& picture, int left, int top)
{
    int count = 0;
    for (int y = top; y < top + 80; ++y)
        for (int x = left; x < left + 80; ++x)
            count += isAxisColour(picture.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// What the checks run inside the modal loop saw.
struct SeenWhileModal {
    // The part of the machine the checks found missing; empty when they ran.
    std::string missing;
    bool framed = false;
    bool centreRed = false;
    bool topLeftRed = true;
    int cornerAxisPixels = 0;
    int topRightAxisPixels = 0;
    int ticks = 0;
    qint64 elapsedMs = 0;
    int height = 0;
    bool disabledByControl = false;
    bool hiddenByControl = false;
    bool focusedByControl = false;
};

void lookWhileModal(SceneDialog& dialog, SeenWhileModal& seen)
{
    WnCButton* host = dialog.preview().host();
    // The test fails on a missing host once the loop has ended.
    if (!host)
        return;
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        seen.missing = "the dialog is not shown";
        return;
    }
    host->grabFramebuffer();
    if (!host->context() || !host->context()->isValid()) {
        seen.missing = "no OpenGL context on this display";
        return;
    }
    // Frames of the host's timer take the scene in before it is framed.
    QTest::qWait(100);
    seen.framed = dialog.preview().fitViewToScene();
    QTest::qWait(100);

    // The host's own timer, not the modal loop's caller, drives the frames.
    TickCounter counter(host, host->timerId());
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(300);
    seen.ticks = counter.ticks();
    seen.elapsedMs = clock.elapsed();

    const QImage picture = host->grabFramebuffer();
    const int w = picture.width();
    const int h = picture.height();
    seen.centreRed = isRed(picture.pixelColor(w / 2, h / 2));
    seen.topLeftRed = isRed(picture.pixelColor(2, 2));
    seen.cornerAxisPixels = axisPixels(picture, w - 80, h - 80);
    seen.topRightAxisPixels = axisPixels(picture, w - 80, 0);

    ACtrlX3D& ctrl = dialog.preview();
    seen.height = ctrl.getHeight();
    ctrl.enable(false);
    seen.disabledByControl = !host->isEnabled();
    ctrl.enable(true);
    ctrl.show(false);
    seen.hiddenByControl = !host->isVisible();
    ctrl.show(true);
    // The dialog's focus child, whether or not the display made the dialog active.
    ctrl.setFocus();
    seen.focusedByControl = dialog.focusWidget() == host;
}

TEST(ModalPreviewDialog, ShowsTheBoxAndTheCornerAxesTicksOnItsOwnAndReleasesAllOnClose)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    ScratchFolder folder;
    auto dialog = std::make_unique<SceneDialog>(folder);
    SeenWhileModal seen;
    QTimer::singleShot(0, dialog.get(), [&] {
        lookWhileModal(*dialog, seen);
        dialog->endDialog(ADialogBase::kResultCancel);
    });
    EXPECT_EQ(dialog->doModal(), ADialogBase::kResultCancel);
    const QPointer<WnCButton> host = dialog->preview().host();
    ASSERT_TRUE(host) << "the dialog made no host";
    if (!seen.missing.empty())
        ORVEL_ENV_MISSING() << seen.missing;

    EXPECT_TRUE(seen.framed);
    EXPECT_TRUE(seen.centreRed) << "the framed box";
    EXPECT_FALSE(seen.topLeftRed) << "the clear colour";
    EXPECT_GT(seen.cornerAxisPixels, 0) << "the axes in the bottom-right corner";
    EXPECT_EQ(seen.topRightAxisPixels, 0) << "and nowhere else on the right";
    EXPECT_GE(seen.ticks, 5) << "in " << seen.elapsedMs << " ms";
    EXPECT_EQ(seen.height, 350);
    EXPECT_TRUE(seen.disabledByControl);
    EXPECT_TRUE(seen.hiddenByControl);
    EXPECT_TRUE(seen.focusedByControl);

    EXPECT_NE(dialog->preview().view(), nullptr);
    dialog.reset();
    EXPECT_FALSE(host) << "the host went with the dialog";
}

} // namespace
} // namespace appframe::test
