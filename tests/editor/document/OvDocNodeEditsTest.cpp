// The editor document's node edits and the SFNode entry function: what each
// answer of the pickers does to the scene, and that a change is one undo step.
#include "editor/field_values/NodeValueEditors.h"
#include "tests/editor/NodeEditScene.h"
#include "tests/editui/DialogDriver.h"

#include "base/Points.h"

#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dField;

TEST(OvDocNodeEdits, AddRootByAnswer)
{
    struct Case {
        const char* answer;   // a type, "NULL", "named" or "cancel"
        const wchar_t* added; // the new root's type name, or null for none
    };
    const Case cases[] = {{"cancel", nullptr}, {"NULL", nullptr}, {"Group", L"Group"}, {"named", L"USE"}};
    for (const Case& c : cases) {
        // A fresh scene for each case keeps its roots and undo steps from counting in the next.
        NodeEditScene s;
        const std::string answer = c.answer;
        if (answer == "cancel")
            s.script.addCancel();
        else if (answer == "named")
            s.answerNamed(s.transform);
        else
            s.answerType(qwk::toWide(c.answer).c_str());
        // The count is also the index the new root must get: the scene starts with two roots, so
        // an added one is found at nodeAt(2).
        const int rootsBefore = s.scope().nodeCount();
        GenElem* added = s.doc.addRoot();
        // NULL and Cancel end alike for a root: no node comes back, the root count stays and there
        // is nothing to undo.
        if (!c.added) {
            EXPECT_EQ(added, nullptr) << c.answer;
            EXPECT_EQ(s.scope().nodeCount(), rootsBefore) << c.answer;
            EXPECT_EQ(s.undoAll(), 0) << c.answer;
            continue;
        }
        ASSERT_NE(added, nullptr) << c.answer;
        EXPECT_EQ(G3dBase::getNodeTypeName(added), c.added);
        EXPECT_EQ(s.scope().nodeAt(rootsBefore), added) << "appended as the last root";
        if (answer == "named") {
            EXPECT_EQ(G3dBase::getDef(added), L"T") << "a USE of the named node, not a copy";
        }
        // undoAll takes the root out again, so every check on the added node has to come before
        // it.
        EXPECT_EQ(s.undoAll(), 1) << c.answer;
        EXPECT_EQ(s.scope().nodeCount(), rootsBefore);
    }
    EXPECT_EQ(OvDoc(nullptr).addRoot(), nullptr) << "without a root";
}

// editSFNodeValue over (parent type given or not) x (named node, type, NULL, Cancel).
TEST(EditSFNodeValue, StoresEachAnswerInTheFieldOrAtTheRoot)
{
    // NULL is the answer that depends most on the parent. In a field it empties the geometry as
    // one undo step; at the root it still returns true, but adds nothing and records no step.
    struct Case {
        bool withParent;
        const char* answer;
        bool result;
        int undoSteps;
        const wchar_t* geometry; // the Shape's geometry afterwards (with a parent)
        const wchar_t* newRoot;  // the last root added (without a parent), or null
    };
    const Case cases[] = {
        {true, "named", true, 1, L"USE", nullptr}, {true, "Sphere", true, 1, L"Sphere", nullptr},
        {true, "NULL", true, 1, nullptr, nullptr}, {true, "cancel", false, 0, L"Box", nullptr},
        {false, "named", true, 1, L"Box", L"USE"}, {false, "Sphere", true, 1, L"Box", L"Sphere"},
        {false, "NULL", true, 0, L"Box", nullptr}, {false, "cancel", false, 0, L"Box", nullptr},
    };
    for (const Case& c : cases) {
        NodeEditScene s;
        GenElem* box = G3dBase::createNode(s.scene, L"Box");
        box->setDEF(L"B");
        // Making and naming the extra Box is only preparation. Clearing the history keeps it out
        // of the number undoAll returns below.
        s.doc.document()->clearUndoHistory();
        const std::string answer = c.answer;
        if (answer == "cancel")
            s.script.addCancel();
        else if (answer == "named")
            s.answerNamed(box);
        else
            s.answerType(qwk::toWide(c.answer).c_str());
        const int rootsBefore = s.scope().nodeCount();
        const G3dField geometry = NodeEditScene::field(s.shape, "geometry");
        const std::string what = std::string(c.withParent ? "field " : "root ") + c.answer;
        // The parent type picks the target: "Shape" stores the answer in the geometry field, while
        // an empty name adds it as a root and leaves the field's Box in place.
        EXPECT_EQ(editSFNodeValue(c.withParent ? L"Shape" : L"", geometry, false, s.scene), c.result) << what;
        GenElem* node = geometry.getNode();
        // Null on either side is turned into an empty string, so an emptied field matches the
        // table's null.
        EXPECT_EQ(node ? G3dBase::getNodeTypeName(node) : L"", c.geometry ? c.geometry : L"") << what;
        if (c.withParent && answer == "named") {
            // The type name USE alone would not tell which node is meant; the name B ties it to
            // the Box made above.
            EXPECT_EQ(G3dBase::getDef(node), L"B") << what;
        }
        EXPECT_EQ(s.scope().nodeCount(), rootsBefore + (c.newRoot ? 1 : 0)) << what;
        if (c.newRoot) {
            EXPECT_EQ(s.typeAt(s.scope(), rootsBefore), c.newRoot) << what;
        }
        // Last, because undoing would put back the very field and roots checked above.
        EXPECT_EQ(s.undoAll(), c.undoSteps) << what;
    }
}

TEST(OvDocNodeEdits, AddChildByFieldType)
{
    NodeEditScene s;
    // made starts out as a node that is not the answer, so the checks show that addChild
    // overwrites it. The later calls must set it to null whenever they have no node to give.
    GenElem* made = s.shape;
    s.answerType(L"Sphere");
    EXPECT_TRUE(s.doc.addChild(s.shape, NodeEditScene::field(s.shape, "geometry"), made));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(G3dBase::getNodeTypeName(made), L"Sphere");
    EXPECT_EQ(NodeEditScene::field(s.shape, "geometry").getNode(), made);

    s.script.addCancel();
    // made still holds the Sphere from the first call, so the null below is set by this cancelled
    // one.
    EXPECT_FALSE(s.doc.addChild(s.shape, NodeEditScene::field(s.shape, "geometry"), made));
    EXPECT_EQ(made, nullptr);

    // An MFNode field runs the list editor; its OK is the result and no node comes back.
    made = s.shape;
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("MFNode - children"));
        // OK on the unchanged list is enough for addChild to answer true; the null made tells the
        // caller that there is no single new node.
        click(dialog, 1);
    });
    EXPECT_TRUE(s.doc.addChild(s.transform, s.children(), made));
    EXPECT_EQ(made, nullptr);

    made = s.shape;
    // A translation holds no nodes, so the call is refused and made is cleared as after a Cancel.
    EXPECT_FALSE(s.doc.addChild(s.transform, NodeEditScene::field(s.transform, "translation"), made));
    EXPECT_EQ(made, nullptr);
    // Both queued answers, the Sphere and the Cancel, have been used up.
    EXPECT_FALSE(s.script.hasAnswersLeft());
}

TEST(OvDocNodeEdits, RemoveNodeAndRemoveRoot)
{
    NodeEditScene s;
    const G3dField geometry = NodeEditScene::field(s.shape, "geometry");
    EXPECT_TRUE(s.doc.removeNodeFromField(geometry, geometry.getNode()));
    EXPECT_EQ(geometry.getNode(), nullptr) << "an SFNode field is left empty";

    // The children are the Shape, a group and a USE. Taking out index 1 moves the USE from index 2
    // to 1.
    GenElem* group = s.children().nodeAt(1);
    EXPECT_TRUE(s.doc.removeNodeFromField(s.children(), group));
    ASSERT_EQ(s.children().nodeCount(), 2) << "only that node leaves an MFNode field";
    EXPECT_EQ(s.children().nodeAt(0), s.shape);
    EXPECT_EQ(s.typeAt(s.children(), 1), L"USE");

    // A field object bound to nothing gives false, unlike the translation field below.
    EXPECT_FALSE(s.doc.removeNodeFromField(G3dField(), s.shape));
    EXPECT_TRUE(s.doc.removeNodeFromField(NodeEditScene::field(s.transform, "translation"), nullptr))
        << "another field type is left alone, and the answer is still true";

    s.doc.removeRoot(s.freeShape);
    EXPECT_EQ(s.scope().nodeCount(), 1);
    // The three steps are the geometry, the group and the root. The refused call and the one on
    // the translation have recorded none.
    EXPECT_EQ(s.undoAll(), 3);
    EXPECT_EQ(s.scope().nodeCount(), 2);
    EXPECT_EQ(s.children().nodeCount(), 3);
    EXPECT_EQ(s.typeAt(NodeEditScene::field(s.shape, "geometry"), 0), L"Box");
}

TEST(OvDocNodeEdits, CopyCutAndPasteGoThroughTheDocumentsClipboard)
{
    NodeEditScene s;
    EXPECT_FALSE(s.doc.canPaste(nullptr, s.scene)) << "an empty clipboard";
    // A named node copied and pasted into its own scene comes back as a USE.
    ASSERT_TRUE(s.doc.copyNode(s.shape, s.scene));
    // A null target asks about pasting at the root, a node about pasting into that node.
    EXPECT_TRUE(s.doc.canPaste(nullptr, s.scene));
    EXPECT_TRUE(s.doc.canPaste(s.transform, s.scene));
    EXPECT_FALSE(s.doc.canPaste(NodeEditScene::field(s.shape, "geometry").getNode(), s.scene))
        << "a Box holds no Shape";
    ASSERT_TRUE(s.doc.pasteNode(nullptr, s.scene));
    // The scene had two roots, so the pasted one is the third, at index 2.
    GenElem* pasted = s.scope().nodeAt(2);
    EXPECT_EQ(G3dBase::getNodeTypeName(pasted), L"USE");
    EXPECT_EQ(G3dBase::getDef(pasted), L"S");

    // A cut named node comes back whole, not as a USE.
    ASSERT_TRUE(s.doc.cutNode(G3dField(), s.transform, s.scene)) << "a root is in no field";
    // Pasting had made three roots and the cut takes one away. The USE pasted before stays.
    EXPECT_EQ(s.scope().nodeCount(), 2);
    ASSERT_TRUE(s.doc.pasteNode(nullptr, s.scene));
    GenElem* back = s.scope().nodeAt(s.scope().nodeCount() - 1);
    EXPECT_EQ(G3dBase::getNodeTypeName(back), L"Transform");
    EXPECT_EQ(G3dBase::getDef(back), L"T");
    EXPECT_EQ(NodeEditScene::field(back, "children").nodeCount(), 3);

    // A pasted node's fields are edited with undo like any other's.
    G3dField bbox = NodeEditScene::field(back, "translation");
    ASSERT_TRUE(bbox.setVec3Undoable(qwk::Point3D(1, 2, 3)));
    ASSERT_TRUE(s.doc.document()->undo(nullptr));
    // Had the paste and the edit shared one undo step, or the edit recorded none, this undo would
    // have removed the pasted root.
    EXPECT_EQ(s.scope().nodeAt(s.scope().nodeCount() - 1), back) << "only the value went back";
}

TEST(OvDocNodeEdits, RenameNodeRunsTheRenameDialog)
{
    NodeEditScene s;
    whenModalOpens([](QWidget* dialog) {
        // The typed text has to be in the dialog's field before OK is clicked, since renameNode
        // takes the name from the dialog it runs.
        typeText(dialog, 7106, "Body");
        click(dialog, 1);
    });
    EXPECT_TRUE(s.doc.renameNode(s.shape, s.scene));
    EXPECT_EQ(G3dBase::getDef(s.shape), L"Body");
    EXPECT_EQ(G3dBase::getDef(s.children().nodeAt(2)), L"Body") << "its USE follows";
    // The node and its USE go back together: the rename is one step, however many places show the
    // name.
    EXPECT_EQ(s.undoAll(), 1);
}

} // namespace
