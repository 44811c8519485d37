// The information pages' commands and the scene-dialog commands run through
// the frame's command registry on an opened scene, with the Environment pane.
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/AppFactories.h"
#include "editor/frame/CMainFrame.h"
#include "editor/panes/OvInfoPages.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SortedChoices.h"
#include "tests/common/RequireEnv.h"
#include "tests/editor/EditorFrameFixture.h"
#include "tests/editor/SceneDialogFixtures.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeCtrl.h"
#include "appframe/WListCtrl.h"
#include "appframe/WnCDocument.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;
using namespace editorcmd;

// The tests rely on the order and number of these statements: four named nodes, two routes, one
// import, two exports and one prototype. TG is the target of a route, so its name is held, while
// FREE is in no route and can be renamed or lose its name. Changing a line here shifts the rows
// and counts checked below.
const char* const kScene = R"(
DEF TS TimeSensor { loop TRUE }
DEF PI PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0 1 0 0 ] }
DEF TG Transform { }
DEF FREE Group { }
PROTO Ball [ ] { Group { } }
ROUTE TS.fraction_changed TO PI.set_fraction
ROUTE PI.value_changed TO TG.set_translation
IMPORT In.X AS IX
EXPORT TG AS ET
EXPORT FREE AS EF
)";

// The editor's window on the scene, with its Environment pane showing the Scene.
struct EditorWindow {
    // The document is made active before the file is loaded, and the Environment pane is opened
    // before the refresh that fills it. The result of loading is kept in a field because
    // GoogleTest's ASSERT macros cannot be used in a constructor; each test checks it first.
    explicit EditorWindow(const std::string& text)
    {
        path = folder.write("scene.x3dv", std::string("#X3D V3.2 utf8\nPROFILE Immersive\n") + text);
        frame.setActiveDocument(&document);
        loaded = doc()->document()->loadFile(qwk::toWide(path));
        frame.onToggleEnvironment();
        frame.refreshPanes(nullptr, nullptr);
    }
    // Detaches the document while both objects still exist, before the members are destroyed.
    ~EditorWindow() { frame.setActiveDocument(nullptr); }
    // Shows the window and lets its first activation run, which shows the
    // panes empty as the program does before its first drawn frame; then the
    // panes are refreshed as that frame refreshes them (this window has no 3D
    // view to draw one).
    void show()
    {
        frame.resize(900, 700);
        frame.show();
        // Runs the event loop until the first activation is over, for at most two seconds.
        // Refreshing earlier would be undone when that activation empties the panes.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !frame.isFirstActivationPending(); }, 2000));
        frame.refreshPanes(nullptr, nullptr);
    }
    // The cast relies on createAppDoc, given to the document below, making an OvDoc.
    OvDoc* doc() const { return static_cast<OvDoc*>(document.appDoc()); }
    GenElem* scene() const { return doc()->document()->getScene(); }
    OvInfoPages* pages() const { return static_cast<OvInfoPages*>(frame.infoPane()->pages()); }
    WListCtrl* list() const { return frame.infoPane()->list(); }
    void showPage(int page) const { frame.infoPane()->tabBar()->setCurrentIndex(page); }
    // A click as the user makes it; row -1 clicks below the rows.
    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton) const
    {
        // The click goes to the viewport, since the cell rectangles are in its coordinates. For
        // row -1 it lands two pixels above the bottom edge, which is below the rows only while the
        // list is too short to fill the pane.
        const QRect cell = row >= 0 ? list()->visualRect(list()->model()->index(row, 0)) : QRect();
        const QPoint at = row >= 0 ? cell.center() : QPoint(5, list()->viewport()->height() - 2);
        QTest::mouseClick(list()->viewport(), button, {}, at);
    }
    bool enabled(int id) const
    {
        // The command's state is brought up to date first; the action alone would show whatever
        // the last update left.
        frame.commands().update(id);
        return frame.commands().action(id)->isEnabled();
    }
    int rows() const { return list()->topLevelItemCount(); }
    // Whether a cell of the page's row holds the text.
    bool rowShows(int row, const std::wstring& text) const
    {
        // The row is checked against the count on each pass, so a row that does not exist gives
        // false instead of reading a null item. The whole cell must match: "ET" is not found in a
        // cell that holds "ET2".
        for (int column = 0; row < rows() && column < list()->columnCount(); ++column)
            if (fromQString(list()->topLevelItem(row)->text(column)) == text)
                return true;
        return false;
    }
    // The label of a top-level item of the Nodes pane.
    std::wstring treeLabel(int row) const
    {
        // Without a Nodes pane the label is empty, so a comparison with an expected label fails
        // instead of crashing.
        const GuiTreeCtrl* tree = frame.treePane() ? frame.treePane()->tree() : nullptr;
        return tree ? fromQString(tree->model()->index(row, 0).data().toString()) : std::wstring();
    }

    // Members are destroyed in reverse order: the frame goes first, then the document, and the
    // scratch folder with the loaded file goes last. Keep the document declared before the frame.
    ScratchFolder folder;
    std::string path;
    WnCDocument document{createAppDoc};
    CMainFrame frame;
    bool loaded = false;
};

// Closes the window, answering No to the question whether to save the
// changed scene (a Yes would open the save dialogs).
void closeWithoutSaving(EditorWindow& w)
{
    // The answers live on the stack, so they are installed only around the close, and the previous
    // prompter is put back before they go out of scope. This also lets a test with a
    // RecordingPrompter of its own close the window.
    qwk::ScriptedPrompter answers;
    answers.addButtonReply(qwk::Prompter::Button::No);
    qwk::Prompter* previous = qwk::setPrompter(&answers);
    w.frame.close();
    qwk::setPrompter(previous);
}

// Closes the context menu that a right click opens.
void closeMenuWhenOpen()
{
    // Call this before the right click. The timer fires once the event loop runs, which may be the
    // menu's own loop, so the menu is closed even if the click has not returned yet. If no menu is
    // open, nothing happens.
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
    });
}

TEST(InfoPageCommands, RowCommandsNeedARowOfThePageOnShow)
{
    EditorWindow w(kScene);
    ASSERT_TRUE(w.loaded);
    w.show();
    w.showPage(OvInfoPages::kRoutesPage);
    ASSERT_EQ(w.rows(), 2);
    EXPECT_FALSE(w.enabled(kInfoDeleteRoute));
    for (int id : {kInfoAddRoute, kInfoAddImport, kInfoAddExport})
        EXPECT_TRUE(w.enabled(id)) << id;
    w.clickRow(1);
    EXPECT_TRUE(w.enabled(kInfoDeleteRoute));
    EXPECT_FALSE(w.enabled(kInfoEditExport)) << "a row of another page";
    // A right click below the rows also opens a menu, and it clears the row chosen by the click
    // before, so Delete Route goes off again.
    closeMenuWhenOpen();
    w.clickRow(-1, Qt::RightButton);
    EXPECT_FALSE(w.enabled(kInfoDeleteRoute));

    // Delete Route removes the clicked ROUTE, the page shows it, one Undo restores it.
    w.clickRow(0);
    ASSERT_TRUE(w.frame.commands().execute(kInfoDeleteRoute));
    ASSERT_EQ(G3dBase::routeCount(w.scene()), 1);
    // The route from TS was row 0; with it gone the route from PI moves up to index 0, which shows
    // that the clicked route was removed and not the other.
    EXPECT_EQ(G3dBase::getFromNode(G3dBase::getRoute(w.scene(), 0)), L"PI");
    EXPECT_EQ(w.rows(), 1);
    ASSERT_TRUE(w.doc()->undo());
    EXPECT_EQ(G3dBase::routeCount(w.scene()), 2);
    // A single Undo brought the route back and emptied the history, so the deletion was one step.
    EXPECT_FALSE(w.doc()->canUndo());

    // Add Route runs the route editor, and the page lists the new route.
    whenModalOpens([](QWidget* editor) {
        chooseText(*control<QComboBox>(editor, 6351), L"TS [TimeSensor] ");
        chooseText(*control<QComboBox>(editor, 6353), L"isActive [SFBool] ");
        chooseText(*control<QComboBox>(editor, 6355), L"TS [TimeSensor] ");
        chooseText(*control<QComboBox>(editor, 6357), L"enabled [SFBool] ");
        click(editor, 1);
    });
    ASSERT_TRUE(w.frame.commands().execute(kInfoAddRoute));
    EXPECT_EQ(G3dBase::routeCount(w.scene()), 3);
    EXPECT_EQ(w.rows(), 3);

    // The row commands of the other pages, with what their pages then show.
    w.showPage(OvInfoPages::kExportsPage);
    EXPECT_FALSE(w.enabled(kInfoDeleteExport)) << "the routes page's row does not carry over";
    // Row 0 is the export of TG as ET, renamed here to ET2. Row 1 is the export of FREE as EF, and
    // deleting it must leave ET2 as the only one.
    w.clickRow(0);
    whenModalOpens([](QWidget* editor) {
        typeText(editor, 6218, "ET2");
        click(editor, 1);
    });
    ASSERT_TRUE(w.frame.commands().execute(kInfoEditExport));
    EXPECT_TRUE(w.rowShows(0, L"ET2"));
    w.clickRow(1);
    ASSERT_TRUE(w.frame.commands().execute(kInfoDeleteExport));
    EXPECT_EQ(w.rows(), 1);
    EXPECT_EQ(G3dBase::getAs(G3dBase::getExport(w.scene(), 0)), L"ET2");
    // The clicked row is still 1, but the page has a single row left, row 0. The command must
    // compare the row with the present count, or it would act on an export that is gone.
    EXPECT_FALSE(w.enabled(kInfoDeleteExport)) << "the row is past the end now";
    w.showPage(OvInfoPages::kImportsPage);
    w.clickRow(0);
    ASSERT_TRUE(w.frame.commands().execute(kInfoDeleteImport));
    EXPECT_EQ(w.rows(), 0);
    EXPECT_EQ(G3dBase::importCount(w.scene()), 0);
    closeWithoutSaving(w);
}

TEST(InfoPageCommands, NamingCommandsRefreshThePagesAndRefuseANameARouteUses)
{
    EditorWindow w(kScene);
    ASSERT_TRUE(w.loaded);
    w.show();
    w.showPage(OvInfoPages::kNamedNodesPage);
    ASSERT_EQ(w.rows(), 4);
    RecordingPrompter prompter;
    // Rows follow the named-node order: TS, PI, TG, FREE.
    w.clickRow(2);
    ASSERT_EQ(G3dBase::getDef(w.pages()->selectedNamedNode()), L"TG");
    // The command runs and reports success although it refuses the change. The message, the four
    // rows and the empty history show that the name stayed.
    ASSERT_TRUE(w.frame.commands().execute(kInfoRemoveNodeName));
    EXPECT_EQ(prompter.messages,
              std::vector<std::wstring>{L"This node is being used in a route.\nThe route must "
                                        L"be deleted before the name can be removed."});
    EXPECT_EQ(w.rows(), 4);
    EXPECT_FALSE(w.doc()->canUndo());

    w.clickRow(3);
    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, 7106, "LOOSE");
        click(dialog, 1);
    });
    ASSERT_TRUE(w.frame.commands().execute(kInfoChangeNodeName));
    // The new name must appear in two places: in the name column of the page and in the label of
    // the Nodes pane, where FREE is also the fourth top-level item.
    EXPECT_EQ(fromQString(w.list()->topLevelItem(3)->text(1)), L"LOOSE");
    EXPECT_EQ(w.treeLabel(3), L"Group: Name=LOOSE");
    w.clickRow(3);
    ASSERT_TRUE(w.frame.commands().execute(kInfoRemoveNodeName));
    // Only the name is gone: the page loses its row, while the Group keeps its place in the tree
    // under a plain label.
    EXPECT_EQ(w.rows(), 3);
    EXPECT_EQ(w.treeLabel(3), L"Group");
    closeWithoutSaving(w);
}

TEST(InfoPageCommands, AddImportRunsTheImportEditorAndThePageListsTheImport)
{
    // Without a named Inline the command only says so.
    {
        // This window has a scope of its own, so it and its prompter are gone before the second
        // window is made.
        EditorWindow w(kScene);
        ASSERT_TRUE(w.loaded);
        RecordingPrompter prompter;
        // A dialog that opens all the same is closed, so the test cannot hang.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a dialog opened: " << dialog->windowTitle().toStdString();
                dialog->reject();
            }
        });
        ASSERT_TRUE(w.frame.commands().execute(kInfoAddImport));
        // Lets the timer above fire now if no dialog ran it. Left pending, it could close the
        // import dialog that the second half of the test opens on purpose.
        QApplication::processEvents();
        EXPECT_EQ(prompter.messages,
                  std::vector<std::wstring>{L"The current scene does not contain any named Inline nodes."});
        // The one import is the IMPORT statement of the scene itself; the refused command added
        // none.
        EXPECT_EQ(G3dBase::importCount(w.scene()), 1);
    }
    // Declared before the window, so the file that the Inline refers to exists as long as the
    // window does.
    ScratchFolder inlines;
    const std::string part = inlines.write("part.x3dv", "#X3D V3.2 utf8\nPROFILE Immersive\n"
                                                        "DEF TG Transform { }\nEXPORT TG AS BOX\n");
    EditorWindow w("DEF TS TimeSensor { }\nDEF IN Inline { url \"" + part + "\" }\n");
    ASSERT_TRUE(w.loaded);
    w.show();
    w.showPage(OvInfoPages::kImportsPage);
    ASSERT_EQ(w.rows(), 0);
    ASSERT_TRUE(w.enabled(kInfoAddImport));
    whenModalOpens([](QWidget* editor) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add Import"));
        // The Inline is chosen by its DEF name in the scene, and the node by BOX, the name the
        // part exports, not by TG, its name inside the part.
        chooseText(*control<QComboBox>(editor, 6250), L"IN");
        chooseText(*control<QComboBox>(editor, 6251), L"BOX");
        typeText(editor, 6252, "BOX_TG");
        click(editor, 1);
    });
    ASSERT_TRUE(w.frame.commands().execute(kInfoAddImport));
    ASSERT_EQ(G3dBase::importCount(w.scene()), 1);
    ASSERT_EQ(w.rows(), 1);
    std::vector<std::wstring> cells;
    for (int column = 0; column < 4; ++column)
        cells.push_back(fromQString(w.list()->topLevelItem(0)->text(column)));
    // The columns are the row's number from 1, the Inline, the exported name and the local name.
    EXPECT_EQ(cells, (std::vector<std::wstring>{L"1", L"IN", L"BOX", L"BOX_TG"}));
    ASSERT_TRUE(w.doc()->undo());
    EXPECT_EQ(G3dBase::importCount(w.scene()), 0);
    EXPECT_FALSE(w.doc()->canUndo()) << "one undo step";
    closeWithoutSaving(w);
}

TEST(SceneDialogCommands, OpenOnTheEditScopeAndThePagesFollow)
{
    EditorWindow w(kScene);
    ASSERT_TRUE(w.loaded);
    w.showPage(OvInfoPages::kRoutesPage);
    for (int id : {kNamedNodes, kRoutes, kImports, kExports, kMetaData})
        EXPECT_TRUE(w.enabled(id)) << id;
    // The two dialogs are nested. The handler for the route editor is set up inside the handler of
    // the Routes dialog, before the click that opens the editor, and the Routes dialog is closed
    // once the editor is done.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Routes"));
        whenModalOpens([](QWidget* editor) {
            chooseText(*control<QComboBox>(editor, 6351), L"TS [TimeSensor] ");
            chooseText(*control<QComboBox>(editor, 6353), L"isActive [SFBool] ");
            chooseText(*control<QComboBox>(editor, 6355), L"TS [TimeSensor] ");
            chooseText(*control<QComboBox>(editor, 6357), L"enabled [SFBool] ");
            click(editor, 1);
        });
        click(dialog, 6371);
        click(dialog, 2);
    });
    ASSERT_TRUE(w.frame.commands().execute(kRoutes));
    EXPECT_EQ(G3dBase::routeCount(w.scene()), 3);
    EXPECT_EQ(w.rows(), 3) << "the Routes page lists the added route";

    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Meta Data"));
        click(dialog, 2);
    });
    ASSERT_TRUE(w.frame.commands().execute(kMetaData));

    // While a prototype is edited, Meta Data and the IMPORT and EXPORT
    // additions are off; the lists of the body stay.
    w.doc()->document()->setEditedProto(G3dBase::getProtoDeclare(w.scene(), 0));
    for (int id : {kMetaData, kImports, kExports, kInfoAddImport, kInfoAddExport})
        EXPECT_FALSE(w.enabled(id)) << id;
    for (int id : {kNamedNodes, kRoutes, kInfoAddRoute})
        EXPECT_TRUE(w.enabled(id)) << id;
    w.doc()->document()->setEditedProto(nullptr);
}

TEST(SceneDialogCommands, ExportsRightAfterOpenCountTheNamedNodes)
{
    EditorWindow w("DEF A Group { }\nDEF B Group { }\nDEF C Group { }\n");
    ASSERT_TRUE(w.loaded);
    RecordingPrompter prompter;
    // Nothing touches the pages or the window between loading and the command. The dialog must
    // open at once on the three named nodes, with no message in its place.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Exports"));
        click(dialog, 2);
    });
    ASSERT_TRUE(w.frame.commands().execute(kExports));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(SceneDialogCommands, ImportsPageOfTheCorpusImport)
{
    const auto path = corpusPath("import_export/moving_box_import1.x3dv");
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    // EditorWindow only loads text that it writes itself, so its steps are repeated here on the
    // corpus file, in the same order and with the same detaching at the end.
    WnCDocument document{createAppDoc};
    CMainFrame frame;
    frame.setActiveDocument(&document);
    auto* doc = static_cast<OvDoc*>(document.appDoc());
    ASSERT_TRUE(doc->document()->loadFile(qwk::toWide(path.string())));
    frame.onToggleEnvironment();
    frame.refreshPanes(nullptr, nullptr);
    frame.infoPane()->tabBar()->setCurrentIndex(OvInfoPages::kImportsPage);
    WListCtrl* list = frame.infoPane()->list();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    std::vector<std::wstring> cells;
    for (int column = 0; column < 4; ++column)
        cells.push_back(fromQString(list->topLevelItem(0)->text(column)));
    EXPECT_EQ(cells, (std::vector<std::wstring>{L"1", L"MVB_INLINE", L"BOX_TRANSFORM", L"BOX_TG"}));
    frame.setActiveDocument(nullptr);
}

} // namespace

namespace editor::test {
namespace {

using namespace editorcmd;
using SceneDialogCommandsInPreview = EditorFrameFixture<>;

// This test uses the frame fixture instead of EditorWindow, because entering preview needs a
// window with a 3D view. The last loop shows that leaving turns all five commands on again.
TEST_F(SceneDialogCommandsInPreview, AreOffWhilePreviewing)
{
    open("DEF T Transform { }\n");
    const int ids[] = {kNamedNodes, kRoutes, kImports, kExports, kMetaData};
    for (int id : ids)
        EXPECT_TRUE(enabled(id)) << id;
    ASSERT_TRUE(commands().execute(kEnterPreview));
    for (int id : ids)
        EXPECT_FALSE(enabled(id)) << id;
    ASSERT_TRUE(commands().execute(kExitPreview));
    for (int id : ids)
        EXPECT_TRUE(enabled(id)) << id;
}

} // namespace
} // namespace editor::test
