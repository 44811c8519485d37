// The Background dialog shown with a drawing context: the preview's sky,
// ground and scales, the face textures of a corpus scene, and the pointer on
// the scales' ticks and markers, found by their black and yellow pixels.
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/BackgroundDialogSupport.h"
#include "tests/editui/PreviewPixels.h"

#include "appframe/WnCButton.h"
#include "editui/FieldEditScript.h"
#include "x3ddoc/G3dField.h"

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace editui::test {
namespace {

bool isYellow(const QColor& c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() < 80;
}

bool isBlack(const QColor& c)
{
    return c.red() < 50 && c.green() < 50 && c.blue() < 50;
}

class ShownBackgroundDialog : public BackgroundDialogTest {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
    }
    void TearDown() override
    {
        if (noContext)
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    }
    // Shows the dialog and lets the host draw; false without GL.
    bool show(DlgX3D_Background& dialog, QWidget* window)
    {
        if (!testsupport::showPreview(dialog.preview().host(), window))
            return noGl(dialog);
        return true;
    }
    bool noGl(DlgX3D_Background& dialog)
    {
        noContext = true;
        cancel(dialog);
        return false;
    }
    static QImage picture(DlgX3D_Background& dialog)
    {
        tick(dialog);
        return testsupport::nextFrame(*dialog.preview().host());
    }
    static QPoint pixelOf(DlgX3D_Background& dialog, double x, double y)
    {
        return testsupport::stripPixelOf(dialog, x, y);
    }
    static QPoint widgetPoint(DlgX3D_Background& dialog, QPoint devicePixel)
    {
        return testsupport::previewWidgetPoint(dialog, devicePixel);
    }
    static double ratio(DlgX3D_Background& dialog) { return dialog.preview().host()->devicePixelRatioF(); }
    static void press(DlgX3D_Background& dialog, QPoint at)
    {
        QTest::mousePress(dialog.preview().host(), Qt::LeftButton, {}, widgetPoint(dialog, at));
    }
    static void moveTo(DlgX3D_Background& dialog, QPoint at)
    {
        const QPointF local(widgetPoint(dialog, at));
        QMouseEvent move(QEvent::MouseMove, local, dialog.preview().host()->mapToGlobal(local), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.preview().host(), &move);
    }
    static void release(DlgX3D_Background& dialog, QPoint at)
    {
        QTest::mouseRelease(dialog.preview().host(), Qt::LeftButton, {}, widgetPoint(dialog, at));
    }
    // The middle row of the yellow pixels in the column, if any.
    static std::optional<int> yellowMiddle(const QImage& image, int column)
    {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (isYellow(image.pixelColor(column, y)))
                rows.push_back(y);
        if (rows.empty())
            return std::nullopt;
        return (rows.front() + rows.back()) / 2;
    }

    bool noContext = false;
};

bool within(const QColor& c, int r, int g, int b, int tolerance)
{
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
           std::abs(c.blue() - b) <= tolerance;
}

TEST_F(ShownBackgroundDialog, ThePreviewShowsTheGradientsAndTheScaleOnColourTabsOnly)
{
    open("skyColor [ 1 0 0 ] groundColor [ 1 0 0 ]");
    run([this](DlgX3D_Background& dialog, QWidget* window) {
        if (!show(dialog, window))
            return;
        dialog.onButtonClicked(8055); // One Sky Color
        showTab(dialog, 1);
        dialog.onButtonClicked(8054); // No Ground Colors
        QImage image = picture(dialog);
        const QColor upper = image.pixelColor(image.width() / 2, image.height() / 4);
        EXPECT_TRUE(within(upper, 51, 51, 255, 8))
            << upper.red() << " " << upper.green() << " " << upper.blue();

        dialog.onButtonClicked(8056); // Three Colors
        image = picture(dialog);
        const QColor lower = image.pixelColor(image.width() / 2, image.height() * 7 / 8);
        EXPECT_TRUE(lower.green() > 40 && lower.green() > lower.red() + 20 &&
                    lower.green() > lower.blue() + 20)
            << lower.red() << " " << lower.green() << " " << lower.blue();

        // The sky scale's band at the preview's left on the Sky tab only: its
        // lower end, in the one sky colour, lies over the green ground.
        showTab(dialog, 0);
        image = picture(dialog);
        const QPoint band = pixelOf(dialog, -3.25, -2.5);
        EXPECT_LT(band.x(), image.width() / 4);
        EXPECT_GT(band.y(), image.height() * 3 / 4);
        const QColor bandColour = image.pixelColor(band);
        EXPECT_TRUE(within(bandColour, 51, 51, 255, 8)) << "the band is drawn: " << bandColour.red() << " "
                                                        << bandColour.green() << " " << bandColour.blue();
        const QPoint tick = pixelOf(dialog, -3.65, 3.0);
        bool black = false;
        for (int dy = -1; dy <= 1; ++dy)
            black = black || isBlack(image.pixelColor(tick + QPoint(0, dy)));
        EXPECT_TRUE(black) << "colour 0's tick";
        showTab(dialog, 2);
        image = picture(dialog);
        EXPECT_FALSE(isBlack(image.pixelColor(tick)));
        EXPECT_FALSE(within(image.pixelColor(band), 51, 51, 255, 8)) << "no band";
        cancel(dialog);
    });
}

// The faces of texture.wrl name their images relative to the scene's file.
// Loaded, the front face fills the preview's centre with front.gif: its black
// letters on its light ground. A face whose image is not found is drawn in
// one flat grey, the colour every face texture is drawn in, so the letters
// show that the image was found and drawn.
TEST_F(ShownBackgroundDialog, RelativeFaceTexturesLoadAsInTheMainView)
{
    const auto folder = std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/background";
    if (!std::filesystem::exists(folder / "texture.wrl"))
        ORVEL_ENV_MISSING() << "no corpus";
    std::ifstream in(folder / "texture.wrl", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    doc = sceneFromText(text.str(), (folder / "texture.wrl").wstring());
    const vrml::G3dField roots(doc->getScene());
    for (int i = 0; i < roots.nodeCount(); ++i)
        if (vrml::G3dBase::typeId(roots.nodeAt(i)) == DlgX3D_Background::kBackgroundType)
            node = roots.nodeAt(i);
    ASSERT_NE(node, nullptr);
    run([this](DlgX3D_Background& dialog, QWidget* window) {
        if (!show(dialog, window))
            return;
        showTab(dialog, 2);
        int dark = 0;
        int light = 0;
        // The images load between frames: wait for them.
        const bool shown = QTest::qWaitFor(
            [&] {
                const QImage image = picture(dialog);
                dark = light = 0;
                // The middle half of the preview, clear of the axes in its corner.
                for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
                    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
                        const QColor c = image.pixelColor(x, y);
                        dark += isBlack(c) ? 1 : 0;
                        light += std::min({c.red(), c.green(), c.blue()}) > 150 ? 1 : 0;
                    }
                const int area = (image.height() / 2) * (image.width() / 2);
                return dark > area / 50 && light > area / 4;
            },
            3000);
        EXPECT_TRUE(shown) << dark << " dark and " << light << " light pixels";
        cancel(dialog);
    });
}

// A new colour with the keys unchanged still repaints the scale's band.
TEST_F(ShownBackgroundDialog, AColourOnlyChangeRepaintsTheBand)
{
    open("skyColor [ 1 0 0, 0 1 0 ] skyAngle [ 1.5 ]");
    FieldEditScript script;
    FieldEditScript* previous = setFieldEditScript(&script);
    run([this, &script](DlgX3D_Background& dialog, QWidget* window) {
        if (!show(dialog, window))
            return;
        showTab(dialog, 0);
        dialog.skyPanel()->selectColor(1);
        // Below colour 1's tick the band holds colour 1 down to pi.
        const QPoint band = pixelOf(dialog, -3.25, DlgX3D_Background::skyHeightOfAngle(2.3));
        QColor c = picture(dialog).pixelColor(band);
        EXPECT_TRUE(c.green() > 200 && c.blue() < 60) << c.red() << " " << c.green() << " " << c.blue();
        script.addAnswer(qwk::Color3F(0, 0, 1));
        dialog.skyPanel()->onButtonClicked(8051); // the Color button
        c = picture(dialog).pixelColor(band);
        EXPECT_TRUE(c.blue() > 200 && c.green() < 60) << c.red() << " " << c.green() << " " << c.blue();
        cancel(dialog);
    });
    setFieldEditScript(previous);
}

TEST_F(ShownBackgroundDialog, MarkersFollowThePointerAndTicksSelect)
{
    open("skyColor [ 1 0 0, 0 1 0, 0 0 1 ] skyAngle [ 1 2 ] "
         "groundColor [ 1 0 0, 0 1 0, 0 0 1 ] groundAngle [ 1 2 ]");
    run([this](DlgX3D_Background& dialog, QWidget* window) {
        if (!show(dialog, window))
            return;
        struct Scale {
            int tab;
            PnBackgroundGnd* panel;
            x3d::model2d::ColorScaleVert* scale;
            double (*height)(double);
            BkgndSkyModeWorker* worker;
        };
        const Scale scales[] = {
            {0, dialog.skyPanel(), &dialog.skyScale(), &DlgX3D_Background::skyHeightOfAngle,
             dialog.skyWorker()},
            {1, dialog.groundPanel(), &dialog.groundScale(), &DlgX3D_Background::groundHeightOfAngle,
             dialog.groundWorker()},
        };
        for (const Scale& s : scales) {
            showTab(dialog, s.tab);
            // The preview's timer switches the mode handler.
            (void)picture(dialog);
            const std::string name = s.tab == 0 ? "sky" : "ground";
            // A press within 3 pixels of colour 1's tick selects it.
            const QPoint tick1 = pixelOf(dialog, -3.65, s.height(1));
            press(dialog, tick1 + QPoint(0, 2));
            release(dialog, tick1 + QPoint(0, 2));
            EXPECT_EQ(s.panel->currentIndex(), 1) << name;
            QImage image = picture(dialog);
            const int column = pixelOf(dialog, -3.8, 0).x();
            std::optional<int> marker = yellowMiddle(image, column);
            ASSERT_TRUE(marker.has_value()) << name;
            EXPECT_NEAR(*marker, tick1.y(), 2 * ratio(dialog)) << name << ": the markers at colour 1";

            // A drag moves both markers as far as the pointer.
            const QPoint grip(column, *marker);
            const int step = s.tab == 0 ? 20 : -20;
            press(dialog, grip);
            EXPECT_TRUE(s.worker->isDragging()) << name;
            moveTo(dialog, grip + QPoint(0, step));
            image = picture(dialog);
            marker = yellowMiddle(image, column);
            ASSERT_TRUE(marker.has_value()) << name;
            EXPECT_NEAR(*marker, grip.y() + step, 2 * ratio(dialog)) << name << ": the left marker follows";
            const std::optional<int> right = yellowMiddle(image, pixelOf(dialog, -2.7, 0).x());
            ASSERT_TRUE(right.has_value()) << name;
            EXPECT_NEAR(*right, grip.y() + step, 2 * ratio(dialog)) << name << ": the right marker follows";

            // Past the next colour it stops at that colour's height.
            moveTo(dialog, grip + QPoint(0, step * 20));
            release(dialog, grip + QPoint(0, step * 20));
            EXPECT_FALSE(s.worker->isDragging()) << name;
            image = picture(dialog);
            marker = yellowMiddle(image, column);
            ASSERT_TRUE(marker.has_value()) << name;
            EXPECT_NEAR(*marker, pixelOf(dialog, 0, s.height(2)).y(), 2 * ratio(dialog)) << name;
            EXPECT_NEAR(s.panel->angles()[0], 2, 1e-3) << name;

            // Escape ends a drag.
            press(dialog, QPoint(column, *marker));
            EXPECT_TRUE(s.worker->isDragging()) << name;
            QTest::keyClick(dialog.preview().host(), Qt::Key_Escape);
            EXPECT_FALSE(s.worker->isDragging()) << name;
            release(dialog, QPoint(column, *marker));

            // Colour 0's markers do not move.
            const QPoint tick0 = pixelOf(dialog, -3.65, s.height(0));
            press(dialog, tick0 + QPoint(0, s.tab == 0 ? 1 : -1));
            release(dialog, tick0 + QPoint(0, s.tab == 0 ? 1 : -1));
            EXPECT_EQ(s.panel->currentIndex(), 0) << name;
            image = picture(dialog);
            marker = yellowMiddle(image, column);
            ASSERT_TRUE(marker.has_value()) << name;
            press(dialog, QPoint(column, *marker));
            moveTo(dialog, QPoint(column, *marker + step));
            release(dialog, QPoint(column, *marker + step));
            const std::optional<int> still = yellowMiddle(picture(dialog), column);
            ASSERT_TRUE(still.has_value()) << name;
            EXPECT_NEAR(*still, *marker, 1) << name << ": colour 0 stays";
        }
        // The sky's tick at pi stands for no colour.
        showTab(dialog, 0);
        tick(dialog);
        dialog.skyPanel()->selectColor(1);
        const QPoint bottom = pixelOf(dialog, -3.65, -3.0);
        press(dialog, bottom);
        release(dialog, bottom);
        EXPECT_EQ(dialog.skyPanel()->currentIndex(), 1);
        cancel(dialog);
    });
}

} // namespace
} // namespace editui::test
