/*
 * Keeps a script node's user fields in two parallel tables, the live fields and a snapshot, and
 * records which fields have changed. addUserField grows both tables together, and markFieldChanged
 * raises a flag. An incoming event or the end of event processing runs initialize, which copies
 * live values into the snapshot and lowers the flags, provided the url has entries.
 */
#include "noderuntime/ScriptData.h"

#include "base/GStringList.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/FieldEvent.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "x3dcatalog/G3dQueries.h"

namespace vrml {

ScriptData::ScriptData(PNode* owner)
    : NodePrivData(owner), ownFlags_(static_cast<size_t>(owner ? owner->fields().size() : 0), 0),
      url_(cacheValue(owner, L"url"))
{
}

ScriptData::~ScriptData()
{
    // Fields first: their destructors may still look at the flags.
    userFields_.clear();
    outputFields_.clear();
}

PField* ScriptData::addUserField(PNode* node, int access, int type, const std::wstring& name)
{
    if (isInvalidDefName(name))
        return nullptr;
    // A name already taken yields the existing field even when its type differs; only a matching
    // type gains the new access, so callers cannot assume the type they asked for.
    if (PField* existing = node->getField(name)) {
        if (existing->type() == type)
            existing->addAccess(access);
        return existing;
    }
    // The snapshot table gets a twin; the field handed back is the one that
    // field lookup finds, so a caller's writes reach the node's field.
    PField* field = userFields_.addField(access, type, name, node);
    // Adding in the same order keeps the twins at equal positions, which is how copyUserFields
    // pairs them.
    outputFields_.addField(access, type, name, node);
    userFlags_.push_back(0);
    return field;
}

void ScriptData::markFieldChanged(PNode* node, const std::wstring& name)
{
    int index = node->fields().indexOf(name);
    if (index >= 0) {
        // Fields may outnumber the flags made at construction: with 3 flags and index 5 the vector
        // grows to 6, and the new entries 3 and 4 stay 0.
        if (ownFlags_.size() <= static_cast<size_t>(index))
            ownFlags_.resize(static_cast<size_t>(index) + 1, 0);
        ownFlags_[static_cast<size_t>(index)] = 1;
        changed = true;
        return;
    }
    index = userFields_.indexOf(name);
    if (index < 0)
        return;
    if (userFlags_.size() <= static_cast<size_t>(index))
        userFlags_.resize(static_cast<size_t>(index) + 1, 0);
    userFlags_[static_cast<size_t>(index)] = 1;
    changed = true;
}

void ScriptData::clearChangeFlags()
{
    std::fill(ownFlags_.begin(), ownFlags_.end(), 0);
    std::fill(userFlags_.begin(), userFlags_.end(), 0);
    changed = false;
}

void ScriptData::initialize(double)
{
    pendingChanges_ = 0;
    const qwk::GStringList* urls = url_ ? url_->getStringList() : nullptr;
    if (!urls)
        return;
    qwk::StringList list;
    urls->appendTo(list, std::wstring());
    // Without url entries nothing is copied, and the change flags stay raised.
    if (list.count() > 0)
        copyUserFields();
}

void ScriptData::copyUserFields()
{
    auto from = userFields_.begin();
    auto to = outputFields_.begin();
    for (; !from.atEnd() && !to.atEnd(); from.next(), to.next()) {
        FieldValue& target = to.value()->value();
        // FieldValue::assign leaves values of another type alone and makes
        // node-valued targets hold the same nodes.
        target.assign(from.value()->value());
    }
    clearChangeFlags();
}

bool ScriptData::eventsProcessed(double time, PWorld*)
{
    initialize(time);
    return true;
}

void ScriptData::processEvent(double, const std::wstring&, const qwk::GenValue&, FieldEvent* fieldEvent)
{
    initialize(fieldEvent ? fieldEvent->timeStamp : 0.0);
}

void ScriptData::emptyNodeFields()
{
    // Both tables must let go, because the snapshot holds the same nodes as the live fields after
    // a copy.
    for (PFieldList* table : {&userFields_, &outputFields_})
        for (auto it = table->begin(); !it.atEnd(); it.next())
            it.value()->value().dropNodesSilently();
}

} // namespace vrml
