// A Script node's runtime data: its user fields in two tables and the change
// flags of its own and user fields, set as fields change.
#pragma once

#include "runtime/NodePrivData.h"
#include "runtime/PFieldList.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PField;
class PWorld;

class ScriptData final : public NodePrivData {
  public:
    explicit ScriptData(PNode* owner);
    ~ScriptData() override;

    // No script runs: a Script with at least one url refreshes its snapshot
    // fields from its user fields and clears its change flags.
    void initialize(double time);
    // Copies each user field's value into the snapshot field at the same
    // position, without events, then clears the change flags.
    void copyUserFields();
    // The world step's call: initialize; always true.
    bool eventsProcessed(double time, PWorld* world);
    // An input event is neither assigned nor sent on: it only initializes.
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);

    // Null for a name a DEF name could not have; an existing field of the
    // node comes back (its access widened when the type matches).
    PField* addUserField(PNode* node, int access, int type, const std::wstring& name);
    // Flags the first field of that base name: own fields first, then user fields.
    void markFieldChanged(PNode* node, const std::wstring& name);
    void clearChangeFlags();
    void setBaseUrl(const std::wstring& url)
    {
        baseUrl_ = url;
        baseUrlChanged = true;
    }
    const std::wstring& baseUrl() const { return baseUrl_; }
    // Empties the node-valued user fields without events.
    void emptyNodeFields();

    PFieldList& userFields() { return userFields_; }
    PFieldList& outputFields() { return outputFields_; }
    const std::vector<unsigned char>& ownFieldFlags() const { return ownFlags_; }
    const std::vector<unsigned char>& userFieldFlags() const { return userFlags_; }
    bool changed = false;
    bool baseUrlChanged = false;

  private:
    PFieldList userFields_;
    PFieldList outputFields_;
    std::vector<unsigned char> ownFlags_;
    std::vector<unsigned char> userFlags_;
    std::wstring baseUrl_;
    int pendingChanges_ = 0;
    const qwk::GenValue* url_;
};

// The data as a Script's, or null. ScriptData is final, so its exact type
// names it: no search of the data's class tree, which every other node's
// data would pay for.
inline ScriptData* asScriptData(NodePrivData* data)
{
    return data && typeid(*data) == typeid(ScriptData) ? static_cast<ScriptData*>(data) : nullptr;
}

} // namespace vrml
