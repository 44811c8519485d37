/*
 * Checks the element tree over hierarchies built by hand: the items a rebuild makes and their
 * order, which of them stay open, how a selection finds its item, and how labels, pictures and
 * right clicks are handled. TestTree answers the tree's questions from maps keyed by element; a
 * test edits the maps and calls rebuild() to have them read again. One element may stand at
 * several places, so an item is identified by its field as well, and a lookup by element alone
 * takes the first in item order. The last test checks the application's own node pictures instead.
 */
#include "appframe/GuiTreeCtrl.h"
#include "appframe/BitmapSource.h"
#include "appframe/GuiTreeItem.h"

#include "docmodel/GenElem.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using qwk::GenElem;
using qwk::GenSubBase;

// A flat picture per id whose red is the id's low byte; one id may be missing.
class TestBitmaps : public BitmapSource {
  public:
    int missing = -1;
    QImage bitmap(int id) const override
    {
        if (id == missing)
            return {};
        QImage image(16, 16, QImage::Format_RGB32);
        // The red value tells which bitmap an item shows: id 101 gives red 101.
        image.fill(qRgb(id % 256, 1, 1));
        return image;
    }
};

// A tree over a hand-made hierarchy: children by element, labels by element.
class TestTree : public GuiTreeCtrl {
  public:
    // The bitmap ids run from 100 to 104, so image index i stands for bitmap 100 + i.
    explicit TestTree(const BitmapSource& bitmaps) : GuiTreeCtrl(100, 104, bitmaps) {}

    struct Child {
        GenSubBase* field;
        GenElem* element;
    };
    std::map<GenElem*, std::vector<GenElem*>> tops;
    std::map<GenElem*, std::vector<Child>> children;
    std::map<GenElem*, std::wstring> labels;
    std::vector<QModelIndex> currentAtRightPress;
    unsigned rightFlags = 0;

    void destroy() override {}
    void getItemLabel(std::wstring& text, GenElem* element, GenSubBase*) override
    {
        // count() comes first because the index operator would add an entry for an unlabelled
        // element, and getItemImage would then give it image 1.
        text = labels.count(element) ? labels[element] : L"item";
    }
    int getItemImage(GenElem* element) override { return labels.count(element) ? 1 : 0; }
    void getChildren(GenElem* element, std::vector<GenSubBase*>& fields, std::vector<GenElem*>& out) override
    {
        // The two lists grow together: entry i of fields is the field under which entry i of out
        // hangs.
        for (const Child& child : children[element]) {
            fields.push_back(child.field);
            out.push_back(child.element);
        }
    }
    int getRootCount(GenElem* root) override { return static_cast<int>(tops[root].size()); }
    GenElem* getRoot(GenElem* root, int index) override { return tops[root][static_cast<size_t>(index)]; }
    void onRightButtonDown(unsigned flags, int, int) override
    {
        rightFlags = flags;
        // Keeps the current item as it is during the call, which shows whether the view has
        // already handled the press.
        currentAtRightPress.push_back(currentIndex());
    }
    GenSubBase* getChildField(GenElem*, int) override { return nullptr; }

    QModelIndex indexOfFirst(GenElem* element) const
    {
        // Items are listed depth first, so for b, which occurs twice under a, this finds the one
        // under childrenField. An element not in the tree gives an invalid index.
        for (const auto& item : items())
            if (item->element == element)
                return indexOf(item.get());
        return {};
    }
};

// root: a (children: b under "children", c under "children", b again under
// "proxy"), d (child: e), then a null entry, then f.
class ElementTree : public testing::Test {
  protected:
    void SetUp() override
    {
        tree.tops[&root] = {&a, &d, nullptr, &f};
        tree.children[&a] = {{&childrenField, &b}, {&childrenField, &c}, {&proxyField, &b}};
        tree.children[&d] = {{&childrenField, &e}};
        // Gives the tree a third level, root to a to c to g.
        tree.children[&c] = {{&childrenField, &g}};
        tree.resize(300, 200);
        tree.show();
    }

    // Must stay above the tree, which is constructed with a reference to it.
    TestBitmaps bitmaps;
    TestTree tree{bitmaps};
    // h is in none of the maps at first, so it serves as an element the tree does not know.
    GenElem root, otherRoot, a, b, c, d, e, f, g, h;
    GenSubBase childrenField{GenSubBase::kAttribute};
    GenSubBase proxyField{GenSubBase::kAttribute};
};

TEST_F(ElementTree, NullRootEmptiesAndNullTopLevelElementsAreSkipped)
{
    tree.rebuild(&root);
    std::vector<GenElem*> order;
    for (const auto& item : tree.items())
        order.push_back(item->element);
    // Eight items for seven elements, as b appears under both fields of a; the null entry between
    // d and f leaves no gap.
    EXPECT_EQ(order, (std::vector<GenElem*>{&a, &b, &c, &g, &b, &d, &e, &f})) << "depth first, parents first";
    EXPECT_EQ(tree.model()->rowCount(QModelIndex()), 3);
    const GuiTreeItem* second = tree.items()[2].get();
    EXPECT_EQ(second->parentElement, &a);
    EXPECT_EQ(second->parentField, &childrenField);
    EXPECT_EQ(GuiTreeCtrl::itemOf(tree.indexOf(second)), second);

    // Selects something first, so that the checks after rebuild(nullptr) show the selection going
    // away together with the items.
    tree.selectElement(nullptr, &c);
    ASSERT_EQ(tree.selectedElement(), &c);
    tree.rebuild(nullptr);
    EXPECT_TRUE(tree.items().empty());
    EXPECT_EQ(tree.root(), nullptr);
    EXPECT_EQ(tree.model()->rowCount(QModelIndex()), 0);
    EXPECT_EQ(tree.selectedElement(), nullptr);
    EXPECT_FALSE(tree.currentIndex().isValid());
}

TEST_F(ElementTree, SameRootReopensWhatStillExistsAnotherRootOpensNothing)
{
    tree.rebuild(&root);
    tree.expand(tree.indexOfFirst(&a));
    tree.expand(tree.indexOfFirst(&c));
    tree.expand(tree.indexOfFirst(&d));

    // Edits: d is gone, h is new under a.
    tree.tops[&root] = {&a, &f};
    tree.children[&a].push_back({&childrenField, &h});
    // e used to hang under d, which was open. Now it is found under the new h, and neither of them
    // may open because of that.
    tree.children[&h] = {{&childrenField, &e}};
    tree.rebuild(&root);
    EXPECT_TRUE(tree.isExpanded(tree.indexOfFirst(&a)));
    EXPECT_TRUE(tree.isExpanded(tree.indexOfFirst(&c)));
    EXPECT_FALSE(tree.isExpanded(tree.indexOfFirst(&h)));
    EXPECT_FALSE(tree.isExpanded(tree.indexOfFirst(&e))) << "d's child elsewhere stays closed";

    // a was open under the first root, but the open state is not carried over to another one.
    tree.tops[&otherRoot] = {&a};
    tree.rebuild(&otherRoot);
    EXPECT_FALSE(tree.isExpanded(tree.indexOfFirst(&a)));
}

TEST_F(ElementTree, SameRootRebuildScrollsToTheLastReopenedItem)
{
    std::vector<std::unique_ptr<GenElem>> many;
    // Far more items than fit into a view 200 pixels high, so number 150 is out of sight when the
    // view is at the top.
    for (int i = 0; i < 200; ++i)
        many.push_back(std::make_unique<GenElem>());
    tree.tops[&root].clear();
    for (auto& element : many)
        tree.tops[&root].push_back(element.get());
    tree.children[many[150].get()] = {{&childrenField, &b}};
    tree.rebuild(&root);
    tree.expand(tree.indexOfFirst(many[150].get()));
    // Expanding may have moved the view; from the top, only the rebuild can bring the item back
    // into sight.
    tree.scrollToTop();

    tree.rebuild(&root);
    const QModelIndex open = tree.indexOfFirst(many[150].get());
    ASSERT_TRUE(tree.isExpanded(open));
    EXPECT_TRUE(tree.viewport()->rect().contains(tree.visualRect(open)));
}

TEST_F(ElementTree, LongLabelsKeepTheirFirst295CharactersWhole)
{
    struct Case {
        std::wstring label;
        QString shown;
    };
    // Labels carry UTF-8 with one byte in each wide character, so this single letter takes two of
    // them.
    const std::wstring e_acute = {0xC3, 0xA9};
    const std::wstring grin = {0xF0, 0x9F, 0x98, 0x80}; // outside the basic plane
    const QString grinQ = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The limit counts whole characters, not bytes: 294 x and the two bytes of the accented letter
    // make 296 wide characters but 295 characters, and just the "yyy" is cut. The four-byte
    // character is kept whole too, though it takes two units in a QString.
    const Case cases[] = {
        {std::wstring(300, L'x'), QString(295, u'x')},
        {std::wstring(294, L'x') + e_acute + L"yyy", QString(294, u'x') + QString::fromUtf8("é")},
        {std::wstring(294, L'x') + grin + L"yyy", QString(294, u'x') + grinQ},
        {std::wstring(295, L'x'), QString(295, u'x')},
    };
    for (const Case& c : cases) {
        tree.labels[&a] = c.label;
        tree.rebuild(&root);
        EXPECT_EQ(tree.model()->data(tree.indexOfFirst(&a), Qt::DisplayRole).toString(), c.shown)
            << c.shown.size();
    }
}

TEST_F(ElementTree, SelectByElementAndFieldTakesTheFirstMatchingItem)
{
    tree.rebuild(&root);
    struct Case {
        GenSubBase* field;
        GenElem* element;
        GenSubBase* recordedField; // null: no selection
        int itemIndex;
    };
    // A null field matches any field, so b is then found at item 1, its first place. With
    // proxyField it is item 4, counted in the order a, b, c, g, b. c hangs just under
    // childrenField, and h is not in the tree, so the last two select nothing.
    const Case cases[] = {
        {nullptr, &b, &childrenField, 1},
        {&proxyField, &b, &proxyField, 4},
        {&childrenField, &b, &childrenField, 1},
        {&proxyField, &c, nullptr, -1},
        {nullptr, &h, nullptr, -1},
    };
    for (const Case& c : cases) {
        tree.selectElement(&proxyField, &b); // a selection to be cleared first
        tree.selectElement(c.field, c.element);
        if (c.itemIndex < 0) {
            EXPECT_EQ(tree.selectedElement(), nullptr);
            EXPECT_FALSE(tree.selectionModel()->hasSelection());
            continue;
        }
        EXPECT_EQ(tree.selectedElement(), c.element);
        // The field reported is the one the item hangs on, even when the request named none.
        EXPECT_EQ(tree.selectedField(), c.recordedField);
        EXPECT_EQ(tree.selectedParent(), &a);
        EXPECT_EQ(GuiTreeCtrl::itemOf(tree.currentIndex()),
                  tree.items()[static_cast<size_t>(c.itemIndex)].get());
    }
}

TEST_F(ElementTree, EnsureVisibleSelectsTheLastElementsFirstItem)
{
    tree.rebuild(&root);
    // d is no ancestor of g, and still g is selected under its real parent c: the last element
    // decides, not the path.
    tree.ensureElementVisible({&d, &g});
    EXPECT_EQ(tree.selectedElement(), &g);
    EXPECT_EQ(tree.selectedField(), &childrenField);
    EXPECT_EQ(tree.selectedParent(), &c);
    const QModelIndex shown = tree.currentIndex();
    EXPECT_EQ(GuiTreeCtrl::itemOf(shown)->element, &g);
    EXPECT_TRUE(tree.isExpanded(tree.indexOfFirst(&c))) << "scrolled into view opens the way";

    // An empty list clears the selection made above.
    tree.ensureElementVisible({});
    EXPECT_EQ(tree.selectedElement(), nullptr);
    EXPECT_FALSE(tree.selectionModel()->hasSelection());
}

TEST_F(ElementTree, RightPressReachesTheTreeBeforeTheView)
{
    tree.rebuild(&root);
    // The click position comes from the item's rectangle, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.selectElement(nullptr, &a);
    const QModelIndex target = tree.indexOfFirst(&f);
    const QPoint at = tree.visualRect(target).center();
    QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::ControlModifier, at);
    ASSERT_EQ(tree.currentAtRightPress.size(), 1U);
    // The hook still sees a as current although the press is on f.
    EXPECT_EQ(tree.currentAtRightPress[0], tree.indexOfFirst(&a));
    // The mask picks out the two bits of interest, so other flags that may be set do not matter.
    EXPECT_EQ(tree.rightFlags & (2U | 8U), 2U | 8U) << "right button and control";
    EXPECT_EQ(tree.currentIndex(), target) << "then the view handles the press";
}

TEST_F(ElementTree, ImageIndexIsTheBitmapsOffsetInTheRange)
{
    // Passing through the whole range from 100 to 104 gives five images.
    tree.loadImageList(nullptr);
    ASSERT_EQ(tree.imageCount(), 5);
    tree.labels[&a] = L"a"; // image 1
    tree.rebuild(&root);
    const QPixmap picture = tree.model()->data(tree.indexOfFirst(&a), Qt::DecorationRole).value<QPixmap>();
    ASSERT_FALSE(picture.isNull());
    // A labelled element asks for image 1, which is bitmap 100 + 1, and so its picture has red
    // 101.
    EXPECT_EQ(qRed(picture.toImage().pixel(3, 3)), 101);

    bitmaps.missing = 101;
    tree.loadImageList(nullptr);
    EXPECT_EQ(tree.imageCount(), 4) << "a missing bitmap adds no image";
}

TEST(BitmapSource, EveryNodePictureIdAnswersWithA16x16ImageWithTransparentCorners)
{
    const BitmapSource& bitmaps = applicationBitmaps();
    for (int id = kNodeBitmapFirst; id <= kNodeBitmapLast; ++id) {
        const QImage image = bitmaps.bitmap(id);
        ASSERT_EQ(image.size(), QSize(16, 16)) << id;
        // The mask drops the alpha byte and compares just the colour: zero in the corner, and
        // something else in the middle.
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0U) << id;
        EXPECT_NE(image.pixel(8, 8) & 0xFFFFFF, 0U) << id;
    }
    // The id after the last one gives a null image, so the range ends there.
    EXPECT_TRUE(bitmaps.bitmap(kNodeBitmapLast + 1).isNull());
}

} // namespace
