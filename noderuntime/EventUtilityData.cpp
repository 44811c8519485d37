/*
 * Turns events that reach small logic nodes into writes on the same node's fields. Constructors
 * look up the fields by name once; the handlers then strip the affixes from the incoming event
 * name, act on the names they know and hand the rest to the owner under the name as received. The
 * two sequencers share one handler, in which a fraction picks a position in the key list and that
 * position picks the output from the value list.
 */
#include "noderuntime/EventUtilityData.h"

#include "base/ItemLists.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

#include <algorithm>

namespace vrml {

namespace {

// Lets callers pass a cached field that may be null; the write is then dropped.
void sendBool(PField* field, bool v)
{
    if (field)
        field->setBool(v);
}

} // namespace

BooleanFilterData::BooleanFilterData(PNode* owner)
    : NodePrivData(owner), inputTrue_(cacheField(owner, L"inputTrue")),
      inputFalse_(cacheField(owner, L"inputFalse")), inputNegate_(cacheField(owner, L"inputNegate"))
{
}

void BooleanFilterData::processEvent(double, const std::wstring& eventName, const qwk::GenValue& value,
                                     FieldEvent* fieldEvent)
{
    if (qwk::stripEventAffixes(eventName) != L"boolean") {
        owner()->setFieldFromEvent(eventName, value, fieldEvent);
        return;
    }
    const bool b = value.getBool();
    // Just one of the two fields is written per event: true goes to inputTrue_, false goes to
    // inputFalse_, and the other keeps what it had. inputNegate_ gets the opposite value in both
    // cases.
    sendBool(b ? inputTrue_ : inputFalse_, b);
    sendBool(inputNegate_, !b);
}

// key and keyValue are cached twice: as fields for writing incoming lists, and as values for
// reading them during the lookup. integerValues decides which list type and which setter
// processEvent uses.
SequencerData::SequencerData(PNode* owner, bool integerValues)
    : NodePrivData(owner), fraction_(cacheField(owner, L"fraction")), key_(cacheField(owner, L"key")),
      keyValueField_(cacheField(owner, L"keyValue")), value_(cacheField(owner, L"value")),
      keys_(cacheValue(owner, L"key")), values_(cacheValue(owner, L"keyValue")), integerValues_(integerValues)
{
}

// Scans forward for the first next key above the fraction, so the keys have to be in ascending
// order. With keys 0, 0.25 and 0.5, a fraction of 0.3 gives 1, 0.25 also gives 1, and 0.9 gives 2.
// Without keys the result is -1.
int SequencerData::stepIndex(double fraction) const
{
    const qwk::DoubleList* keys = keys_ ? keys_->getDoubleList() : nullptr;
    const int n = keys ? keys->count() : 0;
    if (n == 0)
        return -1;
    // Strictly below the next key: a fraction equal to a key takes that key's entry.
    if (fraction < keys->get(0))
        return 0;
    for (int i = 0; i + 1 < n; ++i)
        if (fraction < keys->get(i + 1))
            return i;
    return n - 1;
}

void SequencerData::processEvent(double, const std::wstring& eventName, const qwk::GenValue& value,
                                 FieldEvent* fieldEvent)
{
    const std::wstring name = qwk::stripEventAffixes(eventName);
    if (name == L"key") {
        if (key_ && value.getDoubleList())
            key_->setDoubleList(*value.getDoubleList());
        // The name counts as handled even when the value held no list of the right type; the
        // stored keys then stay as they were.
        return;
    }
    if (name == L"keyValue") {
        // There is no MFBool setter: the list goes in as a whole value.
        if (integerValues_) {
            if (keyValueField_ && value.getLongList())
                keyValueField_->setIntList(*value.getLongList());
        } else if (keyValueField_) {
            keyValueField_->assignValue(value, nullptr, false);
        }
        return;
    }
    if (name != L"fraction") {
        owner()->setFieldFromEvent(eventName, value, fieldEvent);
        return;
    }
    // The clamped fraction is both stored and looked up, so an incoming 1.7 is recorded as 1.0.
    const double f = std::clamp(value.getDouble(), 0.0, 1.0);
    if (fraction_)
        fraction_->setDouble(f);
    // No earlier index is remembered: a fraction that stays within the same step writes the output
    // again.
    const int index = stepIndex(f);
    if (index < 0 || !value_ || !values_)
        return;
    // A keyValue list shorter than the keys gives its last entry.
    if (integerValues_) {
        const qwk::LongList* values = values_->getLongList();
        const int m = values ? values->count() : 0;
        if (m > 0)
            value_->setInt(values->get(std::min(index, m - 1)));
    } else {
        const qwk::BoolList* values = values_->getBoolList();
        const int m = values ? values->count() : 0;
        if (m > 0)
            value_->setBool(values->get(std::min(index, m - 1)));
    }
}

BooleanToggleData::BooleanToggleData(PNode* owner)
    : NodePrivData(owner), toggle_(cacheField(owner, L"toggle")), toggleValue_(cacheValue(owner, L"toggle"))
{
}

void BooleanToggleData::processEvent(double, const std::wstring& eventName, const qwk::GenValue& value,
                                     FieldEvent* fieldEvent)
{
    const std::wstring name = qwk::stripEventAffixes(eventName);
    if (name == L"boolean") {
        // Only true flips the toggle; false is consumed without effect. The flip starts from the
        // value cached under the same name as the field being written.
        if (value.getBool() && toggleValue_)
            sendBool(toggle_, !toggleValue_->getBool());
    } else if (name == L"toggle") {
        sendBool(toggle_, value.getBool());
    } else {
        owner()->setFieldFromEvent(eventName, value, fieldEvent);
    }
}

BooleanTriggerData::BooleanTriggerData(PNode* owner)
    : NodePrivData(owner), triggerTrue_(cacheField(owner, L"triggerTrue"))
{
}

void BooleanTriggerData::processEvent(double, const std::wstring& eventName, const qwk::GenValue& value,
                                      FieldEvent* fieldEvent)
{
    // The received time itself is not read; its arrival alone writes true.
    if (qwk::stripEventAffixes(eventName) == L"triggerTime")
        sendBool(triggerTrue_, true);
    else
        owner()->setFieldFromEvent(eventName, value, fieldEvent);
}

IntegerTriggerData::IntegerTriggerData(PNode* owner)
    : NodePrivData(owner), integerKey_(cacheField(owner, L"integerKey")),
      triggerValue_(cacheField(owner, L"triggerValue")), integerKeyValue_(cacheValue(owner, L"integerKey"))
{
}

void IntegerTriggerData::processEvent(double, const std::wstring& eventName, const qwk::GenValue& value,
                                      FieldEvent* fieldEvent)
{
    const std::wstring name = qwk::stripEventAffixes(eventName);
    if (name == L"integerKey") {
        if (integerKey_)
            integerKey_->setInt(value.getInt());
    } else if (name == L"boolean") {
        // The boolean's value is not looked at, so false sends the stored key just as true does.
        if (triggerValue_ && integerKeyValue_)
            triggerValue_->setInt(integerKeyValue_->getInt());
    } else {
        owner()->setFieldFromEvent(eventName, value, fieldEvent);
    }
}

TimeTriggerData::TimeTriggerData(PNode* owner)
    : NodePrivData(owner), triggerTime_(cacheField(owner, L"triggerTime"))
{
}

void TimeTriggerData::processEvent(double eventTime, const std::wstring& eventName,
                                   const qwk::GenValue& value, FieldEvent* fieldEvent)
{
    // What gets written is the time of the event, not its boolean value, so true and false have
    // the same effect.
    if (qwk::stripEventAffixes(eventName) == L"boolean") {
        if (triggerTime_)
            triggerTime_->setDouble(eventTime);
    } else {
        owner()->setFieldFromEvent(eventName, value, fieldEvent);
    }
}

} // namespace vrml
