// The appearance panels in a dialog that hosts them as the Shape dialog
// does: which panels a Shape's Appearance gets, the Appearance panel's adds
// and deletes, the Material's colours and spins, the ImageTexture's urls and
// flags, and the PixelTexture's grid and image bytes, each checked on the
// working copy and on the preview node.
#include "tests/editui/AppearancePanelsSupport.h"

#include "appframe/ColorControls.h"
#include "base/GStringList.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/StringList.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editui/PnAppearance.h"
#include "editui/PnImageTexture.h"
#include "editui/PnMaterial.h"
#include "editui/PnPixelTexture.h"
#include "view3d/View3D.h"
#include "view3d/X3dModelBuilder.h"

#include <QLineEdit>

#include <cstdint>
#include <sstream>

namespace editui::test {
namespace {

using vrml::ZNode;

// Types into the panel's shown edit of the id and tells the panel the edit lost the focus.
void typeAndLeave(AppearanceHostDlg& dialog, NdPanel& panel, int id, const char* text)
{
    // The id alone is not enough, since panels share ids: 9250 is the ambient intensity in the
    // Material panel and the width in the Pixel Texture panel. Being shown within the dialog picks
    // the right one.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->property("ctrlId").toInt() == id && edit->isVisibleTo(&dialog)) {
            // Clears the old text first; the typed keys would otherwise be added to it.
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, QString::fromUtf8(text));
            // The focus loss is reported by hand, because typing moves no focus. The tests expect
            // the value in the nodes only after this call.
            panel.onEditKillFocus(id);
            return;
        }
    // Reached only if no edit matched. The failure is not fatal, so the calling test goes on.
    ADD_FAILURE() << "no shown edit " << id;
}

// One step of the spin up, as its arrow does.
template <class Spin> void stepUp(NdPanel& panel, Spin& spin)
{
    // Moves the spin first, then hands the panel the position it has reached, as the panel works
    // from the position it is given.
    spin.spin().step(true);
    panel.onScroll(ACtrlSpin::kThumbPosition, spin.spin().getPos(), spin.spin().window());
}

// Flattens an image into width, height and components, then the bytes row by row, pixel by pixel.
// A 2 by 1 image with 3 components gives 3 + 6 = 9 numbers. Without an image the result is empty.
std::vector<int> imageBytes(const ZNode& node)
{
    std::vector<int> out;
    const qwk::ImageHandle* handle = node.field(L"image").value()->getImage();
    const qwk::Image* image = handle ? handle->image() : nullptr;
    if (!image)
        return out;
    out = {image->width(), image->height(), image->components()};
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            for (int k = 0; k < image->components(); ++k)
                out.push_back(image->pixelAt(x, y)[k]);
    return out;
}

// Builds the Shape named S with a box. The material is a whole field, name included, or nothing,
// while the texture is only the node, as the field name is added here.
std::string shapeWithTexture(const std::string& texture, const std::string& material = "")
{
    return "DEF S Shape { appearance Appearance { " + material + " texture " + texture +
           " } geometry Box { } }";
}

// Opens a dialog for each scene and compares the whole list of titles, so a missing, extra or
// misplaced panel fails.
TEST_F(AppearancePanelsTest, TheAppearanceGetsItsPanelsInOrder)
{
    struct Row {
        const char* name;
        std::string shape;
        std::vector<std::wstring> titles;
    };
    // A MovieTexture and a TwoSidedMaterial get no panel of their own, and an appearance that is a
    // USE gets none at all, not even for the material inside it.
    const Row rows[] = {
        {"Material and PixelTexture",
         shapeWithTexture("PixelTexture { image 1 1 1 0xFF }", "material Material { }"),
         {L"Shape", L"Appearance", L"Material", L"Pixel Texture"}},
        {"ImageTexture, no material",
         shapeWithTexture("ImageTexture { url \"a.png\" }"),
         {L"Shape", L"Appearance", L"Image Texture"}},
        {"MovieTexture",
         shapeWithTexture("MovieTexture { }", "material Material { }"),
         {L"Shape", L"Appearance", L"Material"}},
        {"TwoSidedMaterial",
         "DEF S Shape { appearance Appearance { material TwoSidedMaterial { } } }",
         {L"Shape", L"Appearance"}},
        {"no appearance", "DEF S Shape { geometry Box { } }", {L"Shape"}},
        {"a USE of an appearance",
         "Shape { appearance DEF A Appearance { material Material { } } } DEF S Shape { appearance USE A }",
         {L"Shape"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        open(r.shape);
        run([&](AppearanceHostDlg& d) { EXPECT_EQ(d.titles(), r.titles); });
    }
}

// Leaves the Appearance panel and returns to it, once for a 3D geometry and once for a flat one.
TEST_F(AppearancePanelsTest, ActivationFillsThePanelAndSetsTheModeForTheGeometry)
{
    open("DEF S Shape { appearance Appearance { material DEF M Material { } } geometry Box { } }");
    for (bool is3D : {true, false}) {
        run([&](AppearanceHostDlg& d) {
            d.is3D = is3D;
            d.activatePanel(d.panel<PnMaterial>());
            // Sets a mode that neither case expects, so the mode found later must come from
            // activating the Appearance panel.
            d.preview().view()->setCurrentNavModes(L"Fly", L"Fly");
            d.activatePanel(d.panel<PnAppearance>());
            EXPECT_EQ(d.panel<PnAppearance>()->materialGroup().value().getText(), L"Material (DEF=M)");
            // A field without a node is shown as an empty text.
            EXPECT_EQ(d.panel<PnAppearance>()->textureGroup().value().getText(), L"");
            const std::wstring mode = is3D ? L"Examine" : L"Move2D";
            EXPECT_EQ(d.preview().getView3D()->getCurrentInternalNavMode(), mode);
        });
    }
}

// Takes the material through cancel, new node, USE and NULL, then deletes the texture, all in one
// dialog. Each step starts from the result of the one before.
TEST_F(AppearancePanelsTest, TheAppearancePanelAddsAndEmptiesTheFieldsOfBothNodes)
{
    open("DEF RED Material { diffuseColor 1 0 0 }\n" +
         shapeWithTexture("DEF PT PixelTexture { image 1 1 1 0xFF }"));
    run([&](AppearanceHostDlg& d) {
        auto* appearance = d.panel<PnAppearance>();
        // Kept to compare addresses later: adding a Material panel must not create this one again.
        auto* pixels = d.panel<PnPixelTexture>();
        d.activatePanel(appearance);
        const ZNode copy(appearance->editedNode());
        const ZNode preview = appearance->previewNode();

        // Cancel in the picker changes nothing.
        script.addCancel();
        appearance->onButtonClicked(8050);
        EXPECT_TRUE(vrml::zNodeMaterial(copy).isEmpty());
        // The counter shows that Cancel does not even rebuild the panels, which the unchanged
        // field alone would not tell.
        EXPECT_EQ(d.rebuilds, 0);

        // A type name with a null node asks for a new node of that type.
        script.addAnswer(NodeTypeChoice{L"Material", nullptr});
        appearance->onButtonClicked(8050);
        EXPECT_EQ(vrml::zNodeMaterial(copy).typeName(), L"Material");
        EXPECT_EQ(vrml::zNodeMaterial(preview).typeName(), L"Material");
        // The panel added now goes to the end, after Pixel Texture. A dialog opened on a scene
        // with both has Material first.
        EXPECT_EQ(d.titles(),
                  (std::vector<std::wstring>{L"Shape", L"Appearance", L"Pixel Texture", L"Material"}));
        EXPECT_EQ(appearance->materialGroup().value().getText(), L"Material");
        EXPECT_EQ(d.rebuilds, 1);
        EXPECT_EQ(d.resets, 1);
        EXPECT_EQ(d.panel<PnPixelTexture>(), pixels) << "the other panels stay";

        // An empty type name with a node asks for a USE of that node, here the RED material
        // defined before the Shape.
        script.addAnswer(NodeTypeChoice{L"", vrml::G3dBase::findNodeByDef(doc->getScene(), L"RED")});
        appearance->onButtonClicked(8050);
        EXPECT_TRUE(vrml::G3dBase::isUse(vrml::zNodeMaterial(copy).docNode()));
        EXPECT_EQ(appearance->materialGroup().value().getText(), L"USE (DEF=RED)");

        // The choice NULL empties the field, in the working copy and in the preview.
        script.addAnswer(NodeTypeChoice{L"NULL", nullptr});
        appearance->onButtonClicked(8050);
        EXPECT_TRUE(vrml::zNodeMaterial(copy).isEmpty());
        EXPECT_TRUE(vrml::zNodeMaterial(preview).isEmpty());
        EXPECT_EQ(appearance->materialGroup().value().getText(), L"");

        EXPECT_EQ(appearance->textureGroup().value().getText(), L"PixelTexture (DEF=PT)");
        // 8054 deletes the texture directly and opens no picker, so no answer is scripted for it.
        appearance->onButtonClicked(8054);
        EXPECT_TRUE(x3d::textureNodeOf(copy).isEmpty());
        EXPECT_TRUE(x3d::textureNodeOf(preview).isEmpty());
        EXPECT_EQ(appearance->textureGroup().value().getText(), L"");
        EXPECT_EQ(d.panel<PnAppearance>(), appearance);
    });
    EXPECT_FALSE(script.hasAnswersLeft());
    // Four pickers were opened: the cancelled one, Material, the USE of RED and NULL.
    EXPECT_EQ(script.titles(), std::vector<std::wstring>(4, L"Select Node"));
}

// Changes the fields by button, by spin and by typing, and compares the working copy with the
// preview after the edits.
TEST_F(AppearancePanelsTest, TheMaterialPanelWritesColoursAndNumbersToBothNodes)
{
    open("DEF S Shape { appearance Appearance { material Material { diffuseColor 1 0 0 shininess 0.5 } } }");
    // Answers are used up in order: blue for the diffuse colour, then a cancel for the specular
    // one.
    script.addAnswer(qwk::Color3F(0, 0, 1));
    script.addCancel();
    run([&](AppearanceHostDlg& d) {
        auto* material = d.panel<PnMaterial>();
        d.activatePanel(material);
        const ZNode copy(material->editedNode());
        const ZNode preview = material->previewNode();
        for (NdCtrlSDoubleSpin* spin :
             {&material->ambientIntensity(), &material->shininess(), &material->transparency()}) {
            // With two decimals one step is 0.01, so steps 0 to 100 cover the range 0 to 1.
            EXPECT_EQ(spin->decimals(), 2);
            EXPECT_EQ(spin->minSteps(), 0);
            EXPECT_EQ(spin->maxSteps(), 100);
        }
        EXPECT_EQ(material->diffuse().getColor(), qwk::Color3F(1, 0, 0));
        EXPECT_EQ(material->shininess().edit().getValue(), 0.5);

        material->onButtonClicked(8050);
        EXPECT_EQ(colourOf(copy, L"diffuseColor"), qwk::Color3F(0, 0, 1));
        EXPECT_EQ(colourOf(preview, L"diffuseColor"), qwk::Color3F(0, 0, 1));
        material->onButtonClicked(8052); // cancelled: the same colour again
        EXPECT_EQ(colourOf(copy, L"specularColor"), qwk::Color3F(0, 0, 0));

        // Transparency starts at 0, so one step gives 0.01.
        stepUp(*material, material->transparency());
        EXPECT_FLOAT_EQ(numberOf(copy, L"transparency"), 0.01f);
        EXPECT_FLOAT_EQ(numberOf(preview, L"transparency"), 0.01f);
        typeAndLeave(d, *material, 9250, "0.75");
        EXPECT_FLOAT_EQ(numberOf(copy, L"ambientIntensity"), 0.75f);
        EXPECT_FLOAT_EQ(numberOf(preview, L"ambientIntensity"), 0.75f);
        // From 0.5 it takes 50 steps to reach 1; the other 30 push against the upper end and must
        // change nothing.
        for (int i = 0; i < 80; ++i)
            stepUp(*material, material->shininess());
        EXPECT_FLOAT_EQ(numberOf(copy, L"shininess"), 1.0f) << "the range does not grow";

        // A number no single-precision field holds is not written.
        typeAndLeave(d, *material, 9251, "1e39");
        // A float ends near 3.4e38, so 1e39 fits only a double. Both nodes keep the 1 reached by
        // the spin, and the edit goes back to it.
        EXPECT_FLOAT_EQ(numberOf(copy, L"shininess"), 1.0f);
        EXPECT_FLOAT_EQ(numberOf(preview, L"shininess"), 1.0f);
        EXPECT_EQ(material->shininess().edit().getValue(), numberOf(copy, L"shininess"));
    });
    EXPECT_EQ(script.titles(), (std::vector<std::wstring>{L"Diffuse Color", L"Specular Color"}));
}

// Covers the two kinds of edit in this panel: the url list through its own dialog, and the flags
// through check boxes.
TEST_F(AppearancePanelsTest, TheImageTexturePanelEditsUrlsAndFlags)
{
    open(shapeWithTexture("ImageTexture { url [ \"a.png\" \"b.png\" ] repeatT FALSE }"));
    qwk::StringList edited;
    edited.add(L"c.png");
    script.addCancel();
    script.addAnswer(edited);
    run([&](AppearanceHostDlg& d) {
        auto* texture = d.panel<PnImageTexture>();
        d.activatePanel(texture);
        const ZNode copy(texture->editedNode());
        const ZNode preview = texture->previewNode();
        // A reference to the list the panel shows, so the count taken after the edit sees the new
        // contents.
        qwk::StringList& items = texture->urls().list().items();
        ASSERT_EQ(items.count(), 2);
        EXPECT_EQ(items.get(1), L"b.png");
        EXPECT_TRUE(texture->repeatFlags().repeatS().isChecked());
        EXPECT_FALSE(texture->repeatFlags().repeatT().isChecked());

        texture->onButtonClicked(8052);
        EXPECT_EQ(copy.field(L"url").value()->getStringList()->count(), 2) << "Cancel";
        // The same button again: the first click used up the scripted cancel, this one gets the
        // list with c.png, which replaces both old urls.
        texture->onButtonClicked(8052);
        for (const ZNode& n : {copy, preview}) {
            qwk::StringList urls;
            n.field(L"url").value()->getStringList()->appendTo(urls, L"");
            ASSERT_EQ(urls.count(), 1);
            EXPECT_EQ(urls.get(0), L"c.png");
        }
        EXPECT_EQ(items.count(), 1);

        // setChecked only changes the box; the button call after it makes the panel write the
        // flag. 8050 stands for repeatS and 8051 for repeatT.
        texture->repeatFlags().repeatS().setChecked(false);
        texture->onButtonClicked(8050);
        texture->repeatFlags().repeatT().setChecked(true);
        texture->onButtonClicked(8051);
        for (const ZNode& n : {copy, preview}) {
            EXPECT_FALSE(n.field(L"repeatS").value()->getBool());
            EXPECT_TRUE(n.field(L"repeatT").value()->getBool());
        }
    });
    EXPECT_EQ(script.titles(), std::vector<std::wstring>(2, L"Url"));
}

// Checks both ends of each band of sizes. At the upper ends the grid comes to 32 * 5 = 160, 24 * 6
// = 144, 20 * 8 = 160, 16 * 10 = 160, 13 * 12 = 156 and 10 * 16 = 160 pixels, so its larger side
// stays within 160.
TEST(PixelTextureCells, TheCellSizeFollowsTheLargerSide)
{
    const std::pair<int, int> rows[] = {{32, 5},  {25, 5},  {24, 6},  {21, 6},  {20, 8},  {17, 8},
                                        {16, 10}, {14, 10}, {13, 12}, {11, 12}, {10, 16}, {1, 16}};
    for (const auto& [side, size] : rows)
        EXPECT_EQ(PnPixelTexture::cellSizeFor(side), size) << side;
}

class PixelTexturePanel : public AppearancePanelsTest {
  protected:
    // Runs the dialog on a Shape with the PixelTexture image, the steps on its active panel.
    void runOn(const std::string& image,
               const std::function<void(AppearanceHostDlg&, PnPixelTexture&)>& steps, bool ok = false)
    {
        // The image text is the field's value as a scene file writes it: width, height,
        // components, then one number per pixel.
        open(shapeWithTexture("PixelTexture { image " + image + " }"));
        run(
            [&](AppearanceHostDlg& d) {
                auto* panel = d.panel<PnPixelTexture>();
                // A fatal check in a lambda leaves only the lambda, so steps is not run, but the
                // test itself goes on after run().
                ASSERT_NE(panel, nullptr);
                d.activatePanel(panel);
                steps(d, *panel);
            },
            ok);
    }
    // A click in the middle of the cell.
    static void clickCell(PnPixelTexture& panel, int column, int row)
    {
        // Half a cell moves the click away from the border. With cells of 16, column 1 and row 0
        // give the point (24, 8).
        const int half = panel.cellSize() / 2;
        panel.grid().grid().click(column * panel.cellSize() + half, row * panel.cellSize() + half);
    }
    // Reads the image from the scene's own Shape and not from the dialog's working copy, so it
    // shows what a closed dialog has left there.
    std::vector<int> sceneImage() const
    {
        return imageBytes(x3d::textureNodeOf(vrml::zNodeAppearance(ZNode(node))));
    }
};

// Uses a wide image, so that swapped rows and columns would show.
TEST_F(PixelTexturePanel, ATwoByOneImageShowsItsCellsAndARepeatFlagLeavesTheImage)
{
    runOn("2 1 3 0xFF0000 0x0000FF", [&](AppearanceHostDlg&, PnPixelTexture& panel) {
        // The larger side is 2, which lies in the band from 1 to 10 with cells of 16.
        EXPECT_EQ(panel.cellSize(), 16);
        EXPECT_EQ(panel.gridWidth(), 2);
        EXPECT_EQ(panel.gridHeight(), 1);
        EXPECT_EQ(panel.grid().grid().colorAt(0, 0), qwk::Color3F(1, 0, 0));
        // colorAt takes the row first: (0, 1) is row 0, column 1, the blue pixel.
        EXPECT_EQ(panel.grid().grid().colorAt(0, 1), qwk::Color3F(0, 0, 1));
        // Taken before the flag is changed, to show that writing repeatS does not write the image
        // anew.
        const std::vector<int> before = imageBytes(ZNode(panel.editedNode()));
        panel.repeatFlags().repeatS().setChecked(false);
        panel.onButtonClicked(8050);
        EXPECT_FALSE(ZNode(panel.editedNode()).field(L"repeatS").value()->getBool());
        EXPECT_EQ(imageBytes(ZNode(panel.editedNode())), before);
        EXPECT_EQ(imageBytes(panel.previewNode()), before);
    });
}

// Repeats the same click for 1 to 4 components and compares the whole image, header included.
TEST_F(PixelTexturePanel, AClickWritesTheCellsBytesForEachComponentCount)
{
    // The clicked cell (column 1) in colour (0.2, 0.4, 0.6) with alpha 0.5;
    // cell 0 keeps the bytes it was read from.
    struct Row {
        std::string image;
        // Width, height and components, then the bytes of cell 0 and those of the clicked cell.
        std::vector<int> want;
    };
    // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153; 0.5 gives 127.5, cut to 127. With one or two
    // components the grey byte is 51, the red part, and not an average.
    const Row rows[] = {
        {"2 1 1 0x4D 0x00", {2, 1, 1, 0x4D, 51}},
        {"2 1 2 0x4DB2 0x0000", {2, 1, 2, 0x4D, 0xB2, 51, 127}},
        {"2 1 3 0x0A4D99 0x000000", {2, 1, 3, 0x0A, 0x4D, 0x99, 51, 102, 153}},
        {"2 1 4 0x0A4D9980 0x00000000", {2, 1, 4, 0x0A, 0x4D, 0x99, 0x80, 51, 102, 153, 127}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        runOn(r.image, [&](AppearanceHostDlg&, PnPixelTexture& panel) {
            panel.currentColor().setColor(qwk::Color3F(0.2f, 0.4f, 0.6f));
            panel.alphaSpin().setValue(0.5);
            // Colour and alpha are set before the click, as the click writes the values current at
            // that time.
            clickCell(panel, 1, 0);
            EXPECT_EQ(imageBytes(ZNode(panel.editedNode())), r.want);
            EXPECT_EQ(imageBytes(panel.previewNode()), r.want);
        });
    }
}

// Types the alpha instead of setting it, so the number goes through the edit before the click
// turns it into a byte.
TEST_F(PixelTexturePanel, AlphaOutsideZeroToOneIsClampedIntoTheByte)
{
    // 2 and 1e39 end at 255 and -1 at 0 instead of wrapping round; 1e39 is also beyond the range
    // of a float.
    const std::pair<const char*, int> rows[] = {{"2", 255}, {"-1", 0}, {"1e39", 255}, {"0.5", 127}};
    for (const auto& row : rows) {
        // Plain variables and not a structured binding, because C++17 does not let a lambda
        // capture one.
        const char* typed = row.first;
        const int byte = row.second;
        SCOPED_TRACE(typed);
        runOn("1 1 4 0x00000000", [&](AppearanceHostDlg& d, PnPixelTexture& panel) {
            panel.currentColor().setColor(qwk::Color3F(0, 1, 0));
            typeAndLeave(d, panel, 9253, typed);
            clickCell(panel, 0, 0);
            EXPECT_EQ(imageBytes(ZNode(panel.editedNode())), (std::vector<int>{1, 1, 4, 0, 255, 0, byte}));
        });
    }
}

// Goes down from four components to three and then makes the image larger, all in one panel.
TEST_F(PixelTexturePanel, FewerComponentsDisableTheAlphaAndRewriteTheImage)
{
    runOn("1 1 4 0xFF0000FF", [&](AppearanceHostDlg& d, PnPixelTexture& panel) {
        EXPECT_TRUE(panel.alphaSpin().edit().window()->isEnabled());
        // 9252 is the component count. With 3 there is no alpha byte, so the alpha edit is
        // disabled and the pixel keeps only 255, 0, 0.
        typeAndLeave(d, panel, 9252, "3");
        EXPECT_FALSE(panel.alphaSpin().edit().window()->isEnabled());
        EXPECT_EQ(imageBytes(ZNode(panel.editedNode())), (std::vector<int>{1, 1, 3, 255, 0, 0}));
        EXPECT_EQ(imageBytes(panel.previewNode()), (std::vector<int>{1, 1, 3, 255, 0, 0}));
        // 9250 is the width and 9251 the height. The larger side becomes 20, which gives cells of
        // 8.
        typeAndLeave(d, panel, 9250, "20");
        typeAndLeave(d, panel, 9251, "12");
        EXPECT_EQ(panel.cellSize(), 8);
        // 3 header numbers and 20 * 12 pixels of 3 bytes make 723.
        EXPECT_EQ(imageBytes(ZNode(panel.editedNode())).size(), 3u + 20 * 12 * 3);
    });
}

// An image without pixels still needs a cell to click on, so the panel shows a 1 by 1 grid. The
// dialog is closed with OK, and the scene must not receive that cell.
TEST_F(PixelTexturePanel, TheDefaultImageOpensAsOneCellAndIsNotWritten)
{
    std::vector<int> before;
    runOn(
        "0 0 0",
        [&](AppearanceHostDlg&, PnPixelTexture& panel) {
            before = imageBytes(ZNode(panel.editedNode()));
            EXPECT_EQ(panel.gridWidth(), 1);
            EXPECT_EQ(panel.gridHeight(), 1);
            EXPECT_EQ(panel.cellSize(), 16);
        },
        true);
    EXPECT_EQ(sceneImage(), before);
    // Only width, height and components: the image exists but has no pixel bytes. An empty vector
    // would mean there was no image.
    EXPECT_EQ(before.size(), 3u);
}

// Uses 40 by 40 pixels against a grid that stops at 32, and closes with OK to show that the part
// outside the grid is not lost.
TEST_F(PixelTexturePanel, AnImageLargerThanTheGridShowsItsCornerReadOnly)
{
    std::ostringstream image;
    image << "40 40 4";
    // The pixels differ from one another, so a colour read from the wrong place would not match.
    for (int i = 0; i < 40 * 40; ++i)
        image << " 0x" << std::hex << (0x01020300 + i * 7) << std::dec;
    open(shapeWithTexture("PixelTexture { image " + image.str() + " }"));
    const std::vector<int> before = sceneImage();
    // 3 + 6400 numbers; the check keeps the index used below inside the vector.
    ASSERT_EQ(before.size(), 3u + 40 * 40 * 4);
    run(
        [&](AppearanceHostDlg& d) {
            auto* panel = d.panel<PnPixelTexture>();
            d.activatePanel(panel);
            EXPECT_TRUE(panel->isReadOnly());
            // The grid is cut at 32 columns, although the image has 40.
            EXPECT_EQ(panel->gridWidth(), 32);
            // Pixel (31, 31), the corner's last: bytes 3 + 4 * (31 + 31 * 40).
            const int at = 3 + 4 * (31 + 31 * 40);
            // A row in the bytes is 40 pixels long, not 32, so the pixel has the index 31 + 1240 =
            // 1271 and its bytes start at 3 + 5084 = 5087.
            const qwk::Color3F want(before[at] / 255.0f, before[at + 1] / 255.0f, before[at + 2] / 255.0f);
            EXPECT_EQ(panel->grid().grid().colorAt(31, 31), want);
            EXPECT_NEAR(panel->alphaAt(31, 31), before[at + 3] / 255.0f, 1e-6);
            // The casts give the different controls one common type, which the braced list needs.
            for (ACtrl* c :
                 {static_cast<ACtrl*>(&panel->grid()), static_cast<ACtrl*>(&panel->widthSpin().edit()),
                  static_cast<ACtrl*>(&panel->componentsSpin().edit()),
                  static_cast<ACtrl*>(&panel->currentColor().button()),
                  static_cast<ACtrl*>(&panel->alphaSpin().edit())})
                EXPECT_FALSE(c->window()->isEnabled());
            // Calls the handler directly, past the disabled grid, so the panel itself has to
            // refuse the change.
            panel->onCellClicked(0, 0);
            // The repeat flags can still be edited in a read-only panel; only the image is locked.
            panel->repeatFlags().repeatS().setChecked(false);
            panel->onButtonClicked(8050);
            EXPECT_FALSE(panel->previewNode().field(L"repeatS").value()->getBool());
            EXPECT_EQ(imageBytes(panel->previewNode()), before);
        },
        true);
    EXPECT_EQ(sceneImage(), before);
    // Together with the check above this shows that OK wrote the flag to the scene and left all
    // 1600 pixels as they were.
    EXPECT_FALSE(x3d::textureNodeOf(vrml::zNodeAppearance(ZNode(node))).field(L"repeatS").value()->getBool());
}

} // namespace
} // namespace editui::test
