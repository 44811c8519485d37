/*
 * Checks how the editor's document and view are made, joined and taken apart. A document owns a
 * scene as its root, and a view is made on that root and the document's error handler. After
 * setView(), attachWorld() builds the scene into the view's running world, where the tests look
 * for nodes. close() undoes this in a fixed order and ends by disposing the document, while the
 * view is released by the test. The logging subclasses write into one shared log, so the order of
 * those steps can be compared as text.
 */
#include "tests/appframe/core/RecordingApp.h"
#include "tests/common/ScratchFolder.h"

#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenUndoMan.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/AppFactories.h"
#include "editor/view/OvlView.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "view3d/window/EditorNavModes.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace appframe::test {
namespace {

// The editor's view, logging its own detach together with what the world and
// the document looked like at that moment.
class LoggingOvlView : public OvlView {
  public:
    // Keeps a reference to the caller's pointer, not a copy of it, so detachWorld() sees the value
    // it has at that moment and copes with null. The log and the pointer must both outlive the
    // view.
    LoggingOvlView(SysView* sysView, vrml::G3dDoc* document, Log& log, const AppDoc*& doc)
        : OvlView(nullptr, sysView, nullptr, document), log_(log), doc_(doc)
    {
    }
    void detachWorld() override
    {
        // The state is logged before the base class runs, because that call takes the world away.
        // Without a locale there is nothing to report and only the base call is made.
        if (locale()) {
            vrml::PWorld* world = locale()->currentWorld();
            log_.push_back(std::string("detachWorld") + (world->eventMan() ? " running" : " cleared") +
                           (doc_ && doc_->root() ? " root" : " no root"));
        }
        OvlView::detachWorld();
    }

  private:
    Log& log_;
    const AppDoc*& doc_;
};

// An OvDoc that logs its disposal.
class LoggingOvDoc : public OvDoc {
  public:
    explicit LoggingOvDoc(Log& log) : OvDoc(nullptr), log_(log) {}
    void dispose() override
    {
        // Logged before the base call, while the document can still be asked for its view. The
        // suffix appears only if the view is still set.
        log_.push_back(std::string("dispose") + (view() ? " with view" : ""));
        OvDoc::dispose();
    }

  private:
    Log& log_;
};

// Counts only the top-level nodes of the running world, not their children. Zero means that
// nothing was built into it.
int rootCount(vrml::Locale* world)
{
    return world->currentWorld()->topScope()->rootField()->value().mfNode()->count();
}

TEST(AppDocumentsTest, TheDocumentFactoryMakesAnEditorDocumentWithAnEmptyRecordingScene)
{
    AppDoc* doc = createAppDoc(0, nullptr);
    auto* ovDoc = dynamic_cast<OvDoc*>(doc);
    ASSERT_NE(ovDoc, nullptr);
    vrml::G3dDoc* scene = ovDoc->document();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ovDoc->root(), scene);
    EXPECT_EQ(scene->getScene()->childCount(), 0);
    ASSERT_NE(scene->undoMan(), nullptr);
    EXPECT_TRUE(scene->undoMan()->isRecording());
    EXPECT_EQ(scene->errorHandler(), ovDoc->getErrorHandler());
    EXPECT_EQ(ovDoc->view(), nullptr);
    doc->dispose();
}

TEST(AppDocumentsTest, TheViewFactoryMakesAnAttachedEditorViewWithTheEditorsModeTables)
{
    Log log;
    RecordingSysView sysView{log};
    AppDoc* doc = createAppDoc(0, nullptr);
    AppView* view = createAppView(3, &sysView, &sysView, nullptr, doc->root(), doc->getErrorHandler());
    auto* ovlView = dynamic_cast<OvlView*>(view);
    ASSERT_NE(ovlView, nullptr);
    EXPECT_EQ(ovlView->document(), doc->root());
    EXPECT_EQ(ovlView->windowHandle(), &sysView);
    // The factory has already attached the world, so the test makes no attachWorld() call of its
    // own.
    ASSERT_TRUE(ovlView->hasWorld());
    EXPECT_NE(std::find(log.begin(), log.end(), "setCursor Inherit"), log.end());

    vrml::Locale* world = ovlView->locale();
    EXPECT_EQ(world->mainWorld()->navigationMode, L"Examine");
    // The two lists run in parallel: the same index gives the name shown on screen and the
    // internal one, here "Look At" and "LookAt".
    EXPECT_EQ(world->mainWorld()->screenNavModes.get(0), L"Look At");
    EXPECT_EQ(world->mainWorld()->internalNavModes.get(0), L"LookAt");
    EXPECT_EQ(world->previewWorld()->navigationMode, L"PrevExamine");
    EXPECT_EQ(world->previewWorld()->internalNavModes.get(6), L"PrevFly");
    // The timer's tick runs the idle step: the first one draws the first frame.
    EXPECT_TRUE(ovlView->onTimer());

    // The view was made on the document's root, so it is detached and released before the document
    // goes.
    view->detachWorld();
    view->release();
    doc->dispose();
}

TEST(AppDocumentsTest, TheNavigationTablesEmptyTheirListsBeforeFillingThem)
{
    struct Case {
        void (*fill)(std::wstring&, qwk::StringList&, qwk::StringList&);
        const wchar_t* defaultMode;
        const wchar_t* lastOuter;
        const wchar_t* lastInternal;
    };
    for (const Case& c : {Case{editNavigationModes, L"Examine", L"Examine", L"Examine"},
                          Case{previewNavigationTypes, L"PrevExamine", L"ANY", L"PrevFly"}}) {
        std::wstring defaultMode = L"stale";
        qwk::StringList outer, internal;
        outer.add(L"stale");
        c.fill(defaultMode, outer, internal);
        // The second call shows that filling starts from empty lists. If it only appended, outer
        // would hold 1 + 7 + 7 = 15 entries and internal 14, not 7 each.
        c.fill(defaultMode, outer, internal);
        EXPECT_EQ(defaultMode, c.defaultMode);
        ASSERT_EQ(outer.count(), 7);
        ASSERT_EQ(internal.count(), 7);
        EXPECT_EQ(outer.get(6), c.lastOuter);
        EXPECT_EQ(internal.get(6), c.lastInternal);
    }
}

TEST(AppDocumentsTest, AttachingTheWorldBuildsTheSceneWithTheBridgeToTheDocument)
{
    ScratchFolder folder;
    const std::string path = folder.write("box.wrl", "#VRML V2.0 utf8\nDEF B Transform { children Shape { "
                                                     "geometry Box {} } }\n");
    AppDoc* doc = createAppDoc(0, nullptr);
    vrml::G3dDoc* scene = static_cast<OvDoc*>(doc)->document();
    ASSERT_TRUE(scene->loadFile(std::wstring(path.begin(), path.end())));
    AppView* view = createAppView(3, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler());
    // A view without a world is not built into.
    doc->attachWorld(nullptr);

    doc->setView(view);
    doc->attachWorld(view);
    vrml::Locale* world = static_cast<OvlView*>(view)->locale();
    // Only the Transform is a root; the Shape lies beneath it and is not counted.
    ASSERT_EQ(rootCount(world), 1);
    vrml::PNode* transform = world->currentWorld()->topScope()->findNamedNode(L"B");
    ASSERT_NE(transform, nullptr);

    // With the bridge, an edit of the document reaches the running node.
    qwk::GenElem* element = scene->findNodeInScope(L"B", scene->editScope());
    ASSERT_NE(element, nullptr);
    element->setAttrPoint3D(L"translation", qwk::Point3D(1, 2, 3));
    EXPECT_EQ(transform->getField(L"translation")->value().getPoint3D().y, 2);

    // close() also disposes the document, so no dispose() follows. The view is still the test's to
    // release.
    doc->close();
    view->release();
}

TEST(AppDocumentsTest, ARootThatIsNoSceneDocumentBuildsNothingAndSaysSo)
{
    auto* doc = new OvDoc(nullptr);
    // A plain element in place of a scene document: it is a valid root for the document but cannot
    // be built into a world.
    doc->setRoot(new qwk::GenElem());
    AppView* view = createAppView(3, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler());
    doc->setView(view);
    // The capture starts just before the attach, so what the factory or setView() might print is
    // not taken for the message.
    testing::internal::CaptureStderr();
    doc->attachWorld(view);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not be built"), std::string::npos) << said;
    EXPECT_EQ(rootCount(static_cast<OvlView*>(view)->locale()), 0);
    doc->close();
    view->release();
}

TEST(AppDocumentsTest, ClosingClearsTheWorldReleasesTheRootDetachesTheViewThenDisposes)
{
    Log log;
    RecordingSysView sysView{log};
    const AppDoc* watched = nullptr;
    auto* doc = new LoggingOvDoc(log);
    doc->setRoot(vrml::G3dDoc::newDoc(L"", doc->getErrorHandler(), true));
    watched = doc;
    auto* view = new LoggingOvlView(&sysView, doc->document(), log, watched);
    // This view is constructed directly and not by the factory, so its world has to be attached by
    // hand before the document can build into it.
    view->attachWorld(1, doc->getErrorHandler(), true, true);
    doc->setView(view);
    doc->attachWorld(view);
    // Drops what the setup logged, so that the comparison below covers close() alone.
    log.clear();

    doc->close();
    // The document is disposed by now, but the view still refers to this pointer. It is nulled
    // before release() so that a late detach cannot follow it.
    watched = nullptr;
    // The words give the order: the event manager and the root were already gone when the view
    // detached, and the view was no longer set when the document was disposed.
    EXPECT_EQ(log, (Log{"detachWorld cleared no root", "dispose"}));
    EXPECT_FALSE(view->hasWorld());
    view->release();
}

} // namespace
} // namespace appframe::test
