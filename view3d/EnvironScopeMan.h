// The makers of a layer's environment (grid, axes): the factory the Locale
// is given, and the manager each main-world layer owns.
#pragma once

namespace vrml {

class FullPScope;
class Locale;
class PLayer;

class EnvironScopeMan {
  public:
    virtual ~EnvironScopeMan() = default;
    // Fills the layer's environment scope.
    virtual void createEnvironment(PLayer* layer, FullPScope* environment, Locale* locale) = 0;
};

class EnvironScopeManFactory {
  public:
    virtual ~EnvironScopeManFactory() = default;
    virtual EnvironScopeMan* create() = 0;
};

} // namespace vrml
