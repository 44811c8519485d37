/*
 * Builds element trees directly in memory, without a parser, and checks the rules they keep.
 * Attributes are found by exact name and hold their order, children belong to their parent while
 * the caller gets a plain pointer to them, and a document has one root at a time.
 */
#include "base/AbsDocument.h"

#include <gtest/gtest.h>

using namespace qwk;

TEST(AbsDocument, ObtainAttrNeverMakesASecondAttribute)
{
    AbsElem elem(L"Shape", 0);
    AbsAttr* made = elem.obtainAttr(L"DEF");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value, L"");
    // Compares addresses, not contents: the second call must hand back the attribute made by the
    // first.
    EXPECT_EQ(elem.obtainAttr(L"DEF"), made);
    EXPECT_EQ(elem.attrs.count(), 1);
    EXPECT_EQ(elem.findAttr(L"def"), nullptr) << "names compare case-sensitively";
}

TEST(AbsDocument, SetValueKeepsThePosition)
{
    AbsElem elem(L"Box", 0);
    elem.attrs.setValue(L"size", L"1 1 1");
    elem.attrs.setValue(L"solid", L"true");
    // The third call finds the name in place 0 and overwrites its value there, so the count stays
    // at two and "solid" remains at index 1.
    elem.attrs.setValue(L"size", L"2 2 2");
    ASSERT_EQ(elem.attrs.count(), 2);
    EXPECT_EQ(elem.attrs.items()[0]->name, L"size");
    EXPECT_EQ(elem.attrs.items()[0]->value, L"2 2 2");
    EXPECT_EQ(elem.attrs.items()[1]->name, L"solid");
    EXPECT_EQ(elem.findAttr(L"solid")->value, L"true");
}

TEST(AbsDocument, ContentChildren)
{
    AbsElem elem(L"Script", 7);
    AbsElem* child = elem.addChild(L"field", 310);
    StringList two;
    two.add(L"a");
    two.add(L"b");
    // Both strings become lines of a single text child, not one child each.
    AbsElem* text = elem.addTextChild(two);
    AbsElem* cdata = elem.addCDataLineChild(L"x < y");
    AbsElem* empty = elem.addTextLineChild(L"");

    ASSERT_EQ(elem.children.size(), 4u);
    EXPECT_EQ(elem.children[0].get(), child);
    EXPECT_EQ(child->nodeKind, AbsElem::kElement);
    EXPECT_EQ(child->typeId, 310);

    EXPECT_EQ(text->name, L"#XText");
    EXPECT_EQ(text->nodeKind, AbsElem::kText);
    EXPECT_TRUE(text->lines.equals(two));
    EXPECT_EQ(cdata->name, L"#CData");
    EXPECT_EQ(cdata->nodeKind, AbsElem::kCData);
    EXPECT_EQ(cdata->lines.count(), 1);
    EXPECT_EQ(cdata->lines.get(0), L"x < y");
    EXPECT_EQ(empty->nodeKind, AbsElem::kText);
    EXPECT_EQ(empty->lines.count(), 0) << "an empty text gives a child with no lines";
}

TEST(AbsDocument, NewRootReplacesThePreviousOne)
{
    AbsDocument doc;
    EXPECT_EQ(doc.root, nullptr);
    // The old root gets a child so that the last check would notice if anything of the old tree
    // were carried into the new one.
    doc.newRoot(L"old", 1)->addChild(L"child", 0);
    AbsElem* root = doc.newRoot(L"X3D", 301);
    EXPECT_EQ(doc.root.get(), root);
    EXPECT_EQ(root->name, L"X3D");
    EXPECT_EQ(root->typeId, 301);
    EXPECT_TRUE(root->children.empty());
}
