/*
 * Checks G3dDoc as a whole: the scene a new document starts with, resetting it, taking over or
 * merging the content of another document, format codes and version texts, its listening to
 * elements, failed undo steps, and its lists of imported nodes and external prototypes. Most tests
 * fill one or two SceneDoc objects, run one document operation and compare the resulting tree,
 * lists and undo state. Operations that replace the tree leave earlier scene pointers stale, so
 * those tests ask getScene() again afterwards. The undo history is cleared before an operation
 * wherever the test must show that the operation recorded nothing.
 */
#include "SceneTestSupport.h"

#include "tests/common/RecordingErrors.h"

#include "docmodel/GenEvent.h"
#include "x3dcatalog/Web3dSite.h"
#include "x3ddoc/ExternProtoStack.h"
#include "x3ddoc/G3dProtoDeclare.h"
#include "x3ddoc/ImportedNodeStack.h"
#include "x3ddoc/NamedNodeStack.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace scenetest;
using vrml::G3dX3D;

namespace {

// A document from newEmptyDoc is ended through destroySelf(). Wrapping that in a deleter frees it
// even when a failed ASSERT leaves the test early.
struct DocDeleter {
    void operator()(G3dDoc* doc) const { doc->destroySelf(); }
};
using DocPtr = std::unique_ptr<G3dDoc, DocDeleter>;

TEST(SceneDocument, NewDocumentHoldsAnEmptyScene)
{
    SceneDoc s;
    GenElem* root = s.doc.firstChild();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), L"X3D");
    EXPECT_EQ(s.doc.childCount(), 1);
    EXPECT_EQ(childTags(root), (std::vector<std::wstring>{L"Scene"}));
    EXPECT_EQ(s.scene->childCount(), 0);
    EXPECT_EQ(G3dX3D::getHead(root), nullptr);
    EXPECT_EQ(s.doc.editScope(), s.scene);
    EXPECT_EQ(s.doc.absPath(), L"/scenes/");
    EXPECT_TRUE(s.doc.hasUndoManager());
    EXPECT_TRUE(s.doc.undoMan()->isRecording());
    EXPECT_FALSE(s.doc.canUndo());
    EXPECT_FALSE(s.doc.canRedo());
    EXPECT_EQ(recordedOps(s.doc), 0);
    EXPECT_FALSE(s.doc.isModified());
    add(s.scene, L"Shape");
    EXPECT_TRUE(s.doc.isModified());
    G3dBase::clearModifiedFlags(&s.doc);
    EXPECT_FALSE(s.doc.isModified());

    // A scratch document has a scene and an error handler but no undo manager and no path, so code
    // working on one cannot count on undo.
    DocPtr scratch(G3dDoc::newEmptyDoc());
    EXPECT_FALSE(scratch->hasUndoManager());
    EXPECT_NE(scratch->errorHandler(), nullptr);
    EXPECT_NE(scratch->getScene(), nullptr);
    EXPECT_EQ(scratch->absPath(), L"");
}

TEST(SceneDocument, ResetEmptiesToANewScene)
{
    // Counts the clear calls, which is how the test sees that a reset clears the file manager
    // exactly once.
    FileManDouble files;
    SceneDoc s;
    add(s.scene, L"Shape", L"S");
    G3dX3D::createHead(s.doc.firstChild());
    s.doc.setFilename(L"/scenes/a.wrl");
    // The path and format 20 differ from what a reset leaves behind, an empty file name and 302,
    // so the checks below would notice if either were skipped. The folder in absPath() outlives
    // the reset.
    s.doc.setFileFormatAttr(20);
    // Looks the name up once before the reset, so that a name table still holding the old tree
    // would be caught by the same lookup afterwards.
    ASSERT_NE(G3dBase::findNodeByDef(s.scene, L"S"), nullptr);

    EXPECT_TRUE(s.doc.resetUndoable());
    EXPECT_EQ(files.clears, 1);
    EXPECT_EQ(s.doc.fileFormat(), 302);
    EXPECT_EQ(s.doc.getFilename(), L"");
    EXPECT_EQ(s.doc.absPath(), L"/scenes/");
    // Taken from the document again because the reset sets up a new scene; s.scene belongs to the
    // tree from before.
    GenElem* scene = s.doc.getScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(childTags(s.doc.firstChild()), (std::vector<std::wstring>{L"Scene"}));
    EXPECT_EQ(scene->childCount(), 0);
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"S"), nullptr);
    // Despite the name resetUndoable, the reset itself cannot be undone: the history is empty
    // afterwards.
    EXPECT_FALSE(s.doc.canUndo());

    // Edits after a reset are recorded as before.
    add(scene, L"Group");
    EXPECT_TRUE(s.doc.canUndo());
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(scene->childCount(), 0);
}

TEST(SceneDocument, TakingContentCopiesTreeImportsAndPrototypes)
{
    SceneDoc source;
    GenElem* shape = add(source.scene, L"Shape", L"S");
    add(shape, L"Box");
    G3dX3D::setProfile(source.doc.firstChild(), L"Interchange");
    // Imported nodes and external prototypes are kept in lists of the document, outside the
    // element tree. Copying the tree alone would lose them, so each list gets one entry here to be
    // found again in the target.
    source.doc.importedNodes().addCopy(shape);
    GenElem* proto = add(source.scene, L"ProtoDeclare");
    G3dBase::setName(proto, L"Part");
    source.doc.externProtos().add(proto, L"parts.wrl#Part", &source.doc);

    SceneDoc target;
    // Gives the target content of its own, to show that taking over replaces it and that its old
    // DEF name can no longer be found.
    add(target.scene, L"Group", L"Old");
    target.doc.clearUndoHistory();
    target.doc.takeContentOf(&source.doc);

    GenElem* scene = target.doc.getScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene, source.scene);
    EXPECT_EQ(childTags(scene), (std::vector<std::wstring>{L"Shape:S", L"ProtoDeclare"}));
    EXPECT_EQ(G3dX3D::profile(target.doc.firstChild()), L"Interchange");
    // The copied nodes must carry the target's undo manager. With the source's, later edits in the
    // target would be recorded in the wrong document.
    EXPECT_EQ(scene->getChild(0)->undoMan(), target.doc.undoMan());
    EXPECT_EQ(scene->getChild(0)->parent(), scene);
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"S"), scene->getChild(0));
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"Old"), nullptr);
    EXPECT_FALSE(target.doc.canUndo()) << "nothing recorded";

    ASSERT_EQ(target.doc.importedNodes().count(), 1);
    // The lists hold separate copies, so neither document depends on the lifetime of the other's
    // entries. The copy is deep: the Box inside the Shape comes along, which is the one child
    // counted next.
    EXPECT_NE(target.doc.importedNodes().at(0), source.doc.importedNodes().at(0));
    EXPECT_EQ(target.doc.importedNodes().findByDef(L"S")->childCount(), 1);
    ASSERT_EQ(target.doc.externProtos().count(), 1);
    EXPECT_NE(target.doc.externProtos().find(L"Part", L"parts.wrl"), nullptr);
    EXPECT_NE(target.doc.externProtos().at(0), source.doc.externProtos().at(0));
}

TEST(SceneDocument, MergingAppendsCopiesToTheEditScope)
{
    SceneDoc source;
    add(source.scene, L"Shape", L"S", L"children");
    GenElem* instance = add(source.scene, L"ProtoInstance", L"P");
    instance->setNodeType(L"Part");
    G3dBase::setName(instance, L"Part");
    addRoute(source.scene, L"S", L"P");

    SceneDoc target;
    add(target.scene, L"Group");
    target.doc.clearUndoHistory();
    // Merging keeps what the target has and puts the copies behind it, ROUTE included, while the
    // source keeps its three children. Container field, node type and name are carried over to the
    // copies.
    EXPECT_TRUE(target.doc.mergeSceneOf(&source.doc));
    EXPECT_EQ(childTags(target.scene),
              (std::vector<std::wstring>{L"Group", L"Shape:S", L"ProtoInstance:P", L"ROUTE"}));
    GenElem* copy = target.scene->getChild(2);
    EXPECT_EQ(copy->getNodeType(), L"Part");
    EXPECT_EQ(G3dBase::name(copy), L"Part");
    EXPECT_EQ(target.scene->getChild(1)->getContainerField(), L"children");
    EXPECT_EQ(G3dBase::findNodeByDef(target.scene, L"S"), target.scene->getChild(1));
    EXPECT_EQ(childTags(source.scene), (std::vector<std::wstring>{L"Shape:S", L"ProtoInstance:P", L"ROUTE"}));

    // Adds the same three children once more, so the four from before become seven. Neither of the
    // two calls leaves anything to undo.
    EXPECT_TRUE(target.doc.importScene(&source.doc));
    EXPECT_EQ(target.scene->childCount(), 7);
    EXPECT_FALSE(target.doc.canUndo());
}

TEST(SceneDocument, FormatCodesAndVersions)
{
    struct PathCase {
        const wchar_t* path;
        int format;
    };
    // Only the text of the last extension decides, and it is compared with regard to case: .WRL
    // and .X3DV fall back to 302 like an unknown or absent extension. A # earlier in the name does
    // no harm, and %2E is not decoded to a dot.
    for (const PathCase c :
         {PathCase{L"/a/b.wrl", 20}, PathCase{L"/a/b.x3dv", 32}, PathCase{L"/a/b.x3d", 302},
          PathCase{L"/a/b.xml", 302}, PathCase{L"/a/b.WRL", 302}, PathCase{L"/a/b.X3DV", 302},
          PathCase{L"/a/b", 302}, PathCase{L"/a/b.ov3d", 302}, PathCase{L"/a/b#1.wrl", 20},
          PathCase{L"/a/b%2Ewrl", 302}})
        EXPECT_EQ(G3dDoc::formatFromPath(c.path), c.format) << c.path;

    struct VersionCase {
        int code;
        int version;
        const wchar_t* text;
    };
    // Codes 30 to 32 and 300 to 302 share the versions 3.0 to 3.2. Number and text fall back
    // separately: code 7 gives the number 0 but the text 3.2, so the text does not tell whether a
    // code was known.
    for (const VersionCase c :
         {VersionCase{20, 20, L"2.0"}, VersionCase{30, 30, L"3.0"}, VersionCase{300, 30, L"3.0"},
          VersionCase{31, 31, L"3.1"}, VersionCase{301, 31, L"3.1"}, VersionCase{32, 32, L"3.2"},
          VersionCase{302, 32, L"3.2"}, VersionCase{100, 32, L"3.2"}, VersionCase{0, 0, L"3.2"},
          VersionCase{7, 0, L"3.2"}}) {
        EXPECT_EQ(vrml::versionOfFormat(c.code), c.version) << c.code;
        EXPECT_EQ(vrml::versionTextOfFormat(c.code), c.text) << c.code;
    }

    // (code, required) -> code, with the version text set or left at "keep".
    struct AdjustCase {
        int code;
        int required;
        int result;
        const wchar_t* version;
    };
    // A code that already meets the requirement is kept and the version text is left alone. A
    // raised code stays in its family, so 300 becomes 302 and 30 becomes 32. Version 3.1 is not a
    // target: 20 with 31 required goes to 32, and even 31 with 31 required is raised to 32. An
    // in-between requirement rounds up, as 25 does to 30, and the unknown code 100 passes through.
    const AdjustCase adjust[] = {
        {20, 20, 20, L"keep"},   {20, 30, 30, L"3.0"},   {20, 31, 32, L"3.2"},    {20, 25, 30, L"3.0"},
        {30, 30, 30, L"keep"},   {30, 32, 32, L"3.2"},   {31, 20, 31, L"keep"},   {31, 31, 32, L"3.2"},
        {300, 30, 300, L"keep"}, {300, 31, 302, L"3.2"}, {301, 30, 301, L"keep"}, {301, 32, 302, L"3.2"},
        {302, 32, 302, L"keep"}, {32, 32, 32, L"keep"},  {100, 32, 100, L"keep"},
    };
    for (const AdjustCase& c : adjust) {
        // A new document for each row, so that a version text written by one row cannot pass for
        // the result of the next.
        SceneDoc s;
        G3dX3D::setVersion(s.doc.firstChild(), L"keep");
        EXPECT_EQ(s.doc.adjustVersionForFormat(c.code, c.required), c.result) << c.code << "," << c.required;
        EXPECT_EQ(G3dX3D::version(s.doc.firstChild()), c.version) << c.code << "," << c.required;
    }

    SceneDoc s;
    s.doc.setVersionOfFormat(301);
    EXPECT_EQ(s.doc.versionNumber(), 31);
    s.doc.setFilename(L"/scenes/world.x3dv");
    EXPECT_EQ(s.doc.getFileName(), L"world.x3dv");
    // A file name without an extension comes back with a dot at its end.
    s.doc.setFilename(L"/scenes/README");
    EXPECT_EQ(s.doc.getFileName().back(), L'.');
    s.doc.setFileFormat(32);
    EXPECT_EQ(s.doc.fileFormat(), 32);
    EXPECT_FALSE(s.doc.canUndo());
}

TEST(SceneDocument, XmlHeaders)
{
    const std::wstring start = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE X3D PUBLIC ";
    // A narrow literal next to a wide one is joined to it as a wide literal, so the macro's text
    // can go into a wstring.
    const std::wstring site = L"" ORVEL_WEB3D_SCHEMA_SITE;
    EXPECT_EQ(G3dDoc::xmlHeaderText(300),
              start + L"\"ISO//Web3D//DTD X3D 3.0//EN\" \"" + site + L"x3d-3.0.dtd\">\n\n");
    EXPECT_EQ(G3dDoc::xmlHeaderText(301),
              start + L"\"ISO//Web3D//DTD X3D 3.1//EN\" \"" + site + L"x3d-3.1.dtd\">\n\n");
    EXPECT_EQ(G3dDoc::xmlHeaderText(302),
              start + L"\"ISO//Web3D//DTD X3D 3.2//EN\" \"" + site + L"x3d-3.2.dtd\">\n\n");
    // The two identifiers are chosen separately: for code 20 the public one names 3.2 while the
    // system one points to the 3.0 file.
    EXPECT_EQ(G3dDoc::xmlHeaderText(20),
              start + L"\"ISO//Web3D//DTD X3D 3.2//EN\" \"" + site + L"x3d-3.0.dtd\">\n\n");
}

TEST(SceneDocument, HearsTheRemovalOfElementsItWatches)
{
    SceneDoc s;
    GenElem* shape = add(s.scene, L"Shape", L"S");
    // This lookup brings the name table up to date. Without it, isUpToDate() being false after the
    // removal would not show that the removal caused it.
    ASSERT_EQ(G3dBase::findNodeByDef(s.scene, L"S"), shape);
    // The document element passes what it hears through its definition.
    s.doc.qwk::GenElemListener::attach(shape);
    ASSERT_TRUE(shape->hasListener(&s.doc));
    s.scene->removeChildAt(0);
    EXPECT_FALSE(s.doc.namedNodes().isUpToDate());
    // The removal ends the attachment on both sides: the shape no longer lists the document, and
    // the document no longer lists the shape as a source.
    EXPECT_FALSE(shape->hasListener(&s.doc));
    EXPECT_TRUE(s.doc.qwk::GenElemListener::sources().empty());
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"S"), nullptr);

    // The edited prototype is dropped when its declaration leaves the tree.
    GenElem* proto = add(s.scene, L"ProtoDeclare");
    add(proto, L"ProtoBody");
    s.doc.setEditedProto(proto);
    // Calls the notification directly, with the declaration still in the tree. The edit scope then
    // falls back from the prototype to the scene.
    s.doc.onElemRemoved(proto);
    EXPECT_EQ(s.doc.editedProto(), nullptr);
    EXPECT_EQ(s.doc.editScope(), s.scene);

    // A document still registered somewhere is destroyed cleanly.
    auto doc = std::make_unique<G3dDoc>(L"", nullptr, true);
    GenElem* group = add(doc->getScene(), L"Group");
    doc->qwk::GenElemListener::attach(group);
    doc.reset();
}

// A listener that fails as an element is taken out of the tree.
class FailsOnRemoval : public qwk::GenElemListener {
  public:
    void handleElemEvent(const qwk::GenEvent& event) override
    {
        // Undoing an insertion takes the child out again, which is the event that throws here.
        // Until armed is set, the listener lets every event pass.
        if (armed && event.kind == qwk::GenEvent::kChildRemoved)
            throw std::runtime_error("listener failed");
    }
    std::wstring listenerName() const override { return L"FailsOnRemoval"; }
    bool armed = false;
};

// An undo step that fails part of the way is reported through the document's
// collector and answers false; the steps before it can still be undone.
TEST(SceneDocument, AFailedUndoIsReportedAndTheHistoryBeforeItStays)
{
    // Declared before the document, which is given a pointer to it, so that it is destroyed after
    // the document.
    testsupport::RecordingErrors errors;
    G3dDoc doc(L"/scenes/", &errors, true);
    GenElem* scene = doc.getScene();
    // Each Shape gets an undo group of its own, which makes two steps: the first undo concerns B
    // and the second A.
    for (const wchar_t* name : {L"A", L"B"}) {
        doc.beginUndoGroup();
        add(scene, L"Shape", name);
        doc.endUndoGroup();
    }
    FailsOnRemoval failing;
    failing.attach(scene);
    failing.armed = true;
    // Taking B out raises the exception in the listener. It does not escape undo(), which answers
    // false and passes on the exception's text with "Error: Undo: " in front.
    EXPECT_FALSE(doc.undo(nullptr));
    EXPECT_EQ(errors.errors, std::vector<std::wstring>{L"Error: Undo: listener failed"});
    failing.armed = false;
    ASSERT_TRUE(doc.canUndo());
    EXPECT_TRUE(doc.undo(nullptr));
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"A"), nullptr) << "the earlier step is undone";
    EXPECT_EQ(errors.errors.size(), 1u);
}

TEST(SceneDocument, CachesOfImportsAndExternalPrototypes)
{
    SceneDoc s;
    GenElem* proto = add(s.scene, L"ProtoDeclare");
    G3dBase::setName(proto, L"Part");
    add(proto, L"ProtoBody");
    vrml::ExternProtoStack& cache = s.doc.externProtos();

    // A URL that is only a fragment names no file to store the prototype under, so nothing is
    // added and the answer is null.
    EXPECT_EQ(cache.add(proto, L"#Part", &s.doc), nullptr);
    vrml::G3dProtoDeclare* kept = cache.add(proto, L"lib/parts.wrl#Part", &s.doc);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getName(), L"ProtoDeclare");
    EXPECT_EQ(kept->typeId(), 315);
    // What is kept is a detached copy without parent or undo manager, body included, so edits of
    // the declaration in the scene do not reach it.
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->undoMan(), nullptr);
    EXPECT_EQ(kept->childCount(), 1);
    // The key is the URL up to the #. Searches cut their URL the same way, so #Other still finds
    // the entry; the prototype is told apart by the name argument, and both name and file must
    // match.
    EXPECT_EQ(cache.keyAt(0), L"lib/parts.wrl");
    EXPECT_EQ(cache.find(L"Part", L"lib/parts.wrl#Other"), kept);
    EXPECT_EQ(cache.find(L"Part", L"lib/parts.wrl"), kept);
    EXPECT_EQ(cache.find(L"Other", L"lib/parts.wrl"), nullptr);
    EXPECT_EQ(cache.find(L"Part", L"lib/other.wrl"), nullptr);
    EXPECT_EQ(cache.find(L"Part", L"#Part"), nullptr);

    vrml::ImportedNodeStack& imports = s.doc.importedNodes();
    GenElem* shape = add(s.scene, L"Shape", L"S");
    imports.addCopy(shape);
    EXPECT_EQ(imports.findByDef(L""), nullptr);
    GenElem* copy = imports.findByDef(L"S");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shape);
    EXPECT_EQ(copy->undoMan(), nullptr);
    // Takes the entry off the list without destroying it, which makes the caller its owner.
    imports.forget(copy);
    EXPECT_EQ(imports.count(), 0);
    delete copy; // the list let go of it
}

} // namespace
