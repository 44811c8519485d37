// The node dialog's preview in a shown modal dialog: the copy built into the
// preview world, the axes of view flag 1, the layout of kind 3, a panel's
// change shown at the next tick, and relative URLs resolved against the
// edited scene's folder.
#include "editui/NodeDialogRun.h"
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/DialogDriver.h"
#include "tests/editui/NodeDialogTestSupport.h"
#include "tests/editui/PreviewPixels.h"

#include "appframe/WnCButton.h"
#include "appframe/core/AppDoc.h"
#include "base/Colors.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "view3d/window/App3DView.h"

#include <QImage>
#include <QOpenGLContext>
#include <QTest>

#include <filesystem>

namespace editui::test {
namespace {

using qwk::GenElem;
using vrml::G3dBase;

std::filesystem::path corpusFile(const char* name)
{
    return std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest" / name;
}

// EXPECT is used since ASSERT does not compile in a function that returns a value; a failed open
// is reported and the document is returned all the same.
std::unique_ptr<vrml::G3dDoc> openScene(const std::filesystem::path& path)
{
    auto doc = std::make_unique<vrml::G3dDoc>(std::wstring(), nullptr, true);
    EXPECT_TRUE(doc->openFile(path.wstring()));
    return doc;
}

// Searches depth first and tests the element itself before its children, so the first match in
// document order wins. The start element must not be null; null comes back when nothing matches.
GenElem* firstOfType(GenElem* e, const wchar_t* type)
{
    if (G3dBase::nodeTypeName(e) == type)
        return e;
    for (int i = 0; i < e->childCount(); ++i)
        if (GenElem* found = firstOfType(e->getChild(i), type))
            return found;
    return nullptr;
}

// The limits leave room for shading, which darkens the face: (200, 10, 10) counts as red, while
// white or grey fails on the green and blue channels.
bool isRed(const QColor& c)
{
    return c.red() > 120 && c.green() < 60 && c.blue() < 60;
}

bool isBlue(const QColor& c)
{
    return c.blue() > 120 && c.red() < 60 && c.green() < 60;
}

// True when some pixel of the region differs from the corner's clear colour.
bool drawnIn(const QImage& image, const QRect& region)
{
    // The corner stands for the background, so the answer means something only while nothing is
    // drawn at (0, 0). The loops include right and bottom because QRect counts them as its last
    // pixels: a width of 10 from 0 ends at 9.
    const QColor clear = image.pixelColor(0, 0);
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y) != clear)
                return true;
    return false;
}

// Builds its copy into the preview world and frames it.
class CopyPreviewDlg : public TestNodeDlg {
  public:
    using TestNodeDlg::TestNodeDlg;

    void buildDialogExtra()
    {
        auto* previewDoc = dynamic_cast<vrml::G3dDoc*>(preview().getDocumentRoot());
        ASSERT_NE(previewDoc, nullptr);
        // The element returned here belongs to the preview's scene. Tests change this one, not the
        // dialog's own copy, to alter the picture.
        previewCopy = previewDoc->getScene()->appendCopy(copy());
        preview().document()->attachWorld(preview().view());
    }
    // Null until the build step has run, so it is for use in the steps of a shown dialog.
    GenElem* previewCopy = nullptr;
};

class NodeDialogPreview : public testing::Test {
  protected:
    // Pixels are compared from a real window, so a run on another Qt platform plugin, such as
    // offscreen, is reported as a missing environment.
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
    }

    // Runs the dialog on the node; the steps get the grabbed pictures.
    void runShown(CopyPreviewDlg& dialog, GenElem* node, std::function<void(CopyPreviewDlg&)> steps)
    {
        dialog.addRecordingPanel("A");
        // The hook fires inside buildDialog, which comes before the first panel is activated, so
        // the preview world is already filled by then.
        dialog.onBuild = [&dialog] { dialog.buildDialogExtra(); };
        whenModalOpens([&](QWidget*) {
            const bool exposed = QTest::qWaitForWindowExposed(&dialog);
            WnCButton* host = dialog.preview().host();
            // Grabbing makes the host create its context, so it must come before the context is
            // asked for.
            host->grabFramebuffer();
            // The flag carries the finding out of the callback; the test body reports it after the
            // dialog has closed. The steps are skipped in that case.
            if (!exposed || !host->context() || !host->context()->isValid())
                noContext = true;
            else {
                // The scene's bounds are known once it was drawn: frame it then.
                testsupport::nextFrame(*host);
                // The second frame draws with the refitted view, so the steps start from a framed
                // picture.
                dialog.preview().refitViewToScene();
                testsupport::nextFrame(*host);
                steps(dialog);
            }
            // Reached with or without a context, since the modal run below would otherwise not
            // return.
            dialog.onButtonClicked(ADialogBase::kIdCancel);
        });
        runNodeDialogOnCopy(dialog, node);
    }
    // Each call draws a new frame, so changes made just before it are in the picture.
    QImage picture(CopyPreviewDlg& dialog) { return testsupport::nextFrame(*dialog.preview().host()); }

    Log log;
    bool noContext = false;
};

TEST_F(NodeDialogPreview, TheCopyShowsBesideThePanelsWithTheAxes)
{
    auto doc = openScene(corpusFile("geometry/box.wrl"));
    CopyPreviewDlg dialog(102, log, 2, 1);
    runShown(dialog, firstOfType(doc.get(), L"Shape"), [&](CopyPreviewDlg& d) {
        // The widget's geometry is a position and a size, derived from the edges of kind 2: 670 -
        // 320 = 350 and 395 - 40 = 355. The pixel tests below take their size from the image
        // instead, which may be larger on a scaled display.
        EXPECT_EQ(d.preview().host()->geometry(), QRect(320, 40, 350, 355));
        const QImage image = picture(d);
        const int w = image.width();
        const int h = image.height();
        EXPECT_TRUE(isRed(image.pixelColor(w / 2, h / 2)));
        EXPECT_FALSE(isRed(image.pixelColor(3, 3)));
        // The lower right part is searched. In a 350 by 355 image it starts at (262, 266) and is
        // 86 by 87 pixels, ending at (347, 352), still inside the picture.
        EXPECT_TRUE(drawnIn(image, QRect(w * 3 / 4, h * 3 / 4, w / 4 - 1, h / 4 - 1))) << "the axes";
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

TEST_F(NodeDialogPreview, KindThreeSpansTheTopWithoutAxes)
{
    auto doc = openScene(corpusFile("geometry/box.wrl"));
    CopyPreviewDlg dialog(102, log, 3, 0);
    runShown(dialog, firstOfType(doc.get(), L"Shape"), [&](CopyPreviewDlg& d) {
        // The edges 15, 30, 670 and 200 give 655 by 170.
        EXPECT_EQ(d.preview().host()->geometry(), QRect(15, 30, 655, 170));
        const QImage image = picture(d);
        const int w = image.width();
        const int h = image.height();
        EXPECT_TRUE(isRed(image.pixelColor(w / 2, h / 2)));
        // The picture is much wider than high, so the region starts at seven eighths of the width:
        // 573 of 655. With view flag 0 it must be the same colour as the corner.
        EXPECT_FALSE(drawnIn(image, QRect(w * 7 / 8, h * 3 / 4, w / 8 - 1, h / 4 - 1))) << "no axes";
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

TEST_F(NodeDialogPreview, APanelsChangeShowsAtTheNextTick)
{
    auto doc = openScene(corpusFile("geometry/box.wrl"));
    CopyPreviewDlg dialog(102, log, 2, 1);
    runShown(dialog, firstOfType(doc.get(), L"Shape"), [&](CopyPreviewDlg& d) {
        auto* panel = static_cast<NdPanel*>(d.panels().front());
        // The Material is looked up in the preview's copy, as that is the tree being drawn; the
        // panel is the one runShown added.
        panel->setPreviewNode(vrml::ZNode(firstOfType(d.previewCopy, L"Material")));
        panel->previewNode().field(L"diffuseColor").setColor(qwk::Color3F(0, 0, 1));
        panel->invalidatePreview();
        // The box was red when the steps began, so a blue centre can only come from the change,
        // drawn while the dialog is still running.
        const QImage image = picture(d);
        EXPECT_TRUE(isBlue(image.pixelColor(image.width() / 2, image.height() / 2)));
        EXPECT_TRUE(d.isVisible()) << "still modal";
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

TEST_F(NodeDialogPreview, RelativeUrlsResolveAgainstTheScenesFolder)
{
    const std::filesystem::path path = corpusFile("Appearance/textured-box.wrl");
    // The document is constructed without a path and gets one from openFile, which is where the
    // folder for the texture's relative URL comes from.
    auto doc = openScene(path);
    CopyPreviewDlg dialog(102, log, 2, 1);
    runShown(dialog, firstOfType(doc.get(), L"Shape"), [&](CopyPreviewDlg& d) {
        const QImage image = picture(d);
        // Untextured, the face would be one flat colour; the image's logo
        // (black lines, a red, green and blue figure) gives it many.
        EXPECT_GE(testsupport::coloursAroundCentre(image, 40), 10u);
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

} // namespace
} // namespace editui::test
