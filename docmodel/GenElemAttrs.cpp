// The attributes of an element: lookup without making (views), lookup that
// makes an untouched default into the element's own attribute, creation,
// removal and the one path every value change takes.
#include "docmodel/GenElem.h"

#include "base/GStringList.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/EmptyText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenUndoMan.h"
#include "docmodel/GenValue.h"
#include "docmodel/UntouchedSlots.h"

#include <algorithm>
#include <utility>

namespace qwk {

namespace {

const std::wstring kContainerField = L"containerField";
const std::wstring kDEF = L"DEF";
const std::wstring kNameAttr = L"name";
const std::wstring kNodeType = L"nodeType";
const std::wstring kFilename = L"filename";

// The names an element's lookup compares mostly differ in length or in the
// first character: both are tested before the characters are compared. The
// names are short, so the rest is compared inline from the end (field names
// sharing a start, as the "bbox..." ones do, differ there soonest) rather
// than by a library call per candidate.
bool sameName(const std::wstring& a, const std::wstring& b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    if (n == 0)
        return true;
    if (a[0] != b[0])
        return false;
    const wchar_t* pa = a.data();
    const wchar_t* pb = b.data();
    for (size_t i = n - 1; i > 0; --i)
        if (pa[i] != pb[i])
            return false;
    return true;
}

// Under a definition an element holds one attribute of a name (placeSlot
// removes the others), and a slot shows its definition's own name string
// while it holds the attribute made there, made into an object or not.
// Small enough to inline where readers ask for the containerField, several
// times for every node.
bool holdsDefaultAt(const AttrSlots& slots, const GenElemDef& def, int slot)
{
    const std::vector<GenAttrDef*>& defaults = def.createdByDefault();
    const auto at = static_cast<size_t>(slot);
    return slot >= 0 && at < defaults.size() && at < slots.size() &&
           &slots[at].name() == &defaults[at]->name();
}

// The index of the attribute the definition makes at slot, or of the one of
// the name where it makes none. Readers and writers ask every node for its
// containerField and its DEF, several times: one pointer check of the slot
// comes before any walk over the names.
int madeAttrIndex(const GenElem& element, const AttrSlots& slots, const GenElemDef* def, int slot,
                  const std::wstring& name)
{
    if (slot < 0)
        return element.attrIndexOf(name);
    return holdsDefaultAt(slots, *def, slot) ? slot : element.defaultAttrIndex(slot);
}

// obtainAttr once the attribute of the name has been looked for: found, or
// else created; marked modified either way when it counts.
GenAttr* obtainFound(GenElem& element, GenAttr* found, const std::wstring& name)
{
    GenAttr* attr = found ? found : element.createAttr(name);
    if (attr && attr->isSignificant())
        element.setModified(true);
    return attr;
}

} // namespace

// ---------------------------------------------------------------- attribute lookup

GenAttr* GenElem::attrAt(int index) const
{
    if (index < 0 || index >= attributeCount())
        return nullptr;
    return makeSlot(static_cast<size_t>(index));
}

GenAttr* GenElem::makeSlot(size_t index) const
{
    if (GenAttr* made = viewSlots()[index].made())
        return made;
    auto* self = const_cast<GenElem*>(this);
    GenAttr* attr = attrs_.writable(index).make(self);
    self->onAttrMade(*attr);
    return attr;
}

int GenElem::attrIndexOf(const std::wstring& name) const
{
    // Under a definition an element holds one attribute of a name
    // (placeSlot removes the others): an index remembered for the name
    // string is right when the attribute there bears the name.
    if (def()) {
        const int kept = def()->rememberedAttrIndex(name);
        if (kept >= 0 && kept < attributeCount() &&
            sameName(viewSlots()[static_cast<size_t>(kept)].name(), name))
            return kept;
    }
    for (size_t i = 0; i < attrs_.size(); ++i) {
        if (sameName(viewSlots()[i].name(), name)) {
            if (def())
                def()->rememberAttrIndex(name, static_cast<int>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

int GenElem::defaultAttrIndex(int slot) const
{
    if (!def())
        return -1;
    const std::vector<GenAttrDef*>& defaults = def()->createdByDefault();
    if (slot < 0 || static_cast<size_t>(slot) >= defaults.size())
        return -1;
    if (holdsDefaultAt(viewSlots(), *def(), slot))
        return slot;
    return attrIndexOf(defaults[static_cast<size_t>(slot)]->name());
}

int GenElem::containerFieldIndex() const
{
    return madeAttrIndex(*this, viewSlots(), def(), def() ? def()->containerFieldIndex() : -1,
                         kContainerField);
}

int GenElem::defAttrIndex() const
{
    return madeAttrIndex(*this, viewSlots(), def(), def() ? def()->defNameIndex() : -1, kDEF);
}

GenAttr* GenElem::findAttr(const std::wstring& name) const
{
    const int at = attrIndexOf(name);
    return at < 0 ? nullptr : makeSlot(static_cast<size_t>(at));
}

const GenAttr* GenElem::viewAttrAt(int index) const
{
    return index >= 0 && index < attributeCount() ? &viewSlots()[index].view() : nullptr;
}

const GenAttr* GenElem::viewAttr(const std::wstring& name) const
{
    const int at = attrIndexOf(name);
    return at < 0 ? nullptr : &viewSlots()[static_cast<size_t>(at)].view();
}

bool GenElem::isUntouchedAt(int index) const
{
    return index >= 0 && index < attributeCount() && viewSlots()[index].untouchedDef();
}

bool GenElem::shareString(int index, const std::wstring& text)
{
    if (index < 0 || recording() || !listeners_.empty())
        return false;
    const auto at = static_cast<size_t>(index);
    const GenAttrSlot& slot = viewSlots()[at];
    const GenAttrDef* attrDef = slot.isMade() ? nullptr : slot.view().def();
    if (!attrDef)
        return false;
    // Readers set a node's containerField more than once to the same
    // text: a slot already showing it keeps its shared attribute.
    const GenAttr* present = slot.shared();
    if (!present || !present->value().hasString(text)) {
        const GenAttr* shared = attrDef->sharedStringAttr(text);
        if (!shared)
            return false;
        // Slots borrowed from the definition go on borrowing, from its block
        // that shows the shared value there, while it has one.
        const AttrSlots::Block* borrowed = attrs_.borrowedBlock();
        const AttrSlots::Block* block =
            borrowed && def() ? def()->sharedSlots().withShared(*borrowed, at, *shared) : nullptr;
        if (block)
            attrs_ = AttrSlots::borrowing(*block);
        else
            attrs_.writable(at) = GenAttrSlot::sharing(*shared);
    }
    if (attrDef->isSignificant())
        setModified(true);
    return true;
}

std::wstring GenElem::getAttrString(const std::wstring& name) const
{
    const GenAttr* attr = viewAttr(name);
    return attr ? attr->value().getString() : std::wstring();
}

std::wstring GenElem::getContainerField() const
{
    const GenAttr* attr = viewContainerField();
    return attr ? attr->value().getString() : std::wstring();
}

const GenAttr* GenElem::viewContainerField() const
{
    const int at = containerFieldIndex();
    return at < 0 ? nullptr : &viewSlots()[static_cast<size_t>(at)].view();
}

std::wstring GenElem::getDEF() const
{
    const int at = defAttrIndex();
    return at < 0 ? std::wstring() : viewSlots()[static_cast<size_t>(at)].view().value().getString();
}

bool GenElem::defIs(const std::wstring& name) const
{
    const int at = defAttrIndex();
    const GenAttr* attr = at < 0 ? nullptr : &viewSlots()[static_cast<size_t>(at)].view();
    return attr ? attr->value().hasString(name) : name.empty();
}

bool GenElem::hasDEF() const
{
    // Readers ask it of every node they close: found through the DEF slot,
    // without a name to compare.
    const int at = defAttrIndex();
    return at >= 0 && !viewSlots()[static_cast<size_t>(at)].view().value().hasString(kEmptyText);
}

std::wstring GenElem::getNameAttr() const
{
    return getAttrString(kNameAttr);
}

std::wstring GenElem::getNodeType() const
{
    return getAttrString(kNodeType);
}

std::wstring GenElem::getFilename() const
{
    return getAttrString(kFilename);
}

int GenElem::getAttrInt(const std::wstring& name) const
{
    const GenAttr* attr = viewAttr(name);
    return attr ? attr->value().getInt() : 0;
}

bool GenElem::getAttrBool(const std::wstring& name) const
{
    const GenAttr* attr = viewAttr(name);
    return attr ? attr->value().getBool() : false;
}

Point2D GenElem::getAttrPoint2D(const std::wstring& name) const
{
    const GenAttr* attr = viewAttr(name);
    return attr ? attr->value().getPoint2D() : Point2D();
}

Point3D GenElem::getAttrPoint3D(const std::wstring& name) const
{
    const GenAttr* attr = viewAttr(name);
    return attr ? attr->value().getPoint3D() : Point3D();
}

const GStringList* GenElem::getAttrStringList(const std::wstring& name) const
{
    const GenAttr* attr = viewAttr(name);
    return attr ? attr->value().getStringList() : nullptr;
}

void GenElem::appendAttrStrings(const std::wstring& name, StringList& out) const
{
    if (const GStringList* list = getAttrStringList(name))
        list->appendTo(out, std::wstring());
}

int GenElem::countFieldAttrs() const
{
    return static_cast<int>(std::count_if(viewSlots().begin(), viewSlots().end(),
                                          [](const GenAttrSlot& slot) { return slot.view().isField(); }));
}

GenAttr* GenElem::nthFieldAttr(int n) const
{
    if (n < 0)
        return nullptr;
    for (size_t i = 0; i < attrs_.size(); ++i)
        if (viewSlots()[i].view().isField() && n-- == 0)
            return makeSlot(i);
    return nullptr;
}

// ---------------------------------------------------------------- attribute creation and removal

GenAttr* GenElem::obtainAttr(const std::wstring& name)
{
    return obtainFound(*this, findAttr(name), name);
}

GenAttr* GenElem::createAttr(const std::wstring& name)
{
    if (def())
        return def()->createAttrFor(*this, name);
    return addNewAttr(kTypeSFString, name, nullptr);
}

GenAttr* GenElem::addNewAttr(int type, const std::wstring& name, GenAttrDef* attrDef)
{
    const GenAttr fresh(type, name, 0, attrDef);
    return addAttr(fresh);
}

GenAttr* GenElem::addAttr(const GenAttr& attr)
{
    const std::wstring name = attr.getName();
    const bool significant = attr.isSignificant();
    GenAttr* added = insertAttrCopy(attr);
    if (recording())
        undoMan_->recordAttrOp(2, this, name, added, significant);
    notifyAttr(GenEvent::kAttrAdded, this, name);
    if (significant)
        setModified(true);
    return added;
}

GenAttr* GenElem::insertAttrCopy(const GenAttr& attr)
{
    auto copy = std::make_unique<GenAttr>(attr);
    copy->setOwner(this);
    GenAttr* placed = copy.get();
    placeSlot(GenAttrSlot(std::move(copy)));
    if (placed->isSignificant())
        setModified(true);
    return placed;
}

void GenElem::placeSlot(GenAttrSlot slot)
{
    const std::wstring& name = slot.name();
    bool inserted = false;
    if (def()) {
        deleteAttrNamed(name);
        // Keep declaration order: walk the declarations with a cursor over
        // the attributes present, and insert where the name is declared.
        size_t cursor = 0;
        const StringList& declared = def()->attrNames();
        for (int i = 0; i < declared.count(); ++i) {
            if (cursor >= attrs_.size())
                break;
            const std::wstring decl = declared.get(i);
            if (decl == name) {
                CompactVector<GenAttrSlot>& own = ownSlots();
                own.insert(own.begin() + cursor, std::move(slot));
                inserted = true;
                break;
            }
            if (viewSlots()[cursor].name() == decl)
                ++cursor;
        }
    }
    if (!inserted)
        ownSlots().push_back(std::move(slot));
}

bool GenElem::removeAttr(const std::wstring& nameArg)
{
    const std::wstring name = nameArg; // the argument may be the attribute's own name
    GenAttr* attr = findAttr(name);
    if (!attr)
        return false;
    const bool significant = attr->isSignificant();
    notifyAttr(GenEvent::kAttrRemoved, this, name);
    if (recording())
        undoMan_->recordAttrOp(3, this, name, attr, significant);
    deleteAttrNamed(name);
    if (significant)
        setModified(true);
    return true;
}

void GenElem::deleteAttrNamed(const std::wstring& nameArg)
{
    const std::wstring name = nameArg;
    std::vector<GenAttrSlot> doomed;
    for (size_t i = 0; i < attrs_.size();) {
        if (viewSlots()[i].name() == name) {
            CompactVector<GenAttrSlot>& own = ownSlots();
            doomed.push_back(std::move(own[i]));
            own.erase(own.begin() + i);
        } else {
            ++i;
        }
    }
    // Destroyed once out of the list: each sends its attribute event 3.
    doomed.clear();
}

void GenElem::deleteAttrs()
{
    attrs_.clear();
}

void GenElem::createDefaultAttrs()
{
    if (!def())
        return;
    // A new element has no attributes yet: it gets one untouched slot per
    // default (made when first asked for), built in one go. The lookup of an
    // existing one is only needed when some are present.
    const std::vector<GenAttrDef*>& defaults = def()->createdByDefault();
    if (attrs_.empty()) {
        // Borrowed from the definition until one of them changes.
        attrs_ = AttrSlots::borrowing(def()->sharedSlots().untouched(defaults));
        return;
    }
    for (GenAttrDef* d : defaults) {
        if (GenAttr* existing = findAttr(d->name()))
            existing->assignFromDef(*d); // through the value setter: recorded and announced
        else
            ownSlots().emplace_back(d); // made when first asked for
    }
}

void GenElem::resetAttrs()
{
    deleteAttrs();
    createDefaultAttrs();
}

void GenElem::copyAttrsFrom(const GenElem& src)
{
    deleteAttrs();
    for (const GenAttrSlot& slot : src.viewSlots()) {
        const GenAttr& s = slot.view();
        GenAttr* attr = findAttr(s.getName());
        if (!attr)
            attr = addNewAttr(s.type(), s.getName(), s.def());
        attr->setValue(s.value());
        attr->setAccess(s.access());
    }
}

// ---------------------------------------------------------------- attribute values

bool GenElem::setAttrValue(GenAttr& attr, const GenValue& v)
{
    return storeAttrValue(attr, v, nullptr, false);
}

bool GenElem::takeAttrValue(GenAttr& attr, GenValue& v)
{
    return storeAttrValue(attr, v, &v, false);
}

bool GenElem::takeAttrValue(GenAttr& attr, GenValue&& v)
{
    return storeAttrValue(attr, v, &v, true);
}

bool GenElem::takeAttrValueAt(int index, GenValue& v)
{
    GenAttr* attr = attrAt(index);
    return attr && attr->takeValue(v);
}

bool GenElem::storeAttrValue(GenAttr& attr, const GenValue& v, GenValue* taken, bool expiring)
{
    // The name is copied only for those who hear of the change: a listener
    // may rename or remove the attribute meanwhile.
    const bool recorded = recording();
    const bool heard = recorded || !listeners_.empty();
    const std::wstring name = heard ? attr.getName() : std::wstring();
    const bool significant = attr.isSignificant();
    if (recorded)
        undoMan_->recordValueOp(1, this, name, &attr.value(), &v, 0, significant);
    // Equal values are not detected: the record, the events and the mark happen all the same.
    if (&v != &attr.value()) {
        if (taken && expiring)
            attr.moveInValue(*taken);
        else if (taken)
            attr.swapInValue(*taken);
        else
            attr.storedValue(v).assign(v);
    }
    notifyAttr(GenEvent::kValueChanged, this, name);
    attr.notify(GenEvent::kValueChanged);
    if (significant)
        setModified(true);
    return true;
}

bool GenElem::setAttrValueByName(const std::wstring& name, const GenValue& v)
{
    GenAttr* attr = findAttr(name);
    return attr ? setAttrValue(*attr, v) : false;
}

bool GenElem::setAttrBool(const std::wstring& name, bool value)
{
    GenAttr* attr = obtainAttr(name);
    if (!attr)
        return false;
    attr->setBool(value);
    return true;
}

bool GenElem::setAttrDouble(const std::wstring& name, double value)
{
    GenAttr* attr = obtainAttr(name);
    if (!attr)
        return false;
    attr->setDouble(value);
    return true;
}

bool GenElem::setAttrInt(const std::wstring& name, int value)
{
    GenAttr* attr = obtainAttr(name);
    if (!attr)
        return false;
    attr->setInt(value);
    return true;
}

bool GenElem::setAttrString(const std::wstring& name, const std::wstring& value)
{
    GenAttr* attr = obtainAttr(name);
    if (!attr)
        return false;
    attr->setString(value);
    return true;
}

bool GenElem::setAttrStringList(const std::wstring& name, const StringList& value)
{
    GenAttr* attr = obtainAttr(name);
    if (!attr)
        return false;
    attr->setStringList(value);
    return true;
}

bool GenElem::setAttrPoint2D(const std::wstring& name, const Point2D& value)
{
    GenAttr* attr = obtainAttr(name);
    if (!attr)
        return false;
    attr->setPoint2D(value);
    return true;
}

bool GenElem::setAttrPoint3D(const std::wstring& name, const Point3D& value)
{
    GenAttr* attr = obtainAttr(name);
    if (!attr)
        return false;
    attr->setPoint3D(value);
    return true;
}

bool GenElem::setAttrMatrix4D(const std::wstring& name, const Matrix4D& value)
{
    GenAttr* attr = obtainAttr(name);
    if (!attr)
        return false;
    attr->setMatrix4D(value);
    return true;
}

void GenElem::setContainerField(const std::wstring& text)
{
    // Most nodes of a scene stand in one of a few fields: while nobody can
    // hear of it, the text is shared rather than made into each attribute.
    if (shareString(containerFieldIndex(), text))
        return;
    if (GenAttr* attr = obtainAttr(kContainerField))
        attr->setString(text);
}

void GenElem::setFilename(const std::wstring& text)
{
    if (GenAttr* attr = obtainAttr(kFilename))
        attr->setString(text);
}

void GenElem::setDEF(const std::wstring& text)
{
    // Found through the DEF slot rather than by name, as getDEF does.
    if (GenAttr* attr = obtainFound(*this, attrAt(defAttrIndex()), kDEF))
        attr->setString(text);
    // The definition hears of every DEF change, listeners or not; a listener
    // may have removed or replaced the attribute meanwhile.
    handleAttrEvent(GenAttrEvent(1, this, attrAt(defAttrIndex()), kDEF));
}

void GenElem::setNodeType(const std::wstring& text)
{
    if (GenAttr* attr = obtainAttr(kNodeType))
        attr->setString(text);
    handleAttrEvent(GenAttrEvent(1, this, findAttr(kNodeType), kNodeType));
}

} // namespace qwk
