// The ColorInterpolator dialog shown with a drawing context: the preview's
// picture, and the pointer on its ticks and markers, found by their black
// and yellow pixels in the preview host's framebuffer.
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/editui/ColorInterpDialogSupport.h"
#include "tests/editui/PreviewPixels.h"

#include "appframe/WnCButton.h"
#include "view3d/window/ACtrlX3D.h"

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>

#include <cmath>
#include <optional>

namespace editui::test {
namespace {

// Thresholds instead of exact values let slightly blended pixels of a thin line still count.
bool isBlack(const QColor& c)
{
    return c.red() < 50 && c.green() < 50 && c.blue() < 50;
}

// The limit on blue keeps white out, and the limits on red and green keep out the pure red, green
// and blue of the keys.
bool isYellow(const QColor& c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() < 80;
}

// Allows just under 0.1 per channel, about 25 steps of 255, for differences between the colour
// asked for and the one drawn.
bool near(const QColor& c, const qwk::Color3F& want)
{
    return std::abs(c.redF() - want.r) < 0.1 && std::abs(c.greenF() - want.g) < 0.1 &&
           std::abs(c.blueF() - want.b) < 0.1;
}

// Tests whose steps look at drawn pixels. The steps start with show() and return at once if it
// answers false; by then the dialog is cancelled and noContext is set, which TearDown turns into
// the report. Positions are worked out in the picture's device pixels and converted to widget
// points only when a mouse event is sent.
class ShownColorInterpDialog : public ColorInterpDialogTest {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        // Scale positions follow x = 30 * key - 15, so these keys have their ticks at -15, 0 and
        // 15, with red, green and blue in that order.
        open("0 0.5 1", "1 0 0, 0 1 0, 0 0 1");
    }
    // Shows the dialog and lets the host's timer draw; without GL it notes
    // the missing context, cancels the dialog and answers false.
    bool show(DlgX3D_ColorInterp& dialog, QWidget* window)
    {
        if (testsupport::showPreview(dialog.preview().host(), window))
            return true;
        // The steps run inside the modal dialog, so they only leave a note here. The cancel is
        // needed as well, because run() reports a failure if the steps leave the dialog open.
        noContext = true;
        cancel(dialog);
        return false;
    }
    static QImage picture(DlgX3D_ColorInterp& dialog)
    {
        return testsupport::nextFrame(*dialog.preview().host());
    }
    static QPoint pixelOf(DlgX3D_ColorInterp& dialog, double x, double y)
    {
        return testsupport::stripPixelOf(dialog, x, y);
    }
    static QPoint widgetPoint(DlgX3D_ColorInterp& dialog, QPoint devicePixel)
    {
        return testsupport::previewWidgetPoint(dialog, devicePixel);
    }
    // Pixels of the picture per widget pixel.
    static double ratio(DlgX3D_ColorInterp& dialog) { return dialog.preview().host()->devicePixelRatioF(); }
    // The columns of the row's pixels that pass the test.
    static std::vector<int> columns(const QImage& image, int row, bool (*test)(const QColor&))
    {
        // Collected from left to right, so the first and last entries are the outer edges of what
        // was found.
        std::vector<int> out;
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, row)))
                out.push_back(x);
        return out;
    }
    // The middle column of the yellow pixels of the row, if any.
    static std::optional<int> yellowCentre(const QImage& image, int row)
    {
        const std::vector<int> found = columns(image, row, isYellow);
        if (found.empty())
            return std::nullopt;
        // Halfway between the outermost yellow columns: 100 to 106 gives 103. This holds as long
        // as the row has no other yellow, which would pull the middle away from the marker.
        return (found.front() + found.back()) / 2;
    }
    // The pointer at a device pixel.
    static void press(DlgX3D_ColorInterp& dialog, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(dialog.preview().host(), button, {}, widgetPoint(dialog, at));
    }
    static void moveTo(DlgX3D_ColorInterp& dialog, QPoint at)
    {
        const QPointF local(widgetPoint(dialog, at));
        // Built by hand as a drag arrives: no button changes with the move, but the left one is
        // reported as held. That stays so whatever was pressed before, which lets a test send drag
        // moves after a drag has ended.
        QMouseEvent move(QEvent::MouseMove, local, dialog.preview().host()->mapToGlobal(local), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the keys can be checked right after a move.
        QApplication::sendEvent(dialog.preview().host(), &move);
    }
    static void release(DlgX3D_ColorInterp& dialog, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(dialog.preview().host(), button, {}, widgetPoint(dialog, at));
    }
    // Runs after run() has returned, when the dialog is gone.
    void TearDown() override
    {
        if (noContext)
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    }

    // Written by show() and read by TearDown. Googletest makes a new fixture object for each test,
    // so the note does not carry over.
    bool noContext = false;
};

TEST_F(ShownColorInterpDialog, TheStripShowsTicksMarkersAndTheSample)
{
    run([this](DlgX3D_ColorInterp& dialog, QWidget* window) {
        if (!show(dialog, window))
            return;
        const QImage image = picture(dialog);
        // Ticks and markers are looked up on separate rows, y -3.15 and y -3.5, so that the black
        // and the yellow search do not meet the same shapes.
        const int tickRow = pixelOf(dialog, 0, -3.15).y();
        for (double x : {-15.0, 0.0, 15.0}) {
            const int column = pixelOf(dialog, x, 0).x();
            bool black = false;
            // A thin line may land one pixel column beside the computed one, so both neighbours
            // count.
            for (int dx = -1; dx <= 1; ++dx)
                black = black || isBlack(image.pixelColor(column + dx, tickRow));
            EXPECT_TRUE(black) << "a tick at x " << x;
        }
        const std::optional<int> marker = yellowCentre(image, pixelOf(dialog, 0, -3.5).y());
        ASSERT_TRUE(marker.has_value());
        EXPECT_NEAR(*marker, pixelOf(dialog, -15, 0).x(), 2) << "the markers at key 0";
        EXPECT_TRUE(near(image.pixelColor(pixelOf(dialog, 0, 1.2)), kRed)) << "the sample in key 0's colour";
        cancel(dialog);
    });
}

TEST_F(ShownColorInterpDialog, AClickBesideTheMiddleTickSelectsItsKey)
{
    run([this](DlgX3D_ColorInterp& dialog, QWidget* window) {
        if (!show(dialog, window))
            return;
        const QPoint tick = pixelOf(dialog, 0, -3.15);
        // Two device pixels to the side, so the key has to be found by nearness and not by an
        // exact hit on the line.
        const QPoint beside = tick + QPoint(2, 0);
        press(dialog, beside);
        release(dialog, beside);
        EXPECT_EQ(dialog.keysPanel()->keyEditor().currentIndex(), 1);
        EXPECT_EQ(dialog.keysPanel()->keyEditor().keyRow().edit().getValue(), 1);
        // Taken after the click: an earlier picture would still show the markers at key 0 and a
        // red sample.
        const QImage image = picture(dialog);
        const std::optional<int> marker = yellowCentre(image, pixelOf(dialog, 0, -3.5).y());
        ASSERT_TRUE(marker.has_value());
        EXPECT_NEAR(*marker, tick.x(), 2);
        EXPECT_TRUE(near(image.pixelColor(pixelOf(dialog, 0, 1.2)), kGreen));
        cancel(dialog);
    });
}

TEST_F(ShownColorInterpDialog, DraggedMarkersFollowThePointerAndStopAtTheNextKey)
{
    run([this](DlgX3D_ColorInterp& dialog, QWidget* window) {
        if (!show(dialog, window))
            return;
        // The markers stand at the selected key. Without this they would be at x -15, and the
        // press at x 0 would not grip them.
        selectKey(dialog, 1);
        const QPoint grip = pixelOf(dialog, 0, -3.5);
        const int markerRow = grip.y();
        press(dialog, grip);
        moveTo(dialog, grip + QPoint(60, 0));
        QImage image = picture(dialog);
        std::optional<int> marker = yellowCentre(image, markerRow);
        ASSERT_TRUE(marker.has_value());
        // The allowance is two widget pixels expressed in device pixels, since the pointer's
        // positions are rounded to whole widget points on the way.
        EXPECT_NEAR(*marker, grip.x() + 60, 2 * ratio(dialog)) << "the marker moves as far as the pointer";
        // Far enough to pass the tick at x 15, so the third key has to hold the marker back.
        moveTo(dialog, grip + QPoint(600, 0));
        release(dialog, grip + QPoint(600, 0));
        image = picture(dialog);
        marker = yellowCentre(image, markerRow);
        ASSERT_TRUE(marker.has_value());
        EXPECT_NEAR(*marker, pixelOf(dialog, 15, 0).x(), 2) << "stopped at the third key";
        // Nearness alone would accept a key slightly above 1, which would break the ascending
        // order of the keys; the upper limit is therefore checked without tolerance.
        EXPECT_LE(dialog.keysPanel()->keys().get(1), 1.0);
        EXPECT_NEAR(dialog.keysPanel()->keys().get(1), 1.0, 1e-6);
        cancel(dialog);
    });
}

TEST_F(ShownColorInterpDialog, APressWithoutAMoveAndAnEndedDragChangeNoKey)
{
    run([this](DlgX3D_ColorInterp& dialog, QWidget* window) {
        if (!show(dialog, window))
            return;
        selectKey(dialog, 1);
        const QPoint grip = pixelOf(dialog, 0, -3.5);
        press(dialog, grip);
        release(dialog, grip);
        // Compared exactly: a press and release must not send the key through a pixel position and
        // back, which could alter its last digits.
        EXPECT_EQ(dialog.keysPanel()->keys().get(1), 0.5);

        // A right press ends the drag: later moves move nothing.
        press(dialog, grip);
        EXPECT_TRUE(dialog.keysWorker()->isActive());
        // The left button is still down at this point, and the move that follows still reports it
        // as held. The key may stay at 0.5 only because the worker has dropped the drag.
        press(dialog, grip, Qt::RightButton);
        EXPECT_FALSE(dialog.keysWorker()->isActive());
        moveTo(dialog, grip + QPoint(40, 0));
        EXPECT_EQ(dialog.keysPanel()->keys().get(1), 0.5);
        release(dialog, grip + QPoint(40, 0));
        // Both buttons were pressed, so both are released before the next part begins.
        release(dialog, grip + QPoint(40, 0), Qt::RightButton);

        // Escape ends it as well.
        press(dialog, grip);
        QTest::keyClick(dialog.preview().host(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.keysWorker()->isActive());
        moveTo(dialog, grip + QPoint(40, 0));
        EXPECT_EQ(dialog.keysPanel()->keys().get(1), 0.5);
        // The buttons come up as well: QTest keeps the buttons it pressed
        // down across tests, and a later hover would arrive as a drag.
        release(dialog, grip + QPoint(40, 0));
        // Checked again after the release, which must not apply the 40 pixels that the ended drag
        // ignored.
        EXPECT_EQ(dialog.keysPanel()->keys().get(1), 0.5);
        cancel(dialog);
    });
}

} // namespace
} // namespace editui::test
