// The editor's environment of each layer: a grid and axes as the flags ask,
// made by the factory the editor's view gives its world. The view's grid and
// axes commands act only on layers whose environment is this one.
#pragma once

#include "view3d/JvEnvironScopeMan.h"

class OvlEnvironScopeMan : public vrml::JvEnvironScopeMan {
  public:
    explicit OvlEnvironScopeMan(int flags) : JvEnvironScopeMan(flags) {}
};

class OvlEnvironScopeManFactory : public vrml::EnvironScopeManFactory {
  public:
    // Bit 2 makes a grid, bit 1 makes axes.
    explicit OvlEnvironScopeManFactory(int flags) : flags_(flags) {}
    // A new environment with the factory's flags and no grid or axes yet.
    vrml::EnvironScopeMan* create() override { return new OvlEnvironScopeMan(flags_); }
    int flags() const { return flags_; }

  private:
    int flags_;
};
