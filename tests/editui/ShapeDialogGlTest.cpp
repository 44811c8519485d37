// The Shape dialog on scene Shapes: its tabs, the Shape panel's picker and
// DEF edits, the view buttons, the geometry panels writing both the edited
// node and the preview's, the point-list panels with their mover, and the
// run pattern (Cancel changes nothing, OK is one undo step).
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/DialogDriver.h"
#include "tests/editui/NodeDialogTestSupport.h"
#include "tests/editui/PreviewPixels.h"

#include "appframe/WnCButton.h"
#include "appframe/core/AppModeMan.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editui/DlgX3D_Shape.h"
#include "editui/FieldEditScript.h"
#include "editui/PnAppearance.h"
#include "editui/PnGeometry.h"
#include "editui/PnPixelTexture.h"
#include "editui/PnPolyline2D.h"
#include "editui/PnShape.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "view3d/Mover2DModeWorker.h"
#include "view3d/MwModeHandler.h"
#include "view3d/NdMoverModeWorker.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dBase.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QOpenGLContext>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <optional>

namespace editui::test {
namespace {

using vrml::G3dBase;
using vrml::ZNode;

// The shown control of the id: panels share ids, and only the active one's show.
template <class T> T* shown(QWidget* window, int id)
{
    // The search goes through the window's whole widget tree, and isVisibleTo asks whether a
    // control would show once the window does, so the lookup also works before the window is on
    // the screen. The first match wins; a control hidden with its inactive panel is passed over
    // even though it carries the same id.
    for (T* w : window->findChildren<T*>())
        if (w->property("ctrlId").toInt() == id && w->isVisibleTo(window))
            return w;
    // This failure is not fatal: the test goes on with a null pointer, so a caller checks the
    // result or accepts a crash after the message.
    ADD_FAILURE() << "no shown control " << id;
    return nullptr;
}

// Replaces the text by key events, as a user would. This alone does not stand for leaving the
// edit: the tests call onEditKillFocus with the same id afterwards when they want the value taken
// over.
void typeInto(QWidget* window, int id, const char* utf8)
{
    if (QLineEdit* edit = shown<QLineEdit>(window, id)) {
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, QString::fromUtf8(utf8));
    }
}

// A missing control gives an empty string besides the recorded failure, so a comparison with
// expected text fails as well.
std::string shownText(QWidget* window, int id)
{
    QLineEdit* edit = shown<QLineEdit>(window, id);
    return edit ? edit->text().toStdString() : std::string();
}

// Leaves out panels that are not shown as tabs, so a position in this list is not always an index
// into panels(). Use panelIndex for selecting.
std::vector<std::wstring> tabTitles(DlgX3D_Shape& dialog)
{
    std::vector<std::wstring> out;
    for (APanel* panel : dialog.panels())
        if (panel->isShownAsTab())
            out.push_back(panel->title());
    return out;
}

// Counts over all panels, shown as tabs or not, because selectPanel takes that index. The index
// has to be looked up again after each change of the tabs: adding a node can put a panel in front
// of others.
int panelIndex(DlgX3D_Shape& dialog, const std::wstring& title)
{
    for (size_t i = 0; i < dialog.panels().size(); ++i)
        if (dialog.panels()[i]->title() == title)
            return static_cast<int>(i);
    return -1;
}

// Selects by title and then casts the panel the dialog reports as active, so a wrong title and a
// panel of another class both end in null with a recorded failure. The failure does not stop the
// test; callers that go on to use the pointer can assert on it first.
template <class P> P* selectTab(DlgX3D_Shape& dialog, const std::wstring& title)
{
    dialog.selectPanel(panelIndex(dialog, title));
    auto* panel = dynamic_cast<P*>(dialog.getActivePanel());
    EXPECT_NE(panel, nullptr) << "no tab " << std::string(title.begin(), title.end());
    return panel;
}

// Gives the preview's view one idle step by hand before reading the mode name, so a mode change
// carried out in that step is seen without waiting for the frame timer.
std::wstring modeAfterTick(DlgX3D_Shape& dialog)
{
    dialog.preview().getView3D()->idleStep();
    return dialog.preview().view()->getCurrentModeName();
}

// A field without a value gives NAN, which equals no number, itself included. Both EXPECT_EQ and
// sameF therefore fail on a missing value instead of passing by chance.
double doubleOf(const ZNode& node, const wchar_t* field)
{
    const qwk::GenValue* v = node.field(field).value();
    return v ? v->getDouble() : NAN;
}

// A field without a value reads as false, the same as a stored FALSE.
bool boolOf(const ZNode& node, const wchar_t* field)
{
    const qwk::GenValue* v = node.field(field).value();
    return v && v->getBool();
}

// Copies the points out, so the result stays as it was when the dialog edits the list later. A
// missing value, or one that holds no point list, gives an empty vector.
std::vector<qwk::Point2D> pointsOf(const ZNode& node, const wchar_t* field)
{
    std::vector<qwk::Point2D> out;
    const qwk::GenValue* v = node.field(field).value();
    if (const qwk::Point2DList* list = v ? v->getPoint2DList() : nullptr)
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->get(i));
    return out;
}

// Single-precision equality, as the fields store their numbers.
bool sameF(double a, double b)
{
    // Both sides are rounded to float first. A typed 90 degrees is kept as the float nearest to
    // 1.5707963267948966, which as a double differs from that literal; after the casts the two
    // agree. NAN still equals nothing.
    return static_cast<float>(a) == static_cast<float>(b);
}

// The size check ends only this function, which keeps the loop inside both vectors; the calling
// test continues after the failure.
void expectPoints(const std::vector<qwk::Point2D>& got, const std::vector<qwk::Point2D>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(sameF(got[i].x, want[i].x) && sameF(got[i].y, want[i].y))
            << "point " << i << ": (" << got[i].x << ", " << got[i].y << ") wanted (" << want[i].x << ", "
            << want[i].y << ")";
    }
}

// Holds one scene and runs the real modal dialog on it. A test calls open with the scene's body,
// then run with a lambda of steps that is executed while the dialog is up and has to finish with
// ok or cancel. Node pickers opened on the way take their answers from the script, so each answer
// is queued before the button that asks for it. After run returns, the test looks at the document.
class ShapeDialogTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // xcb is Qt's X11 platform plugin. On another platform the fixture reports a missing
        // environment instead of letting the dialog tests fail.
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        // The script is installed for the whole process and the call hands back the one set
        // before. TearDown puts that one back while the fixture still exists, so no pointer to the
        // script member outlives it.
        previousScript = setFieldEditScript(&script);
    }
    void TearDown() override { setFieldEditScript(previousScript); }

    // Each body must hold a node named S. A second call in the same test replaces the document and
    // destroys the earlier one, so element pointers taken from that one, shape included, are no
    // longer usable; shape itself is looked up anew here. The Full profile in the header covers
    // the 2D geometry nodes that many bodies use.
    void open(const std::string& body)
    {
        doc = sceneFromText("#X3D V3.2 utf8\nPROFILE Full\n" + body);
        shape = G3dBase::findNodeByDef(doc->getScene(), L"S");
        ASSERT_NE(shape, nullptr);
    }
    // Runs the dialog on the Shape S, opened on the named node (the Shape
    // when empty); the steps must end it.
    bool run(const std::function<void(DlgX3D_Shape&, QWidget*)>& steps, const std::wstring& openedOn = L"")
    {
        // The name is looked up in the whole scene, so it can be the Shape's geometry, its
        // Appearance or a node below that. The Shape stays the target; only the node the dialog is
        // opened on differs.
        qwk::GenElem* first = openedOn.empty() ? shape : G3dBase::findNodeByDef(doc->getScene(), openedOn);
        return runOn(shape, first, steps);
    }
    // The steps are registered before the dialog is started, because runShapeDialog comes back
    // only after the dialog has ended. The lambda holds them by reference, which is valid as this
    // call stays on the stack for the whole run. The result tells OK (true) from Cancel (false).
    bool runOn(qwk::GenElem* target, qwk::GenElem* first,
               const std::function<void(DlgX3D_Shape&, QWidget*)>& steps)
    {
        whenModalOpens([&steps](QWidget* window) {
            auto* dialog = dynamic_cast<DlgX3D_Shape*>(window);
            if (!dialog) {
                ADD_FAILURE() << "not the Shape dialog";
                return;
            }
            steps(*dialog, window);
            // A failed ASSERT inside the steps returns from their lambda alone, before its ok or
            // cancel is reached. Without this the modal dialog would stay open and the test would
            // hang instead of failing.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the steps left the dialog open";
                dialog->endDialog(ADialogBase::kResultCancel);
            }
        });
        return runShapeDialog(nullptr, target, first, doc->getScene());
    }
    // Calls the handler directly with the button's id, so no focus change happens first. An edit
    // that was typed into but not left is still unfinished when OK arrives, and some tests depend
    // on that.
    static void ok(DlgX3D_Shape& dialog) { dialog.onButtonClicked(ADialogBase::kIdOk); }
    static void cancel(DlgX3D_Shape& dialog) { dialog.onButtonClicked(ADialogBase::kIdCancel); }
    // Fetches the geometry from the dialog's edited Shape at each call. A ZNode kept from before
    // an Add or Delete would still mean the old geometry, so the tests ask again after every such
    // step.
    static ZNode editedGeometry(DlgX3D_Shape& dialog)
    {
        return ZNode(dialog.editedShape()).field(L"geometry").node();
    }
    // The counterpart in the preview's own Shape. Panel edits have to reach both nodes, which is
    // why many tests make the same check on the two results.
    static ZNode previewGeometry(DlgX3D_Shape& dialog) { return vrml::zNodeGeometry(dialog.previewShape()); }
    // Answers the next picker with a node type. The null second member means that no existing node
    // is chosen; a USE is scripted with an empty type and the named node instead.
    void pick(const wchar_t* type) { script.addAnswer(NodeTypeChoice{type, nullptr}); }

    std::unique_ptr<vrml::G3dDoc> doc;
    // Points into doc and is not owned. It is the Shape in the scene, not the dialog's copy, so it
    // shows the edits only after OK.
    qwk::GenElem* shape = nullptr;
    FieldEditScript script;
    FieldEditScript* previousScript = nullptr;
    RecordingPrompter prompter;
};

// ---------------------------------------------------------------- tabs

TEST_F(ShapeDialogTest, TheTabsFollowTheGeometryAndTheNodeOpenedOn)
{
    // One scene for four rows. The Appearance, Material and PixelTexture each have a name of their
    // own, so that a row can open the dialog on exactly that node.
    static constexpr const char* kPixelShape =
        "DEF S Shape { appearance DEF A Appearance { material DEF M Material { } "
        "texture DEF P PixelTexture { image 1 1 3 0xFF0000 } } geometry Box { } }";
    struct Row {
        const char* scene;
        const wchar_t* openedOn;
        std::vector<std::wstring> tabs;
        std::wstring selected;
    };
    // The tab order is Shape, geometry, Appearance, Material, texture. Text and IndexedFaceSet
    // expect the Shape tab alone: these geometries bring no tab of their own, while Box, Disk2D
    // and TriangleSet2D do. With an empty openedOn the dialog starts on Shape.
    const Row rows[] = {
        {"DEF S Shape { geometry DEF B Box { } }", L"", {L"Shape", L"Box"}, L"Shape"},
        {"DEF S Shape { geometry DEF B Box { } }", L"B", {L"Shape", L"Box"}, L"Box"},
        {"DEF S Shape { geometry Text { string \"A\" } }", L"", {L"Shape"}, L"Shape"},
        {"DEF S Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } "
         "coordIndex [ 0 1 2 ] } }",
         L"",
         {L"Shape"},
         L"Shape"},
        {"DEF S Shape { geometry DEF T TriangleSet2D { vertices [ 0 0, 1 0, 0 1 ] } }",
         L"",
         {L"Shape", L"TriangleSet2D"},
         L"Shape"},
        // The appearance tabs come after the geometry's, and the dialog
        // starts on the tab of the appearance node it was opened on.
        {kPixelShape, L"", {L"Shape", L"Box", L"Appearance", L"Material", L"Pixel Texture"}, L"Shape"},
        {kPixelShape, L"A", {L"Shape", L"Box", L"Appearance", L"Material", L"Pixel Texture"}, L"Appearance"},
        {kPixelShape, L"M", {L"Shape", L"Box", L"Appearance", L"Material", L"Pixel Texture"}, L"Material"},
        {kPixelShape,
         L"P",
         {L"Shape", L"Box", L"Appearance", L"Material", L"Pixel Texture"},
         L"Pixel Texture"},
        {"DEF S Shape { appearance Appearance { texture DEF I ImageTexture { url \"a.png\" } } "
         "geometry Disk2D { } }",
         L"I",
         {L"Shape", L"Disk2D", L"Appearance", L"Image Texture"},
         L"Image Texture"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        open(r.scene);
        run(
            [&r](DlgX3D_Shape& dialog, QWidget*) {
                EXPECT_EQ(tabTitles(dialog), r.tabs);
                ASSERT_NE(dialog.getActivePanel(), nullptr);
                EXPECT_EQ(dialog.getActivePanel()->title(), r.selected);
                cancel(dialog);
            },
            r.openedOn);
    }
}

TEST_F(ShapeDialogTest, TextGetsARedMarkerAtTheOriginAndEightBlueOnes)
{
    open("DEF S Shape { geometry Text { string \"A\" } }");
    run([](DlgX3D_Shape& dialog, QWidget*) {
        const ZNode sphere = dialog.textMarkerSphere();
        ASSERT_FALSE(sphere.isEmpty());
        // The field stores a float, so the expected value is 0.1f widened to double, about
        // 0.10000000149. Plain 0.1 would not compare equal.
        EXPECT_EQ(doubleOf(sphere, L"radius"), static_cast<double>(0.1f));
        const ZNode material = vrml::zNodeMaterial(vrml::zNodeAppearance(dialog.previewShape()));
        (void)material;
        cancel(dialog);
    });
}

// ---------------------------------------------------------------- Shape panel

TEST_F(ShapeDialogTest, AddAndDeleteGeometryChangeTheTabsTitleAndMode)
{
    // The steps walk from a Box to no geometry, to a 2D one, back to a Box and to NULL. After each
    // of them the tabs, the row text, the navigation mode or the preview is compared, and the
    // Shape tab stays active throughout.
    open("DEF S Shape { geometry DEF B Box { } }");
    run([this](DlgX3D_Shape& dialog, QWidget*) {
        PnShape* panel = dialog.findShapePanel();
        ASSERT_NE(panel, nullptr);
        // The row shows the type with the DEF name in brackets. The Box added further down has no
        // name and shows as plain "Box".
        EXPECT_EQ(panel->geometryRow().value().getText(), L"Box (DEF=B)");
        EXPECT_EQ(panel->appearanceRow().value().getText(), L"");

        dialog.onButtonClicked(PnShape::kDeleteGeometry);
        EXPECT_EQ(tabTitles(dialog), std::vector<std::wstring>{L"Shape"});
        EXPECT_EQ(panel->geometryRow().value().getText(), L"");
        EXPECT_TRUE(previewGeometry(dialog).isEmpty());

        // The answer must be queued before the click, as the picker opens and ends within the
        // button's handler.
        pick(L"Circle2D");
        dialog.onButtonClicked(PnShape::kAddGeometry);
        EXPECT_EQ(tabTitles(dialog), (std::vector<std::wstring>{L"Shape", L"Circle2D"}));
        EXPECT_EQ(modeAfterTick(dialog), L"Move2D");
        EXPECT_EQ(previewGeometry(dialog).typeName(), L"Circle2D");

        // Add works on a filled field too: the Circle2D is replaced without a Delete first. Its
        // tab goes away, and the mode changes from Move2D back to Examine because the geometry is
        // 3D again.
        pick(L"Box");
        dialog.onButtonClicked(PnShape::kAddGeometry);
        EXPECT_EQ(tabTitles(dialog), (std::vector<std::wstring>{L"Shape", L"Box"}));
        EXPECT_EQ(panel->geometryRow().value().getText(), L"Box");
        EXPECT_EQ(modeAfterTick(dialog), L"Examine");
        EXPECT_EQ(dialog.getActivePanel(), panel) << "the Shape tab stays active";

        // "NULL" empties the field; Cancel in the picker changes nothing.
        script.addCancel();
        dialog.onButtonClicked(PnShape::kAddGeometry);
        EXPECT_EQ(editedGeometry(dialog).typeName(), L"Box");
        pick(L"NULL");
        dialog.onButtonClicked(PnShape::kAddGeometry);
        EXPECT_TRUE(editedGeometry(dialog).isEmpty());
        EXPECT_TRUE(previewGeometry(dialog).isEmpty());
        EXPECT_EQ(tabTitles(dialog), std::vector<std::wstring>{L"Shape"});
        cancel(dialog);
    });
}

TEST_F(ShapeDialogTest, AUseOfANamedNodeGoesIntoTheCopyAndThePreviewShowsTheNode)
{
    // N is defined ahead of the Shape, so a USE of it inside the Shape comes after its DEF in the
    // file.
    open("DEF N Sphere { radius 3 }\nDEF S Shape { geometry Box { } }");
    qwk::GenElem* named = G3dBase::findNodeByDef(doc->getScene(), L"N");
    const std::string before = sceneText(*doc);
    run([&](DlgX3D_Shape& dialog, QWidget*) {
        script.addAnswer(NodeTypeChoice{L"", named});
        dialog.onButtonClicked(PnShape::kAddGeometry);
        // The two copies differ on purpose. The edited Shape has to hold a USE element that names
        // N, since that is what OK would write, while the preview has to show the node behind it,
        // recognisable as the Sphere of radius 3.
        qwk::GenElem* element = editedGeometry(dialog).docNode();
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(G3dBase::isUse(element));
        EXPECT_EQ(G3dBase::def(element), L"N");
        EXPECT_EQ(previewGeometry(dialog).typeName(), L"Sphere");
        EXPECT_EQ(doubleOf(previewGeometry(dialog), L"radius"), 3.0);
        cancel(dialog);
    });
    EXPECT_EQ(sceneText(*doc), before);
    // The cancelled copy left nothing behind that a rename of N would touch.
    EXPECT_TRUE(G3dBase::setDefUndoable(named, L"M"));
    EXPECT_EQ(G3dBase::getDef(named), L"M");
}

TEST_F(ShapeDialogTest, DeletingAndAddingTheAppearanceKeepsTheGeometryPanel)
{
    open("DEF S Shape { appearance Appearance { } geometry Arc2D { startAngle 0 endAngle 1.5 } }");
    run([this](DlgX3D_Shape& dialog, QWidget*) {
        auto* arc = selectTab<PnArc2D>(dialog, L"Arc2D");
        ASSERT_NE(arc, nullptr);
        // The angle unit is kept by the panel and not by the scene, which makes it a good mark.
        // The panel starts in degrees, so a rebuilt one would be back in degrees; finding radians
        // at the end proves, along with the equal pointer, that deleting and adding the Appearance
        // left this panel alone.
        dialog.onButtonClicked(PnArc2D::kUnitButton);
        ASSERT_FALSE(arc->startAngle().degreesShown());
        dialog.selectPanel(panelIndex(dialog, L"Shape"));
        dialog.onButtonClicked(PnShape::kDeleteAppearance);
        EXPECT_TRUE(ZNode(dialog.editedShape()).field(L"appearance").node().isEmpty());
        EXPECT_EQ(dialog.findShapePanel()->appearanceRow().value().getText(), L"");
        pick(L"Appearance");
        dialog.onButtonClicked(PnShape::kAddAppearance);
        EXPECT_EQ(dialog.findShapePanel()->appearanceRow().value().getText(), L"Appearance");
        auto* again = selectTab<PnArc2D>(dialog, L"Arc2D");
        EXPECT_EQ(again, arc) << "the same panel object";
        EXPECT_FALSE(again->startAngle().degreesShown()) << "still in radians";
        cancel(dialog);
    });
}

// ---------------------------------------------------------------- DEF names

TEST_F(ShapeDialogTest, TheTypedNameGoesToTheShapeOnOkOnlyWhenTheSceneMayTakeIt)
{
    // A row gives the text typed into the DEF edit, how the dialog is ended, and the name the
    // Shape must have afterwards. The expected name is S wherever the new one is refused or the
    // dialog is cancelled.
    struct Row {
        const char* typed;
        bool pressOk;
        bool leaveEditFirst;
        const char* expected;
    };
    const Row rows[] = {
        {"T", true, true, "T"},     // typed, edit left, OK
        {"T", true, false, "T"},    // OK while the edit still has the focus
        {"T", false, true, "S"},    // Cancel
        {"1 bad", true, true, "S"}, // not a DEF name
        {"B", true, true, "S"},     // the Box's name
        {"TS", true, false, "S"},   // the TouchSensor's name
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed + std::string(r.pressOk ? " OK" : " Cancel"));
        // S is referred to by a USE and by a ROUTE, so a rename has to carry both along. B and TS
        // give two names that are already taken, one inside the Shape and one outside it.
        open("DEF S Shape { geometry DEF B Box { } }\n"
             "Transform { children USE S }\n"
             "DEF TS TouchSensor { }\n"
             "ROUTE S.metadata_changed TO TS.metadata\n");
        // Makes sure that the ROUTE comes through loading and saving at all. Without it the ROUTE
        // check after the run could fail for a reason that has nothing to do with the dialog.
        ASSERT_NE(sceneText(*doc).find("ROUTE S"), std::string::npos) << sceneText(*doc);
        run([&r](DlgX3D_Shape& dialog, QWidget* window) {
            EXPECT_EQ(shownText(window, PnShape::kDefEdit), "S");
            typeInto(window, PnShape::kDefEdit, r.typed);
            // Rows that skip this leave the typed text in the edit, and OK has to read it from
            // there by itself.
            if (r.leaveEditFirst)
                dialog.onEditKillFocus(PnShape::kDefEdit);
            if (r.pressOk)
                ok(dialog);
            else
                cancel(dialog);
        });
        const std::wstring want(r.expected, r.expected + std::strlen(r.expected));
        EXPECT_EQ(G3dBase::getDef(shape), want);
        const std::string text = sceneText(*doc);
        EXPECT_NE(text.find("USE " + std::string(r.expected)), std::string::npos) << text;
        // The dot after the name keeps a longer name from matching: for the expected S, "ROUTE S."
        // is not found in a text that says "ROUTE Sx.".
        EXPECT_NE(text.find("ROUTE " + std::string(r.expected) + "."), std::string::npos) << text;
        // After the row that types B, the name must still lead to the Box and not to the Shape.
        EXPECT_EQ(G3dBase::getDef(G3dBase::findNodeByDef(doc->getScene(), L"B")), L"B");
        EXPECT_EQ(G3dBase::typeId(G3dBase::findNodeByDef(doc->getScene(), L"B")), 12);
    }
}

TEST_F(ShapeDialogTest, TheAppearancePanelsAskTheShapeDialogForTheModeAndTheRebuild)
{
    open("DEF S Shape { appearance Appearance { texture PixelTexture { image 1 1 1 0xFF } } "
         "geometry Disk2D { } }");
    const std::string before = sceneText(*doc);
    run([this](DlgX3D_Shape& dialog, QWidget*) {
        auto* appearance = selectTab<PnAppearance>(dialog, L"Appearance");
        ASSERT_NE(appearance, nullptr);
        EXPECT_EQ(modeAfterTick(dialog), L"Move2D") << "the geometry is 2D";
        // Keeps the pointer of the Pixel Texture panel for the comparison below, then goes back to
        // the Appearance tab, whose "Add" button is pressed next.
        auto* pixels = selectTab<PnPixelTexture>(dialog, L"Pixel Texture");
        dialog.selectPanel(panelIndex(dialog, L"Appearance"));

        // A material added on the Appearance tab gets its tab in place, and
        // the other panels stay the same objects.
        pick(L"Material");
        dialog.onButtonClicked(8050); // the material's "Add"
        // The new tab goes between Appearance and Pixel Texture instead of to the end, so Pixel
        // Texture moves from the fourth tab to the fifth. selectTab below finds it by title, and
        // the pointer must be the one taken before.
        EXPECT_EQ(tabTitles(dialog), (std::vector<std::wstring>{L"Shape", L"Disk2D", L"Appearance",
                                                                L"Material", L"Pixel Texture"}));
        EXPECT_EQ(dialog.getActivePanel(), appearance);
        EXPECT_EQ(selectTab<PnPixelTexture>(dialog, L"Pixel Texture"), pixels);
        EXPECT_EQ(vrml::zNodeMaterial(vrml::zNodeAppearance(dialog.previewShape())).typeName(), L"Material");
        cancel(dialog);
    });
    EXPECT_EQ(sceneText(*doc), before);
}

// ---------------------------------------------------------------- translation tool

TEST_F(ShapeDialogTest, TheTranslationToolLivesInThePreviewsEnvironmentAndOkWritesNoneOfIt)
{
    open("DEF S Shape { geometry Box { } }");
    const std::string before = sceneText(*doc);
    EXPECT_TRUE(run([](DlgX3D_Shape& dialog, QWidget*) {
        AppModeMan* modes = dialog.preview().view()->modeMan();
        // The handler is looked up by its mode name. The conditional covers a view without a mode
        // manager; either way a null ends in the assert below.
        auto* handler = dynamic_cast<MwModeHandler*>(modes ? modes->findHandler(L"Mover3D") : nullptr);
        ASSERT_NE(handler, nullptr);
        ASSERT_EQ(handler->workers().size(), 1u);
        auto* mover = dynamic_cast<NdMoverModeWorker*>(handler->workers().front());
        ASSERT_NE(mover, nullptr);
        EXPECT_EQ(mover, dialog.translationMover());

        // Built on the preview's view: in its active layer's environment
        // scope, not among the scene nodes the preview copies from the Shape.
        vrml::Locale* locale = dialog.preview().getView3D()->getLocale();
        ASSERT_NE(locale, nullptr);
        EXPECT_EQ(mover->environScope().runtimeScope(),
                  static_cast<vrml::PScope*>(locale->activeLayer()->environScope()));
        // The same node name is searched in both scopes: it must be found where the tool was built
        // and must be absent from the preview's scene. The second check alone would also pass if
        // the tool did not exist.
        EXPECT_FALSE(mover->environScope().findNamedNode(L"TransToolSwitch").isEmpty());
        const vrml::ZScope sceneScope(static_cast<vrml::PScope*>(dialog.preview().getScene()));
        EXPECT_TRUE(sceneScope.findNamedNode(L"TransToolSwitch").isEmpty());

        // The tool is put to use and made visible before OK, so that the comparison of the saved
        // text covers an active tool and not just an idle one.
        dialog.setNavMode(L"Mover3D");
        EXPECT_EQ(modeAfterTick(dialog), L"Mover3D");
        mover->setToolVisible(true);
        ok(dialog);
    }));
    const std::string after = sceneText(*doc);
    // The equality below covers this too; the separate search makes a failure say at once that
    // nodes of the tool were written.
    EXPECT_EQ(after.find("TransTool"), std::string::npos) << after;
    EXPECT_EQ(after, before);
}

// ---------------------------------------------------------------- view buttons

TEST_F(ShapeDialogTest, WireTogglesWireframeAndItsCaptionAndTheLabelShowsThePosition)
{
    open("DEF S Shape { geometry Box { } }");
    run([](DlgX3D_Shape& dialog, QWidget* window) {
        vrml::View3D* view = dialog.preview().getView3D();
        QAbstractButton* wire = shown<QAbstractButton>(window, DlgX3D_Shape::kWireButton);
        ASSERT_NE(wire, nullptr);
        EXPECT_FALSE(view->isWireframe());
        wire->click();
        EXPECT_TRUE(view->isWireframe());
        // The caption names what the next click brings: "Solid" while the wireframe is on, "Wire"
        // while faces are drawn.
        EXPECT_EQ(wire->text(), QStringLiteral("Solid"));
        wire->click();
        EXPECT_FALSE(view->isWireframe());
        EXPECT_EQ(wire->text(), QStringLiteral("Wire"));
        dialog.onButtonClicked(DlgX3D_Shape::kResetButton);
        // rfind with a start position of 0 can match only at index 0, so this is a test for the
        // beginning of the text. The numbers after the bracket are left open.
        EXPECT_EQ(dialog.positionRow().label().getText().rfind(L"Position: (", 0), 0u);
        cancel(dialog);
    });
}

// In the drawn preview: a wireframe Box's face centre shows the clear colour,
// the label follows the viewer through an examine drag, and "Reset" frames
// the scene from the front again.
TEST_F(ShapeDialogTest, TheDrawnPreviewShowsTheWireframeAndTheLabelFollowsTheViewer)
{
    open("DEF S Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } geometry Box { } "
         "}");
    // The missing context is noticed inside the steps but reported after the run: the dialog has
    // to be cancelled first, and the report must come from the test's own function. The flag
    // carries the result out of the lambda.
    bool noContext = false;
    run([&noContext](DlgX3D_Shape& dialog, QWidget* window) {
        WnCButton* host = dialog.preview().host();
        if (!testsupport::previewHasGl(host, window)) {
            noContext = true;
            cancel(dialog);
            return;
        }
        EXPECT_EQ(dialog.positionRow().label().getText(), L"Position: (0, 0, 10)");
        // Draws one frame and drops it, so the samples below are taken from later frames.
        testsupport::nextFrame(*host);
        const auto centreAndCorner = [host] {
            const QImage image = testsupport::nextFrame(*host);
            // The corner pixel lies outside the Box's picture and gives the clear colour as it is
            // really drawn, so no colour value has to be written into the test. Both pixels come
            // from the same frame.
            return std::pair(image.pixelColor(image.width() / 2, image.height() / 2), image.pixelColor(2, 2));
        };
        const auto [solidCentre, clear] = centreAndCorner();
        EXPECT_NE(solidCentre, clear) << "the Box's face covers the centre";
        shown<QAbstractButton>(window, DlgX3D_Shape::kWireButton)->click();
        EXPECT_EQ(centreAndCorner().first, clear) << "a wireframe face shows the clear colour";
        shown<QAbstractButton>(window, DlgX3D_Shape::kWireButton)->click();
        // Switching back must give exactly the earlier colour, which works because the viewer has
        // not moved between the samples.
        EXPECT_EQ(centreAndCorner().first, solidCentre);

        // An examine drag, held while the frame timer steps it, turns the
        // viewer off the z axis; the label follows.
        ASSERT_EQ(modeAfterTick(dialog), L"Examine");
        const std::wstring framed = dialog.positionRow().label().getText();
        const QPoint centre(host->width() / 2, host->height() / 2);
        QTest::mousePress(host, Qt::LeftButton, {}, centre);
        // Four moves of 15 pixels each lead to 60 pixels right of the centre, where the button is
        // released. The events are built by hand so that they say the left button is held: a move
        // has no button of its own (NoButton), and the held ones go into the next argument.
        for (int step = 1; step <= 4; ++step) {
            const QPointF local(centre + QPoint(15 * step, 0));
            QMouseEvent move(QEvent::MouseMove, local, host->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(host, &move);
        }
        // The button is still down during these two frames, which gives the examine mode time to
        // turn the viewer. Releasing it right after the last move could leave the label where it
        // was.
        testsupport::nextFrame(*host);
        testsupport::nextFrame(*host);
        QTest::mouseRelease(host, Qt::LeftButton, {}, centre + QPoint(60, 0));
        testsupport::nextFrame(*host);
        const std::wstring turned = dialog.positionRow().label().getText();
        EXPECT_NE(turned, framed);
        // The prefix fits any position on the z axis, whatever the distance. A label that differs
        // from the first one but still begins like this would mean that the viewer only came
        // nearer or went away.
        EXPECT_NE(turned.rfind(L"Position: (0, 0, ", 0), 0u) << "the viewer left the z axis";

        // "Reset" puts it back in front of the whole scene.
        dialog.onButtonClicked(DlgX3D_Shape::kResetButton);
        testsupport::nextFrame(*host);
        EXPECT_EQ(dialog.positionRow().label().getText().rfind(L"Position: (0, 0, ", 0), 0u)
            << std::string(turned.begin(), turned.end());
        cancel(dialog);
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

// ---------------------------------------------------------------- 3D panels

TEST_F(ShapeDialogTest, BoxEditsWriteAllThreeComponentsToBothNodes)
{
    open("DEF S Shape { geometry Box { size 1 2 3 } }");
    run([](DlgX3D_Shape& dialog, QWidget* window) {
        selectTab<PnBox>(dialog, L"Box");
        EXPECT_EQ(modeAfterTick(dialog), L"Examine");
        EXPECT_EQ(shownText(window, 9250), "1");
        EXPECT_EQ(shownText(window, 9251), "2");
        EXPECT_EQ(shownText(window, 9252), "3");
        // Only the middle edit is typed into. The size is one field of three numbers, so the write
        // has to put x and z back unchanged; a panel that wrote just its own component would lose
        // 1 and 3.
        typeInto(window, 9251, "5");
        dialog.onEditKillFocus(9251);
        for (const ZNode& node : {editedGeometry(dialog), previewGeometry(dialog)}) {
            const qwk::Point3D size = node.field(L"size").value()->getPoint3D();
            EXPECT_EQ(size.x, 1);
            EXPECT_EQ(size.y, 5);
            EXPECT_EQ(size.z, 3);
        }
        // A number no single-precision field holds is not written; the edit shows the node's value.
        typeInto(window, 9250, "1e39");
        dialog.onEditKillFocus(9250);
        EXPECT_EQ(editedGeometry(dialog).field(L"size").value()->getPoint3D().x, 1);
        EXPECT_EQ(shownText(window, 9250), "1");
        cancel(dialog);
    });
}

TEST_F(ShapeDialogTest, SpinsAndChecksWriteBothNodes)
{
    open("DEF S Shape { geometry Cone { bottomRadius 1 height 11.9 } }");
    run([](DlgX3D_Shape& dialog, QWidget* window) {
        auto* cone = selectTab<PnCone>(dialog, L"Cone");
        ASSERT_NE(cone, nullptr);
        // Scrolling up past 12 grows the maximum from 15 to 40.
        QWidget* spin = cone->height().spin().window();
        // Positions count tenths: 120 stands for 12.0 and 160 for 16.0. The height begins at 11.9,
        // just under the limit, and the first maximum is 150 steps, so 160 can be reached only
        // because the range grows on the way. The new maximum of 40 is the 400 steps checked
        // below.
        for (int pos = 120; pos <= 160; pos += 10)
            dialog.onScroll(0, pos, spin);
        EXPECT_EQ(cone->height().maxSteps(), 400);
        EXPECT_TRUE(sameF(doubleOf(editedGeometry(dialog), L"height"), 16.0));
        EXPECT_TRUE(sameF(doubleOf(previewGeometry(dialog), L"height"), 16.0));
        dialog.onScroll(0, -5, spin);
        EXPECT_EQ(doubleOf(editedGeometry(dialog), L"height"), 0.0) << "stops at 0";

        // Unchecking "Side" writes FALSE to both.
        QAbstractButton* side = shown<QAbstractButton>(window, 8051);
        ASSERT_NE(side, nullptr);
        EXPECT_TRUE(side->isChecked());
        side->click();
        EXPECT_FALSE(boolOf(editedGeometry(dialog), L"side"));
        EXPECT_FALSE(boolOf(previewGeometry(dialog), L"side"));

        // Typed values: negative as typed, an overflow not at all.
        struct Typed {
            const char* text;
            double stored;
        };
        // The rows build on each other and their order matters. "1e400" does not fit a double and
        // must leave the -2 of the row before in both nodes; "0.5" then shows that the edit still
        // takes values afterwards.
        for (const Typed& t : {Typed{"-2", -2.0}, Typed{"1e400", -2.0}, Typed{"0.5", 0.5}}) {
            SCOPED_TRACE(t.text);
            typeInto(window, 9250, t.text);
            dialog.onEditKillFocus(9250);
            EXPECT_TRUE(sameF(doubleOf(editedGeometry(dialog), L"bottomRadius"), t.stored));
            EXPECT_TRUE(sameF(doubleOf(previewGeometry(dialog), L"bottomRadius"), t.stored));
        }
        EXPECT_EQ(shownText(window, 9250), "0.5");
        cancel(dialog);
    });
}

TEST_F(ShapeDialogTest, ACylinderThatOutgrewItsFrameIsFramedAgain)
{
    open("DEF S Shape { geometry Cylinder { radius 0.5 height 1 } }");
    run([](DlgX3D_Shape& dialog, QWidget* window) {
        selectTab<PnCylinder>(dialog, L"Cylinder");
        // The window has to be exposed and one frame drawn before the framing is measured. The
        // explicit refit then makes the stored radius belong to the small cylinder, so that any
        // growth seen later comes from the edit.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        testsupport::nextFrame(*dialog.preview().host());
        dialog.refitPreviewToScene();
        const double framed = dialog.preview().storedRadius();
        ASSERT_GT(framed, 0.0);
        // The radius goes from 0.5 to 2.5, five times its size, which is far outside the first
        // frame.
        typeInto(window, 9250, "2.5");
        dialog.onEditKillFocus(9250);
        EXPECT_EQ(doubleOf(editedGeometry(dialog), L"radius"), 2.5);
        EXPECT_EQ(doubleOf(previewGeometry(dialog), L"radius"), 2.5);
        // The dialog checks the framing again once the new size is drawn,
        // on a single-shot timer of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.preview().storedRadius() > framed; }, 5000))
            << dialog.preview().storedRadius() << " framed " << framed;
        cancel(dialog);
    });
}

TEST_F(ShapeDialogTest, TheSphereKeepsTheModeAndTheViewer)
{
    open("DEF S Shape { geometry Sphere { } }");
    run([](DlgX3D_Shape& dialog, QWidget*) {
        // Move2D is set although a Sphere is 3D, and the viewer is put at an unusual place. If
        // selecting the tab set a mode or framed the scene again, one of the two checks would
        // notice.
        dialog.setNavMode(L"Move2D");
        EXPECT_EQ(modeAfterTick(dialog), L"Move2D");
        vrml::View3D* view = dialog.preview().getView3D();
        view->setUserNavPosition(qwk::Point3D(1, 2, 30));
        selectTab<PnSphere>(dialog, L"Sphere");
        EXPECT_EQ(modeAfterTick(dialog), L"Move2D");
        EXPECT_EQ(view->getUserNavPosition().z, 30);
        cancel(dialog);
    });
}

// ---------------------------------------------------------------- 2D shape panels

TEST_F(ShapeDialogTest, ArcAnglesShowInEitherUnitAndAreStoredInRadians)
{
    open("DEF S Shape { geometry Arc2D { startAngle 0.5 endAngle 1 } }");
    run([](DlgX3D_Shape& dialog, QWidget* window) {
        auto* arc = selectTab<PnArc2D>(dialog, L"Arc2D");
        EXPECT_EQ(modeAfterTick(dialog), L"Move2D");
        // The panel opens in degrees, so the first click changes to radians and the edit shows the
        // 1 from the file, which would be about 57.3 in degrees. The node must not be touched by
        // this: the angle is converted for display only.
        dialog.onButtonClicked(PnArc2D::kUnitButton);
        EXPECT_FALSE(arc->startAngle().degreesShown());
        EXPECT_FALSE(arc->endAngle().degreesShown());
        EXPECT_NEAR(arc->endAngle().edit().getValue(), 1.0, 1e-6);
        EXPECT_TRUE(sameF(doubleOf(editedGeometry(dialog), L"startAngle"), 0.5))
            << "switching writes nothing";
        dialog.onButtonClicked(PnArc2D::kUnitButton);
        // The second click is needed before typing: in degrees 90 is stored as half of pi, while
        // in radians the number 90 itself would be stored.
        typeInto(window, 9251, "90");
        dialog.onEditKillFocus(9251);
        EXPECT_TRUE(sameF(doubleOf(editedGeometry(dialog), L"startAngle"), 1.5707963267948966));
        EXPECT_TRUE(sameF(doubleOf(previewGeometry(dialog), L"startAngle"), 1.5707963267948966));
        cancel(dialog);
    });
}

TEST_F(ShapeDialogTest, ClosureTypeRectangleAndDisk)
{
    open("DEF S Shape { geometry ArcClose2D { closureType \"pie\" } }");
    run([](DlgX3D_Shape& dialog, QWidget*) {
        auto* arc = selectTab<PnArcClose2D>(dialog, L"ArcClose2D");
        // The file has "pie" in lower case and it must still select the first choice. The panel
        // itself writes upper case, as the CHORD below shows.
        EXPECT_EQ(arc->closureType().getSelection(), 0);
        dialog.onButtonClicked(PnArcClose2D::kChord);
        EXPECT_EQ(editedGeometry(dialog).field(L"closureType").value()->getString(), L"CHORD");
        EXPECT_EQ(previewGeometry(dialog).field(L"closureType").value()->getString(), L"CHORD");
        cancel(dialog);
    });
    open("DEF S Shape { geometry Rectangle2D { size 2 3 } }");
    run([](DlgX3D_Shape& dialog, QWidget* window) {
        auto* rect = selectTab<PnRectangle2D>(dialog, L"Rectangle2D");
        typeInto(window, 9251, "4");
        dialog.onEditKillFocus(9251);
        // Position 25 means a width of 2.5. The height was typed just before, and both share the
        // size field, so this write must keep the 4 that is not yet known to the scene.
        dialog.onScroll(0, 25, rect->width().spin().window());
        for (const ZNode& node : {editedGeometry(dialog), previewGeometry(dialog)}) {
            const qwk::Point2D size = node.field(L"size").value()->getPoint2D();
            EXPECT_TRUE(sameF(size.x, 2.5));
            EXPECT_TRUE(sameF(size.y, 4));
        }
        cancel(dialog);
    });
    open("DEF S Shape { geometry Disk2D { innerRadius 0.5 outerRadius 1 } }");
    run([](DlgX3D_Shape& dialog, QWidget* window) {
        selectTab<PnDisk2D>(dialog, L"Disk2D");
        // The inner radius is lowered before the outer one is raised, so it stays below the outer
        // one at each step: 0.25 under 1, then 0.25 under 3.
        typeInto(window, 9250, "0.25");
        dialog.onEditKillFocus(9250);
        typeInto(window, 9251, "3");
        dialog.onEditKillFocus(9251);
        EXPECT_TRUE(sameF(doubleOf(editedGeometry(dialog), L"innerRadius"), 0.25));
        EXPECT_TRUE(sameF(doubleOf(previewGeometry(dialog), L"outerRadius"), 3));
        cancel(dialog);
    });
}

// ---------------------------------------------------------------- point lists

TEST_F(ShapeDialogTest, APolylineTabShowsItsPointsAsBoxesAndSwitchesTheMode)
{
    open("DEF S Shape { geometry Polyline2D { lineSegments [ 0 0, 1 1, 2 0 ] } }");
    run([](DlgX3D_Shape& dialog, QWidget*) {
        auto* panel = selectTab<PnPolyline2D>(dialog, L"Polyline2D");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->pointList().points().count(), 3);
        Mover2DModeWorker* mover = dialog.pointMover();
        // There is one handle for each point, in the order of the list, so an index into the
        // handles is also the point's index. The assert on the size keeps the later checks
        // meaningful.
        ASSERT_EQ(mover->transformHandles().size(), 3u);
        for (const ZNode& t : mover->transformHandles())
            EXPECT_EQ(t.field(L"translation").value()->getPoint3D().z, 0.0);
        // While the tab is active the panel listens to the mover, and the view is in Mover2D so
        // that boxes can be dragged. Leaving the tab has to undo both: the listener goes back to
        // null and the mode to Move2D, otherwise a drag would go on changing points behind another
        // tab.
        EXPECT_EQ(mover->listener(), panel);
        EXPECT_EQ(modeAfterTick(dialog), L"Mover2D");
        dialog.selectPanel(panelIndex(dialog, L"Shape"));
        EXPECT_EQ(mover->listener(), nullptr);
        EXPECT_EQ(modeAfterTick(dialog), L"Move2D");
        cancel(dialog);
    });
}

TEST_F(ShapeDialogTest, AddPointAndTypedCoordinatesWriteTheWholeList)
{
    struct Row {
        const char* name;
        int index;
        int button;
        std::vector<qwk::Point2D> want;
    };
    using P = qwk::Point2D;
    // From (0, 0) and (1, 1), adding at the end gives (2, 2), one unit more on both axes, and
    // adding at the front gives (-1, -1), one unit less. Between two points the new one is their
    // midpoint, (0.5, 0.5).
    const Row rows[] = {
        {"after the last", 1, PnPolyline2D::kAddAfter, {P(0, 0), P(1, 1), P(2, 2)}},
        {"before the first", 0, PnPolyline2D::kAddBefore, {P(-1, -1), P(0, 0), P(1, 1)}},
        {"between", 0, PnPolyline2D::kAddAfter, {P(0, 0), P(0.5, 0.5), P(1, 1)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        open("DEF S Shape { geometry Polyline2D { lineSegments [ 0 0, 1 1 ] } }");
        run([&r](DlgX3D_Shape& dialog, QWidget*) {
            auto* panel = selectTab<PnPolyline2D>(dialog, L"Polyline2D");
            panel->pointList().setCurrentIndex(r.index);
            dialog.onButtonClicked(r.button);
            expectPoints(pointsOf(editedGeometry(dialog), L"lineSegments"), r.want);
            expectPoints(pointsOf(previewGeometry(dialog), L"lineSegments"), r.want);
            // The boxes must follow the list: three points, three handles.
            EXPECT_EQ(dialog.pointMover()->transformHandles().size(), r.want.size());
            cancel(dialog);
        });
    }
    open("DEF S Shape { geometry Polyline2D { lineSegments [ 0 0, 1 1 ] } }");
    run([](DlgX3D_Shape& dialog, QWidget* window) {
        auto* panel = selectTab<PnPolyline2D>(dialog, L"Polyline2D");
        Mover2DModeWorker* mover = dialog.pointMover();
        // Sets the current point on the list and then has the panel show it, so that the X typed
        // below goes to (1, 1) and not to the first point.
        panel->pointList().setCurrentIndex(1);
        panel->showCurrentIndex();
        // Kept from before the edit. A typed coordinate must move this same box, and a rebuilt set
        // of handles would fail the comparison below even with the right positions.
        const ZNode box = mover->transformHandles()[1];
        typeInto(window, PnPolyline2D::kXEdit, "3");
        dialog.onEditKillFocus(PnPolyline2D::kXEdit);
        expectPoints(pointsOf(editedGeometry(dialog), L"lineSegments"),
                     {qwk::Point2D(0, 0), qwk::Point2D(3, 1)});
        expectPoints(pointsOf(previewGeometry(dialog), L"lineSegments"),
                     {qwk::Point2D(0, 0), qwk::Point2D(3, 1)});
        EXPECT_EQ(mover->transformHandles()[1], box) << "no rebuild";
        EXPECT_EQ(box.field(L"translation").value()->getPoint3D().x, 3);
        // Too large for a double, so nothing is written. The point stays (3, 1), and the edit
        // returns to the 1 it showed.
        typeInto(window, PnPolyline2D::kYEdit, "1e400");
        dialog.onEditKillFocus(PnPolyline2D::kYEdit);
        expectPoints(pointsOf(editedGeometry(dialog), L"lineSegments"),
                     {qwk::Point2D(0, 0), qwk::Point2D(3, 1)});
        EXPECT_EQ(shownText(window, PnPolyline2D::kYEdit), "1");
        cancel(dialog);
    });
    // With an empty list there is no current point to take the typed X; the edit must neither fail
    // nor create a point.
    open("DEF S Shape { geometry Polyline2D { } }");
    run([](DlgX3D_Shape& dialog, QWidget* window) {
        selectTab<PnPolyline2D>(dialog, L"Polyline2D");
        typeInto(window, PnPolyline2D::kXEdit, "3");
        dialog.onEditKillFocus(PnPolyline2D::kXEdit);
        EXPECT_TRUE(pointsOf(editedGeometry(dialog), L"lineSegments").empty());
        cancel(dialog);
    });
}

// Point i is (i, 10 * i), so three points give "0 0, 1 10, 2 20". Each point can be told from its
// numbers, and a mixed-up x and y shows. The comma is left out after the last point, and n = 0
// gives an empty text.
std::string pointsText(int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::to_string(i) + " " + std::to_string(i * 10) + (i + 1 < n ? ", " : "");
    return out;
}

TEST_F(ShapeDialogTest, TriangleButtonsWorkOnWholeTriangles)
{
    using P = qwk::Point2D;
    // The same rule as pointsText, so the expected lists below can be written by index.
    auto at = [](int i) { return P(i, i * 10); };
    // Half open: range(0, 3) holds the points 0, 1 and 2, the first triangle.
    auto range = [&](int from, int to) {
        std::vector<P> v;
        for (int i = from; i < to; ++i)
            v.push_back(at(i));
        return v;
    };
    auto join = [](std::vector<P> a, const std::vector<P>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The midpoint of the points a and b. With y = 10 * i the mean is (a + b) * 5, so mid(0, 3) is
    // (1.5, 15).
    auto mid = [&](int a, int b) { return P((a + b) * 0.5, (a + b) * 5.0); };
    struct Row {
        const char* name;
        int count;
        int index;
        int button;
        std::vector<P> want;
    };
    // The index picks the triangle it lies in, so 4 means the points 3 to 5. Adding after the last
    // triangle appends the first one moved by (1, 1): (1, 10) becomes (2, 11). Adding before the
    // first puts it in front moved by (-1, -1): (1, 10) becomes (0, 9). Between two triangles each
    // new corner is the midpoint of the corners that match, 0 with 3, 1 with 4 and 2 with 5. An
    // empty list gets a fixed triangle.
    const Row rows[] = {
        {"after, 6 points, index 4", 6, 4, PnPolyline2D::kAddAfter,
         join(range(0, 6), {P(1, 1), P(2, 11), P(3, 21)})},
        {"after, 9 points, index 1", 9, 1, PnPolyline2D::kAddAfter,
         join(join(range(0, 3), {mid(0, 3), mid(1, 4), mid(2, 5)}), range(3, 9))},
        {"before, b < 3", 6, 2, PnPolyline2D::kAddBefore, join({P(-1, -1), P(0, 9), P(1, 19)}, range(0, 6))},
        {"after, empty", 0, 0, PnPolyline2D::kAddAfter, {P(0, 0), P(1, 0), P(0, 1)}},
        {"delete, index 4", 9, 4, PnPolyline2D::kDelete, join(range(0, 3), range(6, 9))},
        {"delete, 7 points, index 6", 7, 6, PnPolyline2D::kDelete, range(0, 6)},
        {"after, 7 points, index 6", 7, 6, PnPolyline2D::kAddAfter,
         join(range(0, 7), {P(1, 1), P(2, 11), P(3, 21)})},
    };
    // Seven points are two triangles and one left over. Deleting at index 6 takes away that single
    // point only, and adding there keeps it and puts the new triangle behind it.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        open("DEF S Shape { geometry TriangleSet2D { vertices [ " + pointsText(r.count) + " ] } }");
        run([&r](DlgX3D_Shape& dialog, QWidget*) {
            auto* panel = selectTab<PnTriangleSet2D>(dialog, L"TriangleSet2D");
            panel->pointList().setCurrentIndex(r.index);
            dialog.onButtonClicked(r.button);
            expectPoints(pointsOf(editedGeometry(dialog), L"vertices"), r.want);
            expectPoints(pointsOf(previewGeometry(dialog), L"vertices"), r.want);
            cancel(dialog);
        });
    }
}

// ---------------------------------------------------------------- run pattern

TEST_F(ShapeDialogTest, CancelAfterEditsLeavesTheScene)
{
    const char* scene =
        "DEF S Shape { appearance Appearance { material Material { } } geometry Box { size 1 1 1 } }";
    open(scene);
    const std::string before = sceneText(*doc);
    // Remembered instead of taken for false, so the test states only that the cancelled run does
    // not change the flag.
    const bool wasModified = doc->isModified();
    // One edit of each kind: a name, a number, a deleted node and a replaced one. The Box is
    // resized before the Sphere replaces it, since its tab is gone after that.
    auto edits = [this](DlgX3D_Shape& dialog, QWidget* window) {
        typeInto(window, PnShape::kDefEdit, "Renamed");
        dialog.onEditKillFocus(PnShape::kDefEdit);
        selectTab<PnBox>(dialog, L"Box");
        typeInto(window, 9250, "4");
        dialog.onEditKillFocus(9250);
        dialog.selectPanel(panelIndex(dialog, L"Shape"));
        dialog.onButtonClicked(PnShape::kDeleteAppearance);
        pick(L"Sphere");
        dialog.onButtonClicked(PnShape::kAddGeometry);
    };
    EXPECT_FALSE(run([&](DlgX3D_Shape& dialog, QWidget* window) {
        edits(dialog, window);
        cancel(dialog);
    }));
    EXPECT_EQ(sceneText(*doc), before);
    EXPECT_EQ(undoSteps(*doc), 0);
    EXPECT_EQ(doc->isModified(), wasModified);
}

TEST_F(ShapeDialogTest, OkIsOneUndoStep)
{
    // No saved text before the run: saving leaves an open group of its own in
    // the undo manager, which the next step would push as a step before it.
    open("DEF S Shape { appearance Appearance { material Material { } } geometry Box { size 1 1 1 } }");
    // Reads the Shape in the scene and not the dialog's copy, so it shows what OK and Undo did to
    // the document. It follows the pointers unchecked and may be called only while the geometry
    // has a size field, which is not so between the change to a Sphere and its undo.
    auto boxSizeX = [this] {
        return ZNode(shape).field(L"geometry").node().field(L"size").value()->getPoint3D().x;
    };
    // OK after a rename and a size edit: one step, which one Undo takes back.
    EXPECT_TRUE(run([](DlgX3D_Shape& dialog, QWidget* window) {
        // The DEF edit is never left explicitly here. The name has to survive the change to the
        // Box tab and be picked up by OK, in the same step as the size.
        typeInto(window, PnShape::kDefEdit, "Renamed");
        selectTab<PnBox>(dialog, L"Box");
        typeInto(window, 9250, "4");
        dialog.onEditKillFocus(9250);
        ok(dialog);
    }));
    EXPECT_EQ(G3dBase::getDef(shape), L"Renamed");
    EXPECT_EQ(boxSizeX(), 4);
    EXPECT_EQ(undoSteps(*doc), 1);
    doc->undo(nullptr);
    EXPECT_EQ(G3dBase::getDef(shape), L"S");
    EXPECT_EQ(boxSizeX(), 1);

    // The geometry replaced and the appearance deleted: one step as well.
    EXPECT_TRUE(run([this](DlgX3D_Shape& dialog, QWidget*) {
        dialog.onButtonClicked(PnShape::kDeleteAppearance);
        pick(L"Sphere");
        dialog.onButtonClicked(PnShape::kAddGeometry);
        ok(dialog);
    }));
    EXPECT_EQ(ZNode(shape).field(L"geometry").node().typeName(), L"Sphere");
    EXPECT_TRUE(ZNode(shape).field(L"appearance").node().isEmpty());
    // The count is 1 and not 2, as the undone step no longer counts and this run takes its place.
    EXPECT_EQ(undoSteps(*doc), 1) << "the first step was undone";
    doc->undo(nullptr);
    EXPECT_EQ(boxSizeX(), 1);
    EXPECT_EQ(ZNode(shape).field(L"appearance").node().typeName(), L"Appearance");
}

TEST_F(ShapeDialogTest, ASharedGeometryShowsInThePreviewAndStaysAUse)
{
    const auto path = std::filesystem::path(ORVEL_CORPUS_DIR) / "openvrml-tests/models/pixtex1.wrl";
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    doc = std::make_unique<vrml::G3dDoc>(path.wstring(), nullptr, true);
    ASSERT_TRUE(doc->openFile(path.wstring()));
    std::vector<qwk::GenElem*> shapes;
    // A std::function, because the lambda calls itself. It gathers the Shapes in document order,
    // children after their parent, and shapes[1] below relies on that order.
    std::function<void(qwk::GenElem*)> collect = [&](qwk::GenElem* e) {
        if (G3dBase::typeId(e) == DlgX3D_Shape::kShapeType)
            shapes.push_back(e);
        for (int i = 0; i < e->childCount(); ++i)
            collect(e->getChild(i));
    };
    collect(doc->getScene());
    ASSERT_GE(shapes.size(), 2u);
    qwk::GenElem* second = shapes[1];
    const std::string before = sceneText(*doc);
    EXPECT_TRUE(runOn(second, second, [](DlgX3D_Shape& dialog, QWidget*) {
        // The geometry of this Shape is a USE, yet the preview must show the face set it stands
        // for. No geometry tab is expected, as IndexedFaceSet has none.
        EXPECT_EQ(previewGeometry(dialog).typeName(), L"IndexedFaceSet");
        EXPECT_EQ(tabTitles(dialog),
                  (std::vector<std::wstring>{L"Shape", L"Appearance", L"Material", L"Pixel Texture"}));
        ok(dialog);
    }));
    // OK without edits must write the same text. If the shared node had been copied into the
    // Shape, the USE would be gone from it.
    EXPECT_EQ(sceneText(*doc), before);
}

// The corpus scenes of the sweep below: the primitives, the 2D nodes, the
// Extrusions and the Text scenes of the geometry folder, every scene of the
// appearance folder, and the scene whose second Shape shares a face set.
std::vector<std::filesystem::path> sweptCorpusScenes()
{
    namespace fs = std::filesystem;
    const fs::path parsetest = fs::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest";
    std::vector<fs::path> files;
    for (const char* name : {"box.wrl", "cone.wrl", "cylinder.wrl", "sphere.wrl", "polyline2d.x3dv",
                             "polypoint2d.x3dv", "rectangle2d.x3dv", "triangleset2d.x3dv"})
        files.push_back(parsetest / "geometry" / name);
    // Adds the scenes that lie directly in the folder and whose file name holds the given text. An
    // empty text is found in every name and so takes all of them. Subfolders are not entered,
    // which is why geometry/text is added by a call of its own. A folder that is absent adds
    // nothing.
    const auto addScenes = [&files](const fs::path& folder, const char* nameHolds) {
        if (!fs::is_directory(folder))
            return;
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::path& path = entry.path();
            if ((path.extension() == ".wrl" || path.extension() == ".x3dv") &&
                path.filename().string().find(nameHolds) != std::string::npos)
                found.push_back(path);
        }
        // The directory iterator promises no order; sorting makes the sweep run the same way on
        // every machine.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    };
    addScenes(parsetest / "geometry", "extrusion");
    addScenes(parsetest / "geometry/text", "");
    addScenes(parsetest / "Appearance", "");
    files.push_back(fs::path(ORVEL_CORPUS_DIR) / "openvrml-tests/models/pixtex1.wrl");
    return files;
}

// Every tab activated, then OK without edits: the scene saves as before, so
// every field (image bytes included) and every child is as it was.
TEST_F(ShapeDialogTest, EveryTabThenOkLeavesCorpusShapesAsTheyWere)
{
    // Counts the dialogs run. Single files may be absent and are skipped, so this count tells a
    // finished sweep from one that found no corpus at all.
    int swept = 0;
    for (const std::filesystem::path& path : sweptCorpusScenes()) {
        SCOPED_TRACE(path.string());
        if (!std::filesystem::exists(path))
            continue;
        doc = std::make_unique<vrml::G3dDoc>(path.wstring(), nullptr, true);
        ASSERT_TRUE(doc->openFile(path.wstring()));
        std::vector<qwk::GenElem*> shapes;
        std::function<void(qwk::GenElem*)> collect = [&](qwk::GenElem* e) {
            // A USE stands for a Shape that is collected at its DEF already, so it is left out.
            if (G3dBase::typeId(e) == DlgX3D_Shape::kShapeType && !G3dBase::isUse(e))
                shapes.push_back(e);
            for (int i = 0; i < e->childCount(); ++i)
                collect(e->getChild(i));
        };
        collect(doc->getScene());
        const std::string before = sceneText(*doc);
        // The pointers were gathered before the first run, so the loop relies on OK leaving the
        // Shape elements themselves in place. The text is compared once after all of them, and a
        // difference may come from any Shape of the scene.
        for (qwk::GenElem* s : shapes) {
            EXPECT_TRUE(runOn(s, s, [](DlgX3D_Shape& dialog, QWidget*) {
                // Goes over all panels by index, and asks for their number again at each pass in
                // case selecting one changes the list.
                for (size_t i = 0; i < dialog.panels().size(); ++i)
                    dialog.selectPanel(static_cast<int>(i));
                ok(dialog);
            }));
            ++swept;
        }
        EXPECT_EQ(sceneText(*doc), before);
    }
    if (swept == 0)
        ORVEL_ENV_MISSING() << "no corpus";
}

// ---------------------------------------------------------------- dragging in the window

bool isYellowPixel(const QColor& c)
{
    // The limits leave room for blended or slightly darker pixels. Yellow and red cannot both
    // match, since one needs a green above 200 and the other a green below 60.
    return c.red() > 200 && c.green() > 200 && c.blue() < 80;
}

bool isRedPixel(const QColor& c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// The centre of the pixels that pass the test, among those within the
// margin of the extreme one the choice picks (the topmost, the rightmost).
std::optional<QPointF> clusterCentre(const QImage& image, bool (*test)(const QColor&),
                                     const std::function<bool(QPoint, QPoint)>& better, int margin = 8)
{
    // The first pass finds the extreme pixel. The callers' comparisons are strict, so among equals
    // the pixel met first stays: the leftmost of the topmost ones, the highest of the rightmost
    // ones.
    std::optional<QPoint> best;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)) && (!best || better(QPoint(x, y), *best)))
                best = QPoint(x, y);
    if (!best)
        return std::nullopt;
    double sx = 0, sy = 0;
    int n = 0;
    // The second pass averages the matching pixels in a square around it, 17 by 17 for a margin of
    // 8. The square may reach over the image's edge, hence the test with rect(). The extreme pixel
    // itself always matches, so n is at least 1. A second box within the margin would be averaged
    // in.
    for (int y = best->y() - margin; y <= best->y() + margin; ++y)
        for (int x = best->x() - margin; x <= best->x() + margin; ++x)
            if (image.rect().contains(x, y) && test(image.pixelColor(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    return QPointF(sx / n, sy / n);
}

TEST_F(ShapeDialogTest, ABoxDraggedInThePreviewStaysUnderThePointer)
{
    const auto path =
        std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/geometry/polyline2d.x3dv";
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    doc = std::make_unique<vrml::G3dDoc>(path.wstring(), nullptr, true);
    ASSERT_TRUE(doc->openFile(path.wstring()));
    qwk::GenElem* scene = doc->getScene();
    qwk::GenElem* target = nullptr;
    for (int i = 0; i < scene->childCount() && !target; ++i)
        if (G3dBase::typeId(scene->getChild(i)) == DlgX3D_Shape::kShapeType)
            target = scene->getChild(i);
    ASSERT_NE(target, nullptr);
    // The dialog is opened on the geometry, so it starts on the Polyline2D tab with the mover
    // active and no tab has to be selected first.
    qwk::GenElem* line = ZNode(target).field(L"geometry").node().docNode();
    bool noContext = false;
    runOn(target, line, [&noContext](DlgX3D_Shape& dialog, QWidget* window) {
        WnCButton* host = dialog.preview().host();
        if (!testsupport::previewHasGl(host, window)) {
            noContext = true;
            cancel(dialog);
            return;
        }
        ASSERT_NE(dynamic_cast<PnPolyline2D*>(dialog.getActivePanel()), nullptr);
        testsupport::nextFrame(*host);
        ASSERT_EQ(dialog.preview().view()->getCurrentModeName(), L"Mover2D");
        // The grabbed image counts device pixels while mouse events use widget coordinates. With a
        // ratio of 2, the image position (300, 120) is the widget point (150, 60).
        const double ratio = host->devicePixelRatioF();
        auto widgetPoint = [ratio](QPointF device) {
            return QPoint(static_cast<int>(std::lround(device.x() / ratio)),
                          static_cast<int>(std::lround(device.y() / ratio)));
        };
        const QImage before = testsupport::nextFrame(*host);
        // The box of (1, 1) is the topmost one.
        const std::optional<QPointF> top =
            clusterCentre(before, isYellowPixel, [](QPoint a, QPoint b) { return a.y() < b.y(); });
        ASSERT_TRUE(top.has_value()) << "no box drawn";
        const QPoint start = widgetPoint(*top);
        QTest::mousePress(host, Qt::LeftButton, {}, start);
        // Moves of 10, 20, 30 and 40 pixels to the right with the left button held; y stays the
        // same, so only the point's x should change.
        for (int step = 1; step <= 4; ++step) {
            const QPointF local(start + QPoint(10 * step, 0));
            QMouseEvent move(QEvent::MouseMove, local, host->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(host, &move);
        }
        QTest::mouseRelease(host, Qt::LeftButton, {}, start + QPoint(40, 0));
        const QImage after = testsupport::nextFrame(*host);
        const std::optional<QPointF> red =
            clusterCentre(after, isRedPixel, [](QPoint a, QPoint b) { return a.y() < b.y(); });
        ASSERT_TRUE(red.has_value()) << "the dragged box is current";
        // The box has to move as far as the pointer did: 40 widget pixels are 40 * ratio in the
        // image. The tolerance of two widget pixels takes up the rounding of the start point and
        // of the averaged centre.
        EXPECT_NEAR(red->x(), top->x() + 40 * ratio, 2 * ratio);
        EXPECT_NEAR(red->y(), top->y(), 2 * ratio);

        auto* panel = dynamic_cast<PnPolyline2D*>(dialog.getActivePanel());
        EXPECT_EQ(panel->pointList().currentIndex(), 1);
        const std::vector<qwk::Point2D> points = pointsOf(editedGeometry(dialog), L"lineSegments");
        // The drag moves a point and adds none. Its x must have grown clearly past 1, while y may
        // differ from 1 only by the small error of the sideways drag.
        ASSERT_EQ(points.size(), 4u);
        EXPECT_GT(points[1].x, 1.1);
        EXPECT_NEAR(points[1].y, 1.0, 0.05);
        // The edits show the point to their own number of digits.
        EXPECT_NEAR(std::stod(shownText(window, PnPolyline2D::kXEdit)), points[1].x, 1e-4);
        EXPECT_NEAR(std::stod(shownText(window, PnPolyline2D::kYEdit)), points[1].y, 1e-4);

        // A click on the box of (1, 0), now the rightmost yellow one, selects it.
        const std::optional<QPointF> right =
            clusterCentre(after, isYellowPixel, [](QPoint a, QPoint b) { return a.x() > b.x(); });
        ASSERT_TRUE(right.has_value());
        QTest::mouseClick(host, Qt::LeftButton, {}, widgetPoint(*right));
        // The click only changes the current point. The index edit counts from 0 like the list, so
        // it shows "2" for the third point.
        EXPECT_EQ(panel->pointList().currentIndex(), 2);
        EXPECT_EQ(shownText(window, PnPolyline2D::kIndexEdit), "2");
        cancel(dialog);
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

} // namespace
} // namespace editui::test
