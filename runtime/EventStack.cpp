/*
 * Queues deferred field events in two stages and hands out equal ones once. Pushed entries wait in
 * an incoming list until takeIncoming moves them to the queue, so what a delivery pushes is not
 * popped before the next takeIncoming. Entries hold bare pointers to field and value, so
 * purgeField has to reach every live stack before a field goes away.
 */
#include "runtime/EventStack.h"

#include "runtime/PField.h"

#include <algorithm>

namespace vrml {

namespace {

// Every stack alive on this thread, so that a dying field can be purged
// from all of them without knowing which world queued it.
std::vector<EventStack*>& liveStacks()
{
    static std::vector<EventStack*> stacks;
    return stacks;
}

} // namespace

EventStack::EventStack()
{
    liveStacks().push_back(this);
}

EventStack::~EventStack()
{
    close();
    clear();
    auto& stacks = liveStacks();
    stacks.erase(std::remove(stacks.begin(), stacks.end(), this), stacks.end());
}

void EventStack::push(PField* destination, const qwk::GenValue* value)
{
    if (!open_ || !destination)
        return;
    destination->markQueued();
    // The value is the source field's own: its field is marked too.
    if (const FieldValue* fv = FieldValue::of(value); fv && fv->field())
        fv->field()->markQueued();
    incoming_.push_back(new StackFieldEvent(destination, value));
}

void EventStack::takeIncoming()
{
    for (StackFieldEvent* e : incoming_) {
        queue_.push_back(e);
        ++queued_[Key(e->field, e->value)];
    }
    incoming_.clear();
}

// The caller owns the returned entry and deletes it. A closed stack gives null even while entries
// remain.
StackFieldEvent* EventStack::pop()
{
    if (!open_)
        return nullptr;
    while (!queue_.empty()) {
        StackFieldEvent* e = queue_.front();
        queue_.pop_front();
        const Key key(e->field, e->value);
        auto skip = skip_.find(key);
        if (skip != skip_.end()) {
            // A later entry of a destination and value already delivered.
            --skipTotal_;
            if (--skip->second == 0)
                skip_.erase(skip);
            delete e;
            continue;
        }
        auto count = queued_.find(key);
        if (count != queued_.end()) {
            // With three queued entries of one key, the first is returned and 2 go to the skip
            // count; later pops delete those two. The key leaves queued_, so an entry taken in
            // afterwards starts a new count and is delivered again.
            if (count->second > 1) {
                skip_[key] += count->second - 1;
                skipTotal_ += count->second - 1;
            }
            queued_.erase(count);
        }
        return e;
    }
    return nullptr;
}

void EventStack::clear()
{
    for (StackFieldEvent* e : queue_)
        delete e;
    for (StackFieldEvent* e : incoming_)
        delete e;
    queue_.clear();
    incoming_.clear();
    queued_.clear();
    skip_.clear();
    skipTotal_ = 0;
}

// Duplicates count until the first of their key is popped: three equal entries give 3, then 0
// after that pop.
int EventStack::queuedCount() const
{
    return static_cast<int>(queue_.size()) - skipTotal_;
}

void EventStack::purgeField(const PField* field)
{
    for (EventStack* stack : liveStacks())
        stack->purge(field);
}

void EventStack::purge(const PField* field)
{
    const qwk::GenValue* value = &field->value();
    auto hit = [&](const StackFieldEvent* e) { return e->field == field || e->value == value; };
    auto dropFrom = [&](auto& list) {
        // The predicate runs once for each entry, so a deleted one is not read again, and the
        // erased tail is only pointers.
        auto keep = std::remove_if(list.begin(), list.end(), [&](StackFieldEvent* e) {
            if (!hit(e))
                return false;
            delete e;
            return true;
        });
        list.erase(keep, list.end());
    };
    dropFrom(queue_);
    dropFrom(incoming_);
    auto dropKeys = [&](std::map<Key, int>& counts, bool adjustSkip) {
        for (auto it = counts.begin(); it != counts.end();) {
            if (it->first.first == field || it->first.second == value) {
                // These duplicates have just left the queue, so skipTotal_ must drop with them or
                // queuedCount would come out too low.
                if (adjustSkip)
                    skipTotal_ -= it->second;
                it = counts.erase(it);
            } else {
                ++it;
            }
        }
    };
    dropKeys(queued_, false);
    dropKeys(skip_, true);
}

} // namespace vrml
