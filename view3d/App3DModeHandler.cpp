/*
 * Carries out navigation steps on a View3D, subject to switches fixed at construction. Each
 * command picks a View3D method and a signed amount and hands both to move or turn, which ask
 * mayStep before calling the view. A move can be refused by the view and then changes the cursor,
 * while a turn has no result to check. The view has to be given through setView before activate or
 * a step can reach it.
 */
#include "view3d/App3DModeHandler.h"

#include "view3d/View3D.h"

#include <utility>

namespace {

// The steps of the turn and examine commands, in single precision as the
// navigation state keeps its angles.
constexpr float kRotationStep = 0.5f;

} // namespace

App3DModeHandler::App3DModeHandler(std::wstring name, bool canMove, bool canTurn, bool canExamine,
                                   bool collision, bool terrainFollowing)
    : AppModeHandler(std::move(name)), canMove_(canMove), canTurn_(canTurn), canExamine_(canExamine),
      collision_(collision), terrainFollowing_(terrainFollowing)
{
}

void App3DModeHandler::activate()
{
    // Nothing is kept for later here: a view set after this call gets the switches only at the
    // next activate.
    if (!view_)
        return;
    view_->setMovementEnabled(canMove_);
    view_->setCollision(collision_);
    view_->setTerrainFollowing(terrainFollowing_);
}

bool App3DModeHandler::mayStep(bool allowed)
{
    // The reset comes before the test, so a "Stop" left by a refused move goes away even when this
    // step may not run. Other cursor names are left alone.
    if (isCursor(L"Stop"))
        setCursorName(L"Inherit");
    return view_ && allowed;
}

bool App3DModeHandler::move(bool (vrml::View3D::*operation)(double), double amount)
{
    if (!mayStep(canMove_))
        return false;
    if (!(view_->*operation)(amount))
        setCursorName(L"Stop");
    // True means the step was tried, not that the view moved: a refused move ends here too.
    return true;
}

bool App3DModeHandler::turn(bool allowed, void (vrml::View3D::*operation)(double), float amount)
{
    if (!mayStep(allowed))
        return false;
    (view_->*operation)(static_cast<double>(amount));
    return true;
}

bool App3DModeHandler::stepCommand(double amount)
{
    return move(&vrml::View3D::moveForward, amount);
}

bool App3DModeHandler::moveObjectDown(double amount)
{
    // Down is a negative vertical move: an amount of 2 reaches the view as -2.
    return move(&vrml::View3D::moveVertical, -amount);
}

bool App3DModeHandler::moveObjectLeft(double amount)
{
    return move(&vrml::View3D::moveSideways, -amount);
}

bool App3DModeHandler::moveObjectRight(double amount)
{
    return move(&vrml::View3D::moveSideways, amount);
}

bool App3DModeHandler::moveObjectUp(double amount)
{
    return move(&vrml::View3D::moveVertical, amount);
}

bool App3DModeHandler::turnDown()
{
    return turn(canTurn_, &vrml::View3D::turnVertical, -kRotationStep);
}

bool App3DModeHandler::turnLeft()
{
    return turn(canTurn_, &vrml::View3D::turnHorizontal, -kRotationStep);
}

bool App3DModeHandler::turnRight()
{
    return turn(canTurn_, &vrml::View3D::turnHorizontal, kRotationStep);
}

bool App3DModeHandler::turnUp()
{
    return turn(canTurn_, &vrml::View3D::turnVertical, kRotationStep);
}

bool App3DModeHandler::examineLeft()
{
    return turn(canExamine_, &vrml::View3D::examineHorizontal, -kRotationStep);
}

bool App3DModeHandler::examineRight()
{
    return turn(canExamine_, &vrml::View3D::examineHorizontal, kRotationStep);
}

bool App3DModeHandler::examineUp()
{
    return turn(canExamine_, &vrml::View3D::examineVertical, kRotationStep);
}

bool App3DModeHandler::examineDown()
{
    return turn(canExamine_, &vrml::View3D::examineVertical, -kRotationStep);
}
