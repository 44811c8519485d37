// The twelve navigation handlers, their switches and step commands, and the
// dispatch of input to their workers.
#include "ModeFixture.h"

#include "appframe/core/AppModeMan.h"
#include "base/KeyCodes.h"
#include "runtime/PLayer.h"
#include "view3d/G3dUserNav.h"
#include "view3d/ModeWorker.h"
#include "view3d/MwExamineRotator.h"
#include "view3d/MwFly.h"
#include "view3d/MwMoveSideways.h"
#include "view3d/MwX3D.h"
#include "view3d/NavModeHandlers.h"
#include "view3d/View3D.h"

#include <functional>
#include <typeinfo>

namespace vrml::test {
namespace {

using Handlers = std::vector<std::unique_ptr<AppModeHandler>>;

// Each callback hands over a raw pointer that the list then owns. The names are dropped, as a
// caller can read them through getName(); the order is that of registration.
Handlers makeAll()
{
    Handlers all;
    makeNavigationModeHandlers([&](const std::wstring&, AppModeHandler* h) { all.emplace_back(h); });
    return all;
}

// Turns the workers into class names in the handler's order, so that a mismatch prints readably.
// The first matching cast wins, and "?" marks a class this list does not know, which then fails
// the comparison rather than being skipped.
std::vector<std::string> workerClasses(const MwModeHandler& handler)
{
    std::vector<std::string> names;
    for (ModeWorker* worker : handler.workers()) {
        if (dynamic_cast<MwTurnObserver*>(worker))
            names.push_back("MwTurnObserver");
        else if (dynamic_cast<MwFly*>(worker))
            names.push_back("MwFly");
        else if (dynamic_cast<MwExamineRotator*>(worker))
            names.push_back("MwExamineRotator");
        else if (dynamic_cast<MwMoveSideways*>(worker))
            names.push_back("MwMoveSideways");
        else if (dynamic_cast<MwX3D*>(worker))
            names.push_back("MwX3D");
        else
            names.push_back("?");
    }
    return names;
}

TEST(NavModeHandlers, TheTwelveInRegistrationOrder)
{
    struct Row {
        // A reference, because type_info cannot be copied; the objects named by typeid live until
        // the program ends.
        const std::type_info& type;
        const wchar_t* name;
        bool move, turn, examine, collision, terrain;
        std::vector<std::string> workers;
    };
    const std::vector<Row> rows = {
        {typeid(Null3DModeHandler), L"None", 0, 0, 0, 0, 0, {}},
        {typeid(FlyModeHandler), L"Fly", 1, 1, 0, 1, 0, {"MwFly"}},
        {typeid(WalkModeHandler), L"Walk", 1, 1, 0, 1, 1, {"MwFly"}},
        {typeid(ExamineModeHandler), L"Examine", 1, 1, 1, 0, 0, {"MwExamineRotator"}},
        {typeid(LookAtModeHandler), L"LookAt", 1, 1, 1, 0, 0, {"MwExamineRotator"}},
        {typeid(MoveSidewaysModeHandler), L"MoveSideways", 1, 1, 0, 0, 0, {"MwMoveSideways"}},
        {typeid(TurnObserverModeHandler), L"TurnObserver", 1, 1, 0, 0, 0, {"MwTurnObserver"}},
        {typeid(PrevNoneModeHandler), L"PrevNone", 0, 0, 0, 0, 0, {"MwX3D"}},
        {typeid(PrevFlyModeHandler), L"PrevFly", 1, 1, 0, 1, 0, {"MwX3D", "MwFly"}},
        {typeid(PrevWalkModeHandler), L"PrevWalk", 1, 1, 0, 1, 1, {"MwX3D", "MwFly"}},
        {typeid(PrevExamineModeHandler), L"PrevExamine", 1, 1, 1, 0, 0, {"MwX3D", "MwExamineRotator"}},
        {typeid(PrevLookAtModeHandler), L"PrevLookAt", 1, 1, 1, 0, 0, {"MwX3D", "MwExamineRotator"}},
    };
    std::vector<std::wstring> names;
    Handlers all;
    makeNavigationModeHandlers([&](const std::wstring& name, AppModeHandler* h) {
        names.push_back(name);
        all.emplace_back(h);
    });
    // Stops here on a different count, since the loop uses one index for rows, names and handlers.
    ASSERT_EQ(all.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(std::wstring(row.name));
        auto* handler = dynamic_cast<MwModeHandler*>(all[i].get());
        ASSERT_NE(handler, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, so a class merely derived
        // from the expected one fails.
        EXPECT_TRUE(typeid(*handler) == row.type);
        EXPECT_EQ(names[i], row.name);
        EXPECT_EQ(handler->getName(), row.name);
        EXPECT_EQ(handler->canMove(), row.move);
        EXPECT_EQ(handler->canTurn(), row.turn);
        EXPECT_EQ(handler->canExamine(), row.examine);
        EXPECT_EQ(handler->collision(), row.collision);
        EXPECT_EQ(handler->terrainFollowing(), row.terrain);
        EXPECT_EQ(workerClasses(*handler), row.workers);
        for (ModeWorker* worker : handler->workers())
            EXPECT_EQ(worker->owner(), handler);
        // The factory only builds: a view comes later through setView(), and the cursor starts as
        // "Inherit".
        EXPECT_EQ(handler->view(), nullptr);
        EXPECT_TRUE(handler->isCursor(L"Inherit"));
    }
}

TEST(NavModeHandlers, AnUnknownNameFindsNone)
{
    Log log;
    appframe::test::RecordingSysView sysView(log);
    appframe::test::RecordingAppView appView(&sysView, log);
    // Declared after the SysView and AppView it works with, so it is destroyed before them.
    AppModeMan manager(&appView);
    makeNavigationModeHandlers(
        [&](const std::wstring& name, AppModeHandler* h) { manager.addHandler(name, h); });
    // An unregistered name yields the "None" handler instead of null, so the result can be used at
    // once. The next lookup shows that this is a fallback: a known name still finds its own
    // handler.
    EXPECT_EQ(manager.findHandler(L"PrevJump")->getName(), L"None");
    EXPECT_EQ(manager.findHandler(L"PrevLookAt")->getName(), L"PrevLookAt");
    // The test never calls bindView(), so the SysView must have been passed on by the manager.
    EXPECT_EQ(manager.findHandler(L"Examine")->sysView(), &sysView);
}

using ModeHandlers = ModeTest;

TEST_F(ModeHandlers, ActivateWritesMovementCollisionAndTerrainFollowing)
{
    show("Shape { geometry Box { } }\n");
    // The navigation object of the active layer, where activate() leaves the three switches. The
    // handlers share this one object, so the last one activated decides.
    G3dUserNav& nav = *locale->activeLayer()->g3dUserNav();
    for (Handlers::value_type& handler : makeAll()) {
        auto* h = dynamic_cast<MwModeHandler*>(handler.get());
        SCOPED_TRACE(h->getName());
        // The opposite of what the handler will write, so each value is seen written.
        nav.movementEnabled = !h->canMove();
        nav.collision = !h->collision();
        nav.terrainFollowing = !h->terrainFollowing();
        // No bindView() and no attach() here: a view alone is enough for activate() to write the
        // switches.
        h->setView(view);
        h->activate();
        EXPECT_EQ(nav.movementEnabled, h->canMove());
        EXPECT_EQ(nav.collision, h->collision());
        EXPECT_EQ(nav.terrainFollowing, h->terrainFollowing());
    }
}

TEST_F(ModeHandlers, AttachAndDetachReachEveryWorker)
{
    show("Shape { geometry Box { } }\n");
    // This handler has two workers, MwX3D first and MwFly second, so it shows that the calls go
    // past the first one.
    auto* handler = use<PrevFlyModeHandler>();
    for (ModeWorker* worker : handler->workers()) {
        EXPECT_EQ(worker->view(), view);
        EXPECT_EQ(worker->sysView(), &sysView);
    }
    // A fly drag beside the box; both workers count as active during it.
    ASSERT_TRUE(handler->onLButtonDown(none, 5, 5));
    handler->onMouseMove(none, 6, 6, true);
    EXPECT_TRUE(handler->workers()[0]->isActive());
    EXPECT_TRUE(handler->workers()[1]->isActive());
    // The button is still down: no release is sent, so it is the detach alone that ends the drag
    // in both workers.
    handler->detach();
    EXPECT_FALSE(handler->workers()[0]->isActive());
    EXPECT_FALSE(handler->workers()[1]->isActive());
}

// Each step command against the view operation it stands for, run on the
// same start pose.
TEST_F(ModeHandlers, StepCommandsCallTheirViewOperationWithTheirAmount)
{
    show("Shape { geometry Box { } }\n");
    // The amount for the five move commands. The turn and examine commands take no argument and
    // are compared with a fixed half unit instead.
    const double a = 0.75;
    struct Row {
        const char* name;
        std::function<bool(App3DModeHandler&)> command;
        std::function<void(View3D&)> direct;
        // Also selects which switch the gated handler has off. With 1 it is built with move true,
        // turn false and examine true.
        int gate; // 0 move, 1 turn, 2 examine
    };
    const float half = 0.5f;
    const std::vector<Row> rows = {
        {"stepCommand", [&](auto& h) { return h.stepCommand(a); }, [&](View3D& v) { v.moveForward(a); }, 0},
        {"moveObjectDown", [&](auto& h) { return h.moveObjectDown(a); },
         [&](View3D& v) { v.moveVertical(-a); }, 0},
        {"moveObjectLeft", [&](auto& h) { return h.moveObjectLeft(a); },
         [&](View3D& v) { v.moveSideways(-a); }, 0},
        {"moveObjectRight", [&](auto& h) { return h.moveObjectRight(a); },
         [&](View3D& v) { v.moveSideways(a); }, 0},
        {"moveObjectUp", [&](auto& h) { return h.moveObjectUp(a); }, [&](View3D& v) { v.moveVertical(a); },
         0},
        {"turnDown", [](auto& h) { return h.turnDown(); }, [&](View3D& v) { v.turnVertical(-half); }, 1},
        {"turnLeft", [](auto& h) { return h.turnLeft(); }, [&](View3D& v) { v.turnHorizontal(-half); }, 1},
        {"turnRight", [](auto& h) { return h.turnRight(); }, [&](View3D& v) { v.turnHorizontal(half); }, 1},
        {"turnUp", [](auto& h) { return h.turnUp(); }, [&](View3D& v) { v.turnVertical(half); }, 1},
        {"examineLeft", [](auto& h) { return h.examineLeft(); },
         [&](View3D& v) { v.examineHorizontal(-half); }, 2},
        {"examineRight", [](auto& h) { return h.examineRight(); },
         [&](View3D& v) { v.examineHorizontal(half); }, 2},
        {"examineUp", [](auto& h) { return h.examineUp(); }, [&](View3D& v) { v.examineVertical(half); }, 2},
        {"examineDown", [](auto& h) { return h.examineDown(); }, [&](View3D& v) { v.examineVertical(-half); },
         2},
    };
    auto* all = use(new MwModeHandler(L"All", true, true, true, false, false));
    auto* none3D = use<Null3DModeHandler>();
    // Never given a view, and kept out of use() because it lives on the stack: use() would put it
    // in a unique_ptr that deletes it.
    MwModeHandler unbound(L"Unbound", true, true, true, false, false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Activating a handler writes its movement switch; this one allows moves.
        all->activate();
        resetPose();
        row.direct(*view);
        // The reference comes from running the view operation directly; the viewer then goes back
        // to the start so that the command covers the same path.
        const Pose expected = pose();
        resetPose();
        const Pose start = pose();
        // Without this check, a view operation that did nothing would let a command that does
        // nothing pass the comparison below.
        ASSERT_FALSE(samePose(start, expected)) << "the operation moves the viewer";
        EXPECT_TRUE(row.command(*all));
        EXPECT_TRUE(samePose(pose(), expected)) << pose() << " instead of " << expected;

        // Refused, with nothing moved: the switch off, "None", no view.
        auto* gated =
            use(new MwModeHandler(L"Gated", row.gate != 0, row.gate != 1, row.gate != 2, false, false));
        for (App3DModeHandler* refusing :
             {static_cast<App3DModeHandler*>(gated), static_cast<App3DModeHandler*>(none3D),
              static_cast<App3DModeHandler*>(&unbound)}) {
            resetPose();
            EXPECT_FALSE(row.command(*refusing)) << appframe::test::narrow(refusing->getName());
            EXPECT_FALSE(moved(start));
        }
    }
}

// "None" has no workers, so these are the handler's own answers. The left release and the wheel
// answer true even with nobody to hear them, and the right press still opens the menu.
TEST_F(ModeHandlers, NoneAnswersAsItsTableSays)
{
    show("Shape { geometry Box { } }\n");
    auto* handler = use<Null3DModeHandler>();
    resetPose();
    const Pose start = pose();
    EXPECT_FALSE(handler->onLButtonDown(none, 250, 250));
    EXPECT_FALSE(handler->onLButtonDblClk(none, 250, 250));
    EXPECT_FALSE(handler->onChar('a', 0));
    EXPECT_FALSE(handler->onKeyDown(qwk::key::kUp, 0));
    EXPECT_FALSE(handler->onKeyUp(qwk::key::kUp, 0));
    EXPECT_TRUE(handler->onLButtonUp(none, 250, 250));
    EXPECT_TRUE(handler->onMouseWheel(none, 120, 250, 250));
    EXPECT_FALSE(handler->onMouseMove(none, 260, 260, false));
    EXPECT_FALSE(handler->onRButtonUp(none, 250, 250));
    EXPECT_FALSE(handler->step());
    // Drops what the calls above logged, so only the right press is compared.
    log.clear();
    EXPECT_TRUE(handler->onRButtonDown(none, 7, 8));
    EXPECT_EQ(log, (Log{"onContextMenu None 7,8", "releaseMouse"}));
    EXPECT_FALSE(moved(start));
}

TEST_F(ModeHandlers, ABlockedMoveShowsStopAndTheNextCommandInheritFirst)
{
    // A wall just in front of the viewer, across its path.
    show("Transform { translation 0 0 9.8 children Shape { geometry IndexedFaceSet { solid FALSE\n"
         "  coord Coordinate { point [ -0.2 -3 0, 0.2 -3 0, 0.2 3 0, -0.2 3 0 ] }\n"
         "  coordIndex [ 0 1 2 3 -1 ] } } }\n");
    view->getViewElem()->setActiveView(true);
    auto* fly = use<FlyModeHandler>();
    resetPose();
    log.clear();
    // The viewer stands at z 10 and the wall at 9.8, so a step of 1.0 would end at 9.0, behind it.
    // The command still answers true: that means it was accepted, not that the viewer moved.
    EXPECT_TRUE(fly->stepCommand(1.0));
    EXPECT_TRUE(fly->isCursor(L"Stop"));
    EXPECT_EQ(log, (Log{"setCursor Stop"}));
    // The whole step is refused: the viewer is not moved up to the wall either.
    EXPECT_DOUBLE_EQ(view->getUserNavPosition().z, 10.0);
    log.clear();
    // The log then holds just one entry, so the command restores the cursor once and the turn
    // itself sets none.
    EXPECT_TRUE(fly->turnLeft());
    EXPECT_EQ(log, (Log{"setCursor Inherit"}));
    EXPECT_TRUE(fly->isCursor(L"Inherit"));
}

} // namespace
} // namespace vrml::test
