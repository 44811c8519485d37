// A top scope's layers in order, with the active one: the default layer
// first, then one per Layer or LayoutLayer node as they are announced.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class StringList;
}

namespace vrml {

class Locale;
class PLayer;
class PNode;
class PScope;

class PLayerList {
  public:
    PLayerList(bool mainWorld, bool environment);
    PLayerList(const PLayerList&) = delete;
    PLayerList& operator=(const PLayerList&) = delete;
    virtual ~PLayerList();

    PLayer* active() const;
    int activeIndex() const { return activeIndex_; }
    int count() const { return static_cast<int>(layers_.size()); }
    PLayer* at(int index) const { return layers_[static_cast<size_t>(index)].get(); }
    void selectDefaultLayer();
    // A negative index leaves no layer active; one beyond the list changes nothing.
    void activate(int index);
    PLayer* addLayerForNode(PNode* layerNode, Locale* locale);
    PLayer* addScopeLayer(PScope* scope, Locale* locale, bool environment);
    PLayer* findByScope(const PScope* scope) const;
    PLayer* findByNode(const PNode* node) const;
    void notifyNodeAdded(PNode* node, PNode* parent);
    void notifyNodeRemoved(PNode* node, PNode* parent);
    void notifyUseRemoved(PNode* node, PNode* parent);
    bool stepNavigation();
    void updateNavModes(bool preview);
    void setNavigationModes(const std::wstring& mode, const qwk::StringList& screen,
                            const qwk::StringList& internal);
    void resetToDefaultLayer();
    // The drawing order: layers without a node first, then those a root
    // LayerSet's "order" names, or else every other layer in list order.
    void orderForRender(std::vector<PLayer*>& out) const;
    void clear();

  private:
    std::vector<std::unique_ptr<PLayer>> layers_;
    int activeIndex_ = -1;
    bool mainWorld_;
    bool environment_;
};

} // namespace vrml
