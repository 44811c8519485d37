#include "docmodel/GenElemDef.h"

#include "base/FibonacciPlace.h"
#include "base/NumberText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"
#include "docmodel/UntouchedSlots.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

namespace qwk {

namespace {

const std::wstring kContainerFieldName = L"containerField";
const std::wstring kDefName = L"DEF";

// findNodeFieldFor's latest answers on this thread, valid at their revision:
// a reader asks the same few (parent, child) pairs for every node it makes,
// and these need no lock. A definition that goes bumps the revision, so an
// address used again never finds an answer of the one before.
struct NodeFieldMemo {
    const GenElemDef* parent = nullptr;
    const GenElemDef* child = nullptr;
    uint64_t revision = 0;
    GenAttrDef* answer = nullptr;
};

// Two answers per set, the newest first: a pair whose set another pair of
// the same scene takes keeps its answer beside it.
using NodeFieldSet = std::array<NodeFieldMemo, 2>;

thread_local std::array<NodeFieldSet, 32> nodeFieldMemos;

NodeFieldSet& nodeFieldSetOf(const GenElemDef& parent, const GenElemDef& child)
{
    // The set follows the two type ids, not the definitions' addresses: which
    // pairs share a set is then the same in every build and every run.
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(parent.typeId())) * 1031u +
                         static_cast<uint32_t>(child.typeId());
    return nodeFieldMemos[fibonacciPlace<5>(key)];
}

bool isNodeField(const GenAttrDef& d)
{
    return d.type() == kTypeSFNode || d.type() == kTypeMFNode;
}

// inputOnly and outputOnly fields never hold a child.
bool canHoldChild(const GenAttrDef& d)
{
    return d.access() != 2 && d.access() != 4;
}

struct AccessWord {
    int code;
    const wchar_t* word;
};
constexpr AccessWord kAccessWords[] = {
    {1, L"initializeOnly"},
    {2, L"inputOnly"},
    {4, L"outputOnly"},
    {7, L"inputOutput"},
};

} // namespace

GenElemDef::GenElemDef(int typeId, const std::wstring& name, GenElemFactory* factory)
    : factory_(factory), typeId_(typeId), name_(name), sharedSlots_(std::make_unique<SharedSlotBlocks>())
{
}

// A released definition's address may be reused by a new one: answers
// remembered for it must go.
GenElemDef::~GenElemDef()
{
    GenAttrDef::noteNodeFieldChange();
}

int GenElemDef::attrType(const std::wstring& attrName) const
{
    const GenAttrDef* d = findAttrDef(attrName);
    return d ? d->type() : 0;
}

GenValue* GenElemDef::attrDefault(const std::wstring& attrName) const
{
    return attrDefaultIfDeclared(attrName);
}

std::wstring GenElemDef::decodeXmlAttr(const std::wstring& attrName, const std::wstring& xmlText) const
{
    if (!findAttrDef(attrName) || (name_ != L"field" && name_ != L"fieldValue"))
        return xmlText;
    if (attrName == L"type")
        return intToText(fieldTypeCode(xmlText));
    if (attrName == L"accessType") {
        for (const AccessWord& a : kAccessWords)
            if (xmlText == a.word)
                return intToText(a.code);
        return L"0";
    }
    return xmlText;
}

std::wstring GenElemDef::encodeXmlAttr(const std::wstring& attrName, const std::wstring& storedText) const
{
    if (!findAttrDef(attrName) || (name_ != L"field" && name_ != L"fieldValue"))
        return storedText;
    if (attrName == L"type")
        return fieldTypeName(textToInt(storedText));
    if (attrName == L"accessType") {
        const int code = textToInt(storedText);
        for (const AccessWord& a : kAccessWords)
            if (code == a.code)
                return a.word;
        return std::wstring();
    }
    return storedText;
}

bool GenElemDef::resolveContainerField(GenElem& parent, int childTypeId, std::wstring& field)
{
    field.clear();
    if (!parent.def())
        return false;
    if (const GenAttrDef* d = parent.def()->nodeFieldForTypeId(childTypeId)) {
        field = d->name();
        return true;
    }
    return acceptsUnknownChildren_;
}

int GenElemDef::defaultSlotOf(const std::wstring& name) const
{
    for (size_t i = 0; i < createdByDefault_.size(); ++i)
        if (createdByDefault_[i]->name() == name)
            return static_cast<int>(i);
    return -1;
}

namespace {

constexpr int kIndexBits = 16;

// The high bits of a Fibonacci hash of the string's address pick one of 16 places.
size_t rememberedAt(const std::wstring& name)
{
    return qwk::fibonacciPlace<4>(reinterpret_cast<uintptr_t>(&name));
}

} // namespace

int GenElemDef::rememberedAttrIndex(const std::wstring& name) const
{
    static_assert(kRememberedIndexes == 16);
    const uint64_t kept = rememberedIndexes_[rememberedAt(name)].load(std::memory_order_relaxed);
    if ((kept >> kIndexBits) != reinterpret_cast<uintptr_t>(&name))
        return -1;
    return static_cast<int>(kept & ((uint64_t(1) << kIndexBits) - 1)) - 1;
}

void GenElemDef::rememberAttrIndex(const std::wstring& name, int index) const
{
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&name));
    // An address or index the word cannot hold is not remembered.
    if (index < 0 || index + 1 >= (1 << kIndexBits) || (address >> (64 - kIndexBits)) != 0)
        return;
    rememberedIndexes_[rememberedAt(name)].store((address << kIndexBits) | static_cast<uint64_t>(index + 1),
                                                 std::memory_order_relaxed);
}

GenElem* GenElemDef::newElement(GenElem* parent)
{
    auto* element = new GenElem(typeId_, name_, this);
    element->setParent(parent);
    return element;
}

GenAttrDef* GenElemDef::findAttrDef(const std::wstring& name) const
{
    for (const auto& d : attrDefs_)
        if (d->name() == name)
            return d.get();
    return nullptr;
}

GenValue* GenElemDef::attrDefaultIfDeclared(const std::wstring& name) const
{
    const GenAttrDef* d = findAttrDef(name);
    return d ? d->defaultValuePtr() : nullptr;
}

GenAttrDef* GenElemDef::addAttrDef(int access, int type, const std::wstring& name, uint32_t flags,
                                   int version)
{
    if ((flags & GenAttrDef::kSignificant) != 0)
        tracksModification_ = true;
    if (GenAttrDef* existing = findAttrDef(name)) {
        existing->addAccess(access);
        return existing;
    }
    attrDefs_.push_back(std::make_unique<GenAttrDef>(type, name, access, flags, version));
    if ((flags & GenAttrDef::kCreateByDefault) != 0) {
        if (name == kContainerFieldName)
            containerFieldIndex_ = static_cast<int32_t>(createdByDefault_.size());
        if (name == kDefName)
            defNameIndex_ = static_cast<int32_t>(createdByDefault_.size());
        createdByDefault_.push_back(attrDefs_.back().get());
    }
    attrNames_.add(name);
    GenAttrDef::noteNodeFieldChange();
    return attrDefs_.back().get();
}

bool GenElemDef::setDefaultBool(const std::wstring& attrName, bool value)
{
    GenAttrDef* d = findAttrDef(attrName);
    if (d)
        d->setDefaultBool(value);
    return d != nullptr;
}

bool GenElemDef::setDefaultDouble(const std::wstring& attrName, double value)
{
    GenAttrDef* d = findAttrDef(attrName);
    if (d)
        d->setDefaultDouble(value);
    return d != nullptr;
}

bool GenElemDef::setDefaultInt(const std::wstring& attrName, int value)
{
    GenAttrDef* d = findAttrDef(attrName);
    if (d)
        d->setDefaultInt(value);
    return d != nullptr;
}

bool GenElemDef::setDefaultString(const std::wstring& attrName, const std::wstring& value)
{
    GenAttrDef* d = findAttrDef(attrName);
    if (d)
        d->setDefaultString(value);
    return d != nullptr;
}

bool GenElemDef::setDefaultFromText(const std::wstring& attrName, const std::wstring& text)
{
    GenAttrDef* d = findAttrDef(attrName);
    if (d)
        d->setDefaultFromText(text);
    return d != nullptr;
}

void GenElemDef::addAbstractType(int typeId)
{
    abstractTypes_.push_back(typeId);
    GenAttrDef::noteNodeFieldChange();
}

bool GenElemDef::isOfType(int id) const
{
    return id == typeId_ ||
           std::find(abstractTypes_.begin(), abstractTypes_.end(), id) != abstractTypes_.end();
}

void GenElemDef::setUiInfo(int resourceId, int uiCategory, const std::wstring& displayName, int paletteGroup,
                           int paletteIndex)
{
    resourceId_ = resourceId;
    uiCategory_ = uiCategory;
    displayName_ = displayName;
    paletteGroup_ = paletteGroup;
    paletteIndex_ = paletteIndex;
}

GenAttrDef* GenElemDef::findNodeFieldFor(const GenElemDef& child) const
{
    const uint64_t seen = GenAttrDef::nodeFieldRevision();
    NodeFieldSet& set = nodeFieldSetOf(*this, child);
    for (const NodeFieldMemo& memo : set)
        if (memo.parent == this && memo.child == &child && memo.revision == seen)
            return memo.answer;
    // The catalogue is shared by documents read side by side.
    static std::mutex answers;
    const std::lock_guard<std::mutex> hold(answers);
    const uint64_t revision = GenAttrDef::nodeFieldRevision();
    if (nodeFieldAnswersRevision_ != revision) {
        nodeFieldAnswers_.clear();
        nodeFieldAnswersRevision_ = revision;
    }
    const auto [at, isNew] = nodeFieldAnswers_.try_emplace(&child, nullptr);
    if (isNew)
        at->second = searchNodeFieldFor(child);
    // Kept under the revision seen first: an answer found after a later
    // change is never taken for the state before it.
    set[1] = set[0];
    set[0] = NodeFieldMemo{this, &child, seen, at->second};
    return at->second;
}

GenAttrDef* GenElemDef::searchNodeFieldFor(const GenElemDef& child) const
{
    // A field made for the child's own type or its first abstract type wins
    // over one that takes it only as some child node: a Viewport in a Layer
    // is its viewport, not one of its children.
    GenAttrDef* first = nullptr;
    for (const auto& d : attrDefs_) {
        if (!isNodeField(*d) || !d->acceptsDef(child) || !canHoldChild(*d))
            continue;
        if (d->acceptsType(child.typeId()) ||
            (!child.abstractTypes().empty() && d->acceptsType(child.abstractTypes().front())))
            return d.get();
        if (!first)
            first = d.get();
    }
    return first;
}

GenAttrDef* GenElemDef::nodeFieldForTypeId(int childTypeId) const
{
    if (factory_) {
        const GenElemDef* child = factory_->findDefById(childTypeId);
        return child ? findNodeFieldFor(*child) : nullptr;
    }
    for (const auto& d : attrDefs_) {
        if (!isNodeField(*d))
            continue;
        if (((d->flags() & GenAttrDef::kAcceptsAnyNode) != 0 || d->acceptsType(childTypeId)) &&
            canHoldChild(*d))
            return d.get();
    }
    return nullptr;
}

std::wstring GenElemDef::containerFieldFor(const GenElemDef& child) const
{
    const GenAttrDef* d = findNodeFieldFor(child);
    return d ? d->name() : std::wstring();
}

bool GenElemDef::fieldAccepts(const std::wstring& fieldName, const GenElemDef& child) const
{
    const GenAttrDef* d = findAttrDef(fieldName);
    return d && d->acceptsDef(child);
}

const GenAttrDef* GenElemDef::findEventOrField(const std::wstring& name) const
{
    // A field whose own name carries an affix (set_index beside index,
    // value_changed) must report its own flags, so the name as given wins.
    if (const GenAttrDef* d = findAttrDef(name))
        return d;
    return findAttrDef(stripEventAffixes(name));
}

bool GenElemDef::fieldChangeFlag1(const std::wstring& eventOrFieldName) const
{
    const GenAttrDef* d = findEventOrField(eventOrFieldName);
    return d && (d->flags() & GenAttrDef::kChangeClass1) != 0;
}

bool GenElemDef::fieldChangeFlag2(const std::wstring& eventOrFieldName) const
{
    const GenAttrDef* d = findEventOrField(eventOrFieldName);
    return d && (d->flags() & GenAttrDef::kChangeClass2) != 0;
}

GenAttr* GenElemDef::createAttrFor(GenElem& element, const std::wstring& name) const
{
    GenAttrDef* d = findAttrDef(name);
    if (!d)
        return nullptr;
    GenAttr* attr = element.addNewAttr(d->type(), name, d);
    if (attr)
        attr->setAccess(d->access());
    return attr;
}

} // namespace qwk
