// A world's event manager: the deferred-event queue and the sets of nodes
// that act on time or take key input, filed as nodes enter the world.
#pragma once

#include "runtime/EventStack.h"
#include "runtime/NodeContainers.h"

#include <vector>

namespace vrml {

class PNode;
class PWorld;

class EventMan {
  public:
    explicit EventMan(PWorld* world);
    EventMan(const EventMan&) = delete;
    EventMan& operator=(const EventMan&) = delete;
    virtual ~EventMan();

    // Files the node into every set whose type it has.
    void registerNode(PNode* node, PNode* parent);
    // Withdraws a node that has no other use.
    void unregisterNode(PNode* node, PNode* parent);
    void clearAllTypes();
    // Filing the world's roots anew gives the sets they hold now: nothing was
    // filed, withdrawn or cleared, and no key sensor took the focus, since
    // markRootsFiled. Starting a world skips the refiling then.
    bool rootsFiledAsIs() const { return rootsFiled_; }
    void markRootsFiled() { rootsFiled_ = true; }
    void forgetRootsFiled() { rootsFiled_ = false; }
    // Makes the sensor the active key-device sensor; every other enabled one
    // gets "enabled" then "isActive" FALSE, each sent.
    void setKeySensorFocus(PNode* sensor);
    bool hasKeySensorFocus() const { return activeKeySensor != nullptr; }
    // Key input for the active key-device sensor; nothing without one.
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    // One time step: every time sensor's tick, every Script's step, every
    // movie texture's step, every load sensor's step, then the deferred
    // events. A time of 0 or less takes the world clock; a nested call does
    // nothing. A failure of any kind ends the step: it goes to the Locale's
    // error collector and the manager is ready for the next step.
    void processEvents(double time, PWorld* world);

    EventStack& eventStack() { return stack_; }
    PWorld* world() const { return world_; }
    bool busy = false;
    // The time of the latest step, which the stepped nodes are given.
    double stepTime = 0;
    PNode* activeKeySensor = nullptr;

    PNodeSet scripts;
    PNodeSet timeSensors;
    PNodeSet movieTextures;
    PNodeSet loadSensors;
    PNodeSet keySensors;

  private:
    // A copy of one set's members in stepping order, taken again only once
    // the set has changed: walking the set's tree every step would cost a
    // scattered read per member.
    struct Members {
        std::vector<PNode*> nodes;
        unsigned long version = 0;
        bool taken = false;
    };

    template <class Step> void stepMembers(const PNodeSet& set, Members& members, Step step);
    // The time sensors' loop: while one member steps, the data of the next
    // few is fetched from memory, a pointer level further for each nearer one.
    void stepTimeSensors(double time, PWorld* stepped);
    void deliverDeferred();

    EventStack stack_;
    PWorld* world_;
    Members timeSensorMembers_;
    Members scriptMembers_;
    Members movieTextureMembers_;
    Members loadSensorMembers_;
    // Counts changes to the sets, so a step notices members withdrawn by it.
    unsigned long setChanges_ = 0;
    bool rootsFiled_ = false;
};

} // namespace vrml
