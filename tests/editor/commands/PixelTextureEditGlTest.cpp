// End to end in the program's own window: a corpus PixelTexture edited
// through "Edit Dialog" of the node tree, with the drawn frame checked, one
// Undo, and the image saved as VRML 97 and read back.
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editor/EditedProgramChecks.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/ColorControls.h"
#include "appframe/CommandRegistry.h"
#include "base/Colors.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "docmodel/GenValue.h"
#include "editor/commands/EditorCommandIds.h"
#include "editui/DlgX3D_Shape.h"
#include "editui/FieldEditScript.h"
#include "editui/PnPixelTexture.h"

#include <array>

namespace {

using namespace editorcmd;
using vrml::G3dBase;

using Pixel = std::array<int, 3>;

// The image's pixel (column, row) of a three-component PixelTexture.
Pixel pixelOf(qwk::GenElem* texture, int column, int row)
{
    const qwk::GenValue* value = G3dBase::findField(texture, L"image").value();
    const qwk::ImageHandle* handle = value ? value->getImage() : nullptr;
    const qwk::Image* image = handle ? handle->image() : nullptr;
    const uint8_t* p = image ? image->pixelAt(column, row) : nullptr;
    if (!p || image->components() != 3)
        return {-1, -1, -1};
    return {p[0], p[1], p[2]};
}

// Pixels of the frame that are near white.
int whitePixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            count += c.red() > 230 && c.green() > 230 && c.blue() > 230 ? 1 : 0;
        }
    return count;
}

// The field-edit script in place for the test's scope.
struct InstalledScript {
    InstalledScript() : previous(setFieldEditScript(&script)) {}
    ~InstalledScript() { setFieldEditScript(previous); }
    FieldEditScript script;
    FieldEditScript* previous;
};

TEST(PixelTextureEditEndToEnd, AWhiteCellReachesTheViewUndoAndTheSavedFile)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    const auto scene =
        std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/Appearance/pixeltexture.wrl";
    if (!std::filesystem::exists(scene))
        ORVEL_ENV_MISSING() << "no corpus";
    EditedProgram p(scene);
    RecordingPrompter prompter;
    if (!p.drawing())
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    ASSERT_TRUE(p.open());
    qwk::GenElem* texture = G3dBase::findNodeByDef(p.doc()->getEditScope(), L"PT");
    ASSERT_NE(texture, nullptr);
    const std::array<Pixel, 4> old{pixelOf(texture, 0, 0), pixelOf(texture, 1, 0), pixelOf(texture, 0, 1),
                                   pixelOf(texture, 1, 1)};
    ASSERT_EQ(old[0], (Pixel{0, 0, 0}));
    const int whiteBefore = whitePixels(settledPicture(p));

    // "Edit Dialog" on PT opens on its tab with a 2 x 2 grid of 16-pixel
    // cells; "Current Color" answered white in the colour dialog, the cell of
    // pixel (0, 0) is painted, then OK.
    InstalledScript installed;
    FieldEditScript& colours = installed.script;
    const auto paintFirstPixelWhite = [&p, &colours, texture] {
        p.select(texture);
        colours.addAnswer(qwk::Color3F(1, 1, 1));
        whenModalOpens([](QWidget* window) {
            auto* dialog = dynamic_cast<DlgX3D_Shape*>(window);
            ASSERT_NE(dialog, nullptr);
            auto* panel = dynamic_cast<PnPixelTexture*>(dialog->getActivePanel());
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->title(), L"Pixel Texture");
            EXPECT_EQ(panel->gridWidth(), 2);
            EXPECT_EQ(panel->gridHeight(), 2);
            EXPECT_EQ(panel->cellSize(), 16);
            if (QPushButton* current = shownControl<QPushButton>(window, 8052))
                QTest::mouseClick(current, Qt::LeftButton);
            EXPECT_EQ(panel->currentColor().getColor(), qwk::Color3F(1, 1, 1));
            panel->grid().grid().click(8, 8);
            dialog->onButtonClicked(ADialogBase::kIdOk);
        });
        ASSERT_TRUE(p.frame()->commands().execute(kTreeEditDialog));
        EXPECT_FALSE(colours.hasAnswersLeft()) << "the colour dialog was asked";
    };
    paintFirstPixelWhite();
    EXPECT_EQ(pixelOf(texture, 0, 0), (Pixel{255, 255, 255}));
    EXPECT_GT(whitePixels(settledPicture(p)), whiteBefore + 50) << "the Box shows a white texel";

    // One Undo gives the old image back.
    p.key(Qt::Key_Z, Qt::ControlModifier);
    texture = G3dBase::findNodeByDef(p.doc()->getEditScope(), L"PT");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(pixelOf(texture, 0, 0), old[0]);

    // Saved as VRML 97, the file reads back with pixel 0 white and the
    // other three as they were.
    paintFirstPixelWhite();
    const std::string saved = p.folder.file("saved.wrl");
    prompter.addFileNameReply(qwk::toWide(saved));
    EXPECT_TRUE(p.frame()->commands().execute(kSaveAsVrml20));
    auto reread = readSavedScene(saved);
    qwk::GenElem* savedTexture = G3dBase::findNodeByDef(reread->getScene(), L"PT");
    ASSERT_NE(savedTexture, nullptr);
    EXPECT_EQ(pixelOf(savedTexture, 0, 0), (Pixel{255, 255, 255}));
    EXPECT_EQ(pixelOf(savedTexture, 1, 0), old[1]);
    EXPECT_EQ(pixelOf(savedTexture, 0, 1), old[2]);
    EXPECT_EQ(pixelOf(savedTexture, 1, 1), old[3]);
    EXPECT_EQ(colours.titles(), (std::vector<std::wstring>{L"Current Color", L"Current Color"}));
}

} // namespace
