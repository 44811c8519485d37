// The main view and a node dialog's preview draw into their whole
// framebuffer, also at a display scale of 2 (the test program runs the
// *HiDpi* tests a second time at that scale): the four corners of each
// picture show the scene, not the clear colour.
#include "tests/common/RequireEnv.h"
#include "tests/editor/EditedProgramChecks.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "appframe/WnCButton.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/view/OvlView.h"
#include "editui/DlgX3D_Background.h"
#include "view3d/window/ACtrlX3D.h"

#include <QOpenGLContext>

#include <cmath>

namespace {

using vrml::G3dBase;

// A green sky, and a green square far larger than the view in front of the viewpoint.
const char* const kGreenScene =
    "#VRML V2.0 utf8\n"
    "Background { skyColor 0 1 0 }\n"
    "Viewpoint { position 0 0 10 }\n"
    "Shape {\n"
    "  appearance Appearance { material Material { diffuseColor 0 1 0 emissiveColor 0 1 0 } }\n"
    "  geometry IndexedFaceSet { solid FALSE\n"
    "    coord Coordinate { point [ -100 -100 0, 100 -100 0, 100 100 0, -100 100 0 ] }\n"
    "    coordIndex [ 0 1 2 3 -1 ] }\n"
    "}\n";

bool isGreen(const QColor& c)
{
    return c.green() > 150 && c.red() < 80 && c.blue() < 80;
}

// The corners of the picture that are not green, by name.
std::string cornersNotGreen(const QImage& picture)
{
    const int right = picture.width() - 3;
    const int bottom = picture.height() - 3;
    const std::pair<const char*, QPoint> corners[] = {{"top left", {2, 2}},
                                                      {"top right", {right, 2}},
                                                      {"bottom left", {2, bottom}},
                                                      {"bottom right", {right, bottom}}};
    std::string wrong;
    for (const auto& [name, at] : corners)
        if (!isGreen(picture.pixelColor(at)))
            wrong += std::string(name) + " ";
    return wrong;
}

TEST(ViewsFillTheirWindow, HiDpiTheMainViewAndADialogPreviewDrawIntoEveryCorner)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    ScratchFolder source;
    ASSERT_TRUE(source.ok());
    const std::string scene = source.write("green.wrl", kGreenScene);
    EditedProgram p(scene);
    RecordingPrompter prompter;
    if (!p.drawing())
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    ASSERT_TRUE(p.openWithKeys(p.path, prompter));
    const double ratio = p.program->view->devicePixelRatioF();
    // Opening frames the whole scene; at the viewpoint the square fills the view.
    p.doc()->editorView()->goToViewpoint(0);

    const QImage main = settledPicture(p);
    EXPECT_EQ(main.width(), static_cast<int>(std::lround(p.program->view->width() * ratio)));
    EXPECT_EQ(cornersNotGreen(main), "") << "the main view at a device-pixel ratio of " << ratio;

    qwk::GenElem* background = vrml::G3dField(p.doc()->getEditScope()).nodeAt(0);
    ASSERT_EQ(G3dBase::typeId(background), DlgX3D_Background::kBackgroundType);
    p.select(background);
    bool previewSeen = false;
    whenModalOpens([&previewSeen](QWidget* window) {
        auto* dialog = dynamic_cast<DlgX3D_Background*>(window);
        ASSERT_NE(dialog, nullptr);
        WnCButton* host = dialog->preview().host();
        if (QTest::qWaitForWindowExposed(window) && host->context() && host->context()->isValid()) {
            // The texture tab shows no colour scale over the sky.
            dialog->selectPanel(2);
            testsupport::nextFrame(*host);
            const QImage preview = testsupport::nextFrame(*host);
            previewSeen = true;
            EXPECT_EQ(cornersNotGreen(preview), "")
                << "the dialog's preview at a device-pixel ratio of " << host->devicePixelRatioF();
        }
        dialog->onButtonClicked(ADialogBase::kIdCancel);
    });
    ASSERT_TRUE(p.frame()->commands().execute(editorcmd::kTreeEditDialog));
    EXPECT_TRUE(previewSeen) << "the preview drew no frame";
}

} // namespace
