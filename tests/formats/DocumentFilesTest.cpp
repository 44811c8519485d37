/*
 * Exercises how a document is read from and written to disk, to memory and through the save-as
 * dialogs, with real files in a scratch folder. The tests share one pattern: build a document with
 * a few nodes, run a load or save, then compare its name, format code, base path, undo history and
 * messages with what the files hold. Failed operations get the same attention, because a refused
 * load or save must leave the document and the old file as they were. The dialog tests script the
 * user's answers beforehand and afterwards check what was asked and which progress steps were
 * shown.
 */
#include "FileManTestSupport.h"

#include "tests/base/RecordingPrompter.h"
#include "tests/formats/SceneTreeCompare.h"
#include "tests/x3ddoc/SceneTestSupport.h"

#include "base/QwkErrorHandler.h"
#include "base/Url.h"
#include "docmodel/GenUndoMan.h"
#include "tests/common/RecordingErrors.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/IGFileMan.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

using filetest::wide;
using qwk::Prompter;
using scenetest::add;
using scenetest::recordedOps;
using scenetest::SceneDoc;
using vrml::G3dDoc;
using vrml::G3dX3D;

namespace {

using testsupport::RecordingErrors;

// The recording prompter, which also keeps the file dialogs' requests and
// answers boxes with scripted buttons (the default button when none is left).
class DialogPrompter : public qwk::test::RecordingPrompter {
  public:
    // The request is stored before the base class answers it, so a test can check the filter and
    // extension even when the dialog ends as cancelled.
    std::wstring saveFileName(const qwk::FileNameRequest& request) override
    {
        requests.push_back(request);
        return ScriptedPrompter::saveFileName(request);
    }
    Button messageBox(const std::wstring& text, const std::wstring& title, Buttons buttons,
                      Icon icon) override
    {
        // The base class runs first so that the box is recorded whether or not a scripted answer
        // exists; its own button is the fallback.
        const Button pressed = RecordingPrompter::messageBox(text, title, buttons, icon);
        if (answers.empty())
            return pressed;
        const Button answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<qwk::FileNameRequest> requests;
    // Taken from the front, one for each box shown, so tests push them in the order the questions
    // come.
    std::deque<Button> answers;
};

// A document with undo and an error collector of the test's, holding a few nodes.
struct FileDoc {
    // Members are built in the order declared: the document takes the address of this collector,
    // and the two pointers below are fetched from the document. Moving them would use objects not
    // yet built.
    RecordingErrors errors;
    G3dDoc doc{L"/scenes/", &errors, true};
    // Fetched once, at construction. Tests that load a file successfully ask the document for its
    // scene again instead of using this pointer.
    qwk::GenElem* scene = doc.getScene();
    qwk::GenElem* root = doc.firstChild();

    // The default gives nodes named T0 and T1. Tests that count what a file brought in pass 0, and
    // the part-way failure test passes 400 to get a large file.
    explicit FileDoc(int transforms = 2)
    {
        for (int i = 0; i < transforms; ++i)
            add(scene, L"Transform", L"T" + std::to_wstring(i));
    }
};

// Text without a line break comes back whole, because find then returns npos and substr stops at
// the end.
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

TEST(DocumentFiles, ReadingWithoutAReaderForTheCodeLeavesTheDocumentEmpty)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::wstring path = wide(dir.write("scene.x3d", filetest::xmlScene("A")));
    // The file itself is valid, so the code alone makes these reads fail. The two starting
    // Transforms are gone afterwards: a failed readFile empties the document, whereas a failed
    // loadFile keeps it.
    for (int code : {31, 0, 1, 303}) {
        FileDoc f;
        EXPECT_FALSE(f.doc.readFile(path, code, &f.errors)) << code;
        EXPECT_EQ(f.root->childCount(), 0) << code;
    }
    // The counter-check: the same file reads well with code 302, and readFile also stores the path
    // as the document's name.
    FileDoc f;
    EXPECT_TRUE(f.doc.readFile(path, 302, &f.errors));
    EXPECT_EQ(f.doc.getFilename(), path);
}

TEST(DocumentFiles, SaveStoresTheVersionOfTheCodeFirst)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    struct Case {
        int code;
        const wchar_t* version;
    };
    for (const Case& c : {Case{20, L"2.0"}, Case{30, L"3.0"}, Case{32, L"3.2"}, Case{300, L"3.0"},
                          Case{301, L"3.1"}, Case{302, L"3.2"}, Case{100, L"3.2"}}) {
        FileDoc f;
        // No case expects 3.3, so a match below can come only from the save itself.
        G3dX3D::setVersion(f.root, L"3.3");
        f.doc.saveDocument(wide(dir.file("scene")), c.code, &f.errors);
        EXPECT_EQ(G3dX3D::version(f.root), c.version) << c.code;
    }
    // A refused save must not touch the version. Code 302 would store 3.2, so the 3.1 set here
    // shows that the empty path was rejected before that step.
    FileDoc f;
    G3dX3D::setVersion(f.root, L"3.1");
    EXPECT_FALSE(f.doc.saveDocument(wide(dir.file("scene.wrl")), 31, &f.errors));
    EXPECT_FALSE(f.doc.saveDocument(L"", 302, &f.errors));
    EXPECT_EQ(G3dX3D::version(f.root), L"3.1");
}

TEST(DocumentFiles, SavingToBytesGivesTheBytesOfTheSavedFile)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    for (const int code : {20, 30, 32, 300, 302, 100}) {
        FileDoc f;
        f.doc.setFilename(L"kept.x3d");
        // Old content in the buffer shows that a save replaces it rather than appending; the
        // comparison with the file would fail otherwise.
        std::string bytes = "left over";
        ASSERT_TRUE(f.doc.saveToBytes(bytes, code, &f.errors)) << code;
        EXPECT_EQ(f.doc.getFilename(), L"kept.x3d") << "a save to memory names no file";
        ASSERT_TRUE(f.doc.saveDocument(wide(dir.file("scene")), code, &f.errors)) << code;
        EXPECT_EQ(bytes, dir.read("scene")) << code;
        EXPECT_TRUE(f.errors.errors.empty()) << code;
    }
    FileDoc f;
    std::string bytes = "left over";
    EXPECT_FALSE(f.doc.saveToBytes(bytes, 31, &f.errors)) << "no writer for the code";
    // The buffer is emptied even when the save is refused, so a caller cannot mistake old bytes
    // for a result.
    EXPECT_TRUE(bytes.empty());
}

// Loads the text under the given name and checks everything a load sets. The text must hold
// exactly one node, with the DEF name Loaded. A failed ASSERT ends this helper but not the test
// that called it.
void expectLoadSetsFormatAndName(const std::string& name, const std::string& text, int format)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::wstring path = wide(dir.write(name, text));
    FileDoc f(0);
    EXPECT_TRUE(f.doc.loadFile(path));
    EXPECT_EQ(f.doc.fileFormat(), format);
    EXPECT_EQ(f.doc.getFilename(), path);
    // After a load the base path is the file's folder with a closing slash; after save() it is the
    // path of the file itself, as SavedDocumentKnowsItsPathAndForgetsItsHistory expects.
    EXPECT_EQ(f.doc.absPath(), wide(dir.path() + "/"));
    ASSERT_EQ(f.doc.getScene()->childCount(), 1);
    EXPECT_EQ(f.doc.getScene()->getChild(0)->getDEF(), L"Loaded");
    EXPECT_FALSE(f.doc.isModified());
    // Reading builds the tree without leaving undo steps; otherwise undo could take the loaded
    // scene apart node by node.
    EXPECT_EQ(recordedOps(f.doc), 0);
    EXPECT_TRUE(f.doc.undoMan()->isRecording()) << "recording comes back on";

    // Edits after the load are recorded by the new undo manager.
    add(f.doc.getScene(), L"Group");
    EXPECT_GT(recordedOps(f.doc), 0);
}

TEST(DocumentFiles, LoadingSetsFormatAndFileName)
{
    expectLoadSetsFormatAndName("scene.x3d", filetest::xmlScene("Loaded"), 302);
}

TEST(DocumentFiles, LoadingClassicX3dSetsFormat32)
{
    expectLoadSetsFormatAndName("scene.x3dv",
                                "#X3D V3.2 utf8\nPROFILE Interchange\nDEF Loaded Transform {}\n", 32);
}

TEST(DocumentFiles, FailedLoadEmptiesTheCacheAndKeepsTheDocument)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::wstring path = wide(dir.write("part.x3d", filetest::xmlScene("Part")));
    vrml::IGFileMan* files = vrml::getFileMan();
    ASSERT_NE(files->loadDocument(path, L""), nullptr);
    // Proves that the file is in the cache; without this the null result further down would say
    // nothing.
    ASSERT_NE(files->findLoaded(path, wide(dir.path() + "/")), nullptr);

    FileDoc f;
    f.doc.setFilename(L"kept.x3d");
    // An empty path cannot load, yet the cached file is gone afterwards, so a load drops the cache
    // even if it then fails.
    EXPECT_FALSE(f.doc.loadFile(L""));
    EXPECT_EQ(files->findLoaded(path, wide(dir.path() + "/")), nullptr) << "the cache was emptied first";
    EXPECT_FALSE(f.doc.loadFile(wide(dir.file("missing.x3d"))));
    EXPECT_EQ(f.scene->childCount(), 2);
    EXPECT_EQ(f.doc.getFilename(), L"kept.x3d");
}

// A path is opened as it is named, "%" and "#" included, while the URLs the
// file holds keep their escapes: its Inline names inA.x3dv.
TEST(DocumentFiles, APathIsOpenedAsNamedAndTheUrlsInsideItAreDecoded)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    // The DEF names tell which file was opened: %41 is the escape for A, so the URL in%41.x3dv
    // must lead to Decoded, while a URL taken literally would give AsWritten.
    dir.write("inA.x3dv", "#X3D V3.2 utf8\nDEF Decoded Group {}\n");
    dir.write("in%41.x3dv", "#X3D V3.2 utf8\nDEF AsWritten Group {}\n");
    // What decoding the name would open instead.
    dir.write("sA.x3dv", "#X3D V3.2 utf8\nDEF Decoy Group {}\n");
    // The first name has a "#" and a "%" that starts no valid escape. The second would decode to
    // sA.x3dv, the decoy, whose node is called Decoy instead of Outer.
    for (const char* name : {"s #1%.x3dv", "s%41.x3dv"}) {
        SCOPED_TRACE(name);
        const std::wstring path =
            wide(dir.write(name, "#X3D V3.2 utf8\nDEF Outer Inline { url \"in%41.x3dv\" }\n"));
        FileDoc f(0);
        ASSERT_TRUE(f.doc.loadFile(path)) << f.errors.joined();
        EXPECT_EQ(f.doc.getFilename(), path);
        EXPECT_EQ(f.doc.getFileName(), wide(name));
        EXPECT_EQ(f.doc.absPath(), wide(dir.path() + "/"));
        ASSERT_EQ(f.doc.getScene()->childCount(), 1);
        qwk::GenElem* inlineNode = f.doc.getScene()->getChild(0);
        EXPECT_EQ(inlineNode->getDEF(), L"Outer");
        // Here the opposite rule applies: the Inline's url is a URL, so its escape is decoded
        // before the file is looked up.
        qwk::GenElem* inlined = vrml::G3dBase::loadInlineScene(inlineNode);
        ASSERT_NE(inlined, nullptr);
        ASSERT_EQ(inlined->childCount(), 1);
        EXPECT_EQ(inlined->getChild(0)->getDEF(), L"Decoded");
    }
}

// A folder is named as it stands too: the file's relative URLs, and those of
// the files it inlines, resolve inside it, never in the folder its name
// would give decoded; the URLs themselves keep their escapes.
TEST(DocumentFiles, RelativeUrlsResolveInsideAFolderNamedWithEscapes)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    // Each name reads differently as a URL: 100%41 becomes 100A, a#b is cut to a at the fragment
    // mark, and x%2541 becomes x%41 because %25 stands for the percent sign itself.
    for (const std::string folder : {"100%41", "a#b", "x%2541"}) {
        SCOPED_TRACE(folder);
        // What decoding the folder's name would open instead.
        const std::string decoy = folder == "a#b" ? "a" : folder == "100%41" ? "100A" : "x%41";
        std::filesystem::create_directories(dir.file(decoy + "/deep"));
        dir.write(decoy + "/inA.x3dv", "#X3D V3.2 utf8\nDEF Decoy Group {}\n");
        std::filesystem::create_directories(dir.file(folder + "/deep"));
        // This file inlines another through a second escape, %42 for B. The chain runs from s.x3dv
        // to inA.x3dv to deep/inB.x3dv, so the base path must be right for an inlined file as well
        // as for the opened one.
        dir.write(folder + "/inA.x3dv", "#X3D V3.2 utf8\nDEF Decoded Inline { url \"deep/in%42.x3dv\" }\n");
        dir.write(folder + "/deep/inB.x3dv", "#X3D V3.2 utf8\nDEF Deep Group {}\n");
        const std::wstring path =
            wide(dir.write(folder + "/s.x3dv", "#X3D V3.2 utf8\nDEF Outer Inline { url \"in%41.x3dv\" }\n"));
        FileDoc f(0);
        ASSERT_TRUE(f.doc.loadFile(path)) << f.errors.joined();
        ASSERT_EQ(f.doc.getScene()->childCount(), 1);
        qwk::GenElem* inlined = vrml::G3dBase::loadInlineScene(f.doc.getScene()->getChild(0));
        ASSERT_NE(inlined, nullptr);
        ASSERT_EQ(inlined->childCount(), 1);
        EXPECT_EQ(inlined->getChild(0)->getDEF(), L"Decoded");
        // The second step of the chain: deep/in%42.x3dv has to resolve against the folder of
        // inA.x3dv, with the folder's own name left undecoded.
        qwk::GenElem* deep = vrml::G3dBase::loadInlineScene(inlined->getChild(0));
        ASSERT_NE(deep, nullptr);
        ASSERT_EQ(deep->childCount(), 1);
        EXPECT_EQ(deep->getChild(0)->getDEF(), L"Deep");
        // Saved into such a folder, the document resolves its URLs there.
        const std::wstring saved = wide(dir.file(folder + "/saved.x3dv"));
        // Code 0 leaves the format to the .x3dv extension. The base path after the save must still
        // lead into the oddly named folder, which the next check tests by resolving a URL against
        // it.
        ASSERT_TRUE(f.doc.saveToFile(saved, 0)) << f.errors.joined();
        EXPECT_EQ(qwk::Url(L"in%41.x3dv", f.doc.absPath()).getFullUrl(),
                  wide(dir.file(folder + "/inA.x3dv")));
        EXPECT_TRUE(f.errors.joined().empty()) << f.errors.joined();
    }
}

TEST(DocumentFiles, OpeningAFileTwiceReadsItAgain)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::wstring path = wide(dir.write("scene.x3d", filetest::xmlScene("Before")));
    FileDoc f;
    ASSERT_TRUE(f.doc.openFile(path));
    // The content changes while the path stays the same, so a second open answered from a cached
    // tree would still show Before.
    dir.write("scene.x3d", filetest::xmlScene("After"));
    ASSERT_TRUE(f.doc.openFile(path));
    EXPECT_EQ(f.doc.getScene()->getChild(0)->getDEF(), L"After");
    EXPECT_EQ(recordedOps(f.doc), 0);
}

// The opened document takes over the tree the file manager read, which
// then holds it no more: the scene is in memory once. Names, prototypes and
// the history work on it as on any tree.
TEST(DocumentFiles, AnOpenedFileIsHeldOnceAndItsTreeWorksAsRead)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::wstring path =
        wide(dir.write("scene.x3dv", "#X3D V3.2 utf8\n"
                                     "PROTO Pin [ field SFFloat r 2 ] { Sphere { radius IS r } }\n"
                                     "DEF T Transform { children [ Shape { geometry Pin { r 3 } } ] }\n"
                                     "DEF Again Group { children USE T }\n"
                                     "DEF P PositionInterpolator { }\n"
                                     "ROUTE P.value_changed TO T.set_translation\n"));
    FileDoc f(0);
    ASSERT_TRUE(f.doc.openFile(path)) << f.errors.joined();
    EXPECT_EQ(vrml::getFileMan()->findLoaded(path, wide(dir.path() + "/")), nullptr)
        << "the file manager gave its document away";
    qwk::GenElem* scene = f.doc.getScene();
    // The five children are the PROTO, the nodes T, Again and P, and the ROUTE.
    ASSERT_EQ(scene->childCount(), 5);
    // The root pointer was fetched before the file was opened, so this also shows that the opened
    // scene is attached under the document's existing root.
    EXPECT_EQ(scene->parent(), f.root);
    qwk::GenElem* t = f.doc.findNodeInScope(L"T", scene);
    ASSERT_NE(t, nullptr);
    // T is also used inside Again, but its parent must remain the place where it was defined.
    EXPECT_EQ(t->parent(), scene);
    EXPECT_EQ(recordedOps(f.doc), 0);

    // An edit is recorded by the document's own history and undone.
    add(t, L"Group", L"Added");
    EXPECT_GT(recordedOps(f.doc), 0);
    ASSERT_TRUE(f.doc.undo(nullptr));
    EXPECT_EQ(f.doc.findNodeInScope(L"Added", scene), nullptr);

    // Saved and read again, the scene is as it was written.
    const std::wstring saved = wide(dir.file("saved.x3dv"));
    ASSERT_TRUE(f.doc.saveToFile(saved, 32)) << f.errors.joined();
    FileDoc again(0);
    ASSERT_TRUE(again.doc.openFile(saved)) << again.errors.joined();
    // The comparison covers a prototype instance, a USE and a ROUTE, so a link damaged when the
    // tree changed hands would show up here.
    EXPECT_TRUE(scenecompare::sameSceneTree(f.doc, again.doc));
    EXPECT_TRUE(f.errors.joined().empty()) << f.errors.joined();
}

TEST(DocumentFiles, SaveIntoAMissingFolderFailsAndChangesNothing)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    FileDoc f;
    f.doc.setFilename(L"kept.x3d");
    EXPECT_FALSE(f.doc.saveToFile(wide(dir.file("missing/scene.x3d")), 302));
    EXPECT_EQ(f.doc.getFilename(), L"kept.x3d");
    // The folder given at construction is still the base path: a failed save must not redirect the
    // document's relative URLs.
    EXPECT_EQ(f.doc.absPath(), L"/scenes/");
    EXPECT_FALSE(f.doc.saveToFile(L"", 302));
}

TEST(DocumentFiles, ClassicSaveIntoAMissingFolderReports1103Once)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    for (int code : {20, 32}) {
        FileDoc f;
        const std::wstring path = wide(dir.file("missing/scene.wrl"));
        EXPECT_FALSE(f.doc.saveToFile(path, code));
        // Comparing the whole list makes a second message fail as well as a missing one. Code 32
        // is tried with a .wrl path too, so the format follows the code given, not the extension.
        EXPECT_EQ(f.errors.messages, std::vector<std::wstring>{vrml::messageText1(1103, path)}) << code;
    }
}

// Saves in a child process whose files may not grow beyond 4096 bytes; the
// write fails part-way with EFBIG (SIGXFSZ ignored). The child's exit code:
// 0 when the save returned false with the expected messages.
void expectPartWayFailureKeepsTheOldFile(const std::string& name, int code, bool expect1103)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string old = "the previous content\n";
    const std::string target = dir.write(name, old);
    FileDoc f(400);
    // The size limit applies to the process that sets it, so the child takes it on and the parent
    // can still write normally afterwards.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // Reading the current limits first keeps the hard limit unchanged; only the soft one is
        // lowered.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        const bool saved = f.doc.saveToFile(wide(target), code);
        const bool reported = !expect1103 || f.errors.countExact(vrml::messageText1(1103, wide(target))) == 1;
        // _exit skips destructors and exit handlers, so the child does not run the cleanup of
        // objects it shares by copy with the parent, such as the scratch folder. A save that
        // claims success gives 1 whatever was reported.
        _exit(saved ? 1 : reported ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: message 1103 not given once, 3: no limit";
    EXPECT_EQ(dir.read(name), old);
    // The one entry expected is the target itself; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file left";

    // Without the limit the same save goes through.
    EXPECT_TRUE(f.doc.saveToFile(wide(target), code));
    // Confirms that the scene really needs more than 4096 bytes, so the child's save did hit the
    // limit.
    EXPECT_GT(dir.read(name).size(), 4096u);
}

TEST(DocumentFiles, XmlWriteFailingPartWayKeepsTheOldFile)
{
    // The last argument is false because no message 1103 is required of an XML save; the classic
    // save below must give it once.
    expectPartWayFailureKeepsTheOldFile("scene.x3d", 302, false);
}

TEST(DocumentFiles, ClassicWriteFailingPartWayKeepsTheOldFile)
{
    expectPartWayFailureKeepsTheOldFile("scene.wrl", 20, true);
}

struct PathCodeCase {
    const char* name;
    // The code passed to the save, and below it the format code the document must report
    // afterwards.
    int code;
    int format;
    const char* firstLine;
};

void expectCodeFromPath(const PathCodeCase& c)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    FileDoc f;
    const std::wstring path = wide(dir.file(c.name));
    ASSERT_TRUE(f.doc.saveToFile(path, c.code)) << c.name;
    EXPECT_EQ(f.doc.fileFormat(), c.format) << c.name;
    EXPECT_EQ(firstLine(dir.read(c.name)), c.firstLine) << c.name;
}

TEST(DocumentFiles, CodesZeroAnd31TakeTheCodeFromThePath)
{
    // Only the path decides here, and 302 is the expected result also for a name without an
    // extension and for the upper-case X3DV. Note that saveToFile accepts 31 as "take it from the
    // path", while saveDocument refuses it.
    for (const PathCodeCase& c :
         {PathCodeCase{"a.x3d", 0, 302, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
          PathCodeCase{"b.xml", 31, 302, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
          PathCodeCase{"c.X3DV", 0, 302, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
          PathCodeCase{"d", 31, 302, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"}})
        expectCodeFromPath(c);
}

TEST(DocumentFiles, ClassicCodesZeroAnd31TakeTheCodeFromThePath)
{
    for (const PathCodeCase& c :
         {PathCodeCase{"a.wrl", 0, 20, "#VRML V2.0 utf8"}, PathCodeCase{"b.x3dv", 31, 32, "#X3D V3.2 utf8"}})
        expectCodeFromPath(c);
}

TEST(DocumentFiles, SavedDocumentKnowsItsPathAndForgetsItsHistory)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    FileDoc f;
    // Gives the document a history and a modified state, so that the checks after the save have
    // something to see cleared.
    add(f.scene, L"Group");
    ASSERT_GT(recordedOps(f.doc), 0);
    ASSERT_TRUE(f.doc.isModified());
    const std::wstring path = wide(dir.file("saved.x3d"));
    ASSERT_TRUE(f.doc.save(path, 301));
    EXPECT_EQ(f.doc.absPath(), path);
    EXPECT_EQ(f.doc.getFilename(), path);
    EXPECT_EQ(f.doc.fileFormat(), 301);
    EXPECT_EQ(recordedOps(f.doc), 0);
    EXPECT_FALSE(f.doc.canUndo());
    EXPECT_FALSE(f.doc.isModified());
    EXPECT_TRUE(f.doc.undoMan()->isRecording());
    EXPECT_TRUE(f.errors.messages.empty());
}

// Saving into bytes records nothing, not even the version it sets: the next
// edit is the only step, and the bytes of each state are those saved when it
// was current.
TEST(DocumentFiles, SavingToBytesLeavesTheHistoryAsItWas)
{
    FileDoc f;
    G3dX3D::setVersion(f.root, L"3.3"); // the save of code 32 sets "3.2"
    // Starts from an empty history, so any step found after the first save would be the save's
    // own.
    f.doc.clearUndoHistory();
    std::string unedited, edited, now;
    ASSERT_TRUE(f.doc.saveToBytes(unedited, 32, &f.errors));
    EXPECT_FALSE(f.doc.canUndo());
    ASSERT_NE(vrml::G3dBase::createNodeUndoable(f.scene, L"Shape"), nullptr);
    ASSERT_TRUE(f.doc.saveToBytes(edited, 32, &f.errors));

    ASSERT_TRUE(f.doc.undo(nullptr));
    // One edit was made and one undo used it up. Had a save recorded its change from 3.3 to 3.2, a
    // step would be left here, or the undo would have reverted the version instead of the Shape.
    EXPECT_FALSE(f.doc.canUndo()) << "the save left no step of its own";
    ASSERT_TRUE(f.doc.saveToBytes(now, 32, &f.errors));
    EXPECT_EQ(now, unedited);
    ASSERT_TRUE(f.doc.redo(nullptr));
    ASSERT_TRUE(f.doc.saveToBytes(now, 32, &f.errors));
    EXPECT_EQ(now, edited);
    // Guards the two comparisons above, which would prove nothing if the edit did not change the
    // bytes.
    EXPECT_NE(unedited, edited);
    EXPECT_EQ(G3dX3D::version(f.root), L"3.2");
    EXPECT_TRUE(f.errors.messages.empty());
}

// ---- Save-as dialogs

TEST(SaveAsDialogs, OfferTheirFiltersAndCancelSavesNothing)
{
    struct Case {
        bool xml;
        int code;
        const wchar_t* filter;
        const wchar_t* extension;
    };
    const Case cases[] = {
        {false, 30, L"X3dv 3.0 Files (*.x3dv)|*.x3dv||", L"*.x3dv"},
        {false, 32, L"X3dv 3.2 Files (*.x3dv)|*.x3dv||", L"*.x3dv"},
        {false, 20, L"Vrml 97 Files (*.wrl)|*.wrl||", L"*.wrl"},
        {true, 300, L"X3D Files (*.x3d)|*.x3d||", L"*.x3d"},
        {true, 302, L"X3D Files (*.x3d)|*.x3d||", L"*.x3d"},
        // A code the dialog's encoding has no filter for offers its first one.
        {false, 31, L"Vrml 97 Files (*.wrl)|*.wrl||", L"*.wrl"},
        {true, 100, L"X3D Files (*.x3d)|*.x3d||", L"*.x3d"},
    };
    for (const Case& c : cases) {
        DialogPrompter prompter;
        FileDoc f;
        add(f.scene, L"Group");
        const int before = recordedOps(f.doc);
        // No file name was scripted, so the dialog returns as if cancelled. Progress is requested,
        // yet none may appear, because nothing is written.
        const bool saved =
            c.xml ? f.doc.saveAsXml(c.code, false, true) : f.doc.saveAsClassic(c.code, false, true);
        EXPECT_FALSE(saved) << c.code;
        ASSERT_EQ(prompter.requests.size(), 1u) << c.code;
        EXPECT_EQ(prompter.requests[0].filter, c.filter) << c.code;
        EXPECT_EQ(prompter.requests[0].defaultExtension, c.extension) << c.code;
        EXPECT_EQ(prompter.requests[0].initialName, L"") << c.code;
        EXPECT_TRUE(prompter.requests[0].overwritePrompt) << c.code;
        EXPECT_TRUE(prompter.boxes.empty()) << c.code;
        EXPECT_TRUE(prompter.progress.empty()) << c.code;
        // A cancelled dialog must not leave an undo step either, for instance from storing the
        // version for the chosen code.
        EXPECT_EQ(recordedOps(f.doc), before) << c.code;
        EXPECT_TRUE(f.doc.isModified()) << c.code;
    }
}

TEST(SaveAsDialogs, ChosenPathIsSavedWithProgress)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    DialogPrompter prompter;
    const std::wstring path = wide(dir.file("chosen.x3d"));
    prompter.addFileNameReply(path);
    FileDoc f;
    EXPECT_TRUE(f.doc.saveAsXmlDialog(302, false, true));
    EXPECT_TRUE(std::filesystem::exists(dir.file("chosen.x3d")));
    // The exact order matters: the status text is set before the progress window is shown, and
    // hiding it comes last.
    EXPECT_EQ(prompter.progress,
              (std::vector<std::wstring>{L"status: Saving file: " + path, L"show", L"hide"}));
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_FALSE(f.doc.isModified());
    EXPECT_EQ(f.doc.absPath(), path);
    EXPECT_EQ(f.doc.fileFormat(), 302);

    // Without progress nothing is shown.
    prompter.progress.clear();
    prompter.addFileNameReply(wide(dir.file("quiet.x3d")));
    EXPECT_TRUE(f.doc.saveAsXmlDialog(302, true, false));
    EXPECT_TRUE(prompter.progress.empty());
}

TEST(SaveAsDialogs, VersionIsRaisedToWhatTheSceneNeeds)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    DialogPrompter prompter;
    prompter.addFileNameReply(wide(dir.file("later.x3d")));
    FileDoc f;
    G3dX3D::setProfile(f.root, L"Full");
    add(f.scene, L"TextureProperties"); // an X3D 3.2 node
    // Version 3.0 is asked for, but the node above needs 3.2, so the save goes on as code 302. The
    // format, the stored version and the DTD named in the file must all agree on that.
    EXPECT_TRUE(f.doc.saveAsXmlDialog(300, true, false));
    EXPECT_EQ(f.doc.fileFormat(), 302);
    EXPECT_EQ(G3dX3D::version(f.root), L"3.2");
    EXPECT_NE(dir.read("later.x3d").find("x3d-3.2.dtd"), std::string::npos);
}

TEST(SaveAsDialogs, DeclinedCheckSavesNothing)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    DialogPrompter prompter;
    prompter.addFileNameReply(wide(dir.file("declined.x3d")));
    // Answers the question the check raises, since the Core profile set below does not cover the
    // nodes in the scene.
    prompter.answers.push_back(Prompter::Button::No);
    FileDoc f;
    G3dX3D::setProfile(f.root, L"Core");
    add(f.scene, L"Group");
    EXPECT_FALSE(f.doc.saveAsXmlDialog(302, false, true));
    // A second box would mean that declining is treated as a failed write. The question also comes
    // before any progress is shown.
    ASSERT_EQ(prompter.boxes.size(), 1u) << "only the check's question";
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::Buttons::YesNo);
    EXPECT_TRUE(prompter.progress.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("declined.x3d")));
    EXPECT_TRUE(f.doc.isModified());
}

TEST(SaveAsDialogs, FailedWriteIsShown)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    DialogPrompter prompter;
    const std::wstring path = wide(dir.file("missing/failed.x3d"));
    prompter.addFileNameReply(path);
    FileDoc f;
    EXPECT_FALSE(f.doc.saveAsXmlDialog(302, true, true));
    // Unlike a declined check, a write that fails must be told to the user, once.
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, L"Could not save file: " + path);
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::Buttons::Ok);
    // The progress window has to be closed on failure too, or it would stay open after the
    // message.
    EXPECT_EQ(prompter.progress.back(), L"hide");
    EXPECT_TRUE(f.doc.isModified());
}

TEST(SaveAsDialogs, ClassicDialogSavesTheChosenFile)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    DialogPrompter prompter;
    prompter.addFileNameReply(wide(dir.file("chosen.wrl")));
    FileDoc f;
    EXPECT_TRUE(f.doc.saveAsClassicDialog(20, true, false));
    // The file's header, and not just the document's format code, has to match the code given to
    // the dialog.
    EXPECT_EQ(firstLine(dir.read("chosen.wrl")), "#VRML V2.0 utf8");
    EXPECT_EQ(f.doc.fileFormat(), 20);
}

} // namespace
