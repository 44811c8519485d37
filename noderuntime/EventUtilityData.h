// Runtime data of the event utilities: boolean filters, toggles and triggers,
// and the boolean and integer sequencers that step through keyed lists.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PField;

// Every handler takes (event time, event name as received, value, event);
// names it does not know get the node's default assignment.
class BooleanFilterData : public NodePrivData {
  public:
    explicit BooleanFilterData(PNode* owner);
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);

  private:
    PField* inputTrue_;
    PField* inputFalse_;
    PField* inputNegate_;
};

// The two sequencers: the same fields and step lookup, a different output.
class SequencerData : public NodePrivData {
  public:
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);

  protected:
    explicit SequencerData(PNode* owner, bool integerValues);

  private:
    // The index the fraction selects, or -1 when either list is empty.
    int stepIndex(double fraction) const;

    PField* fraction_;
    PField* key_;
    PField* keyValueField_;
    PField* value_;
    const qwk::GenValue* keys_;
    const qwk::GenValue* values_;
    bool integerValues_;
};

class BooleanSequencerData : public SequencerData {
  public:
    explicit BooleanSequencerData(PNode* owner) : SequencerData(owner, false) {}
};

class IntegerSequencerData : public SequencerData {
  public:
    explicit IntegerSequencerData(PNode* owner) : SequencerData(owner, true) {}
};

class BooleanToggleData : public NodePrivData {
  public:
    explicit BooleanToggleData(PNode* owner);
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);

  private:
    PField* toggle_;
    const qwk::GenValue* toggleValue_;
};

class BooleanTriggerData : public NodePrivData {
  public:
    explicit BooleanTriggerData(PNode* owner);
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);

  private:
    PField* triggerTrue_;
};

class IntegerTriggerData : public NodePrivData {
  public:
    explicit IntegerTriggerData(PNode* owner);
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);

  private:
    PField* integerKey_;
    PField* triggerValue_;
    const qwk::GenValue* integerKeyValue_;
};

class TimeTriggerData : public NodePrivData {
  public:
    explicit TimeTriggerData(PNode* owner);
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);

  private:
    PField* triggerTime_;
};

} // namespace vrml
