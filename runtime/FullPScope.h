// A world's top scope: the scope that files every node entering or leaving
// the world with the event manager.
#pragma once

#include "runtime/PLayerList.h"
#include "runtime/PScope.h"

#include <set>
#include <utility>

namespace vrml {

class Locale;

class FullPScope : public PScope {
  public:
    FullPScope(PWorld* world, PScope* parent, Locale* locale, bool environment);
    ~FullPScope() override;

    FullPScope* asFullScope() override { return this; }
    bool isEnvironment() const { return environment_; }
    PLayerList& layers() { return layers_; }
    Locale* locale() const { return locale_; }

    // The node and everything below it; each (parent, node) pair once per walk.
    void notifyNodeAdded(PNode* node, PNode* parent);
    void notifyNodeRemoved(PNode* node, PNode* parent);
    // The node left that parent (null: the root list) but keeps other uses.
    void notifyUseRemoved(PNode* node, PNode* parent);
    void clearContent();

  private:
    using Visit = std::set<std::pair<const PNode*, const PNode*>>;
    void added(PNode* node, PNode* parent, PWorld* world, Visit& seen);
    void removed(PNode* node, PNode* parent, PWorld* world, Visit& seen);

    Locale* locale_;
    bool environment_;
    PLayerList layers_;
};

} // namespace vrml
