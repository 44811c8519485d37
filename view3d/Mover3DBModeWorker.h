// The translation tool seen as the base of the workers that act on its
// reports: they answer the four report operations.
#pragma once

#include "view3d/Mover3DAModeWorker.h"

class Mover3DBModeWorker : public Mover3DAModeWorker {
  public:
    Mover3DBModeWorker() = default;
};
