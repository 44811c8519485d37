#include "view3d/NavModeHandlers.h"

#include "view3d/MwExamineRotator.h"
#include "view3d/MwFly.h"
#include "view3d/MwMoveSideways.h"
#include "view3d/MwX3D.h"

// The switches in order: can move, can turn, can examine, collision, terrain following.
// In the preview handlers the sensor worker comes first, so that a click on
// a sensor or a key for a key sensor reaches the scene before the navigation.

Null3DModeHandler::Null3DModeHandler() : MwModeHandler(L"None", false, false, false, false, false) {}

FlyModeHandler::FlyModeHandler() : MwModeHandler(L"Fly", true, true, false, true, false)
{
    addWorker(new MwFly);
}

WalkModeHandler::WalkModeHandler() : MwModeHandler(L"Walk", true, true, false, true, true)
{
    addWorker(new MwFly);
}

ExamineModeHandler::ExamineModeHandler() : MwModeHandler(L"Examine", true, true, true, false, false)
{
    addWorker(new MwExamineRotator(false, true));
}

LookAtModeHandler::LookAtModeHandler() : MwModeHandler(L"LookAt", true, true, true, false, false)
{
    addWorker(new MwExamineRotator(true, true));
}

MoveSidewaysModeHandler::MoveSidewaysModeHandler()
    : MwModeHandler(L"MoveSideways", true, true, false, false, false)
{
    addWorker(new MwMoveSideways);
}

TurnObserverModeHandler::TurnObserverModeHandler()
    : MwModeHandler(L"TurnObserver", true, true, false, false, false)
{
    addWorker(new MwTurnObserver);
}

PrevNoneModeHandler::PrevNoneModeHandler() : MwModeHandler(L"PrevNone", false, false, false, false, false)
{
    addWorker(new MwX3D);
}

PrevFlyModeHandler::PrevFlyModeHandler() : MwModeHandler(L"PrevFly", true, true, false, true, false)
{
    addWorker(new MwX3D);
    addWorker(new MwFly);
}

PrevWalkModeHandler::PrevWalkModeHandler() : MwModeHandler(L"PrevWalk", true, true, false, true, true)
{
    addWorker(new MwX3D);
    addWorker(new MwFly);
}

PrevExamineModeHandler::PrevExamineModeHandler()
    : MwModeHandler(L"PrevExamine", true, true, true, false, false)
{
    addWorker(new MwX3D);
    addWorker(new MwExamineRotator(false, true));
}

PrevLookAtModeHandler::PrevLookAtModeHandler() : MwModeHandler(L"PrevLookAt", true, true, true, false, false)
{
    addWorker(new MwX3D);
    addWorker(new MwExamineRotator(true, true));
}

namespace {

using AddHandler = std::function<void(const std::wstring&, AppModeHandler*)>;

// One at a time, so that each handler has its owner before the next is made.
template <class Handler> void addNew(const AddHandler& add)
{
    auto* handler = new Handler;
    add(handler->getName(), handler);
}

} // namespace

void makeNavigationModeHandlers(const AddHandler& add)
{
    addNew<Null3DModeHandler>(add);
    addNew<FlyModeHandler>(add);
    addNew<WalkModeHandler>(add);
    addNew<ExamineModeHandler>(add);
    addNew<LookAtModeHandler>(add);
    addNew<MoveSidewaysModeHandler>(add);
    addNew<TurnObserverModeHandler>(add);
    addNew<PrevNoneModeHandler>(add);
    addNew<PrevFlyModeHandler>(add);
    addNew<PrevWalkModeHandler>(add);
    addNew<PrevExamineModeHandler>(add);
    addNew<PrevLookAtModeHandler>(add);
}
