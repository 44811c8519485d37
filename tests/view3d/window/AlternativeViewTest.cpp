// The alternative document and view: what the factories make for the
// dialogs' previews, the view's modes and empty handler set, the document's
// scene, errors and close, and the overlays' lifetime with both.
#include "tests/base/RecordingPrompter.h"
#include "tests/common/ScratchFolder.h"

#include "appframe/core/AppModeMan.h"
#include "appframe/core/AppModifiers.h"
#include "base/StringList.h"
#include "editor/frame/AppFactories.h"
#include "render/RenderMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "view3d/EnvGrid.h"
#include "view3d/HudAxes.h"
#include "view3d/View3D.h"
#include "view3d/window/JdDoc.h"
#include "view3d/window/JvView.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace appframe::test {
namespace {

// Drives the preview document and view through their factories and directly, from loading a scene
// to tearing both down. Text loaded into a document reaches the view's world only when the
// document is given the view with setView() and then builds with attachWorld(). Errors go to the
// document's own collector on both steps, and the overlays live in the view's world, outside the
// document. Documents here end with either close() or dispose(), while the test gives up a view
// made on the heap with its own release().
int rootCount(vrml::Locale* world)
{
    return world->currentWorld()->topScope()->rootField()->value().mfNode()->count();
}

// The overlays hang on the manager of the main world's first layer. The cast gives null when that
// layer has a different kind of manager, so the view needs an attached world whose overlays are
// installed.
vrml::JvEnvironScopeMan* environment(JvView* view)
{
    vrml::PLayer* layer = view->locale()->mainWorld()->topScope()->layers().at(0);
    return dynamic_cast<vrml::JvEnvironScopeMan*>(layer->environScopeMan());
}

// Gives null when the document's root is of another type.
vrml::G3dDoc* sceneOf(AppDoc* doc)
{
    return dynamic_cast<vrml::G3dDoc*>(doc->root());
}

// Loads classic text into the document's X3D document.
bool load(AppDoc* doc, ScratchFolder& folder, const std::string& body)
{
    // The header must be the first line for the text to be read as VRML 2.0, so the body starts on
    // line two of the file.
    const std::string path = folder.write("scene.wrl", "#VRML V2.0 utf8\n" + body);
    return sceneOf(doc)->loadFile(std::wstring(path.begin(), path.end()));
}

TEST(AlternativeView, TheFactoriesMakeThePreviewDocumentAndViewForEveryOtherKind)
{
    AppDoc* doc = createAppDoc(1, nullptr);
    ASSERT_NE(dynamic_cast<JdDoc*>(doc), nullptr);
    ASSERT_NE(sceneOf(doc), nullptr);
    EXPECT_EQ(sceneOf(doc)->getScene()->childCount(), 0);
    EXPECT_EQ(sceneOf(doc)->errorHandler(), doc->getErrorHandler());
    EXPECT_EQ(static_cast<JdDoc*>(doc)->listenerName(), L"JdDoc");

    // The kind passed to the factory comes back as the view's environment flags, and the view has
    // its world before any document is attached to it.
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        AppView* view = createAppView(kind, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler());
        auto* jv = dynamic_cast<JvView*>(view);
        ASSERT_NE(jv, nullptr);
        EXPECT_EQ(jv->environFlags(), kind);
        EXPECT_TRUE(jv->hasWorld());
        view->release();
    }
    doc->dispose();
}

TEST(AlternativeView, TheViewOffersTheSevenModesAndHandlesNoInput)
{
    JvView view(nullptr, nullptr, nullptr, true, 3);
    std::wstring defaultMode;
    qwk::StringList screen, internal;
    // Asking twice into the same lists shows that they are cleared first: appending would give 14
    // names instead of 7.
    for (int twice = 0; twice < 2; ++twice)
        view.getNavigationModeNames(defaultMode, screen, internal);
    EXPECT_EQ(defaultMode, L"Examine");
    ASSERT_EQ(screen.count(), 7);
    ASSERT_EQ(internal.count(), 7);
    EXPECT_EQ(screen.get(0), L"Look At");
    EXPECT_EQ(internal.get(2), L"TurnObserver");
    // The lists still hold the names from the calls above, so a count of 7 also shows that those
    // were dropped.
    for (int twice = 0; twice < 2; ++twice)
        view.getNavigationTypeMap(defaultMode, screen, internal);
    EXPECT_EQ(defaultMode, L"PrevExamine");
    ASSERT_EQ(screen.count(), 7);
    EXPECT_EQ(screen.get(6), L"ANY");
    EXPECT_EQ(internal.get(6), L"PrevFly");

    view.attachWorld(1, nullptr, true, true);
    vrml::PWorld* preview = view.locale()->previewWorld();
    EXPECT_EQ(preview->navigationMode, L"PrevExamine");
    ASSERT_EQ(preview->internalNavModes.count(), 7);
    EXPECT_EQ(preview->screenNavModes.get(1), L"JUMP");

    // No handler is registered, so there is no current one and the input calls below report the
    // event as not handled. The timer does not depend on a handler.
    EXPECT_TRUE(view.modeMan()->names().empty());
    EXPECT_EQ(view.currentHandler(), nullptr);
    EXPECT_FALSE(view.onLButtonDown(0, 10, 10));
    EXPECT_FALSE(view.onKeyDown('A', 0));
    EXPECT_FALSE(view.onContextMenu(L"Examine", 1, 1));
    EXPECT_TRUE(view.onTimer()) << "a tick steps the 3D view";
}

TEST(AlternativeView, TheDocumentBuildsItsSceneAndClosesEverything)
{
    ScratchFolder folder;
    AppDoc* doc = createAppDoc(1, nullptr);
    ASSERT_TRUE(load(doc, folder, "Shape { geometry Box { } }\n"));
    AppView* view = createAppView(2, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler());
    doc->setView(view);
    doc->attachWorld(view);
    vrml::Locale* world = static_cast<JvView*>(view)->locale();
    ASSERT_EQ(rootCount(world), 1);
    EXPECT_EQ(world->currentWorld()->topScope()->firstRootNode()->typeName(), L"Shape");

    doc->close();
    // close() takes the world away from the view but leaves the view itself alive, so the test
    // still has to release it.
    EXPECT_FALSE(view->hasWorld());
    view->release();
}

TEST(AlternativeView, ReadingAndBuildingErrorsGoToTheDocumentsOwnCollector)
{
    // Made before the documents so that it catches the message boxes from the first error on.
    qwk::test::RecordingPrompter prompter;
    ScratchFolder folder;
    AppDoc* other = createAppDoc(1, nullptr);
    // The other document's view is made first: its world's collector is the
    // file manager's last one.
    AppView* otherView = createAppView(1, nullptr, nullptr, nullptr, other->root(), other->getErrorHandler());
    AppDoc* mine = createAppDoc(1, nullptr);
    // The size field lacks its value, so reading must report an error. The result of the load is
    // not checked, as the box shown to the user is what counts here.
    load(mine, folder, "Shape { geometry Box { size } }\n");
    ASSERT_EQ(prompter.boxes.size(), 1u) << "the reading error was shown";

    // Reading succeeds although the route names fields a Transform does not have. That error
    // arises only when attachWorld() builds the world.
    ASSERT_TRUE(load(mine, folder, "DEF A Transform { }\nROUTE A.nothing TO A.set_none\n"));
    AppView* view = createAppView(1, nullptr, nullptr, nullptr, mine->root(), mine->getErrorHandler());
    mine->setView(view);
    mine->attachWorld(view);
    // Both errors were mine: my collector showed its first one only.
    EXPECT_EQ(prompter.boxes.size(), 1u);
    // The other document's collector has had no error yet: its first one shows.
    other->getErrorHandler()->addError(L"probe");
    // The count goes from 1 to 2 because this collector had not yet shown its first error. Had the
    // route error landed here, the count would have been 2 before the probe.
    EXPECT_EQ(prompter.boxes.size(), 2u);
    mine->close();
    view->release();
    otherView->release();
    other->dispose();
}

TEST(AlternativeView, TheOverlaysStayOutOfTheSavedDocument)
{
    ScratchFolder folder;
    AppDoc* doc = createAppDoc(1, nullptr);
    ASSERT_TRUE(load(doc, folder, "DEF B Shape { geometry Box { } }\n"));
    AppView* view = createAppView(2, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler());
    // The flags value 3 asks for both overlays, which the two assertions below confirm before
    // anything is saved.
    auto* jv = new JvView(nullptr, nullptr, nullptr, true, 3);
    jv->attachWorld(1, doc->getErrorHandler(), true, true);
    doc->setView(jv);
    doc->attachWorld(jv);
    ASSERT_NE(environment(jv)->grid(), nullptr);
    ASSERT_NE(environment(jv)->axes(), nullptr);
    // The grid is made visible so that the test covers an overlay in use, not merely one that
    // exists.
    environment(jv)->grid()->setVisible(true);

    std::string text;
    ASSERT_TRUE(sceneOf(doc)->saveToBytes(text, 32, doc->getErrorHandler()));
    // Finding the document's own shape first proves that the text was written; on an empty text
    // the searches below would pass without meaning anything.
    EXPECT_NE(text.find("DEF B Shape"), std::string::npos) << text;
    for (const char* overlay : {"Grid", "HudAxes", "LayerSet", "LayoutLayer", "IndexedLineSet", "Cone"})
        EXPECT_EQ(text.find(overlay), std::string::npos) << overlay << " in\n" << text;
    doc->close();
    jv->release();
    view->release();
}

// Picking passes through the axes: neither selection takes an arrow.
TEST(AlternativeView, TheSelectionPassesThroughTheAxes)
{
    JvView view(nullptr, nullptr, nullptr, true, vrml::JvEnvironScopeMan::kAxes);
    view.attachWorld(1, nullptr, true, true);
    vrml::View3D* view3d = view.view3d();
    // No window is shown, so the size is set by hand. The layers are then rebuilt and drawn once,
    // which makes the pixel below refer to a 500 x 500 picture.
    view3d->getRenderMan()->windowWidth = 500;
    view3d->getRenderMan()->windowHeight = 500;
    view3d->requestUpdate();
    view3d->getRUpdater()->rebuildLayers();
    view3d->getRenderMan()->draw();
    // The Y arrow's shaft, above the centre of the bottom-right corner.
    const int x = 460, y = 450;
    for (const bool restrict : {false, true}) {
        // No document was attached, so the world has no shape of its own and a hit could only come
        // from the axes.
        EXPECT_FALSE(view.selectNodeAt(AppModifiers(), x, y, restrict)) << "restricted " << restrict;
        EXPECT_EQ(view.pickedNode(), nullptr);
    }
}

// Run under the sanitizers: nothing leaks and nothing is used after it is freed.
TEST(AlternativeView, OverlaysLiveThroughRebuildsPreviewAndTheViewsEnd)
{
    ScratchFolder folder;
    for (bool endInPreview : {false, true}) {
        SCOPED_TRACE(endInPreview);
        auto* view = new JvView(nullptr, nullptr, nullptr, true, 3);
        AppDoc* doc = createAppDoc(1, nullptr);
        view->attachWorld(1, doc->getErrorHandler(), true, true);
        ASSERT_TRUE(load(doc, folder, "Shape { geometry Sphere { } }\n"));
        doc->setView(view);
        doc->attachWorld(view);
        // Attaching twice must replace the built scene: the root count checked below would be 2 if
        // the second build were added to the first.
        doc->attachWorld(view);
        // Fetched after the rebuild and used again once preview mode has come and gone, so the
        // same grid has to survive the switch.
        vrml::EnvGrid* grid = environment(view)->grid();
        grid->setVisible(true);
        ASSERT_EQ(rootCount(view->locale()), 1);

        view->locale()->setPreviewMode(true);
        view->onTimer();
        view->locale()->setPreviewMode(false);
        environment(view)->axes()->setVisible(true);
        view->onTimer();
        EXPECT_TRUE(grid->isVisible());

        if (endInPreview) {
            view->locale()->setPreviewMode(true);
            view->onTimer();
            // The view goes first, the document after it.
            doc->setView(nullptr);
            view->release();
            doc->dispose();
        } else {
            // The second document takes over the view while the first still exists. The first is
            // then cut loose from the view before its disposal, so that its end does not touch the
            // view now in use.
            AppDoc* rebuilt = createAppDoc(1, nullptr);
            rebuilt->setView(view);
            rebuilt->attachWorld(view);
            doc->setView(nullptr);
            doc->dispose();
            rebuilt->close();
            view->release();
        }
    }
}

} // namespace
} // namespace appframe::test
