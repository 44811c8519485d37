// A world's deferred events: routes back into the chain being sent wait here
// for the next time step. Entries die with the fields they refer to.
#pragma once

#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;

// One deferred delivery: the source field's own value object, not a copy.
class StackFieldEvent {
  public:
    StackFieldEvent(PField* destination, const qwk::GenValue* value) : field(destination), value(value) {}
    virtual ~StackFieldEvent() = default;

    PField* field;
    const qwk::GenValue* value;
};

class EventStack {
  public:
    EventStack();
    EventStack(const EventStack&) = delete;
    EventStack& operator=(const EventStack&) = delete;
    // Closes, then clears.
    virtual ~EventStack();

    // Appends to the incoming list of an open stack.
    void push(PField* destination, const qwk::GenValue* value);
    // Moves the incoming entries, in order, behind the queue.
    void takeIncoming();
    // The oldest queued entry (the caller owns it); the later entries of the
    // same destination and value are dropped. Null when closed or empty.
    StackFieldEvent* pop();
    void clear();
    void close() { open_ = false; }
    bool isOpen() const { return open_; }
    int queuedCount() const;
    int incomingCount() const { return static_cast<int>(incoming_.size()); }

    // Drops every entry, on every live stack, whose destination is the field
    // or whose value is the field's value.
    static void purgeField(const PField* field);

  private:
    using Key = std::pair<const PField*, const qwk::GenValue*>;

    void purge(const PField* field);

    bool open_ = true;
    std::deque<StackFieldEvent*> queue_;
    std::vector<StackFieldEvent*> incoming_;
    // Per destination and value: entries queued, and how many of them a
    // pop already dropped but which still sit in the queue.
    std::map<Key, int> queued_;
    std::map<Key, int> skip_;
    int skipTotal_ = 0;
};

} // namespace vrml
