// The application 3D view with the twelve navigation handlers: the view given
// to each, the step-command forwards, can-examine, and picking the node under
// the cursor for the editor's selection.
#include "tests/appframe/core/RecordingApp.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/ScratchFolder.h"
#include "tests/view3d/window/SceneIntoView.h"

#include "appframe/core/AppModeMan.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "render/RenderMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "runtime/WorldBuild.h"
#include "view3d/App3DModeHandler.h"
#include "view3d/NavModeHandlers.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace appframe::test {
namespace {

// A view with the navigation handlers, whose modes are named as the handlers are.
class NavigatingView : public App3DView {
  public:
    // The plain handler logs into plainLog, which outlives the view.
    NavigatingView(SysView* sysView, Log& plainLog)
        : App3DView(nullptr, sysView, nullptr, true), plainLog(plainLog)
    {
    }

    // Installs nothing, so these tests run without the grid and axes of the preview view.
    void installEnvironScopeManFactory(vrml::Locale*) override {}
    void getNavigationModeNames(std::wstring& defaultMode, qwk::StringList& screen,
                                qwk::StringList& internal) override
    {
        defaultMode = L"Examine";
        // Screen and internal names are the same here, which lets switchTo() pass one name for
        // both.
        fill(screen, internal, {L"None", L"Fly", L"Examine", L"MoveSideways"});
    }
    void getNavigationTypeMap(std::wstring& defaultMode, qwk::StringList& types,
                              qwk::StringList& internal) override
    {
        defaultMode = L"PrevExamine";
        fill(types, internal, {L"PrevExamine"});
    }
    void registerModeHandlers(AppModeMan* manager) override
    {
        // The factory hands over its handlers one by one through the callback, and
        // addModeHandler() registers each under its name and gives 3D handlers their view.
        makeNavigationModeHandlers([&](const std::wstring& name, AppModeHandler* handler) {
            addModeHandler(manager, name, handler);
        });
        // A handler that is no 3D handler is registered as it is.
        addModeHandler(manager, L"Plain", new RecordingHandler(L"Plain", plainLog));
    }
    void onFirstDraw() override {}
    bool onTimer() override { return idleStep(); }
    bool onContextMenu(const std::wstring&, int, int) override { return false; }
    void onViewStateChanged() override {}

    // Held by reference, so the log has to exist before the view is made and until it is gone.
    Log& plainLog;

  private:
    // Clears both lists before filling them, so repeated calls do not pile up names, and keeps
    // them in step: equal positions belong to the same mode.
    static void fill(qwk::StringList& screen, qwk::StringList& internal,
                     std::initializer_list<const wchar_t*> names)
    {
        screen.clear();
        internal.clear();
        for (const wchar_t* name : names) {
            internal.add(name);
            screen.add(name);
        }
    }
};

// Holds a view with an attached world and the objects it refers to. The tests place the viewer
// through resetPose() and change handlers through switchTo(), so the results do not depend on what
// ran before.
class App3DViewPointer : public testing::Test {
  protected:
    void SetUp() override { view->attachWorld(1, &errors, true, true); }
    // Runs before the members are destroyed, so the view is released while the logs, the system
    // view and the error collector still exist.
    void TearDown() override { view->release(); }

    // Builds the scene into the view's world and draws it once in a 500 x 500 window.
    void show(const std::string& body)
    {
        testsupport::buildSceneIntoView(*view, folder, doc, &errors, body);
        vrml::View3D* view3d = view->view3d();
        // The layers are rebuilt and the window size is set before draw(), since picking works
        // with pixels of this 500 x 500 picture.
        view3d->requestUpdate();
        view3d->getRUpdater()->rebuildLayers();
        view3d->getRenderMan()->windowWidth = 500;
        view3d->getRenderMan()->windowHeight = 500;
        view3d->getRenderMan()->draw();
        view->resetModeHandler();
        // Done last, so that a test starts from the known pose whatever the build and the first
        // draw did to the viewer.
        resetPose();
    }
    void switchTo(const std::wstring& mode)
    {
        // The handler is checked only after the view attributes are synchronised. A failed
        // assertion leaves this helper alone; the calling test goes on.
        view->setCurrentNavModes(mode, mode);
        view->view3d()->syncViewAttributes();
        ASSERT_EQ(view->currentHandler()->getName(), mode);
    }
    void resetPose()
    {
        // The position is set before the look-at point because the direction depends on both: from
        // (0, 0, 10) to the origin the viewer looks along negative z.
        view->view3d()->setUserNavPosition(qwk::Point3D(0, 0, 10));
        view->view3d()->lookAtPoint(qwk::Point3D(0, 0, 0));
    }
    qwk::Point3D position() const { return view->view3d()->getUserNavPosition(); }
    vrml::PNode* named(const wchar_t* name) const
    {
        return view->locale()->currentWorld()->topScope()->findNamedNode(name);
    }

    // The order matters: the system view takes the log, and the view at the end takes the system
    // view and the plain log, so those must be constructed first.
    Log log;
    RecordingSysView sysView{log};
    testsupport::RecordingErrors errors;
    ScratchFolder folder;
    std::unique_ptr<vrml::G3dDoc> doc;
    Log plainLog;
    NavigatingView* view = new NavigatingView(&sysView, plainLog);
};

TEST_F(App3DViewPointer, RegistrationGivesTheThreeDViewToEveryNavigationHandler)
{
    const std::vector<std::wstring>& names = view->modeMan()->names();
    // Twelve navigation handlers and the plain one make 13. The plain one fails the cast below and
    // is not counted, which leaves 12.
    ASSERT_EQ(names.size(), 13u);
    int withView = 0;
    for (const std::wstring& name : names) {
        auto* handler = dynamic_cast<App3DModeHandler*>(view->modeMan()->findHandler(name));
        if (handler) {
            EXPECT_EQ(handler->view(), view->view3d()) << narrow(name);
            ++withView;
        }
    }
    EXPECT_EQ(withView, 12);
    EXPECT_EQ(view->currentHandler()->getName(), L"Examine");
}

TEST_F(App3DViewPointer, ForwardsReachTheCurrentHandlersStepCommands)
{
    show("Shape { geometry Box { } }\n");
    vrml::View3D& v = *view->view3d();
    const double step = v.getForwardStepSize();
    // With a step of zero the moves would change nothing, and comparing the poses would prove
    // nothing.
    ASSERT_GT(step, 0.0);
    const double d = 0.5;
    // Pairs a forward of the view with the direct call on the 3D view that must lead to the same
    // pose.
    struct Row {
        const char* name;
        std::function<bool()> forward;
        std::function<void()> direct;
    };
    const std::vector<Row> rows = {
        // Forward goes along the view direction, as the Up key does.
        {"moveForward", [&] { return view->moveForward(); }, [&] { v.moveForward(step); }},
        {"moveBack", [&] { return view->moveBack(); }, [&] { v.moveForward(-step); }},
        {"moveUp", [&] { return view->moveUp(d); }, [&] { v.moveVertical(d); }},
        {"moveDown", [&] { return view->moveDown(d); }, [&] { v.moveVertical(-d); }},
        {"moveLeft", [&] { return view->moveLeft(d); }, [&] { v.moveSideways(-d); }},
        {"moveRight", [&] { return view->moveRight(d); }, [&] { v.moveSideways(d); }},
        {"turnLeft", [&] { return view->turnLeft(); }, [&] { v.turnHorizontal(-0.5); }},
        {"turnRight", [&] { return view->turnRight(); }, [&] { v.turnHorizontal(0.5); }},
        {"turnUp", [&] { return view->turnUp(); }, [&] { v.turnVertical(0.5); }},
        {"turnDown", [&] { return view->turnDown(); }, [&] { v.turnVertical(-0.5); }},
        {"examineLeft", [&] { return view->examineLeft(); }, [&] { v.examineHorizontal(-0.5); }},
        {"examineRight", [&] { return view->examineRight(); }, [&] { v.examineHorizontal(0.5); }},
        {"examineUp", [&] { return view->examineUp(); }, [&] { v.examineVertical(0.5); }},
        {"examineDown", [&] { return view->examineDown(); }, [&] { v.examineVertical(-0.5); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Needed on each pass, as the previous row left the mode at None.
        switchTo(L"Examine");
        resetPose();
        // The direct call gives the expected pose. The viewer is then put back, so that the
        // forward starts from the same place and is not added on top.
        row.direct();
        const qwk::Point3D expectedPosition = position();
        const qwk::Point3D expectedDirection = v.getViewDirection();
        resetPose();
        EXPECT_TRUE(row.forward());
        EXPECT_LT(position().distance(expectedPosition), 1e-9);
        EXPECT_LT(v.getViewDirection().distance(expectedDirection), 1e-9);

        // In this mode the step commands are refused: the forward returns false and the viewer
        // stays where resetPose() put it.
        switchTo(L"None");
        resetPose();
        EXPECT_FALSE(row.forward());
        EXPECT_LT(position().distance(qwk::Point3D(0, 0, 10)), 1e-9);
    }
}

// Fixes the sign of the movement. The table above compares with moveForward() of the 3D view and
// would still pass if both went the wrong way.
TEST_F(App3DViewPointer, MoveForwardBringsTheViewerNearerTheScene)
{
    show("Shape { geometry Box { } }\n");
    EXPECT_TRUE(view->moveForward());
    EXPECT_LT(position().z, 10.0);
    // Without this, moving back would only undo the step just made and end near 10 instead of
    // beyond it.
    resetPose();
    EXPECT_TRUE(view->moveBack());
    EXPECT_GT(position().z, 10.0);
}

TEST_F(App3DViewPointer, CanExamineFollowsTheCurrentHandler)
{
    show("Shape { geometry Box { } }\n");
    switchTo(L"Examine");
    EXPECT_TRUE(view->canExamine());
    switchTo(L"Fly");
    EXPECT_FALSE(view->canExamine());
    // With the world detached, both calls must return false. TearDown still releases the view
    // afterwards.
    view->detachWorld();
    EXPECT_FALSE(view->canExamine());
    EXPECT_FALSE(view->moveForward());
}

TEST_F(App3DViewPointer, SelectingTheNodeUnderTheCursor)
{
    // Written before the scene is built, since the Inline refers to this file by its relative
    // name.
    folder.write("inner.wrl", "#VRML V2.0 utf8\nShape { geometry Box { } }\n");
    show(
        "DEF IN Transform { translation -3 0 0 children DEF INL Inline { url \"inner.wrl\" } }\n"
        "PROTO Boxed [] { Shape { geometry Box { } } }\n"
        "DEF PI Transform { translation 3 0 0 children DEF INST Boxed { } }\n"
        "DEF S Shape { appearance DEF A Appearance { material DEF M Material { } } geometry DEF B Box { } }\n"
        "Transform { translation 0 3 0 children DEF BARE Shape { geometry DEF B2 Box { } } }\n");
    struct Row {
        const char* what;
        int x, y;
        const wchar_t *node, *geometry, *appearance, *material;
    };
    // The viewer stands at z = 10, where a shift of 3 units is about 200 pixels from the centre at
    // 250: x = -3 gives 50, x = 3 gives 450. Rows count from the top, so y = 3 gives 50. Shapes
    // inside an Inline or a prototype instance are reported as that outer node, without geometry,
    // appearance or material.
    const Row rows[] = {
        {"a shape inside an Inline", 50, 250, L"INL", nullptr, nullptr, nullptr},
        {"a shape inside a prototype instance", 450, 250, L"INST", nullptr, nullptr, nullptr},
        {"a plain Shape", 250, 250, L"S", L"B", L"A", L"M"},
        {"a Shape without appearance", 250, 50, L"BARE", L"B2", nullptr, nullptr},
    };
    // Turns a missing name into the null that the view must report for that part.
    const auto node = [&](const wchar_t* name) { return name ? named(name) : nullptr; };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A misspelt name would give null, and a null pick would then compare as equal.
        ASSERT_NE(named(row.node), nullptr);
        ASSERT_TRUE(view->selectNodeAt(AppModifiers(), row.x, row.y, true));
        EXPECT_EQ(view->pickedNode(), named(row.node));
        EXPECT_EQ(view->pickedGeometry(), node(row.geometry));
        EXPECT_EQ(view->pickedAppearance(), node(row.appearance));
        // The row before the last one picks a shape with a material, so the null expected for the
        // last row also shows that old parts are cleared.
        EXPECT_EQ(view->pickedMaterial(), node(row.material));
        EXPECT_FALSE(view->hitPath().empty());
    }
    // The background: false, and the last pick stays.
    EXPECT_FALSE(view->selectNodeAt(AppModifiers(), 250, 470, true));
    // The last row of the table was BARE, so that is the pick which a miss must leave in place.
    EXPECT_EQ(view->pickedNode(), named(L"BARE"));
    EXPECT_FALSE(view->hitPath().empty());
}

} // namespace
} // namespace appframe::test
