// The embedded 3D control in a shown dialog: framing the scene the dialog
// built, the picture in the host, the host's own timer, and the teardown.
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/view3d/window/PreviewSceneDialog.h"

#include "appframe/WnCButton.h"
#include "appframe/core/AppDoc.h"
#include "base/Points.h"
#include "view3d/View3D.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace appframe::test {
namespace {

// Puts the embedded control in a shown dialog with a real OpenGL context and checks where the
// viewer stands, what the host's picture holds and which timer drives it. SetUp brings the dialog
// to its first drawn frames, and the tests then frame the scene through the control. The host
// draws on its own timer, so a newly loaded scene counts only after a further frame, which
// reload() waits for. The folder is declared before the dialog that refers to it and so outlives
// it.
class PreviewDialog : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        dialog.OnInitDialog();
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            ORVEL_ENV_MISSING() << "the dialog is not shown";
        QApplication::processEvents();
        WnCButton* host = dialog.preview().host();
        ASSERT_NE(host, nullptr);
        // Draw once before looking at the context: a QOpenGLWidget creates it lazily, so the check
        // below could otherwise find none.
        host->grabFramebuffer();
        if (!host->context() || !host->context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        // Frames of the host's own timer take the scene in.
        testsupport::nextFrame(*host);
    }

    // Loads the scene and lets the host's timer draw it.
    void reload(const std::string& body)
    {
        dialog.load(body);
        testsupport::nextFrame(*dialog.preview().host());
    }

    ScratchFolder folder;
    SceneDialog dialog{folder};
};

TEST_F(PreviewDialog, TheFramedSceneShowsInTheHostAndItsTimerTicks)
{
    ACtrlX3D& ctrl = dialog.preview();
    EXPECT_TRUE(ctrl.fitViewToScene()) << "the first call always frames";
    // Half the diagonal of a box with edge 2 is sqrt(3), and the distance is 3.4 times that edge:
    // 3.4 * 2 = 6.8.
    EXPECT_NEAR(ctrl.storedRadius(), std::sqrt(3.0), 1e-6);
    EXPECT_NEAR(ctrl.viewingDistance(), 6.8, 1e-6);
    const QImage picture = testsupport::nextFrame(*ctrl.host());
    EXPECT_TRUE(isRed(picture.pixelColor(picture.width() / 2, picture.height() / 2)));
    EXPECT_FALSE(isRed(picture.pixelColor(2, 2))) << "the corner shows the clear colour";

    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(ctrl.host());
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers.front().interval, WnCButton::kTimerPeriodMs);
}

TEST_F(PreviewDialog, FittingKeepsTheViewerWhileTheSceneKeepsItsSizeAndRefittingRecentres)
{
    ACtrlX3D& ctrl = dialog.preview();
    ASSERT_TRUE(ctrl.fitViewToScene());
    const double distance = ctrl.viewingDistance();
    // Edge 3 after edge 2 gives 1.5 times the stored radius, which is below the doubling that
    // makes fitViewToScene() frame again.
    reload("Shape { geometry Box { size 3 3 3 } }\n");
    // Where the user moved the viewer since.
    ctrl.getView3D()->setUserNavPosition(qwk::Point3D(0.5, 0.5, 9.0));
    EXPECT_FALSE(ctrl.fitViewToScene()) << "1.5 times the radius keeps the viewer";
    EXPECT_NEAR(ctrl.getView3D()->getUserNavPosition().x, 0.5, 1e-9);

    ctrl.refitViewToScene();
    EXPECT_DOUBLE_EQ(ctrl.viewingDistance(), distance) << "recentred at the kept distance";
    EXPECT_NEAR(ctrl.getView3D()->getUserNavPosition().x, 0.0, 1e-6);

    reload("Shape { geometry Box { size 10 10 10 } }\n");
    EXPECT_TRUE(ctrl.fitViewToScene()) << "the scene grew more than twice";
    // The distance is computed anew from the largest edge, 3.4 * 10 = 34, instead of staying at
    // the kept 6.8.
    EXPECT_NEAR(ctrl.viewingDistance(), 34.0, 1e-6);
}

} // namespace
} // namespace appframe::test
