// The editor frame's Nodes and Fields panes over an opened scene: the tree of
// the edit scope, the selected node's rows, and a cell edit and its Undo.
#include "tests/editor/EditorFrameFixture.h"

#include "appframe/GuiTreeItem.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/panes/OvCtrlFields.h"
#include "editor/panes/OvTreeCtrl.h"
#include "editui/FieldEditScript.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace editor::test {
namespace {

using FramePanes = EditorFrameFixture<>;

// Returns the rows as one flat list, a parent before its children. A child's label begins with a
// space and the name of its field in brackets, so the expected lists show the nesting through the
// text alone.
std::vector<std::wstring> labels(const GuiTreeCtrl& tree)
{
    std::vector<std::wstring> out;
    for (const auto& item : tree.items())
        out.push_back(item->label.toStdWString());
    return out;
}

// Returns -1 when the shown node has no field of that name. The rows belong to whichever node the
// pane shows, so a row number has to be looked up again after the pane changes node.
int rowOf(const OvCtrlFields& grid, const std::wstring& name)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.getRowField(row).getName() == name)
            return row;
    return -1;
}

TEST_F(FramePanes, TheTreeShowsTheSceneAndTheFieldsFollowItsSelection)
{
    open("DEF T Transform { children [ Shape { geometry Box { } } ] }\nGroup { }\n");
    ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleNodes));
    ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleFields));
    auto* tree = dynamic_cast<OvTreeCtrl*>(frame->treePane()->tree());
    auto* grid = dynamic_cast<OvCtrlFields*>(frame->fieldsPane()->grid());
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(grid, nullptr);

    // A refresh with neither a field nor a node selects nothing, which is why the tree is filled
    // while the grid still has no rows.
    ASSERT_TRUE(frame->refreshPanes(nullptr, nullptr));
    EXPECT_EQ(tree->root(), doc()->getEditScope());
    EXPECT_EQ(labels(*tree), (std::vector<std::wstring>{L"Transform: Name=T", L" (children) Shape",
                                                        L" (geometry) Box", L"Group"}));
    EXPECT_EQ(grid->rowCount(), 0);

    qwk::GenElem* t = vrml::G3dBase::findNodeByDef(doc()->getEditScope(), L"T");
    // Setting the current index goes through the tree's own selection handling, so this also
    // checks that the frame and the Fields pane follow the tree.
    tree->setCurrentIndex(tree->indexOf(tree->items()[0].get()));
    EXPECT_EQ(frame->getSelectedNode(), t);
    ASSERT_EQ(grid->element(), t);
    const int row = rowOf(*grid, L"translation");
    // A missing row would be -1, which must not reach selectRow and setVec3Value below.
    ASSERT_GE(row, 0);

    grid->selectRow(row);
    grid->setVec3Value(row, qwk::Point3D(1, 2, 3));
    EXPECT_EQ(grid->cellText(row, 1), L"1 2 3");
    EXPECT_EQ(tree->items().size(), 4u) << "a value edit leaves the tree";

    // The cell edit is one undo step, so a single Undo takes the translation from 1 2 3 back to
    // the default 0 0 0.
    ASSERT_TRUE(commands().execute(editorcmd::kUndo));
    // Runs whatever the undo left in the event queue, so that the checks below see the panes after
    // that work.
    QApplication::processEvents();
    EXPECT_EQ(vrml::G3dBase::findFieldByName(t, "translation").value()->toString(), L"0 0 0");
    EXPECT_EQ(frame->getSelectedNode(), t) << "the selection is kept";
    ASSERT_EQ(grid->element(), t);
    EXPECT_EQ(grid->cellText(rowOf(*grid, L"translation"), 1), L"0 0 0");
}

// A refresh rebuilds the tree, whose new selection would fill the Fields pane
// before the refresh fills it again: the rows are built once, for the
// selected node and with no field passed.
TEST_F(FramePanes, ARefreshBuildsTheFieldRowsOnce)
{
    open("DEF T Transform { children [ Shape { } ] }\n");
    ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleNodes));
    ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleFields));
    ASSERT_TRUE(frame->refreshPanes(nullptr, nullptr));
    auto* tree = dynamic_cast<OvTreeCtrl*>(frame->treePane()->tree());
    auto* grid = dynamic_cast<OvCtrlFields*>(frame->fieldsPane()->grid());
    ASSERT_TRUE(tree && grid);
    qwk::GenElem* t = vrml::G3dBase::findNodeByDef(doc()->getEditScope(), L"T");
    // The refresh below keeps the current selection, so there has to be one before it runs.
    tree->selectElement(nullptr, t);
    ASSERT_EQ(grid->element(), t);

    // The resets of one build of the rows.
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    frame->fieldsPane()->setElement(doc()->getEditScope(), nullptr, t);
    // One build may reset the model more than once, so its count is measured here instead of being
    // written down as a number.
    const qsizetype oneBuild = resets.count();
    // With a baseline of zero, the comparison below would also pass if the refresh built nothing.
    ASSERT_GT(oneBuild, 0);

    resets.clear();
    ASSERT_TRUE(frame->refreshPanesKeepSelection());
    // Filling the pane a second time during the refresh would give twice the baseline.
    EXPECT_EQ(resets.count(), oneBuild);
    EXPECT_EQ(grid->element(), t);
    EXPECT_FALSE(grid->parentField()) << "the refresh passes no field";
    EXPECT_GE(rowOf(*grid, L"translation"), 0);
    EXPECT_TRUE(grid->immediateRebuild());
}

// A right click selects the clicked node first, so that the Fields pane shows
// it and the menu's commands act on it.
TEST_F(FramePanes, ARightClickSelectsTheNodeForTheFieldsPane)
{
    open("Group { }\nShape { }\n");
    ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleNodes));
    ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleFields));
    ASSERT_TRUE(frame->refreshPanes(nullptr, nullptr));
    // The click needs a real position, and the rows have one only when the tree is laid out in an
    // exposed window.
    frame->show();
    auto* tree = dynamic_cast<OvTreeCtrl*>(frame->treePane()->tree());
    auto* grid = dynamic_cast<OvCtrlFields*>(frame->fieldsPane()->grid());
    ASSERT_TRUE(tree && grid);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree));
    // The second root is used because nothing is selected after the refresh, so only the click can
    // bring the Shape into the pane.
    qwk::GenElem* shape = vrml::G3dField(doc()->getEditScope()).nodeAt(1);

    bool shown = false;
    // The timer has to be armed before the click: a menu that runs its own event loop would keep
    // mouseClick from returning until something closes it. The callback closes the menu and notes
    // that it was open; without a menu, shown stays false.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            shown = true;
            menu->close();
        }
    });
    const QPoint at = tree->visualRect(tree->model()->index(1, 0, QModelIndex())).center();
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(shown);
    EXPECT_EQ(frame->getSelectedNode(), shape);
    EXPECT_EQ(grid->element(), shape);
}

// The node rows: a new node in an SFNode field becomes the tree's selection and
// the pane's node; emptying the field leaves the pane on the parent.
TEST_F(FramePanes, NodeRowsFollowTheChangedNode)
{
    open("Shape { geometry Box { } }\n");
    ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleNodes));
    ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleFields));
    ASSERT_TRUE(frame->refreshPanes(nullptr, nullptr));
    auto* tree = dynamic_cast<OvTreeCtrl*>(frame->treePane()->tree());
    auto* grid = dynamic_cast<OvCtrlFields*>(frame->fieldsPane()->grid());
    ASSERT_TRUE(tree && grid);
    qwk::GenElem* shape = vrml::G3dField(doc()->getEditScope()).nodeAt(0);
    tree->selectElement(nullptr, shape);
    ASSERT_EQ(grid->element(), shape);

    FieldEditScript script;
    // The script answers the node picker in place of a user. It is a local object, so the earlier
    // script is put back at the end of the test, before this one goes out of scope.
    FieldEditScript* previous = setFieldEditScript(&script);
    script.addAnswer(NodeTypeChoice{L"Sphere", nullptr});
    // Column 1 is the cell that holds the field's value. The row is looked up while the pane still
    // shows the Shape.
    grid->editInDialog(rowOf(*grid, L"geometry"), 1);
    qwk::GenElem* sphere = vrml::G3dBase::findFieldByName(shape, "geometry").getNode();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(vrml::G3dBase::getNodeTypeName(sphere), L"Sphere");
    EXPECT_EQ(frame->getSelectedNode(), sphere);
    EXPECT_EQ(grid->element(), sphere);
    // The radius row shows that the grid was rebuilt for the Sphere and not just given a new
    // element.
    EXPECT_GE(rowOf(*grid, L"radius"), 0);
    EXPECT_EQ(labels(*tree), (std::vector<std::wstring>{L"Shape", L" (geometry) Sphere"}));

    // The pane now shows the Sphere, which has no geometry field, so the Shape must be selected
    // again before its row can be found.
    tree->selectElement(nullptr, shape);
    // The answer NULL empties the field, so there is no new node to select and the selection stays
    // on the Shape.
    script.addAnswer(NodeTypeChoice{L"NULL", nullptr});
    grid->editInDialog(rowOf(*grid, L"geometry"), 1);
    EXPECT_EQ(vrml::G3dBase::findFieldByName(shape, "geometry").getNode(), nullptr);
    EXPECT_EQ(frame->getSelectedNode(), shape);
    EXPECT_EQ(grid->element(), shape);
    EXPECT_EQ(labels(*tree), (std::vector<std::wstring>{L"Shape"}));
    setFieldEditScript(previous);
}

} // namespace
} // namespace editor::test
