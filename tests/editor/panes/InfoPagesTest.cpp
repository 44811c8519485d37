// The editor's information pages: titles, fillers, menus and the item of the
// clicked row, with the frame's pane factory.
#include "editor/panes/InfoPageMenus.h"
#include "editor/panes/OvInfoPages.h"
#include "editor/scene_dialogs/EditDlgExports.h"
#include "editor/scene_dialogs/EditDlgImports.h"
#include "tests/editor/SceneDialogFixtures.h"

#include "appframe/CommandRegistry.h"
#include "appframe/QtText.h"
#include "appframe/WListCtrl.h"
#include "x3ddoc/G3dBase.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

// Two named nodes with a USE of the first between them, a prototype and an
// external one, two routes, two imports and two exports.
const char* const kPages = R"(
PROTO Ball [ ] { Group { } }
EXTERNPROTO Far [ ] "far.x3dv"
DEF B Transform { children [ DEF A Group { } ] }
Transform { children USE B }
DEF C TimeSensor { }
ROUTE C.fraction_changed TO C.set_startTime
ROUTE C.isActive TO C.set_enabled
IMPORT In.X AS IX
IMPORT In.Y AS IY
EXPORT A AS EA
EXPORT C AS EC
)";

// One fixed scene feeds each filler in turn, so every row count can be traced back to the text of
// kPages.
TEST(InfoPages, TitlesFillersAndHooks)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, kPages);
    ASSERT_TRUE(s.doc);
    OvInfoPages pages(nullptr);
    pages.collectTitles(s.scene());
    EXPECT_EQ(pages.titles, (std::vector<std::wstring>{L"Named Nodes", L"Protos", L"Extern Protos", L"Routes",
                                                       L"Imports", L"Exports"}));
    pages.element = s.scene();
    WListCtrl list;
    // Rows by page number. Named Nodes has 3 (A, B and C), since the USE of B adds no row; the one
    // PROTO and the one EXTERNPROTO give 1 each, and the routes, imports and exports 2 each. A new
    // statement in kPages changes these counts.
    const int rows[] = {3, 1, 1, 2, 2, 2};
    const int columns[] = {3, 3, 4, 5, 4, 3};
    for (int page = 0; page < 6; ++page) {
        // The same list serves all six pages, so the counts also show that a fill replaces the
        // rows and columns of the page before it: going from page 0 to page 1 must give 1 row, not
        // 4.
        pages.fillPage(page, list, true);
        EXPECT_EQ(list.topLevelItemCount(), rows[page]) << page;
        EXPECT_EQ(list.columnCount(), columns[page]) << page;
    }
    // The page numbers just outside 0 to 5 must not touch the list. It still holds the two export
    // rows of page 5, the last one filled.
    for (int page : {-1, 6}) {
        pages.fillPage(page, list, true);
        EXPECT_EQ(list.topLevelItemCount(), 2) << "left as it was";
    }
    EXPECT_FALSE(pages.rowClicked(0));
    EXPECT_FALSE(pages.allowsSeveralSelectedRows(3));
}

TEST(InfoPages, MenusOfEveryPage)
{
    CommandRegistry commands;
    // Delete Route gets a handler and no update rule, Add Route a rule that turns it off, and Edit
    // Route List (6975) is not registered at all. The end of the test reads these three states
    // from the Routes menu.
    commands.add(6971, QStringLiteral("Delete Route"), [] {});
    commands.add(
        6970, QStringLiteral("Add Route"), [] {}, [](CommandUpdate& u) { u.setEnabled(false); });
    OvInfoPages pages(&commands);
    struct Case {
        int page;
        const char* title;
        std::vector<std::pair<std::wstring, int>> items; // separator: {"", 0}
    };
    const Case cases[] = {
        {0,
         "NamedNodes",
         {{L"Change Node Name", 6950},
          {L"Remove Node Name", 6951},
          {L"", 0},
          {L"Edit Named Node List", 6972}}},
        {1,
         "Proto",
         {{L"Import Proto", 6961},
          {L"Change Proto Name", 6960},
          {L"Delete Proto", 6962},
          {L"", 0},
          {L"Edit Proto List", 6973}}},
        {2,
         "ExternProto",
         {{L"Import Proto as ExternProto", 6940},
          {L"Import ExternProto", 6941},
          {L"Delete ExternProto ", 6942},
          {L"", 0},
          {L"Edit Extern Proto List", 6974}}},
        {3, "Routes", {{L"Add Route", 6970}, {L"Delete Route", 6971}, {L"", 0}, {L"Edit Route List", 6975}}},
        {4,
         "Imports",
         {{L"Add Import", 6948},
          {L"Edit Import", 6947},
          {L"Delete Import", 6949},
          {L"", 0},
          {L"Edit Import List", 6976}}},
        {5,
         "Exports",
         {{L"Add Export", 6944},
          {L"Edit Export", 6943},
          {L"Delete Export", 6945},
          {L"", 0},
          {L"Edit Export List", 6977}}},
    };
    for (const Case& c : cases) {
        QMenu menu;
        ASSERT_TRUE(pages.loadContextMenu(menu, c.page));
        EXPECT_EQ(menu.title(), QString::fromUtf8(c.title));
        // The menu ids follow the page order without gaps, from 6902 for page 0 to 6907 for page
        // 5.
        EXPECT_EQ(infoPageMenu(c.page)->menuId, 6902 + c.page);
        std::vector<std::pair<std::wstring, int>> shown;
        // Each action carries its command id in data(); a separator is recorded as 0 to match the
        // tables above.
        for (QAction* action : menu.actions())
            shown.emplace_back(fromQString(action->text()),
                               action->isSeparator() ? 0 : action->data().toInt());
        // The whole list is compared at once, so order, separators and exact texts all count,
        // including the blank that ends "Delete ExternProto ".
        EXPECT_EQ(shown, c.items) << c.page;
    }
    for (int page : {-1, 6}) {
        QMenu menu;
        EXPECT_FALSE(pages.loadContextMenu(menu, page));
        EXPECT_TRUE(menu.actions().isEmpty());
    }
    // Items follow their command's rule; a command the registry lacks stays off.
    QMenu menu;
    pages.loadContextMenu(menu, 3);
    // Index 2 is the separator, so the items checked are 0, 1 and 3: Add Route, Delete Route and
    // Edit Route List.
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    EXPECT_TRUE(menu.actions()[1]->isEnabled());
    EXPECT_FALSE(menu.actions()[3]->isEnabled());
}

TEST(InfoPages, SelectedItemsFollowTheRowAndTheCollectionAsItIsNow)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, kPages);
    ASSERT_TRUE(s.doc);
    GenElem* scene = s.scene();
    OvInfoPages pages(nullptr);
    // The selected... methods work from the root and the clicked row, so setting these two fields
    // replaces a real click and no list has to be shown.
    auto pick = [&](GenElem* root, int row) {
        pages.element = root;
        pages.clickedRow = row;
    };
    struct Case {
        GenElem* root;
        int row;
        bool some;
    };
    // No root, a click below the rows, past the end, and a row within.
    const Case cases[] = {{nullptr, 0, false}, {scene, -1, false}, {scene, 5, false}, {scene, 1, true}};
    for (const Case& c : cases) {
        pick(c.root, c.row);
        EXPECT_EQ(pages.selectedNamedNode() != nullptr, c.some) << c.row;
        EXPECT_EQ(pages.selectedRoute() != nullptr, c.some) << c.row;
        EXPECT_EQ(pages.selectedImportIndex(), c.some ? 1 : -1) << c.row;
        EXPECT_EQ(pages.selectedExportIndex(), c.some ? 1 : -1) << c.row;
        // The scene has a single prototype and a single external one, so the row that should
        // succeed is 0 here instead of 1. The failing rows are used unchanged.
        pick(c.root, c.row == 1 ? 0 : c.row);
        EXPECT_EQ(pages.selectedProto() != nullptr, c.some) << c.row;
        EXPECT_EQ(pages.selectedExternProto() != nullptr, c.some) << c.row;
    }
    pick(scene, 1);
    EXPECT_EQ(pages.selectedRoute(), G3dBase::getRoute(scene, 1));
    // Row 1 is past the only prototype, and the name read from that result is empty.
    EXPECT_EQ(G3dBase::getName(pages.selectedProto()), L"");
    pick(scene, 0);
    EXPECT_EQ(G3dBase::getName(pages.selectedProto()), L"Ball");
    EXPECT_EQ(G3dBase::getName(pages.selectedExternProto()), L"Far");

    // The Named Nodes page and its selected node agree on order.
    WListCtrl list;
    pages.fillPage(OvInfoPages::kNamedNodesPage, list, true);
    // The DEF name stands in column 1. Each row is picked in turn, so a different order in the
    // filler and in selectedNamedNode shows up as two differing names.
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        pick(scene, row);
        ASSERT_NE(pages.selectedNamedNode(), nullptr);
        EXPECT_EQ(G3dBase::getDef(pages.selectedNamedNode()), fromQString(list.topLevelItem(row)->text(1)));
        // The scene also holds a USE of B; the row must lead to the node that carries the DEF.
        EXPECT_FALSE(G3dBase::isUse(pages.selectedNamedNode()));
    }

    // A deletion leaves the row past the end: none until the next click.
    pick(scene, 1);
    ASSERT_TRUE(removeExportAt(1, scene));
    EXPECT_EQ(pages.selectedExportIndex(), -1);
    // One export is left, at index 0, so removing index 1 again is refused.
    EXPECT_FALSE(removeExportAt(1, scene));
    // Removing the first import moves IY from index 1 to 0. Clicked row 1 is then past the end,
    // although the import it pointed at still exists.
    ASSERT_TRUE(removeImportAt(0, scene));
    EXPECT_EQ(pages.selectedImportIndex(), -1);
    EXPECT_EQ(G3dBase::getAs(G3dBase::getImport(scene, 0)), L"IY");
    // A single undo takes back the latest step, the import removal, which brings the count from 1
    // to 2.
    ASSERT_TRUE(s.doc->undo(nullptr));
    EXPECT_EQ(G3dBase::importCount(scene), 2);

    // Another page forgets the row.
    pick(scene, 0);
    // Row 0 would give the first route, so the null result below comes from the page change.
    EXPECT_FALSE(pages.pageChanged());
    EXPECT_EQ(pages.selectedRoute(), nullptr);
}

} // namespace
