// The twelve navigation mode handlers of a 3D window, seven for editing and
// five for the preview mode, and their registration in the order views use.
#pragma once

#include "view3d/MwModeHandler.h"

#include <functional>
#include <string>

class Null3DModeHandler : public MwModeHandler {
  public:
    Null3DModeHandler();
};

class FlyModeHandler : public MwModeHandler {
  public:
    FlyModeHandler();
};

class WalkModeHandler : public MwModeHandler {
  public:
    WalkModeHandler();
};

class ExamineModeHandler : public MwModeHandler {
  public:
    ExamineModeHandler();
};

class LookAtModeHandler : public MwModeHandler {
  public:
    LookAtModeHandler();
};

class MoveSidewaysModeHandler : public MwModeHandler {
  public:
    MoveSidewaysModeHandler();
};

class TurnObserverModeHandler : public MwModeHandler {
  public:
    TurnObserverModeHandler();
};

class PrevNoneModeHandler : public MwModeHandler {
  public:
    PrevNoneModeHandler();
};

class PrevFlyModeHandler : public MwModeHandler {
  public:
    PrevFlyModeHandler();
};

class PrevWalkModeHandler : public MwModeHandler {
  public:
    PrevWalkModeHandler();
};

class PrevExamineModeHandler : public MwModeHandler {
  public:
    PrevExamineModeHandler();
};

class PrevLookAtModeHandler : public MwModeHandler {
  public:
    PrevLookAtModeHandler();
};

// Makes the twelve handlers and hands each, with its name, to add in the
// order above, so that "None" is the one a name no handler has finds.
void makeNavigationModeHandlers(const std::function<void(const std::wstring&, AppModeHandler*)>& add);
