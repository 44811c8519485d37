// The element tree makes an element's child items only when they are needed:
// a rebuild makes the top level, opening or searching makes the rest.
#include "appframe/GuiTreeCtrl.h"
#include "appframe/GuiTreeItem.h"

#include "docmodel/GenElem.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using qwk::GenElem;
using qwk::GenSubBase;

// Each of ten top elements has a chain of two children below it; the
// children asked for are counted.
class ChainTree : public GuiTreeCtrl {
  public:
    ChainTree() : GuiTreeCtrl(0, -1)
    {
        for (int i = 0; i < 30; ++i)
            elements.push_back(std::make_unique<GenElem>());
        for (int i = 0; i < 10; ++i) {
            below[elements[static_cast<size_t>(i)].get()] = elements[static_cast<size_t>(10 + i)].get();
            below[elements[static_cast<size_t>(10 + i)].get()] = elements[static_cast<size_t>(20 + i)].get();
        }
    }
    GenElem* top(int i) const { return elements[static_cast<size_t>(i)].get(); }
    GenElem* leaf(int i) const { return elements[static_cast<size_t>(20 + i)].get(); }

    std::vector<std::unique_ptr<GenElem>> elements;
    std::map<GenElem*, GenElem*> below;
    GenElem root;
    GenSubBase field{GenSubBase::kAttribute};

    void destroy() override {}
    void getItemLabel(std::wstring& text, GenElem*, GenSubBase*) override { text = L"item"; }
    int getItemImage(GenElem*) override { return 0; }
    void getChildren(GenElem* element, std::vector<GenSubBase*>& fields,
                     std::vector<GenElem*>& children) override
    {
        const auto found = below.find(element);
        if (found == below.end())
            return;
        fields.push_back(&field);
        children.push_back(found->second);
    }
    int getRootCount(GenElem*) override { return 10; }
    GenElem* getRoot(GenElem*, int i) override { return top(i); }
    void onRightButtonDown(unsigned, int, int) override {}
    GenSubBase* getChildField(GenElem*, int) override { return nullptr; }
};

TEST(GuiTreeLazy, ChildItemsAreMadeWhenOpenedOrSearched)
{
    ChainTree tree;
    tree.resize(300, 400);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.rebuild(&tree.root);
    EXPECT_EQ(tree.madeItemCount(), 10u) << "the top level only";
    const QModelIndex first = tree.model()->index(0, 0, QModelIndex());
    EXPECT_TRUE(tree.model()->hasChildren(first)) << "the arrow shows before the children exist";

    tree.expand(first);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.madeItemCount(), 11u);
    const QModelIndex child = tree.model()->index(0, 0, first);
    ASSERT_TRUE(child.isValid());
    EXPECT_EQ(GuiTreeCtrl::itemOf(child)->element, tree.elements[10].get());

    // A search finds an element below items not made yet.
    tree.selectElement(nullptr, tree.leaf(5));
    EXPECT_EQ(tree.selectedElement(), tree.leaf(5));
    EXPECT_EQ(tree.selectedParent(), tree.elements[15].get());
    EXPECT_FALSE(tree.model()->hasChildren(tree.currentIndex())) << "a leaf";

    // A same-root rebuild reopens what was open, on the way it was found.
    tree.expand(tree.indexOf(GuiTreeCtrl::itemOf(tree.currentIndex())->parentItem));
    tree.rebuild(&tree.root);
    EXPECT_TRUE(tree.isExpanded(tree.model()->index(0, 0, QModelIndex())));
    const QModelIndex sixth = tree.model()->index(5, 0, QModelIndex());
    EXPECT_TRUE(tree.isExpanded(tree.model()->index(0, 0, sixth)));
    EXPECT_EQ(tree.items().size(), 30u) << "listing every item makes the rest";
}

// Ten top elements, each holding a "holder" element that the tree does not
// show, whose two children are shown as the top's children; each of those
// holds one shown child.
class HeldTree : public GuiTreeCtrl {
  public:
    HeldTree() : GuiTreeCtrl(0, -1)
    {
        for (int i = 0; i < 10; ++i) {
            tops.push_back(std::make_unique<GenElem>());
            GenElem* holder = tops.back()->createChild(0, L"holder");
            for (int j = 0; j < 2; ++j)
                holder->createChild(0, L"node")->createChild(0, L"node");
        }
    }
    // The j-th shown child of the i-th top, and its own child.
    GenElem* middle(int i, int j) const { return tops[static_cast<size_t>(i)]->getChild(0)->getChild(j); }
    GenElem* leaf(int i, int j) const { return middle(i, j)->getChild(0); }

    std::vector<std::unique_ptr<GenElem>> tops;
    GenElem root;
    GenSubBase field{GenSubBase::kAttribute};

    void destroy() override {}
    void getItemLabel(std::wstring& text, GenElem*, GenSubBase*) override { text = L"item"; }
    int getItemImage(GenElem*) override { return 0; }
    void getChildren(GenElem* element, std::vector<GenSubBase*>& fields,
                     std::vector<GenElem*>& children) override
    {
        GenElem* holder = element->childCount() > 0 ? element->getChild(0) : nullptr;
        if (holder && holder->getName() == L"holder")
            element = holder;
        for (int i = 0; i < element->childCount(); ++i) {
            fields.push_back(&field);
            children.push_back(element->getChild(i));
        }
    }
    int getRootCount(GenElem*) override { return 10; }
    GenElem* getRoot(GenElem*, int i) override { return tops[static_cast<size_t>(i)].get(); }
    void onRightButtonDown(unsigned, int, int) override {}
    GenSubBase* getChildField(GenElem*, int) override { return nullptr; }
};

TEST(GuiTreeLazy, ASearchMakesOnlyTheItemsOnTheWayToTheElement)
{
    HeldTree tree;
    tree.rebuild(&tree.root);
    ASSERT_EQ(tree.madeItemCount(), 10u);
    // Through the unshown holder to the second middle element of the eighth
    // top, then its child: two children made at each of the two levels.
    tree.selectElement(nullptr, tree.leaf(7, 1));
    EXPECT_EQ(tree.selectedElement(), tree.leaf(7, 1));
    EXPECT_EQ(tree.selectedParent(), tree.middle(7, 1));
    EXPECT_EQ(tree.madeItemCount(), 13u) << "no item of the tops before it";
    // An element the tree does not show is not found.
    GenElem* holder = tree.tops[2]->getChild(0);
    tree.selectElement(nullptr, holder);
    EXPECT_EQ(tree.selectedElement(), nullptr);
    EXPECT_EQ(tree.items().size(), 50u);
}

} // namespace
