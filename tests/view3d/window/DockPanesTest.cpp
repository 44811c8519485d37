// The Nodes, Fields and Environment panes of the 3D main frame over test
// factories: the pane commands and their update rules, the selection flowing
// from the tree to the grid, the information pages' tabs and clicks, and the
// panes' lifetime with the frame (run under the sanitizers).
#include "tests/appframe/HostDoubles.h"

#include "appframe/BitmapSource.h"
#include "appframe/CommandRegistry.h"
#include "appframe/GuiCtrlFields.h"
#include "appframe/GuiTreeCtrl.h"
#include "appframe/GuiTreeItem.h"
#include "appframe/WListCtrl.h"
#include "appframe/WnCDocument.h"
#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "runtime/Locale.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"
#include "view3d/window/GuiInfoPages.h"
#include "view3d/window/JvView.h"
#include "view3d/window/WnMainFrame3DDock.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace appframe::test {
namespace {

using qwk::GenElem;
using qwk::GenSubBase;

// Answers every id with a null image, so the tree needs no bitmap resources.
class NoBitmaps : public BitmapSource {
  public:
    QImage bitmap(int) const override { return {}; }
};

// The element hierarchy every test tree shows: root holds a and d; a holds b
// under "children", c under "children" and b again under "proxy"; d holds e.
struct Scene {
    // The elements hold no links to each other; the hierarchy exists in TestTree's answers, which
    // recognise them by address.
    GenElem root, a, b, c, d, e;
    // Field elements, so the grid takes them as field references.
    GenElem childrenField, proxyField;
};

// Supplies the hierarchy from the Scene's addresses. The items come out depth first as a, b, c, b,
// d, e, and the tests rely on those positions 0 to 5.
class TestTree : public GuiTreeCtrl {
  public:
    TestTree(const BitmapSource& bitmaps, Scene& scene, Log& log)
        : GuiTreeCtrl(1, 2, bitmaps), scene_(scene), log_(log)
    {
    }
    ~TestTree() override { log_.push_back("tree gone"); }

    // Records the call and frees nothing. The deletion itself shows up as the separate "tree gone"
    // entry, so the tests can count the two apart.
    void destroy() override { log_.push_back("tree destroy"); }
    void getItemLabel(std::wstring& text, GenElem*, GenSubBase*) override { text = L"item"; }
    int getItemImage(GenElem*) override { return 0; }
    void getChildren(GenElem* element, std::vector<GenSubBase*>& fields, std::vector<GenElem*>& out) override
    {
        if (element == &scene_.a) {
            // The two vectors run in parallel: b is under childrenField at 0, c under
            // childrenField at 1, and b again under proxyField at 2. One element thus has two
            // items, and only the field tells them apart.
            fields = {&scene_.childrenField, &scene_.childrenField, &scene_.proxyField};
            out = {&scene_.b, &scene_.c, &scene_.b};
        } else if (element == &scene_.d) {
            // Any other element matches neither branch and leaves both vectors as they came, which
            // makes b, c and e leaves.
            fields = {&scene_.childrenField};
            out = {&scene_.e};
        }
    }
    // Any root but scene.root, null included, has no top-level items, so a tree without a root
    // stays empty.
    int getRootCount(GenElem* root) override { return root == &scene_.root ? 2 : 0; }
    // Every index other than 0 gives d; the count of 2 above is what limits the valid indexes to 0
    // and 1.
    GenElem* getRoot(GenElem*, int index) override { return index == 0 ? &scene_.a : &scene_.d; }
    void onRightButtonDown(unsigned, int, int) override {}
    GenSubBase* getChildField(GenElem*, int) override { return nullptr; }

  private:
    Scene& scene_;
    Log& log_;
};

// A grid that shows no rows; what it was given is read from the grid itself.
class TestGrid : public GuiCtrlFields {
  public:
    // Keeps the log by reference, so the log must outlive the grid.
    explicit TestGrid(Log& log) : log_(log) {}
    ~TestGrid() override { log_.push_back("grid gone"); }

    void destroy() override { log_.push_back("grid destroy"); }
    // Adds no field, so the grid has no rows and the cell callbacks below can give empty answers.
    void collectFields(GridTextStore&, std::vector<vrml::G3dField>&, GenElem*) override {}
    void getEnumValues(GenElem*, const std::wstring&, int, qwk::StringList&) override {}
    bool afterCellEdit() override { return false; }
    void getCellText(int, int, std::wstring&) override {}
    int getFieldType(int, int) override { return 0; }
    void editInDialog(int, int) override {}
    void getComboValues(int, int, qwk::StringList&) override {}
    void setFromComboText(int, int, const std::wstring&) override {}
    void setFromEditText(int, int, const std::wstring&) override {}
    bool getCellColor(int, qwk::Color3F&, float&) override { return false; }
    bool getVec2Value(int, qwk::Point2D&) override { return false; }
    bool getVec3Value(int, qwk::Point3D&) override { return false; }
    void setVec2Value(int, const qwk::Point2D&) override {}
    void setVec3Value(int, const qwk::Point3D&) override {}

  private:
    Log& log_;
};

// Three pages ("P0" ...) for any element, or as many as pageCounts says; five
// rows per page; page 1 allows several selected rows.
class TestPages : public GuiInfoPages {
  public:
    // Records what the pane asks of its pages, and lets a test choose the page count and the
    // answers that decide whether the views are updated.
    explicit TestPages(Log& log) : log_(log) {}
    ~TestPages() override { log_.push_back("pages gone"); }

    struct Fill {
        int page;
        bool force;
        // Lets a test compare a whole vector of fills, which checks the number and order of fills
        // as well as their contents.
        bool operator==(const Fill&) const = default;
    };
    std::map<GenElem*, int> pageCounts;
    std::vector<Fill> fills;
    std::vector<int> clickedPages;
    std::vector<int> menuPages;
    // What rowClicked() returns; with true the pane is expected to update the views, with false to
    // leave them alone.
    bool rowAnswer = false;
    // The same switch for pageChanged(), which matters when the user picks another tab.
    bool pageAnswer = false;

    void collectTitles(GenElem* element) override
    {
        // Asks count() first because operator[] would insert a zero for an unknown element and
        // turn its three pages into none.
        const int count = pageCounts.count(element) ? pageCounts[element] : 3;
        // Appends without clearing, so the titles must be empty when this is called; otherwise the
        // change from three pages to two would show five tabs.
        for (int i = 0; i < count; ++i)
            titles.push_back(L"P" + std::to_wstring(i));
    }
    bool allowsSeveralSelectedRows(int page) override { return page == 1; }
    void fillPage(int page, WListCtrl& list, bool force) override
    {
        // Every fill is recorded, forced or not, so the tests can tell a single refill from a
        // repeated one.
        fills.push_back({page, force});
        list.setColumns(1, {100}, {L"Name"}, {true});
        qwk::StringList rows;
        // The text names page and row, so row 3 of page 1 reads "1-3".
        for (int r = 0; r < 5; ++r)
            rows.add(std::to_wstring(page) + L"-" + std::to_wstring(r));
        list.fillRows(1, rows);
    }
    bool rowClicked(int page) override
    {
        // Logged by page rather than by row; the clicked row is read from the base class's
        // clickedRow.
        clickedPages.push_back(page);
        return rowAnswer;
    }
    bool loadContextMenu(QMenu& menu, int page) override
    {
        menuPages.push_back(page);
        // One action gives the menu something to show, so that it opens and its position can be
        // read.
        menu.addAction(QStringLiteral("Go"));
        return true;
    }
    bool pageChanged() override { return pageAnswer; }

  private:
    Log& log_;
};

// Supplies the test tree, grid and pages through the frame's three factories, so a pane command
// builds its pane around a double that logs its own end.
class TestFrame : public WnMainFrame3DDock {
  public:
    TestFrame(Scene& scene, Log& log) : scene_(scene), log_(log) {}
    // The derived destructor runs first, so a pane that the base class destroys logs its end after
    // "frame gone".
    ~TestFrame() override { log_.push_back("frame gone"); }

    // Borrowed, not owned. It is null until the Environment command has created the pane, and is
    // usable only while those pages live.
    TestPages* pages = nullptr;

  protected:
    GuiTreeCtrl* createTreePane() override { return new TestTree(bitmaps_, scene_, log_); }
    GuiCtrlFields* createFieldsPane() override { return new TestGrid(log_); }
    // Keeps the pointer on the way out, because the tests need the concrete type to read the
    // recorded fills and clicks.
    GuiInfoPages* createInfoPane() override { return pages = new TestPages(log_); }

  private:
    NoBitmaps bitmaps_;
    Scene& scene_;
    Log& log_;
};

class DockPanes : public testing::Test {
  protected:
    void SetUp() override
    {
        // The view is set before the document becomes active, so the frame finds a complete
        // document.
        document.appDoc()->setView(view);
        frame->setActiveDocument(&document);
        // A fixed size gives the docked panes room, which the geometry and click checks depend on.
        frame->resize(700, 500);
        // Qt reports a child as visible only while its window is shown, so the isVisible() checks
        // need this.
        frame->show();
    }
    void TearDown() override
    {
        // The frame goes first, while the document and view it was given still exist. The document
        // then drops its pointer before the view is released.
        delete frame;
        document.appDoc()->setView(nullptr);
        view->release();
    }

    // Whether the views were updated since the last question.
    bool viewsUpdated()
    {
        // Reading also clears the flag, so each call covers the time since the last one. Tests
        // call it once with the result ignored to discard earlier updates.
        const bool wanted = view->redrawWanted();
        view->setRedrawWanted(false);
        return wanted;
    }
    bool run(int id) { return frame->commands().execute(id); }
    // The grid's (root, field, node).
    void expectFields(GenElem* root, GenElem* field, GenElem* node)
    {
        // A fatal failure here leaves this helper, not the calling test, but it does prevent the
        // null access below.
        ASSERT_NE(frame->fieldsPane(), nullptr);
        const GuiCtrlFields* grid = frame->fieldsPane()->grid();
        EXPECT_EQ(grid->documentRoot(), root);
        // The grid holds a field reference rather than an element, so a null field is compared
        // with a default constructed G3dField.
        EXPECT_EQ(grid->parentField(), field ? vrml::G3dField(field) : vrml::G3dField());
        EXPECT_EQ(grid->element(), node);
    }
    // Needs an existing tree pane, so a test runs the Nodes command before using it.
    GuiTreeCtrl* tree() const { return frame->treePane()->tree(); }
    QModelIndex indexOfItem(int n) const
    {
        // The number is the zero-based position in the tree's item list and is not checked; with
        // the test scene it runs from 0 to 5.
        return tree()->indexOf(tree()->items()[static_cast<size_t>(n)].get());
    }

    // The log comes first because the document, view and frame all take a reference to it, and
    // members are destroyed in reverse order.
    Log log;
    Scene scene;
    WnCDocument document{hostDocFactory(log)};
    HostAppView* view = new HostAppView(nullptr, nullptr, nullptr, log);
    // A raw pointer, since a test may delete the frame and put a new one here; TearDown() deletes
    // whichever is current.
    TestFrame* frame = new TestFrame(scene, log);
};

TEST_F(DockPanes, NodesDocksLeftAndRunAgainRebuildsTheSameRootAndStaysVisible)
{
    ASSERT_TRUE(run(WnMainFrame3DDock::kToggleNodes));
    DockBarTree* pane = frame->treePane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(frame->dockWidgetArea(pane), Qt::LeftDockWidgetArea);
    EXPECT_EQ(pane->windowTitle(), "Nodes");
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(frame->getTreeRoot(), nullptr) << "the tree shows nothing until it is given a root";

    pane->showRoot(&scene.root);
    // Item 0 is a. It is opened before the second run so that the rebuild has an open state to
    // preserve.
    tree()->expand(indexOfItem(0));
    ASSERT_TRUE(run(WnMainFrame3DDock::kToggleNodes));
    EXPECT_EQ(frame->treePane(), pane) << "one pane";
    EXPECT_EQ(frame->getTreeRoot(), &scene.root);
    // Six items for five elements, because b appears once under each of its two fields.
    EXPECT_EQ(tree()->items().size(), 6u);
    EXPECT_TRUE(tree()->isExpanded(indexOfItem(0))) << "a same-root rebuild keeps open items open";
    EXPECT_TRUE(pane->isVisible());
}

TEST_F(DockPanes, FieldsShowsTheTreeSelectionOnlyWhenCreatedBesideATree)
{
    // Without a tree pane: docked right, showing nothing.
    ASSERT_TRUE(run(WnMainFrame3DDock::kToggleFields));
    ASSERT_NE(frame->fieldsPane(), nullptr);
    EXPECT_EQ(frame->dockWidgetArea(frame->fieldsPane()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(frame->fieldsPane()->isVisible());
    expectFields(nullptr, nullptr, nullptr);
    EXPECT_EQ(frame->fieldsPane()->grid()->editingRow(), -1);
    EXPECT_EQ(frame->fieldsPane()->grid()->owner(), frame->fieldsPane());
    // Deletes the pane behind the frame's back, so the check below shows that the frame notices
    // instead of keeping a dangling pointer.
    delete frame->fieldsPane();
    ASSERT_EQ(frame->fieldsPane(), nullptr) << "a pane gone is absent";

    // Created while the tree has a selection: it shows that selection.
    ASSERT_TRUE(run(WnMainFrame3DDock::kToggleNodes));
    frame->treePane()->showRoot(&scene.root);
    // Chooses the second item of b. Had the field been lost on the way, the grid would show
    // childrenField, the field of b's first item.
    frame->treePane()->selectNode(&scene.proxyField, &scene.b);
    ASSERT_TRUE(run(WnMainFrame3DDock::kToggleFields));
    expectFields(&scene.root, &scene.proxyField, &scene.b);
    EXPECT_EQ(frame->dockWidgetArea(frame->fieldsPane()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(frame->treePane()->isVisible());

    // Run again: the tree root and no node.
    ASSERT_TRUE(run(WnMainFrame3DDock::kToggleFields));
    expectFields(&scene.root, nullptr, nullptr);
}

TEST_F(DockPanes, EnvironmentDocksAtTheBottomAndRefillsOnEveryRun)
{
    ASSERT_TRUE(run(WnMainFrame3DDock::kToggleEnvironment));
    DockBarInfo* pane = frame->infoPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(frame->dockWidgetArea(pane), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(pane->isVisible());
    // No page count was set for any element, so collectTitles() gives its default of three.
    EXPECT_EQ(pane->tabBar()->count(), 3);
    ASSERT_FALSE(frame->pages->fills.empty());
    // Looks at the last fill alone, since creating the pane may fill more than once; the assertion
    // before it keeps back() valid.
    EXPECT_TRUE(frame->pages->fills.back().force);

    frame->pages->fills.clear();
    ASSERT_TRUE(run(WnMainFrame3DDock::kToggleEnvironment));
    // The earlier fills were cleared, so this run made exactly one forced fill of page 0 on the
    // pane that was already there.
    EXPECT_EQ(frame->pages->fills, (std::vector<TestPages::Fill>{{0, true}}));
    EXPECT_EQ(frame->infoPane(), pane);
}

TEST_F(DockPanes, AFrameWithoutFactoriesMakesNoPane)
{
    // Uses the base class's own factories. The results of execute() are ignored, as the point is
    // what exists afterwards.
    WnMainFrame3DDock bare;
    for (int id : {WnMainFrame3DDock::kToggleNodes, WnMainFrame3DDock::kToggleFields,
                   WnMainFrame3DDock::kToggleEnvironment})
        bare.commands().execute(id);
    EXPECT_EQ(bare.treePane(), nullptr);
    EXPECT_EQ(bare.fieldsPane(), nullptr);
    EXPECT_EQ(bare.infoPane(), nullptr);
    // Also catches an empty dock bar that was created and left as a child without the three
    // accessors reporting it.
    EXPECT_TRUE(bare.findChildren<DockBarSZ*>().isEmpty());
}

TEST_F(DockPanes, PaneCommandsAreCheckedWhileShownAndDisabledInPreview)
{
    // A view whose world can run in preview mode.
    WnCDocument previewDocument{[](int, WnCDocument* owner) { return createAppDoc(1, owner); }};
    // The preview state is switched through this view's locale(), so the test brings its own view
    // and attaches a world to it first.
    auto* previewView = new JvView(nullptr, nullptr, nullptr, true, 3);
    previewView->attachWorld(1, nullptr, true, true);
    previewDocument.appDoc()->setView(previewView);
    // From here the commands take their state from the preview document instead of the fixture's.
    frame->setActiveDocument(&previewDocument);

    for (int id : {WnMainFrame3DDock::kToggleNodes, WnMainFrame3DDock::kToggleFields,
                   WnMainFrame3DDock::kToggleEnvironment}) {
        SCOPED_TRACE(id);
        QAction* action = frame->commands().action(id);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->toolTip().isEmpty());
        frame->commands().update(id);
        EXPECT_FALSE(action->isChecked()) << "no pane yet";
        ASSERT_TRUE(run(id));
        // Read without an update() in between, so running the command must itself leave the
        // action's checked state current.
        EXPECT_TRUE(action->isChecked());
        ASSERT_TRUE(run(id)) << "a checked command runs again";
        EXPECT_TRUE(action->isChecked()) << "and never hides its pane";

        previewView->locale()->setPreviewMode(true);
        frame->commands().update(id);
        EXPECT_FALSE(action->isEnabled());
        // The disabled command must also refuse to execute, not merely look disabled.
        EXPECT_FALSE(run(id));
        // Leaves preview mode again so that the next id starts with an enabled command.
        previewView->locale()->setPreviewMode(false);
        frame->commands().update(id);
        EXPECT_TRUE(action->isEnabled());
    }
    // Hiding keeps the panes alive, so the checks below cover a pane that exists but is not shown,
    // unlike the "no pane yet" case above.
    for (DockBarSZ* pane : std::vector<DockBarSZ*>{frame->treePane(), frame->fieldsPane(), frame->infoPane()})
        pane->hideBar();
    for (int id : {WnMainFrame3DDock::kToggleNodes, WnMainFrame3DDock::kToggleFields,
                   WnMainFrame3DDock::kToggleEnvironment}) {
        frame->commands().update(id);
        EXPECT_FALSE(frame->commands().action(id)->isChecked()) << id << ": a hidden pane is not checked";
    }

    // The frame returns to the fixture's document first, because previewDocument is a local that
    // ends with this test while the frame lives on until TearDown(). Its view is then taken out
    // before being released.
    frame->setActiveDocument(&document);
    previewDocument.appDoc()->setView(nullptr);
    previewView->release();
}

TEST_F(DockPanes, TheTreeSelectionFlowsToTheFieldsPane)
{
    run(WnMainFrame3DDock::kToggleNodes);
    run(WnMainFrame3DDock::kToggleFields);
    frame->treePane()->showRoot(&scene.root);
    // Giving the tree a root passes that root on to the open grid, with no node until one is
    // selected.
    expectFields(&scene.root, nullptr, nullptr);

    // Items: a, b, c, b (proxy), d, e. The user selects c.
    tree()->setCurrentIndex(indexOfItem(2));
    expectFields(&scene.root, &scene.childrenField, &scene.c);
    EXPECT_EQ(frame->getSelectedNode(), &scene.c);
    EXPECT_EQ(frame->getSelectedNodeField(), &scene.childrenField);
    // The parent is the element whose field holds the node, here a, whose childrenField holds c.
    EXPECT_EQ(frame->getSelectedNodeParent(), &scene.a);

    // Item 0 is a, directly below the root; the answer is null rather than scene.root.
    tree()->setCurrentIndex(indexOfItem(0));
    EXPECT_EQ(frame->getSelectedNodeParent(), nullptr) << "a top-level node has no parent";

    // A cleared current item clears the node and its field.
    tree()->selectionModel()->clearCurrentIndex();
    expectFields(&scene.root, nullptr, nullptr);
    EXPECT_EQ(frame->getSelectedNode(), nullptr);

    // A node under two fields: the first item without a field, else that field's.
    frame->treePane()->selectNode(nullptr, &scene.b);
    // Position 1 is b under childrenField, the first match in item order; the same node with
    // proxyField lands on position 3.
    EXPECT_EQ(tree()->currentIndex(), indexOfItem(1));
    expectFields(&scene.root, &scene.childrenField, &scene.b);
    frame->treePane()->selectNode(&scene.proxyField, &scene.b);
    EXPECT_EQ(tree()->currentIndex(), indexOfItem(3));
    EXPECT_EQ(frame->getSelectedNodeField(), &scene.proxyField);

    // The path runs from the top-level node downwards and its last element becomes the selection:
    // d, then e, selects e.
    frame->treePane()->selectLastOfPath({&scene.d, &scene.e});
    EXPECT_EQ(frame->getSelectedNode(), &scene.e);
    expectFields(&scene.root, &scene.childrenField, &scene.e);

    // Without a root the grid shows nothing at all.
    frame->treePane()->showRoot(nullptr);
    expectFields(nullptr, nullptr, nullptr);
    EXPECT_EQ(frame->getSelectedNode(), nullptr);

    // Goes straight to the grid. The tree has no root at this point, so the values cannot have
    // come from a selection.
    frame->showFields(&scene.root, &scene.proxyField, &scene.b);
    expectFields(&scene.root, &scene.proxyField, &scene.b);
}

TEST_F(DockPanes, ANodeChangedInTheGridRebuildsTheTreeAndRefillsTheInformation)
{
    run(WnMainFrame3DDock::kToggleNodes);
    run(WnMainFrame3DDock::kToggleFields);
    run(WnMainFrame3DDock::kToggleEnvironment);
    frame->treePane()->showRoot(&scene.root);
    frame->pages->fills.clear();
    // Discards the updates caused by the setup, so the next answer belongs to onNodeChanged()
    // alone.
    viewsUpdated();

    // Acts as the grid reporting a change. The tree must then select e, the information pane take
    // the root as its element and refill page 0, and the views be updated.
    frame->fieldsPane()->onNodeChanged(&scene.root, &scene.childrenField, &scene.e);
    EXPECT_EQ(frame->getSelectedNode(), &scene.e);
    // Still six, so the rebuild replaced the items instead of adding to them.
    EXPECT_EQ(tree()->items().size(), 6u);
    EXPECT_EQ(frame->pages->element, &scene.root);
    EXPECT_EQ(frame->pages->fills, (std::vector<TestPages::Fill>{{0, true}}));
    EXPECT_TRUE(viewsUpdated());

    frame->fieldsPane()->onValuesChanged();
    EXPECT_TRUE(viewsUpdated());
}

TEST_F(DockPanes, TheInformationPaneFollowsItsPages)
{
    run(WnMainFrame3DDock::kToggleEnvironment);
    DockBarInfo* pane = frame->infoPane();
    TestPages* pages = frame->pages;
    QTabBar* tabs = pane->tabBar();
    WListCtrl* list = pane->list();
    // Lets pending layout events run before any geometry is read.
    QApplication::processEvents();

    // Layout: the tabs 20 high on top, the list from y 22 to the bottom.
    EXPECT_EQ(tabs->geometry().top(), 0);
    EXPECT_EQ(tabs->height(), DockBarInfo::kTabHeight);
    // The tabs end at 20 and the list starts at 22, which leaves a gap of two pixels.
    EXPECT_EQ(list->geometry().top(), DockBarInfo::kListTop);
    // QRect::bottom() is top plus height minus one, hence the minus one on the pane's height.
    EXPECT_EQ(list->geometry().bottom(), pane->widget()->height() - 1);

    // A tab chosen by the user becomes the page and is refilled; views are
    // updated only when the pages say so.
    pages->fills.clear();
    viewsUpdated();
    // setCurrentIndex() emits the same currentChanged signal as a click on the tab, so the pane
    // takes the path of a user's choice.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(pages->currentPage, 1);
    EXPECT_EQ(pages->fills, (std::vector<TestPages::Fill>{{1, true}}));
    EXPECT_FALSE(viewsUpdated());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection) << "page 1 allows several rows";
    pages->pageAnswer = true;
    tabs->setCurrentIndex(2);
    EXPECT_TRUE(viewsUpdated());
    // Page 2 does not allow several rows, so the mode set for page 1 must be taken back when the
    // page changes.
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);

    // Fewer pages than the current index: page 0, refilled.
    GenElem small;
    // Two pages leave 0 and 1 as valid indexes while page 2 is current, so the pane has to fall
    // back to page 0.
    pages->pageCounts[&small] = 2;
    pages->fills.clear();
    pane->setElement(&small);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(pages->currentPage, 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(pages->fills, (std::vector<TestPages::Fill>{{0, true}}));
    pane->showPage(7, false);
    EXPECT_EQ(pages->fills.back().page, 0) << "a page out of range shows page 0";

    // A left click records the row and the selected rows.
    pages->pageAnswer = false;
    tabs->setCurrentIndex(1);
    // visualRect() is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the list.
    const QRect row3 = list->visualRect(list->model()->index(3, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row3.center());
    EXPECT_EQ(pages->clickedRow, 3);
    EXPECT_EQ(pages->selectedRows, (std::vector<int>{3}));
    EXPECT_EQ(pages->clickedPages, (std::vector<int>{1}));
    EXPECT_FALSE(viewsUpdated());
    pages->rowAnswer = true;
    const QRect row1 = list->visualRect(list->model()->index(1, 0));
    // Control adds row 1 to the selection on page 1. Row 3 was clicked first, yet the expected
    // rows are in ascending order.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row1.center());
    EXPECT_EQ(pages->selectedRows, (std::vector<int>{1, 3}));
    EXPECT_TRUE(viewsUpdated());
    // Below the rows: the clicked row is -1 and the pages hear no click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 2));
    // The click lands two pixels above the viewport's lower edge, so the five rows must not reach
    // that far. The count of two clicked pages is unchanged.
    EXPECT_EQ(pages->clickedRow, -1);
    EXPECT_EQ(pages->clickedPages.size(), 2u);

    // A right click opens the pages' menu at the clicked cell's lower-left corner.
    QPoint menuAt(-1, -1);
    // Queued before the click because the menu runs its own event loop: the timer fires inside it,
    // notes the position and closes the menu, so the click can return. Without a popup, menuAt
    // keeps its (-1, -1).
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuAt = popup->pos();
            popup->close();
        }
    });
    const QRect row2 = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row2.center());
    EXPECT_EQ(pages->clickedRow, 2);
    EXPECT_EQ(pages->menuPages, (std::vector<int>{1}));
    // Uses top plus height, since bottom() would be one pixel short: a row at 40 that is 20 high
    // has bottom() 59 but its lower edge at 60.
    EXPECT_EQ(menuAt, list->viewport()->mapToGlobal(QPoint(row2.left(), row2.top() + row2.height())));
}

// Each pane is deleted once, and none reaches a frame or pane already gone.
TEST_F(DockPanes, PanesGoOnceWithTheFrameInEveryOrder)
{
    // The frame goes with all its panes, after its tree pane has gone, or after it has forgotten
    // its panes.
    enum Ending { FrameWithPanes, TreePaneFirst, ForgetPanesThenFrame };
    // These strings must match what the destructors of the four test classes log.
    const std::string gone[] = {"tree gone", "grid gone", "pages gone", "frame gone"};
    for (Ending ending : {FrameWithPanes, TreePaneFirst, ForgetPanesThenFrame}) {
        SCOPED_TRACE(ending);
        // The previous frame is deleted before the log is cleared, so its own "frame gone" is not
        // counted in this round.
        delete frame;
        log.clear();
        frame = new TestFrame(scene, log);
        frame->setActiveDocument(&document);
        frame->show();
        run(WnMainFrame3DDock::kToggleNodes);
        run(WnMainFrame3DDock::kToggleFields);
        run(WnMainFrame3DDock::kToggleEnvironment);
        frame->treePane()->showRoot(&scene.root);
        // Selecting c links tree, grid and frame, so each ending has live references to take down.
        frame->treePane()->selectNode(nullptr, &scene.c);
        expectFields(&scene.root, &scene.childrenField, &scene.c);

        if (ending == TreePaneFirst) {
            delete frame->treePane();
            EXPECT_EQ(frame->treePane(), nullptr);
            // The grid outlives the tree pane and must drop the root, field and node it was
            // showing, not just the selection.
            expectFields(nullptr, nullptr, nullptr);
            EXPECT_EQ(frame->getSelectedNode(), nullptr);
            EXPECT_EQ(frame->getTreeRoot(), nullptr);
        } else if (ending == ForgetPanesThenFrame) {
            frame->forgetPanes();
            // "grid destroy" is expected before the frame is deleted, whereas "grid gone" is
            // counted only after it.
            EXPECT_EQ(std::count(log.begin(), log.end(), "grid destroy"), 1) << "the grid goes at once";
            EXPECT_EQ(frame->treePane(), nullptr);
            EXPECT_EQ(frame->fieldsPane(), nullptr);
            EXPECT_EQ(frame->infoPane(), nullptr);
            EXPECT_EQ(frame->getSelectedNode(), nullptr);
        }
        delete frame;
        frame = nullptr;
        for (const std::string& what : gone)
            EXPECT_EQ(std::count(log.begin(), log.end(), what), 1) << what;
        // Gives the next round, or TearDown() after the last one, a live frame to delete.
        frame = new TestFrame(scene, log);
    }
}

} // namespace
} // namespace appframe::test
