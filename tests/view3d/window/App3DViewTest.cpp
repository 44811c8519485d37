/*
 * Drives an App3DView through a recording subclass and checks attaching, detaching, mode
 * switching, viewpoint commands, scene loading, turning the viewer and rendering to a bitmap. The
 * subclass, its mode handlers and the system view share one log, so a test can compare the order
 * of calls across them. The fixture makes the view without a world; a test changes the defaults if
 * it needs to, then calls attach(), and build() afterwards fills that world. A mode set on the
 * layer reaches the handlers when it is published or when resetModeHandler() asks for it.
 */
#include "tests/appframe/core/RecordingApp.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/ScratchFolder.h"
#include "tests/view3d/window/SceneIntoView.h"

#include "base/BoundingBox.h"
#include "base/Image.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/GenEvent.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/WorldBuild.h"
#include "view3d/G3dUserNav.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace appframe::test {
namespace {

// An App3DView whose concrete slots log into the shared log and register
// recording handlers for the names it is given.
class RecordingApp3DView : public App3DView {
  public:
    // The log is kept by reference and must outlive the view.
    RecordingApp3DView(SysView* sysView, Log& log) : App3DView(nullptr, sysView, nullptr, true), log_(log) {}

    // Read while the world is being attached, so a test has to change the defaults before
    // attach().
    std::wstring editDefault = L"Examine";
    std::wstring previewDefault = L"PrevExamine";
    // The order counts: the first name is the fallback for an unknown mode, and detaching releases
    // the handlers in this order.
    std::vector<std::wstring> handlerNames{L"Examine", L"Fly", L"PrevExamine"};

    void installEnvironScopeManFactory(vrml::Locale*) override
    {
        log_.push_back("installEnvironScopeManFactory");
    }
    // Offers two of the three registered names; PrevExamine has a handler but comes from the
    // preview list instead.
    void getNavigationModeNames(std::wstring& defaultMode, qwk::StringList& screen,
                                qwk::StringList& internal) override
    {
        log_.push_back("getNavigationModeNames");
        defaultMode = editDefault;
        fill(screen, internal, {L"Examine", L"Fly"});
    }
    void getNavigationTypeMap(std::wstring& defaultMode, qwk::StringList& types,
                              qwk::StringList& internal) override
    {
        log_.push_back("getNavigationTypeMap");
        defaultMode = previewDefault;
        fill(types, internal, {L"PrevExamine"});
    }
    void registerModeHandlers(AppModeMan* manager) override
    {
        log_.push_back("registerModeHandlers");
        // No pointer is kept here; the release entries logged by detachWorld() show the handlers
        // being let go from the view's side.
        for (const std::wstring& name : handlerNames)
            addModeHandler(manager, name, new RecordingHandler(name, log_));
    }
    void onFirstDraw() override {}
    bool onTimer() override { return idleStep(); }
    bool onContextMenu(const std::wstring&, int, int) override { return false; }
    void onViewStateChanged() override { log_.push_back("onViewStateChanged"); }

  private:
    // Screen names are the internal names with " Screen" after them.
    static void fill(qwk::StringList& screen, qwk::StringList& internal,
                     std::initializer_list<const wchar_t*> names)
    {
        // Both lists are replaced and filled in step, so one index means one mode: index 1 is
        // "Fly" in one and "Fly Screen" in the other.
        screen.clear();
        internal.clear();
        for (const wchar_t* name : names) {
            internal.add(name);
            screen.add(std::wstring(name) + L" Screen");
        }
    }
    Log& log_;
};

class App3DViewTest : public testing::Test {
  protected:
    // Declared before everything that writes to it, so it is destroyed last.
    Log log;
    RecordingSysView sysView{log};
    testsupport::RecordingErrors errors;
    ScratchFolder folder;
    std::unique_ptr<vrml::G3dDoc> doc;
    // A raw pointer because the view's life ends through release(), not through a delete in the
    // fixture.
    RecordingApp3DView* view = new RecordingApp3DView(&sysView, log);

    // Runs before the members are destroyed, so the view can still log while it goes.
    void TearDown() override { view->release(); }

    void attach() { view->attachWorld(1, &errors, true, true); }
    // Builds the scene into the view's world, as the document does.
    void build(const std::string& body)
    {
        testsupport::buildSceneIntoView(*view, folder, doc, &errors, body);
    }
    // Needs an attached world: locale() is null after detachWorld(), and nothing here checks for
    // that.
    vrml::G3dUserNav& nav() { return *view->locale()->activeLayer()->g3dUserNav(); }
    // The mode attribute as the tick publishes it.
    void publishModes() { view->view3d()->syncViewAttributes(); }
    // The defaults are the one combination the tests see acted on; changing either the kind or the
    // attribute gives an event that is ignored.
    void modeEvent(int kind = 1, const std::wstring& attr = L"activeLayerCurInternalNavMode")
    {
        view->handleAttrEvent(qwk::GenAttrEvent(kind, nullptr, nullptr, attr));
    }
};

TEST_F(App3DViewTest, AttachingRunsItsStepsInOrderAndPlacesTheViewer)
{
    attach();
    // Names and handlers must be in place before the first handler can be attached, so
    // Examine.attach comes after all four setup calls.
    const Log expected{"getNavigationModeNames", "getNavigationTypeMap", "installEnvironScopeManFactory",
                       "registerModeHandlers",   "Examine.attach",       "onViewStateChanged",
                       "setCursor Inherit",      "onViewStateChanged"};
    EXPECT_EQ(log, expected);
    ASSERT_TRUE(view->hasWorld());
    EXPECT_EQ(view->currentHandler()->getName(), L"Examine");
    EXPECT_EQ(view->getCurrentModeName(), L"Examine");
    EXPECT_EQ(nav().getScreenModeName(), L"Examine Screen");
    const qwk::Point3D position = view->view3d()->getUserNavPosition();
    const qwk::Point3D direction = view->view3d()->getViewDirection();
    // The viewer starts on the positive z axis at 10 and looks down negative z, towards the
    // origin.
    EXPECT_DOUBLE_EQ(position.z, 10.0);
    EXPECT_NEAR(direction.z, -1.0, 1e-9);
}

TEST_F(App3DViewTest, AnEmptyEditDefaultStartsInThePreviewDefault)
{
    // With no edit default the start mode comes from previewDefault, which also has a registered
    // handler.
    view->editDefault = L"";
    attach();
    EXPECT_EQ(view->currentHandler()->getName(), L"PrevExamine");
}

TEST_F(App3DViewTest, DetachingTwiceIsHarmlessAndLeavesNeutralAnswers)
{
    attach();
    log.clear();
    view->detachWorld();
    // The handlers are released without a preceding Examine.detach, although Examine was the
    // current one.
    EXPECT_EQ(log, (Log{"Examine.release", "Fly.release", "PrevExamine.release"}));
    view->detachWorld();
    EXPECT_FALSE(view->hasWorld());
    EXPECT_EQ(view->currentHandler(), nullptr);
    EXPECT_EQ(view->locale(), nullptr);
    EXPECT_FALSE(view->idleStep());
    EXPECT_FALSE(view->isHeadlight());
    EXPECT_FALSE(view->hasViewpoints());
    EXPECT_FALSE(view->isWorldRunning());
    EXPECT_FALSE(view->isNavigationActive());
    EXPECT_FALSE(view->viewFromDirection(4));
    EXPECT_EQ(view->getSpeedIndex(), 2);
    EXPECT_EQ(view->getCurrentModeName(), L"");
    view->nextViewpoint();
    view->setCurrentNavModes(L"Fly", L"Fly");
    EXPECT_FALSE(view->onLButtonDown(0, 1, 1));
    // The three entries are the releases of the first detach, so neither the second detach nor any
    // later call logged anything.
    EXPECT_EQ(log.size(), 3U) << "nothing reached anything";
}

TEST_F(App3DViewTest, ANewModeSwitchesTheHandlerAtTheNextPublicationNotAtOnce)
{
    attach();
    log.clear();
    view->setCurrentNavModes(L"Fly", L"Fly Screen");
    EXPECT_EQ(view->currentHandler()->getName(), L"Examine");
    publishModes();
    // The old handler is detached before the new one is activated and attached, so the two are not
    // attached together.
    EXPECT_EQ(log, (Log{"onViewStateChanged", "Examine.detach", "Fly.activate", "Fly.attach",
                        "onViewStateChanged"}));
    EXPECT_EQ(view->currentHandler()->getName(), L"Fly");

    // The same name again: activated and attached, not detached.
    log.clear();
    modeEvent();
    EXPECT_EQ(log, (Log{"Fly.activate", "Fly.attach", "onViewStateChanged"}));

    // Other events change nothing.
    log.clear();
    // Each event differs from the default in one respect, first the kind and then the attribute,
    // which shows that both must match.
    modeEvent(3);
    modeEvent(1, L"activeLayerCurScreenNavMode");
    EXPECT_TRUE(log.empty());
}

TEST_F(App3DViewTest, AnUnknownModeFallsBackToTheFirstHandlerAndRewritesTheLayersModes)
{
    attach();
    // A layer made after attaching offers the view's modes.
    build("Shape { geometry Box { } }");
    view->setCurrentNavModes(L"Fly", L"Fly Screen");
    publishModes();
    ASSERT_EQ(view->currentHandler()->getName(), L"Fly");
    // Set on the 3D view directly. No handler is called Walk, so publishing it forces the fallback
    // to Examine, the first registered name.
    view->view3d()->setCurrentNavModes(L"Walk", L"Walk Screen");
    publishModes();
    EXPECT_EQ(view->currentHandler()->getName(), L"Examine");
    // Both names are rewritten, so the layer and the current handler agree again after the
    // fallback.
    EXPECT_EQ(nav().getInternalModeName(), L"Examine");
    EXPECT_EQ(nav().getScreenModeName(), L"Examine Screen");
}

TEST_F(App3DViewTest, ResetModeHandlerTakesTheLayersCurrentMode)
{
    attach();
    // The layer now says Fly while the handler is still Examine, because nothing has been
    // published.
    view->view3d()->setCurrentNavModes(L"Fly", L"Fly Screen");
    log.clear();
    view->resetModeHandler();
    // Unlike the event path, a reset attaches the new handler without activating it.
    EXPECT_EQ(log, (Log{"Examine.detach", "Fly.attach", "onViewStateChanged"}));
    EXPECT_EQ(view->currentHandler()->getName(), L"Fly");
}

TEST_F(App3DViewTest, ViewpointCommandsAndTheirEnablingPredicates)
{
    attach();
    build("Viewpoint { position 0 0 5 } Viewpoint { position 0 0 20 } Viewpoint { position 0 0 40 }");
    struct Case {
        int index;
        bool previous, next;
    };
    // Index -1 means no viewpoint is bound: neither neighbour is offered although three viewpoints
    // exist. Index 2 is the last of 0 to 2, so only the previous one is.
    for (const Case& c : {Case{-1, false, false}, Case{0, false, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.index);
        view->view3d()->goToViewpoint(c.index);
        EXPECT_TRUE(view->hasViewpoints());
        EXPECT_TRUE(view->hasSeveralViewpoints());
        EXPECT_EQ(view->hasPreviousViewpoint(), c.previous);
        EXPECT_EQ(view->hasNextViewpoint(), c.next);
    }
    // Only an existing viewpoint is gone to.
    view->view3d()->goToViewpoint(1);
    // With three viewpoints, -1 and 3 lie just outside either end, so the index stays at 1.
    view->goToViewpoint(-1);
    view->goToViewpoint(3);
    EXPECT_EQ(view->view3d()->getCurrentViewpointIndex(), 1);
    view->goToFirstViewpointOrCenter();
    EXPECT_EQ(view->view3d()->getCurrentViewpointIndex(), 0);
}

TEST_F(App3DViewTest, PredicatesWithOneOrNoViewpoint)
{
    attach();
    EXPECT_FALSE(view->hasViewpoints());
    EXPECT_FALSE(view->hasNextViewpoint());
    // Index 0 is already out of range here, because no viewpoint has been built yet.
    view->goToViewpoint(0);
    build("Viewpoint { position 0 0 5 }");
    view->view3d()->goToViewpoint(0);
    EXPECT_TRUE(view->hasViewpoints());
    EXPECT_FALSE(view->hasPreviousViewpoint());
    EXPECT_FALSE(view->hasNextViewpoint());
    EXPECT_FALSE(view->hasSeveralViewpoints());
}

TEST_F(App3DViewTest, ASceneWithoutLightsGetsTheHeadlightAndWithoutViewpointsAReframe)
{
    struct Case {
        const char* scene;
        bool headlightAfter;
        bool reframe;
        int bound;
    };
    // The light in the second scene keeps the headlight off; the viewpoints in the third suppress
    // the reframe and bind index 0.
    const Case cases[] = {
        {"Shape { geometry Box { } }", true, true, -1},
        {"PointLight { } Shape { geometry Box { } }", false, true, -1},
        {"Viewpoint { position 0 0 7 } Viewpoint { position 0 0 9 }", true, false, 0},
    };
    attach();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        build(c.scene);
        // Switched off first, so a headlight found on afterwards was turned on by onSceneLoaded().
        view->setHeadlight(false);
        // Drops a reframe request left by the build or the previous case, which would otherwise
        // hide the false expected in the third.
        view->locale()->activeLayer()->takeReframe();
        qwk::DBoundingBox box;
        view->onSceneLoaded(box);
        EXPECT_EQ(view->isHeadlight(), c.headlightAfter);
        EXPECT_EQ(view->locale()->activeLayer()->reframe(), c.reframe);
        EXPECT_EQ(view->view3d()->getCurrentViewpointIndex(), c.bound);
    }
}

TEST_F(App3DViewTest, TurnObserverToLooksAlongTheDirectionFromTheViewer)
{
    attach();
    // The viewer faced (0, 0, -1), so x must rise to 1 and z to 0 while the position keeps its z
    // of 10.
    EXPECT_TRUE(view->turnObserverTo(qwk::Point3D(1, 0, 0)));
    const qwk::Point3D direction = view->view3d()->getViewDirection();
    EXPECT_NEAR(direction.x, 1.0, 1e-9);
    EXPECT_NEAR(direction.z, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(view->view3d()->getUserNavPosition().z, 10.0) << "the viewer stays";
}

TEST_F(App3DViewTest, RenderingToABitmapKeepsTheWorldsHaltedState)
{
    attach();
    build("Shape { geometry Box { } }");
    // Both states are tried because a render that simply left the world halted would pass with
    // true alone.
    for (const bool halted : {false, true}) {
        SCOPED_TRACE(halted);
        view->view3d()->setWorldHalted(halted);
        qwk::Image image;
        view->renderToBitmap(image, 8, 8);
        // setWorldHalted() returns the previous state, so passing the expected value again reads
        // the state without changing it.
        EXPECT_EQ(view->view3d()->setWorldHalted(halted), halted);
    }
}

} // namespace
} // namespace appframe::test
