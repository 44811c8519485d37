// A mode handler of a 3D window: the five navigation switches of its mode and
// the step commands of the navigation toolbar, menu and workers.
#pragma once

#include "appframe/core/AppModeHandler.h"

#include <string>

namespace vrml {
class View3D;
}

class App3DModeHandler : public AppModeHandler {
  public:
    App3DModeHandler(std::wstring name, bool canMove, bool canTurn, bool canExamine, bool collision,
                     bool terrainFollowing);

    // Given by App3DView::addModeHandler; not owned.
    void setView(vrml::View3D* view) { view_ = view; }
    vrml::View3D* view() const { return view_; }
    bool canMove() const { return canMove_; }
    bool canTurn() const { return canTurn_; }
    bool canExamine() const { return canExamine_; }
    bool collision() const { return collision_; }
    bool terrainFollowing() const { return terrainFollowing_; }

    // Movement, collision and terrain following reach the active layer's
    // navigation; turning and examining only gate the step commands.
    void activate() override;

    // Each answers false, and does nothing, without a view or while its
    // switch is off. A move that collision refuses shows "Stop"; every
    // command first turns a "Stop" back into "Inherit".
    bool stepCommand(double amount);
    bool moveObjectDown(double amount);
    bool moveObjectLeft(double amount);
    bool moveObjectRight(double amount);
    bool moveObjectUp(double amount);
    bool turnDown();
    bool turnLeft();
    bool turnRight();
    bool turnUp();
    bool examineLeft();
    bool examineRight();
    bool examineUp();
    bool examineDown();

  private:
    // The cursor reset and the switch test of every step command; true when the step may run.
    bool mayStep(bool allowed);
    // The switch test, then the move; a refused move shows "Stop".
    bool move(bool (vrml::View3D::*operation)(double), double amount);
    bool turn(bool allowed, void (vrml::View3D::*operation)(double), float amount);

    vrml::View3D* view_ = nullptr;
    bool canMove_;
    bool canTurn_;
    bool canExamine_;
    bool collision_;
    bool terrainFollowing_;
};
