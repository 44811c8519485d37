// The environment of the alternative view's layers: a grid and axes as its
// flags ask (bit 2 the grid, bit 1 the axes), made per layer by the factory.
#pragma once

#include "view3d/EnvironScopeMan.h"

namespace vrml {

class EnvGrid;
class HudAxes;

class JvEnvironScopeMan : public EnvironScopeMan {
  public:
    static constexpr int kAxes = 1;
    static constexpr int kGrid = 2;

    explicit JvEnvironScopeMan(int flags) : flags_(flags) {}

    // Grid first, then axes; each recorded once in the world's view-state
    // list, which owns them.
    void createEnvironment(PLayer* layer, FullPScope* environment, Locale* locale) override;

    EnvGrid* grid() const { return grid_; }
    HudAxes* axes() const { return axes_; }

  private:
    int flags_;
    EnvGrid* grid_ = nullptr;
    HudAxes* axes_ = nullptr;
};

class JvEnvironScopeManFactory : public EnvironScopeManFactory {
  public:
    explicit JvEnvironScopeManFactory(int flags) : flags_(flags) {}
    EnvironScopeMan* create() override { return new JvEnvironScopeMan(flags_); }
    int flags() const { return flags_; }

  private:
    int flags_;
};

} // namespace vrml
