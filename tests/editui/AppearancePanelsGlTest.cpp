// The appearance panels' edits seen in the drawn preview and the colour
// grid: a Material colour recolours the Box, a painted cell changes the
// texture, a PixelTexture's cells fill the grid, and an ImageTexture's
// relative URL loads from the scene's folder.
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/AppearancePanelsSupport.h"
#include "tests/editui/PreviewPixels.h"

#include "appframe/WnCButton.h"
#include "editui/PnImageTexture.h"
#include "editui/PnMaterial.h"
#include "editui/PnPixelTexture.h"

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QPixmap>

namespace editui::test {
namespace {

// Drives the appearance panels in a dialog that is really shown, and judges each edit by colours
// read back from the drawn preview or the colour grid. A test opens a scene, queues answers for
// the colour dialog where one will be asked for, and passes its steps to runShown, which prepares
// the view and the panel before calling them. Without a usable OpenGL context the steps are
// skipped and a flag is set, so each test looks at that flag once the dialog has closed. The
// colour tests take one strong channel and two weak ones, which leaves room for shading.
bool isRed(const QColor& c)
{
    return c.red() > 120 && c.green() < 60 && c.blue() < 60;
}

bool isBlue(const QColor& c)
{
    return c.blue() > 120 && c.red() < 60 && c.green() < 60;
}

bool isGreen(const QColor& c)
{
    return c.green() > 120 && c.red() < 60 && c.blue() < 60;
}

class ShownAppearancePanels : public AppearancePanelsTest {
  protected:
    // Runs the dialog shown and drawn; the steps get the panel of the type.
    template <class Panel> void runShown(const std::function<void(AppearanceHostDlg&, Panel&)>& steps)
    {
        run([&](AppearanceHostDlg& d) {
            const bool exposed = QTest::qWaitForWindowExposed(&d);
            WnCButton* host = d.preview().host();
            // The image is dropped; the grab comes first so that the host has been asked to draw
            // before its context is examined.
            host->grabFramebuffer();
            if (!exposed || !host->context() || !host->context()->isValid()) {
                noContext = true;
                return;
            }
            auto* panel = d.panel<Panel>();
            // A failed ASSERT leaves just this lambda, so the steps never see a null panel and
            // run() still closes the dialog.
            ASSERT_NE(panel, nullptr);
            d.activatePanel(panel);
            testsupport::nextFrame(*host);
            d.preview().refitViewToScene();
            // A second frame is needed because the refit changes the view after the first one.
            testsupport::nextFrame(*host);
            steps(d, *panel);
        });
    }
    static QImage picture(AppearanceHostDlg& d) { return testsupport::nextFrame(*d.preview().host()); }
    static QColor centre(const QImage& image)
    {
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    // Set inside the dialog's lambda, where a return cannot end the test itself; the test body
    // reads it after the run.
    bool noContext = false;
};

TEST_F(ShownAppearancePanels, ANewDiffuseColourRecoloursTheBox)
{
    open("DEF S Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } geometry Box { } "
         "}");
    script.addAnswer(qwk::Color3F(0, 0, 1));
    runShown<PnMaterial>([&](AppearanceHostDlg& d, PnMaterial& material) {
        EXPECT_TRUE(isRed(centre(picture(d))));
        material.onButtonClicked(8050);
        EXPECT_TRUE(isBlue(centre(picture(d))));
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

TEST_F(ShownAppearancePanels, ThePixelTexturesCellsFillTheGridAndAClickRepaintsTheTexture)
{
    // Two cells across, one down, four components each: 0xFF0000FF is opaque red and 0x0000FFFF
    // opaque blue.
    open("DEF S Shape { appearance Appearance { texture PixelTexture { image 2 1 4 0xFF0000FF 0x0000FFFF } } "
         "geometry Box { } }");
    runShown<PnPixelTexture>([&](AppearanceHostDlg& d, PnPixelTexture& panel) {
        const QImage grid = panel.grid().window()->grab().toImage();
        ASSERT_FALSE(grid.isNull());
        // The grab is in device pixels while the points below are logical: at a ratio of 1.5, x =
        // 16 reads pixel 24.
        const double ratio = grid.devicePixelRatio();
        auto at = [&](int x, int y) { return grid.pixelColor(int(x * ratio), int(y * ratio)); };
        EXPECT_TRUE(isRed(at(8, 8)));
        // Cells are 16 wide, so 15 is still the red cell and 16 already the blue one.
        EXPECT_TRUE(isRed(at(15, 15)));
        EXPECT_TRUE(isBlue(at(16, 8)));
        EXPECT_TRUE(isBlue(at(31, 15)));
        EXPECT_EQ(at(40, 8), at(8, 40)) << "the grey strip beyond the cells";
        EXPECT_FALSE(isBlue(at(40, 8)));

        const QImage before = picture(d);
        // Colour and alpha are set before the clicks, which paint with them. Both cells are
        // painted because the Box's centre lies where the two meet.
        panel.currentColor().setColor(qwk::Color3F(0, 1, 0));
        panel.alphaSpin().setValue(1);
        panel.grid().grid().click(8, 8);
        panel.grid().grid().click(24, 8);
        const QImage after = picture(d);
        EXPECT_NE(before, after);
        EXPECT_TRUE(isGreen(centre(after)));
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

TEST_F(ShownAppearancePanels, AnImageTextureLoadsRelativeToTheScenesFolder)
{
    doc = std::make_unique<vrml::G3dDoc>(std::wstring(), nullptr, true);
    ASSERT_TRUE(doc->openFile(
        (std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/Appearance/Texture-png.wrl")
            .wstring()));
    // A std::function so that the lambda can call itself; it searches depth first and looks inside
    // elements that are not nodes too.
    std::function<qwk::GenElem*(qwk::GenElem*)> firstShape = [&](qwk::GenElem* e) -> qwk::GenElem* {
        if (vrml::G3dBase::isNode(e) && vrml::G3dBase::typeId(e) == kShapeType)
            return e;
        for (int i = 0; i < e->childCount(); ++i)
            if (qwk::GenElem* found = firstShape(e->getChild(i)))
                return found;
        return nullptr;
    };
    node = firstShape(doc->getScene());
    ASSERT_NE(node, nullptr);
    runShown<PnImageTexture>([&](AppearanceHostDlg& d, PnImageTexture& panel) {
        EXPECT_GT(panel.urls().list().items().count(), 0);
        const QImage image = picture(d);
        EXPECT_GE(testsupport::coloursAroundCentre(image, 40), 10u);
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

} // namespace
} // namespace editui::test
