/*
 * Takes a document from construction through reset to destruction and checks what becomes of its
 * undo manager, modified marks, first child and listeners. Documents with a factory build a Scene
 * from its definitions; PlainDoc has no factory and gets a bare root child. The factory is
 * declared ahead of the document, which keeps a pointer to it and so must be destroyed first.
 */
#include "DocTestVocabulary.h"

#include <gtest/gtest.h>
#include <memory>

using namespace docmodeltest;

namespace {

// Looks below the root as well, depth first, so a mark left on a descendant is found even when the
// document itself is clean.
bool anyModified(const GenElem& e)
{
    if (e.isModified())
        return true;
    for (int i = 0; i < e.childCount(); ++i)
        if (anyModified(*e.getChild(i)))
            return true;
    return false;
}

class PlainDoc : public GenDocument {
  public:
    PlainDoc() : GenDocument(5, L"Plain", nullptr, false) {}
    // Deletes the object, so it suits only a document made with new; the test below keeps its own
    // on the stack.
    void destroySelf() override { delete this; }
};

} // namespace

TEST(GenDocument, BuiltWithUndoRecordsNothingUntilSwitchedOn)
{
    TestFactory factory;
    TestDoc doc(&factory, true);
    ASSERT_NE(doc.undoMan(), nullptr);
    EXPECT_FALSE(doc.undoMan()->isRecording());
    EXPECT_EQ(doc.scene()->undoMan(), doc.undoMan());
    doc.scene()->setAttrString(L"title", L"t");
    // The change above opened no group: the manager is there, but takes nothing in while recording
    // is off.
    EXPECT_EQ(doc.undoMan()->openGroup(), nullptr);
    EXPECT_TRUE(doc.undoMan()->undoStack().isEmpty());
    doc.setUndoRecording(true);
    doc.scene()->setAttrString(L"title", L"u");
    EXPECT_TRUE(doc.canUndo());

    TestDoc noUndo(&factory, false);
    EXPECT_EQ(noUndo.undoMan(), nullptr);
}

TEST(GenDocument, NothingIsModifiedAfterConstructionOrReset)
{
    TestFactory factory;
    TestDoc doc(&factory, true);
    EXPECT_FALSE(anyModified(doc));
    doc.setUndoRecording(true);
    doc.scene()->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
    doc.setAttrString(L"title", L"t");
    EXPECT_TRUE(doc.isModified());
    doc.reset();
    EXPECT_FALSE(anyModified(doc));
}

TEST(GenDocument, ResetKeepsTheFirstChildObject)
{
    TestFactory factory;
    TestDoc doc(&factory, true);
    doc.setUndoRecording(true);
    GenElem* scene = doc.scene();
    scene->setAttrString(L"title", L"t");
    scene->deleteAttrNamed(L"undoState");
    scene->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
    doc.setFilename(L"a.x3d");
    doc.reset();
    // Reset empties the Scene in place, so the pointer taken before it still holds; the attribute
    // deleted above is back and the history is gone.
    EXPECT_EQ(doc.scene(), scene);
    EXPECT_EQ(scene->getAttrString(L"title"), L"");
    EXPECT_NE(scene->findAttr(L"undoState"), nullptr);
    EXPECT_EQ(scene->childCount(), 0);
    EXPECT_EQ(doc.getFilename(), L"");
    EXPECT_FALSE(doc.canUndo());
    EXPECT_TRUE(doc.undoMan()->undoStack().isEmpty());
}

TEST(GenDocument, ResetWithoutChildrenMakesTheRootContentAgain)
{
    TestFactory factory;
    TestDoc doc(&factory, false);
    // With no first child left to keep, reset has to build one.
    doc.deleteChildAt(0);
    ASSERT_EQ(doc.childCount(), 0);
    doc.reset();
    ASSERT_EQ(doc.childCount(), 1);
    EXPECT_EQ(doc.scene()->typeId(), kSceneType);
    EXPECT_EQ(doc.scene()->getContainerField(), L"");
}

TEST(GenDocument, KeepsItsOwnTypeId)
{
    TestFactory factory;
    TestDoc doc(&factory, false, 77);
    EXPECT_EQ(doc.typeId(), 77);
    EXPECT_EQ(doc.def(), factory.findDef(L"Doc"));
    EXPECT_EQ(doc.factory(), &factory);
}

TEST(GenDocument, WithoutFactoryHasOneRootChild)
{
    PlainDoc doc;
    EXPECT_EQ(doc.def(), nullptr);
    ASSERT_EQ(doc.childCount(), 1);
    EXPECT_EQ(doc.getChild(0)->getName(), L"root");
    EXPECT_EQ(doc.getChild(0)->typeId(), 0);
    EXPECT_EQ(doc.getChild(0)->def(), nullptr);
    EXPECT_FALSE(anyModified(doc));
}

TEST(GenDocument, TeardownOrder)
{
    TestFactory factory;
    std::vector<std::wstring> log;
    LogListener d(L"D", &log), s(L"S", &log), g(L"G", &log), h(L"H", &log);
    {
        // The document dies at the end of this scope, while the listeners and the log they write
        // to still live.
        auto doc = std::make_unique<TestDoc>(&factory, true);
        doc->setUndoRecording(true);
        GenElem* group = doc->scene()->appendChild(kGroupType, L"Group", L"", L"", L"", L"");
        GenElem* shape = group->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
        d.GenElemListener::attach(doc.get());
        s.GenElemListener::attach(doc->scene());
        g.GenElemListener::attach(group);
        h.GenElemListener::attach(shape);
    }
    // Event 8 to the whole tree first, then each element's own 8 and 7; the
    // document's filename is emptied and its 7 comes last.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"D:8", L"S:8", L"G:8", L"H:8", L"H:8", L"H:7", L"G:8", L"G:7",
                                              L"S:8", L"S:7", L"D:1", L"D:8", L"D:7"}));
    // Dying elements drop out of their listeners' lists, so no pointer to a freed one stays
    // behind.
    for (const LogListener* l : {&d, &s, &g, &h})
        EXPECT_TRUE(l->GenElemListener::sources().empty());
}
