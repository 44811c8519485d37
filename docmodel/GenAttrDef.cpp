/*
 * Keeps an attribute definition in step with the attributes made from it: one showing the default
 * and up to 64 showing shared string texts. The default setters fill a fresh value and hand it to
 * takeDefault, which replaces the default, rebuilds the attribute showing it and drops the shared
 * ones. Changes of type, access or accepted types also advance one counter common to all
 * definitions.
 */
#include "docmodel/GenAttrDef.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace qwk {

namespace {

std::atomic<uint64_t> nodeFieldChanges{0};

} // namespace

uint64_t GenAttrDef::nodeFieldRevision()
{
    return nodeFieldChanges.load(std::memory_order_acquire);
}

void GenAttrDef::noteNodeFieldChange()
{
    nodeFieldChanges.fetch_add(1, std::memory_order_acq_rel);
}

// The untouched attribute is built from this half-constructed object, so untouched_ must stay
// declared after the type, access, name and default.
GenAttrDef::GenAttrDef(int type, const std::wstring& name, int access, uint32_t flags, int version)
    : type_(type), access_(access), name_(name), defaultValue_(std::make_unique<GenValue>(type)),
      flags_(flags), version_(version), untouched_(std::make_unique<GenAttr>(*this))
{
}

// Defined here because the header only declares GenAttr and GenValue, and destroying the
// unique_ptr members needs the complete types.
GenAttrDef::~GenAttrDef() = default;

void GenAttrDef::changeType(int newType)
{
    if (newType == type_ && newType == defaultValue_->type())
        return;
    defaultValue_ = std::make_unique<GenValue>(newType);
    type_ = newType;
    noteNodeFieldChange();
    // Rebuilt only once the new type and default are in place, since it is constructed from this
    // definition. References obtained earlier from untouchedAttr or sharedStringAttr end here.
    untouched_ = std::make_unique<GenAttr>(*this);
    dropShared();
}

void GenAttrDef::addAccess(int bits)
{
    access_ |= bits;
    noteNodeFieldChange();
    // Updated in place rather than rebuilt, so references already handed out stay valid.
    untouched_->setAccess(access_);
    for (const auto& entry : shared_)
        entry->attr->setAccess(access_);
}

const GenAttr* GenAttrDef::sharedStringAttr(const std::wstring& text) const
{
    constexpr size_t kMostShared = 64;
    if (defaultValue_->type() != kTypeSFString)
        return nullptr;
    // A reader asks this for every node it makes, mostly with the text it
    // asked last; an entry never changes once made, so the last one is
    // compared without the lock.
    if (const SharedText* last = lastShared_.load(std::memory_order_acquire); last && last->text == text)
        return last->attr.get();
    // The catalogue is the whole program's: documents read side by side share it.
    static std::mutex sharing;
    const std::lock_guard<std::mutex> hold(sharing);
    for (const auto& entry : shared_) {
        if (entry->text == text) {
            lastShared_.store(entry.get(), std::memory_order_release);
            return entry->attr.get();
        }
    }
    // Checked after the search: with 64 texts held, a 65th gets null while the held ones are still
    // found.
    if (shared_.size() >= kMostShared)
        return nullptr;
    auto entry = std::make_unique<SharedText>();
    entry->attr = std::make_unique<GenAttr>(const_cast<GenAttrDef&>(*this));
    entry->attr->setString(text); // no owner: stored silently
    entry->text = text;
    shared_.push_back(std::move(entry));
    // Published only when complete, as readers compare the text without the lock. Entries are
    // separate heap objects, so growth of shared_ does not move them.
    lastShared_.store(shared_.back().get(), std::memory_order_release);
    return shared_.back()->attr.get();
}

void GenAttrDef::dropShared()
{
    // Cleared before the entries are destroyed, so the pointer does not outlive its target.
    lastShared_.store(nullptr, std::memory_order_release);
    shared_.clear();
}

void GenAttrDef::takeDefault(std::unique_ptr<GenValue> value)
{
    // Returns at once when the type is unchanged, so the steps below must still replace the
    // default and what was made from it.
    changeType(value->type());
    defaultValue_ = std::move(value);
    untouched_ = std::make_unique<GenAttr>(*this); // its type follows the new default's
    dropShared();
}

void GenAttrDef::setDefaultBool(bool value)
{
    auto v = std::make_unique<GenValue>(type_);
    v->setBool(value);
    takeDefault(std::move(v));
}

void GenAttrDef::setDefaultDouble(double value)
{
    auto v = std::make_unique<GenValue>(type_);
    v->setDouble(value);
    takeDefault(std::move(v));
}

void GenAttrDef::setDefaultInt(int value)
{
    auto v = std::make_unique<GenValue>(type_);
    v->setInt(value);
    takeDefault(std::move(v));
}

void GenAttrDef::setDefaultString(const std::wstring& value)
{
    auto v = std::make_unique<GenValue>(type_);
    v->setString(value);
    takeDefault(std::move(v));
}

void GenAttrDef::setDefaultFromText(const std::wstring& text)
{
    auto v = std::make_unique<GenValue>(type_);
    v->fromString(text);
    takeDefault(std::move(v));
}

bool GenAttrDef::acceptsType(int typeId) const
{
    return std::find(acceptedTypes_.begin(), acceptedTypes_.end(), typeId) != acceptedTypes_.end();
}

bool GenAttrDef::acceptsDef(const GenElemDef& def) const
{
    if ((flags_ & kAcceptsAnyNode) != 0 || acceptsType(def.typeId()))
        return true;
    // With accepted types {7}, a definition of type 12 whose abstract types are {3, 7} passes
    // here.
    for (int32_t abstractType : def.abstractTypes())
        if (acceptsType(abstractType))
            return true;
    return false;
}

void GenAttrDef::addAllowedType(int typeId)
{
    acceptedTypes_.push_back(typeId);
    noteNodeFieldChange();
}

void GenAttrDef::addEnumValues(const std::wstring& a, const std::wstring& b, const std::wstring& c)
{
    for (const std::wstring* text : {&a, &b, &c}) {
        if (text->empty())
            continue;
        // The arguments "@", "" and "A" add the empty text, then "A"; the plain empty one counts
        // as not given.
        enumValues_.add(*text == L"@" ? std::wstring() : *text);
    }
}

} // namespace qwk
