// The run pattern on a scene: Cancel, Escape and the close box leave the scene
// and its history exactly as they were, whatever was done to the copy; OK
// writes the copy back as one undo step, DEF renames going through the
// node's scope.
#include "editui/NodeDialogRun.h"
#include "tests/editui/DialogDriver.h"
#include "tests/editui/NodeDialogTestSupport.h"

#include "base/Colors.h"
#include "runtime/ZNode.h"
#include "x3ddoc/G3dField.h"

#include <QKeyEvent>

namespace editui::test {
namespace {

using qwk::GenElem;
using vrml::G3dBase;

// S1 is referred to from outside its own subtree by a USE, a ROUTE and an EXPORT, which a rename
// has to reach. Its Appearance A is in turn used by S2, so writing the copy back must not break
// that link.
const char* const kScene = R"(#X3D V3.2 utf8
PROFILE Immersive
DEF T Transform { children [
  DEF S1 Shape {
    appearance DEF A Appearance { material DEF M Material { diffuseColor 1 0 0 } }
    geometry Box { }
  }
] }
DEF S2 Shape { appearance USE A geometry Sphere { } }
Transform { children USE S1 }
DEF TS TimeSensor { cycleInterval 2 }
DEF PI PositionInterpolator { }
ROUTE TS.fraction_changed TO PI.set_fraction
ROUTE S1.metadata_changed TO S2.set_metadata
EXPORT S1 AS Ex
)";

// Gives an empty text when the attribute is missing, so a comparison fails instead of reading
// through a null pointer.
std::string colourText(const GenElem* material)
{
    const qwk::GenAttr* attr = material->viewAttr(L"diffuseColor");
    const std::wstring text = attr ? attr->value().toString() : L"";
    return std::string(text.begin(), text.end());
}

class NodeDialogCopy : public testing::Test {
  protected:
    void SetUp() override
    {
        doc = sceneFromText(kScene);
        scene = doc->getScene();
        shape = G3dBase::findNodeByDef(scene, L"S1");
        ASSERT_NE(shape, nullptr);
        shapeParent = shape->parent();
        // An edit made before the dialog, then the scene counts as saved.
        doc->beginUndoGroup();
        G3dBase::findNodeByDef(scene, L"TS")->obtainAttr(L"cycleInterval")->setValueFromText(L"7");
        doc->endUndoGroup();
        // Clears the modified state but keeps the undo step: each test starts with an unmodified
        // document and one step in its history, so an extra step or a lost one shows up in the
        // count.
        G3dBase::clearModifiedFlags(doc.get());
        stepsBefore = undoSteps(*doc);
        ASSERT_EQ(stepsBefore, 1);
        // The reference for "nothing changed", taken after the edit of TS and so holding
        // cycleInterval 7.
        before = snapshotOf(doc.get());
    }

    // Runs a test dialog on the node; the steps edit its copy, then end it.
    bool runOn(GenElem* node, std::function<void(TestNodeDlg&)> steps)
    {
        Log log;
        TestNodeDlg dialog(node->typeId(), log);
        dialog.addRecordingPanel("A");
        dialog.addRecordingPanel("B");
        whenModalOpens([&](QWidget*) { steps(dialog); });
        return runNodeDialogOnCopy(dialog, node);
    }

    // Everything a panel might do to the copy, as the Shape panels will.
    static void editCopy(TestNodeDlg& dialog, const wchar_t* newDef)
    {
        GenElem* copy = dialog.copy();
        G3dBase::findNodeByDefBelow(copy, L"M")->obtainAttr(L"diffuseColor")->setValueFromText(L"0 0 1");
        // Adds a child and takes it away again. The child list ends as it began, but the traffic
        // must not reach the scene's history.
        if (GenElem* cone = G3dBase::createNodeOfType(copy, 18))
            copy->removeChild(cone);
        // "Typed" is a name in between, replaced on the next line. The scene may see neither name
        // after a cancel, and after OK the last one counts.
        G3dBase::setDefUndoable(copy, L"Typed");
        vrml::ZNode(copy).setDefName(newDef);
    }

    std::unique_ptr<vrml::G3dDoc> doc;
    GenElem* scene = nullptr;
    GenElem* shape = nullptr;
    GenElem* shapeParent = nullptr;
    int stepsBefore = 0;
    std::unique_ptr<GenElem> before;
};

TEST_F(NodeDialogCopy, CancelEscapeAndTheCloseBoxChangeNothing)
{
    struct Way {
        const char* name;
        std::function<void(TestNodeDlg&)> end;
    };
    // The three ways enter through different code: the button handler, a key event and the closing
    // of the window.
    const Way ways[] = {
        {"Cancel", [](TestNodeDlg& d) { d.onButtonClicked(ADialogBase::kIdCancel); }},
        {"Escape", [](TestNodeDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](TestNodeDlg& d) { d.close(); }},
    };
    // All three ways run on the same document, so anything left behind by one would also show up
    // in the next.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const bool ok = runOn(shape, [&](TestNodeDlg& d) {
            editCopy(d, L"Renamed");
            // TS lies outside the copied subtree, so this USE ties the copy to a node of the scene
            // itself; a cancel has to leave that node alone too.
            G3dBase::addUseNode(d.copy(), L"TS", L"metadata");
            way.end(d);
        });
        EXPECT_FALSE(ok);
        std::string where;
        EXPECT_TRUE(sameSubtree(doc.get(), before.get(), &where)) << where;
        EXPECT_FALSE(doc->isModified());
        EXPECT_EQ(undoSteps(*doc), stepsBefore);
        EXPECT_EQ(G3dBase::findNodeByDef(scene, L"Renamed"), nullptr);
        EXPECT_EQ(G3dBase::findNodeByDef(scene, L"Typed"), nullptr);
        EXPECT_EQ(G3dBase::findNodeByDef(scene, L"S1"), shape);
    }
    // The next Undo undoes the edit made before the dialog.
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"TS")->viewAttr(L"cycleInterval")->value().toString(), L"2");
}

// Follows the history through its whole length: the edit of TS is step 1, the dialog step 2 and a
// later colour edit step 3. The undos and redos below walk back and forth over these.
TEST_F(NodeDialogCopy, OkIsOneUndoStepThroughTheNodesScope)
{
    ASSERT_TRUE(runOn(shape, [](TestNodeDlg& d) {
        editCopy(d, L"S1new");
        d.onButtonClicked(ADialogBase::kIdOk);
    }));
    GenElem* material = G3dBase::findNodeByDefBelow(shape, L"M");
    ASSERT_NE(material, nullptr);
    // OK changes the existing node in place: the pointer taken in SetUp still stands under the
    // same parent and now answers to the new DEF.
    EXPECT_EQ(shape->parent(), shapeParent);
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"S1"), nullptr);
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"S1new"), shape);
    EXPECT_EQ(colourText(material), "0 0 1");
    // The colour and both DEF changes together must add a single step, taking the count from 1 to
    // 2.
    EXPECT_EQ(undoSteps(*doc), stepsBefore + 1);
    EXPECT_TRUE(doc->isModified());
    // A later edit of the Material, as the fields pane makes it, is recorded.
    const std::unique_ptr<GenElem> afterOk = snapshotOf(doc.get());
    ASSERT_TRUE(vrml::G3dField(material->findAttr(L"diffuseColor")).setColorUndoable(qwk::Color3F{0, 1, 0}));
    EXPECT_EQ(undoSteps(*doc), stepsBefore + 2);
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(colourText(material), "0 0 1");

    // One Undo gives the subtree back, one Redo the dialog's result, and the
    // edit before the dialog is still there.
    std::string where;
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_TRUE(sameSubtree(doc.get(), before.get(), &where)) << where;
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"S1"), shape);
    ASSERT_TRUE(doc->redo(nullptr));
    EXPECT_TRUE(sameSubtree(doc.get(), afterOk.get(), &where)) << where;
    // The first of these two undoes the dialog again, the second the edit of TS, which brings back
    // the 2.
    ASSERT_TRUE(doc->undo(nullptr));
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"TS")->viewAttr(L"cycleInterval")->value().toString(), L"2");

    // Back to the dialog's result: a save names the new DEF everywhere.
    ASSERT_TRUE(doc->redo(nullptr));
    ASSERT_TRUE(doc->redo(nullptr));
    const std::string saved = sceneText(*doc);
    EXPECT_NE(saved.find("USE S1new"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ROUTE S1new.metadata"), std::string::npos) << saved;
    EXPECT_NE(saved.find("EXPORT S1new"), std::string::npos) << saved;
    // The space matters: "S1new" does not contain "S1 ", so only a leftover of the old name could
    // match.
    EXPECT_EQ(saved.find("S1 "), std::string::npos) << saved;
    // The Appearance's DEF still binds the second Shape's USE after a save.
    auto reread = sceneFromText(saved);
    GenElem* s2 = G3dBase::findNodeByDef(reread->getScene(), L"S2");
    ASSERT_NE(s2, nullptr);
    ASSERT_NE(G3dBase::findNodeByDef(reread->getScene(), L"A"), nullptr);
    EXPECT_NE(saved.find("appearance USE A"), std::string::npos) << saved;
}

// The copy belongs to the scratch document, but asking for its owner must lead to the Transform in
// the scene. For a node further inside, such as the Appearance, the owner is found within the
// copy.
TEST_F(NodeDialogCopy, TheCopyLivesInTheScratchDocumentAndLooksUpTheScenesOwner)
{
    GenElem* transform = G3dBase::findNodeByDef(scene, L"T");
    EXPECT_FALSE(runOn(shape, [&](TestNodeDlg& d) {
        GenElem* copy = d.copy();
        EXPECT_EQ(G3dBase::findG3dDoc(copy), d.scratchDocument());
        EXPECT_EQ(d.sceneParent(), shapeParent);
        EXPECT_EQ(d.lookupOwner(copy), transform) << "the node's owner in the scene";
        GenElem* appearance = G3dBase::findNodeByDefBelow(copy, L"A");
        EXPECT_EQ(d.lookupOwner(appearance), copy);
        d.onButtonClicked(ADialogBase::kIdCancel);
    }));
}

// OK still returns true here, but with no difference to write back there must be no empty undo
// step and no modified flag.
TEST_F(NodeDialogCopy, OkOnAnUnchangedCopyRecordsNothing)
{
    ASSERT_TRUE(runOn(shape, [](TestNodeDlg& d) { d.onButtonClicked(ADialogBase::kIdOk); }));
    EXPECT_EQ(undoSteps(*doc), stepsBefore);
    EXPECT_FALSE(doc->isModified());
    std::string where;
    EXPECT_TRUE(sameSubtree(doc.get(), before.get(), &where)) << where;
}

TEST_F(NodeDialogCopy, AChangedChildListIsReplacedAndUndoneWhole)
{
    ASSERT_TRUE(runOn(shape, [](TestNodeDlg& d) {
        GenElem* copy = d.copy();
        // Takes the Material M out along with the Appearance, so a whole branch has to come back
        // on Undo.
        copy->removeChild(G3dBase::findNodeByDefBelow(copy, L"A"));
        d.onButtonClicked(ADialogBase::kIdOk);
    }));
    EXPECT_EQ(G3dBase::findNodeByDefBelow(shape, L"A"), nullptr);
    EXPECT_EQ(undoSteps(*doc), stepsBefore + 1);
    ASSERT_TRUE(doc->undo(nullptr));
    std::string where;
    EXPECT_TRUE(sameSubtree(doc.get(), before.get(), &where)) << where;
    // The children put back are linked to the undo manager again.
    GenElem* material = G3dBase::findNodeByDefBelow(shape, L"M");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->undoMan(), doc->undoMan());
}

// Uses a document of its own with no earlier edit, so the count after OK is 1 and not 2. The
// cancelled run comes first on the same node, and its 9 must not get through to the scene.
TEST_F(NodeDialogCopy, AFogWithoutChildrenBehavesTheSame)
{
    auto fogDoc = sceneFromText("#X3D V3.2 utf8\nPROFILE Immersive\nDEF F Fog { visibilityRange 5 }\n");
    GenElem* fog = G3dBase::findNodeByDef(fogDoc->getScene(), L"F");
    const std::unique_ptr<GenElem> fogBefore = snapshotOf(fogDoc.get());
    EXPECT_FALSE(runOn(fog, [](TestNodeDlg& d) {
        d.copy()->obtainAttr(L"visibilityRange")->setValueFromText(L"9");
        d.onButtonClicked(ADialogBase::kIdCancel);
    }));
    EXPECT_FALSE(fogDoc->isModified());
    ASSERT_TRUE(runOn(fog, [](TestNodeDlg& d) {
        d.copy()->obtainAttr(L"visibilityRange")->setValueFromText(L"9");
        d.onButtonClicked(ADialogBase::kIdOk);
    }));
    EXPECT_EQ(fog->viewAttr(L"visibilityRange")->value().toString(), L"9");
    EXPECT_EQ(undoSteps(*fogDoc), 1);
    // One Undo has to bring back the 5 that the snapshot holds.
    ASSERT_TRUE(fogDoc->undo(nullptr));
    std::string where;
    EXPECT_TRUE(sameSubtree(fogDoc.get(), fogBefore.get(), &where)) << where;
}

} // namespace
} // namespace editui::test
