#include "noderuntime/ScriptData.h"

#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "x3dcatalog/G3dQueries.h"

namespace vrml {

ScriptData::ScriptData(PNode* owner) : NodePrivData(owner) {}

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
    if (PField* existing = node->getField(name)) {
        if (existing->type() == type)
            existing->addAccess(access);
        return existing;
    }
    userFields_.addField(access, type, name, node);
    PField* field = outputFields_.addField(access, type, name, node);
    userFlags_.push_back(0);
    return field;
}

void ScriptData::markFieldChanged(PNode* node, const std::wstring& name)
{
    int index = node->fields().indexOf(name);
    if (index >= 0) {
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

void ScriptData::emptyNodeFields()
{
    for (PFieldList* table : {&userFields_, &outputFields_})
        for (auto it = table->begin(); !it.atEnd(); it.next())
            it.value()->value().dropNodesSilently();
}

} // namespace vrml
