// Prototype declarations and their instances: finding a declaration from any
// place in the tree, filling and rebuilding instances, and the IS connections
// that tie body fields to interface fields.
#include "base/StringList.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vrml {

namespace {

// A chain of prototypes whose first body nodes are instances of each other
// can loop in a faulty file; walks along such a chain stop after this many steps.
constexpr int kMaxProtoChain = 64;

qwk::GenElem* childNamed(qwk::GenElem* e, int typeId, const std::wstring& name)
{
    return e ? e->getChild(e->findChildIndexByAttr(typeId, L"name", name)) : nullptr;
}

qwk::GenElem* nthOfType(qwk::GenElem* e, int typeId, int i)
{
    return e ? e->getChild(e->findNthChildIndexByType(typeId, i)) : nullptr;
}

bool removeNamed(qwk::GenElem* e, int typeId, const std::wstring& name)
{
    const int index = e ? e->findChildIndexByAttr(typeId, L"name", name) : -1;
    return index >= 0 && e->removeChildAt(index);
}

void listNames(const qwk::GenElem* e, int typeId, qwk::StringList& out)
{
    out.clear();
    for (int i = 0; e && i < e->childCount(); ++i)
        if (e->getChild(i)->typeId() == typeId)
            out.add(e->getChild(i)->getNameAttr());
}

qwk::GenElem* replaceChildOfType(qwk::GenElem* e, int typeId, const std::wstring& tag)
{
    if (!e)
        return nullptr;
    e->removeChildrenOfType(typeId);
    return e->addChild(typeId, tag, e->childCount(), L"", L"", L"", L"");
}

// The element whose field children are the interface of a declaration.
qwk::GenElem* interfaceOf(qwk::GenElem* decl)
{
    if (!decl)
        return nullptr;
    return decl->typeId() == kProtoDeclareType ? G3dProtoDeclare::getProtoInterface(decl) : decl;
}

// The next field child of the interface from index next on, which moves past it; null at the end.
const qwk::GenElem* nextInterfaceField(const qwk::GenElem* interface, int& next)
{
    while (interface && next < interface->childCount()) {
        const qwk::GenElem* child = interface->getChild(next++);
        if (child->typeId() == kFieldType)
            return child;
    }
    return nullptr;
}

// The name, type and access of a field or fieldValue, read in one pass over
// its attributes (the first of a name counts): they are compared once per
// field of every instance.
struct FieldShape {
    std::wstring name;
    int type = 0;
    int access = 0;
};

FieldShape shapeOf(const qwk::GenElem* e)
{
    static const std::wstring kName = L"name";
    static const std::wstring kType = L"type";
    static const std::wstring kAccess = L"accessType";
    FieldShape shape;
    bool name = false;
    bool type = false;
    bool access = false;
    for (int i = 0; i < e->attributeCount() && !(name && type && access); ++i) {
        const qwk::GenAttr* attr = e->viewAttrAt(i);
        const std::wstring& attrName = attr->getName();
        if (!name && attrName == kName) {
            name = true;
            shape.name = attr->value().getString();
        } else if (!type && attrName == kType) {
            type = true;
            shape.type = attr->value().getInt();
        } else if (!access && attrName == kAccess) {
            access = true;
            shape.access = attr->value().getInt();
        }
    }
    return shape;
}

// One field of the interface an instance follows.
struct InterfaceEntry {
    const qwk::GenElem* field;
    FieldShape shape;
    size_t nextOfName; // the next entry of the same name, or npos
};

// The interface of a declaration, read once for all its instances: a scene
// may hold thousands of them.
class InterfaceShape {
  public:
    explicit InterfaceShape(const qwk::GenElem* interface)
    {
        int next = 0;
        while (const qwk::GenElem* field = nextInterfaceField(interface, next))
            entries_.push_back({field, shapeOf(field), std::wstring_view::npos});
        // The names are looked up in place: entries_ no longer grows.
        std::unordered_map<std::wstring_view, size_t> lastOfName;
        for (size_t j = 0; j < entries_.size(); ++j) {
            const std::wstring_view name = entries_[j].shape.name;
            const auto [last, added] = lastOfName.emplace(name, j);
            if (added) {
                firstOfName_.emplace(name, j);
            } else {
                entries_[last->second].nextOfName = j;
                last->second = j;
            }
        }
    }
    InterfaceShape(const InterfaceShape&) = delete;
    InterfaceShape& operator=(const InterfaceShape&) = delete;

    const std::vector<InterfaceEntry>& entries() const { return entries_; }
    // The first entry of the name, or npos.
    size_t find(const std::wstring& name) const
    {
        const auto found = firstOfName_.find(name);
        return found == firstOfName_.end() ? std::wstring_view::npos : found->second;
    }

  private:
    std::vector<InterfaceEntry> entries_;
    std::unordered_map<std::wstring_view, size_t> firstOfName_;
};

// A fieldValue of an instance: its index among the children and its shape.
struct HeldValue {
    int index;
    FieldShape shape;
};

std::vector<HeldValue> heldValues(const qwk::GenElem* instance)
{
    std::vector<HeldValue> values;
    for (int i = 0; i < instance->childCount(); ++i)
        if (instance->getChild(i)->typeId() == kFieldValueType)
            values.push_back({i, shapeOf(instance->getChild(i))});
    return values;
}

bool sameShape(const FieldShape& a, const FieldShape& b)
{
    return a.type == b.type && a.access == b.access && a.name == b.name;
}

// Whether the instance's field values already follow the interface: the same
// names, types and access, in its order. Such an instance needs no rebuild;
// an interface left as it was is the common case.
bool followsInterface(const std::vector<HeldValue>& values, const InterfaceShape& shape)
{
    const std::vector<InterfaceEntry>& entries = shape.entries();
    if (values.size() != entries.size())
        return false;
    for (size_t j = 0; j < entries.size(); ++j)
        if (!sameShape(values[j].shape, entries[j].shape))
            return false;
    return true;
}

// The value of a fieldValue carried into a rebuilt instance: the old value
// when the field kept its type, else the new field's default stays.
void carryValue(qwk::GenElem* target, const qwk::GenElem* old)
{
    const qwk::GenValue* value = G3dBase::theField(old);
    const qwk::GenValue* fresh = G3dBase::theField(target);
    if (value && fresh && value->type() == fresh->type())
        G3dBase::setTheFieldValue(target, *value);
}

// Copies of the node children, each keeping its containerField and names;
// recorded as insertions like any edit.
void appendCopiesOfNodes(qwk::GenElem* e, const qwk::GenElem* source)
{
    for (int i = 0; i < source->childCount(); ++i) {
        const qwk::GenElem* child = source->getChild(i);
        if (G3dBase::isNodeChild(child))
            e->addCopyOf(child, e->childCount(), child->getContainerField(), child->getDEF(),
                         child->getNameAttr(), child->getNodeType());
    }
}

void deleteNodeChildrenOf(qwk::GenElem* e)
{
    for (int i = e->childCount() - 1; i >= 0; --i)
        if (G3dBase::isNodeChild(e->getChild(i)))
            e->deleteChildAt(i);
}

bool isNodeValuedType(int type)
{
    return type == qwk::kTypeSFNode || type == qwk::kTypeMFNode;
}

// A new fieldValue takes the field's name, type, access and default value.
void fillFieldValue(qwk::GenElem* value, const InterfaceEntry& entry)
{
    G3dBase::setName(value, entry.shape.name);
    G3dBase::setFieldValueType(value, entry.shape.type);
    G3dBase::setFieldValueAccess(value, entry.shape.access);
    if (const qwk::GenValue* def = G3dBase::theField(entry.field))
        G3dBase::setTheFieldValue(value, *def);
    // The new fieldValue has no children to clear, and clearing would
    // empty the undo history in the middle of the creating operation.
    if (entry.shape.type == qwk::kTypeSFNode)
        appendCopiesOfNodes(value, entry.field);
}

// Whether a fieldValue already is what a rebuild would make of it for the
// field of its name: the same type and access, a value of that type, and
// nothing but nodes below it (and those only in a node field).
bool keepsAsItIs(const qwk::GenElem* value, const FieldShape& shape, const FieldShape& field)
{
    const qwk::GenValue* held = G3dBase::theField(value);
    if (!held || held->type() != field.type || shape.type != field.type || shape.access != field.access)
        return false;
    if (!isNodeValuedType(field.type))
        return value->childCount() == 0;
    for (int i = 0; i < value->childCount(); ++i)
        if (!G3dBase::isNodeChild(value->getChild(i)))
            return false;
    return true;
}

// The declaration whose interface an instance takes: an external one is
// loaded through the instance's document when it can be.
qwk::GenElem* interfaceDeclaration(qwk::GenElem* e, qwk::GenElem* declaration)
{
    if (!G3dBase::isExternProtoDeclare(declaration))
        return declaration;
    G3dDoc* doc = G3dBase::findG3dDoc(e);
    if (!doc)
        return declaration;
    qwk::StringList list;
    G3dBase::urls(declaration, list);
    qwk::GenElem* loaded = doc->loadExternProto(declaration->getNameAttr(), list);
    return loaded ? loaded : declaration;
}

// Where an interface field finds its value in an instance: the first
// fieldValue of its name, and whether that one is kept as it is.
struct Source {
    qwk::GenElem* value = nullptr;
    const HeldValue* held = nullptr;
    bool kept = false;
};

// A new fieldValue for the entry at the index: the field's default, or the
// value the instance held when the field kept its type.
void addFreshValue(qwk::GenElem* e, int index, const InterfaceEntry& entry, const qwk::GenElem* source)
{
    qwk::GenElem* value = e->addChild(kFieldValueType, L"fieldValue", index, L"", L"", L"", L"");
    if (!value)
        return;
    fillFieldValue(value, entry);
    if (!source)
        return;
    carryValue(value, source);
    // The nodes the instance holds in a node field are its own, not the
    // declaration's defaults.
    if (isNodeValuedType(G3dBase::type(value))) {
        deleteNodeChildrenOf(value);
        appendCopiesOfNodes(value, source);
    }
}

// Brings an instance to the interface in place: its fieldValues in the
// interface's order, each field keeping the instance's value when it kept
// its type, then what is not a fieldValue (its IS connections above all) in
// its order. A fieldValue that already fits its field stays where it is, so
// that adding or removing one field of many costs little per instance.
void refitInstance(qwk::GenElem* e, const InterfaceShape& shape, const std::vector<HeldValue>& values)
{
    const std::vector<InterfaceEntry>& entries = shape.entries();
    // Each field takes the first fieldValue of its name, as a look-up by
    // name finds it.
    std::vector<Source> sources(entries.size());
    for (const HeldValue& held : values)
        for (size_t j = shape.find(held.shape.name); j != std::wstring_view::npos; j = entries[j].nextOfName)
            if (!sources[j].value)
                sources[j] = {e->getChild(held.index), &held, false};
    std::vector<bool> keep(e->childCount(), false);
    for (size_t j = 0; j < entries.size(); ++j) {
        if (!sources[j].value)
            continue;
        const int i = sources[j].held->index;
        sources[j].kept = !keep[i] && keepsAsItIs(sources[j].value, sources[j].held->shape, entries[j].shape);
        if (sources[j].kept)
            keep[i] = true;
    }

    // Kept fieldValues in the interface's order, ahead of everything that is
    // not a fieldValue, need only the new values put between them; any other
    // layout is rebuilt child by child.
    std::vector<qwk::GenElem*> keptInOrder;
    for (const Source& source : sources)
        if (source.kept)
            keptInOrder.push_back(source.value);
    std::vector<qwk::GenElem*> layout;
    bool othersBegun = false;
    bool inPlace = true;
    for (int i = 0; i < e->childCount(); ++i) {
        qwk::GenElem* child = e->getChild(i);
        if (child->typeId() != kFieldValueType) {
            othersBegun = true;
        } else if (keep[i]) {
            inPlace = inPlace && !othersBegun;
            layout.push_back(child);
        }
    }
    inPlace = inPlace && layout == keptInOrder;

    // The values that are not kept go; those a new value carries from stay
    // alive until then.
    std::vector<std::unique_ptr<qwk::GenElem>> dropped;
    std::vector<std::unique_ptr<qwk::GenElem>> others;
    for (int i = e->childCount() - 1; i >= 0; --i) {
        qwk::GenElem* child = e->getChild(i);
        const bool fieldValue = child->typeId() == kFieldValueType;
        if (inPlace && (!fieldValue || keep[i]))
            continue;
        if (qwk::GenElem* taken = e->detachChildAt(i))
            (fieldValue && !keep[i] ? dropped : others).emplace_back(taken);
    }
    std::reverse(others.begin(), others.end());

    const auto reattach = [e](qwk::GenElem* child, int index) {
        e->attachNewChild(child, index, child->getContainerField(), child->getDEF(), child->getNameAttr(),
                          child->getNodeType());
    };
    // Without the in-place layout, the kept values are put back in the
    // interface's order and the rest after them in the instance's order.
    for (size_t j = 0; j < entries.size(); ++j) {
        const int index = static_cast<int>(j);
        if (!sources[j].kept) {
            addFreshValue(e, index, entries[j], sources[j].value);
            continue;
        }
        if (qwk::GenAttr* typed = sources[j].value->findAttr(L"theField"))
            typed->setAccess(entries[j].shape.access);
        if (!inPlace)
            reattach(sources[j].value, index);
    }
    for (auto& other : others) {
        qwk::GenElem* child = other.release(); // a kept value is back already
        if (child->typeId() != kFieldValueType)
            reattach(child, e->childCount());
    }
    // The instance changed without a record: no earlier step can be undone
    // safely across it.
    e->clearUndoHistory();
}

} // namespace

// ---------------------------------------------------------------- declarations

bool G3dBase::isProtoDeclare(const qwk::GenElem* e)
{
    return e && e->typeId() == kProtoDeclareType;
}

bool G3dBase::isExternProtoDeclare(const qwk::GenElem* e)
{
    return e && e->typeId() == kExternProtoDeclareType;
}

qwk::GenElem* G3dBase::getProtoDeclare(qwk::GenElem* e, int i)
{
    return nthOfType(e, kProtoDeclareType, i);
}

qwk::GenElem* G3dBase::getExternProto(qwk::GenElem* e, int i)
{
    return nthOfType(e, kExternProtoDeclareType, i);
}

int G3dBase::externProtoCount(const qwk::GenElem* e)
{
    return e ? e->countChildrenOfType(kExternProtoDeclareType) : 0;
}

qwk::GenElem* G3dBase::findProtoDeclare(qwk::GenElem* e, const std::wstring& name)
{
    return childNamed(e, kProtoDeclareType, name);
}

qwk::GenElem* G3dBase::getProtoDeclareNamed(qwk::GenElem* e, const std::wstring& name)
{
    return findProtoDeclare(e, name);
}

qwk::GenElem* G3dBase::findExternProto(qwk::GenElem* e, const std::wstring& name)
{
    return childNamed(e, kExternProtoDeclareType, name);
}

qwk::GenElem* G3dBase::findProtoInScopes(qwk::GenElem* e, const std::wstring& name)
{
    if (name.empty())
        return nullptr;
    while (e) {
        if (qwk::GenElem* found = findProtoDeclare(e, name))
            return found;
        if (qwk::GenElem* found = findExternProto(e, name))
            return found;
        if (e->typeId() == kFieldType)
            return nullptr;
        e = getScope(e);
    }
    return nullptr;
}

qwk::GenElem* G3dBase::addProtoDeclare(qwk::GenElem* e, const std::wstring& name)
{
    if (!e)
        return nullptr;
    qwk::GenElem* decl =
        e->addChild(kProtoDeclareType, L"ProtoDeclare", e->childCount(), L"", L"", name, L"");
    if (!decl)
        return nullptr;
    setName(decl, name);
    G3dProtoDeclare::createProtoInterface(decl);
    G3dProtoDeclare::createProtoBody(decl);
    return decl;
}

qwk::GenElem* G3dBase::addExternProto(qwk::GenElem* e, const std::wstring& name)
{
    if (!e)
        return nullptr;
    qwk::GenElem* decl =
        e->addChild(kExternProtoDeclareType, L"ExternProtoDeclare", e->childCount(), L"", L"", name, L"");
    if (decl)
        setName(decl, name);
    return decl;
}

bool G3dBase::removeProtoDeclare(qwk::GenElem* e, const std::wstring& name)
{
    return removeNamed(e, kProtoDeclareType, name);
}

bool G3dBase::removeExternProto(qwk::GenElem* e, const std::wstring& name)
{
    return removeNamed(e, kExternProtoDeclareType, name);
}

bool G3dBase::renameProtoDeclare(qwk::GenElem* e, const std::wstring& oldName, const std::wstring& newName)
{
    qwk::GenElem* decl = findProtoDeclare(e, oldName);
    if (!decl)
        return false;
    setName(decl, newName);
    return true;
}

bool G3dBase::setExternProtoUrls(qwk::GenElem* e, const std::wstring& name, const qwk::StringList& list)
{
    qwk::GenElem* decl = findExternProto(e, name);
    if (!decl)
        return false;
    setUrls(decl, list);
    return true;
}

void G3dBase::getExternProtoUrls(const qwk::GenElem* e, qwk::StringList& out)
{
    if (isExternProtoDeclare(e))
        urls(e, out);
}

bool G3dBase::removeProtoDeclareUndoable(qwk::GenElem* e, const std::wstring& name)
{
    if (!e)
        return false;
    e->beginUndoGroup();
    const bool done = removeProtoDeclare(e, name);
    e->endUndoGroup();
    return done;
}

bool G3dBase::renameProtoDeclareUndoable(qwk::GenElem* e, const std::wstring& oldName,
                                         const std::wstring& newName)
{
    if (!e)
        return false;
    e->beginUndoGroup();
    const bool done = renameProtoDeclare(e, oldName, newName);
    e->endUndoGroup();
    return done;
}

bool G3dBase::removeExternProtoUndoable(qwk::GenElem* e, const std::wstring& name)
{
    if (!e)
        return false;
    e->beginUndoGroup();
    const bool done = removeExternProto(e, name);
    e->endUndoGroup();
    return done;
}

bool G3dBase::setExternProtoUrlsUndoable(qwk::GenElem* e, const std::wstring& name,
                                         const qwk::StringList& list)
{
    if (!e)
        return false;
    e->beginUndoGroup();
    const bool done = setExternProtoUrls(e, name, list);
    e->endUndoGroup();
    return done;
}

qwk::GenElem* G3dBase::getBodyInterface(qwk::GenElem* e)
{
    if (!e || e->typeId() != kProtoBodyType || !isProtoDeclare(e->parent()))
        return nullptr;
    return G3dProtoDeclare::getProtoInterface(e->parent());
}

bool G3dBase::replaceInterface(qwk::GenElem* e, const qwk::GenElem* source)
{
    qwk::GenElem* interface = getBodyInterface(e);
    if (!interface || !source)
        return false;
    interface->assignContent(*source, e->parent(), true);
    return true;
}

bool G3dBase::replaceInterfaceUndoable(qwk::GenElem* e, const qwk::GenElem* source)
{
    if (!e)
        return false;
    e->beginUndoGroup();
    const bool done = replaceInterface(e, source);
    e->endUndoGroup();
    return done;
}

qwk::GenElem* G3dBase::interfaceFieldsHolder(qwk::GenElem* e)
{
    return isProtoDeclare(e) ? G3dProtoDeclare::getProtoInterface(e) : e;
}

qwk::GenElem* G3dBase::findInterfaceField(qwk::GenElem* e, const std::wstring& name)
{
    return fieldElemNamed(interfaceFieldsHolder(e), name);
}

qwk::GenElem* G3dBase::declareInterfaceField(qwk::GenElem* e, int access, int type, const std::wstring& name,
                                             FieldsByName* known)
{
    if (qwk::GenElem* field = known ? knownField(*known, name) : findInterfaceField(e, name)) {
        setFieldAccess(field, accessType(field) | access);
        return field;
    }
    // A ProtoDeclare's interface fields belong in its ProtoInterface.
    qwk::GenElem* holder = interfaceFieldsHolder(e);
    qwk::GenElem* field = appendFieldElem(holder ? holder : e, access, type, name);
    if (field && known)
        known->emplace(name, field);
    return field;
}

void G3dBase::copyInterfaceFrom(qwk::GenElem* e, const qwk::GenElem* protoDeclare,
                                const qwk::StringList& list)
{
    if (!e || !protoDeclare)
        return;
    e->clearChildren();
    const qwk::GenElem* interface = protoDeclare->findChildByType(kProtoInterfaceType);
    for (int i = 0; interface && i < interface->childCount(); ++i)
        if (interface->getChild(i)->typeId() == kFieldType)
            e->appendCopy(interface->getChild(i));
    setName(e, protoDeclare->getNameAttr());
    setUrls(e, list);
}

bool G3dBase::hasNodeOfType(const qwk::GenElem* e, const std::wstring& typeName)
{
    // The walk only reads; it takes the mutable element to resolve declarations.
    std::vector<qwk::GenElem*> instances;
    collectProtoInstances(const_cast<qwk::GenElem*>(e), typeName, instances);
    return !instances.empty();
}

bool G3dBase::containsNodeOfType(const qwk::GenElem* e, const std::wstring& typeName)
{
    return hasNodeOfType(e, typeName);
}

void G3dBase::listProtoDeclareNames(const qwk::GenElem* e, qwk::StringList& out)
{
    listNames(e, kProtoDeclareType, out);
}

void G3dBase::getProtoDeclareNames(const qwk::GenElem* e, qwk::StringList& out)
{
    listProtoDeclareNames(e, out);
}

void G3dBase::listExternProtoNames(const qwk::GenElem* e, qwk::StringList& out)
{
    listNames(e, kExternProtoDeclareType, out);
}

void G3dBase::getExternProtoNames(const qwk::GenElem* e, qwk::StringList& out)
{
    listExternProtoNames(e, out);
}

// ---------------------------------------------------------------- ProtoDeclare parts

qwk::GenElem* G3dProtoDeclare::createProtoInterface(qwk::GenElem* e)
{
    return replaceChildOfType(e, kProtoInterfaceType, L"ProtoInterface");
}

qwk::GenElem* G3dProtoDeclare::createProtoBody(qwk::GenElem* e)
{
    return replaceChildOfType(e, kProtoBodyType, L"ProtoBody");
}

qwk::GenElem* G3dProtoDeclare::getProtoInterface(qwk::GenElem* e)
{
    return e ? e->findChildByType(kProtoInterfaceType) : nullptr;
}

qwk::GenElem* G3dProtoDeclare::getProtoBody(qwk::GenElem* e)
{
    return isProtoDeclare(e) ? e->findChildByType(kProtoBodyType) : nullptr;
}

qwk::GenElem* G3dProtoDeclare::getProtoBodyElem(qwk::GenElem* e)
{
    return e ? e->findChildByType(kProtoBodyType) : nullptr;
}

int G3dProtoDeclare::interfaceFieldCount(const qwk::GenElem* e)
{
    if (!e)
        return 0;
    if (!isProtoDeclare(e))
        return e->countChildrenOfType(kFieldType);
    const qwk::GenElem* interface = e->findChildByType(kProtoInterfaceType);
    return interface ? interface->countChildrenOfType(kFieldType) : 0;
}

qwk::GenElem* G3dProtoDeclare::firstBodyNode(qwk::GenElem* e)
{
    qwk::GenElem* body = getProtoBody(e);
    return body ? firstNodeChild(body) : nullptr;
}

std::wstring G3dProtoDeclare::firstNodeTypeName(qwk::GenElem* e)
{
    for (int step = 0; step < kMaxProtoChain; ++step) {
        qwk::GenElem* node = firstBodyNode(e);
        if (!node)
            return std::wstring();
        if (!isProtoInstance(node))
            return nodeTypeName(node);
        e = findProtoOfInstance(node);
        if (!isProtoDeclare(e))
            return std::wstring();
    }
    return std::wstring();
}

qwk::GenElem* G3dProtoDeclare::firstBuiltinNode(qwk::GenElem* e)
{
    qwk::GenElem* node = firstBodyNode(e);
    for (int step = 0; node && isProtoInstance(node); ++step) {
        if (step == kMaxProtoChain)
            return nullptr;
        node = firstBodyNode(findProtoOfInstance(node));
    }
    return isBuiltinNode(node) ? node : nullptr;
}

std::wstring G3dProtoDeclare::firstBodyNodeTypeName(qwk::GenElem* e)
{
    return nodeTypeName(firstBodyNode(e));
}

qwk::GenElem* makeProtoInterfaceElem()
{
    return getElemFactory()->newElement(L"ProtoInterface");
}

qwk::GenElem* newProtoInterfaceElem()
{
    return makeProtoInterfaceElem();
}

// ---------------------------------------------------------------- instances

qwk::GenElem* G3dBase::findProtoOfInstance(qwk::GenElem* e)
{
    return isProtoInstance(e) ? findProtoInScopes(getScope(e), e->getNodeType()) : nullptr;
}

qwk::GenElem* G3dBase::protoOfInstanceNode(qwk::GenElem* e)
{
    return findProtoOfInstance(e);
}

qwk::GenElem* G3dBase::getProtoDeclareOfInstance(qwk::GenElem* e)
{
    qwk::GenElem* decl = findProtoOfInstance(e);
    return isExternProtoDeclare(decl) ? loadExternProtoDecl(decl) : decl;
}

bool G3dBase::isExternProtoInstance(qwk::GenElem* e)
{
    const qwk::GenElem* decl = findProtoOfInstance(e);
    return decl && decl->getName() == L"ExternProtoDeclare";
}

void G3dBase::initProtoInstance(qwk::GenElem* e, qwk::GenElem* declaration)
{
    if (!e || !declaration)
        return;
    e->setDEF(L"");
    setProxyNodeType(e, G3dProtoDeclare::firstNodeTypeName(declaration));
    const InterfaceShape shape(interfaceOf(interfaceDeclaration(e, declaration)));
    for (const InterfaceEntry& entry : shape.entries())
        if (qwk::GenElem* value = addFieldValue(e))
            fillFieldValue(value, entry);
}

namespace {

// Brings one instance up to the declaration; shape is the interface of a
// ProtoDeclare, or null for an external declaration, which each instance
// loads through its own document.
void bringUpToDate(qwk::GenElem* e, qwk::GenElem* declaration, const std::wstring& proxy,
                   const InterfaceShape* shape)
{
    // Only the type the instance stands for may have changed with the body.
    if (e->getAttrString(L"proxyNodeType") != proxy)
        G3dBase::setProxyNodeType(e, proxy);
    const std::vector<HeldValue> values = heldValues(e);
    if (shape) {
        if (!followsInterface(values, *shape))
            refitInstance(e, *shape, values);
        return;
    }
    refitInstance(e, InterfaceShape(interfaceOf(interfaceDeclaration(e, declaration))), values);
}

// The interface of a ProtoDeclare, shared by all its instances; none for an
// external declaration.
std::unique_ptr<InterfaceShape> sharedInterface(qwk::GenElem* declaration)
{
    if (declaration->typeId() != kProtoDeclareType)
        return nullptr;
    return std::make_unique<InterfaceShape>(G3dProtoDeclare::getProtoInterface(declaration));
}

} // namespace

void G3dBase::refreshProtoInstances(qwk::GenElem* e, const std::wstring& protoName)
{
    if (!e || protoName.empty())
        return;
    qwk::GenElem* decl = findProtoInScopes(e, protoName);
    if (!decl)
        return;
    // Inner instances come first, so that an outer one rebuilt afterwards
    // copies the instances it holds in their new form.
    std::vector<qwk::GenElem*> instances;
    collectProtoInstances(e, protoName, instances);
    const std::wstring proxy = G3dProtoDeclare::firstNodeTypeName(decl);
    const std::unique_ptr<InterfaceShape> shape = sharedInterface(decl);
    for (qwk::GenElem* instance : instances)
        bringUpToDate(instance, decl, proxy, shape.get());
}

void G3dBase::updateProtoInstances(qwk::GenElem* e, const std::wstring& protoName)
{
    refreshProtoInstances(e, protoName);
}

void G3dBase::rebuildProtoInstance(qwk::GenElem* e, const std::wstring& protoName, qwk::GenElem* declaration)
{
    if (!e)
        return;
    if (nodeTypeName(e) != protoName) {
        for (int i = 0; i < e->childCount(); ++i)
            if (isNodeChild(e->getChild(i)))
                rebuildProtoInstance(e->getChild(i), protoName, declaration);
        return;
    }
    if (!isProtoInstance(e) || !declaration)
        return;
    bringUpToDate(e, declaration, G3dProtoDeclare::firstNodeTypeName(declaration),
                  sharedInterface(declaration).get());
}

qwk::GenElemDef* G3dBase::nodeDefOfProtoInstance(qwk::GenElem* e)
{
    const qwk::GenElem* node = G3dProtoDeclare::firstBuiltinNode(e);
    if (!node || !isNodeTypeName(node->getName()))
        return nullptr;
    return getElemFactory()->findDef(node->getName());
}

// ---------------------------------------------------------------- IS connections

qwk::GenElem* G3dBase::getIs(qwk::GenElem* e)
{
    return e ? e->findChildByType(kIsType) : nullptr;
}

qwk::GenElem* G3dBase::createIs(qwk::GenElem* e)
{
    return replaceChildOfType(e, kIsType, L"IS");
}

qwk::GenElem* G3dBase::addConnect(qwk::GenElem* is)
{
    return is ? is->addChild(kConnectType, L"connect", is->childCount(), L"", L"", L"", L"") : nullptr;
}

qwk::GenElem* G3dBase::addIsConnection(qwk::GenElem* node, const std::wstring& nodeField,
                                       const std::wstring& protoField)
{
    if (!node)
        return nullptr;
    qwk::GenElem* is = getIs(node);
    if (!is)
        is = createIs(node);
    qwk::GenElem* connect = addConnect(is);
    if (connect) {
        setIsNodeField(connect, nodeField);
        setIsProtoField(connect, protoField);
    }
    return connect;
}

qwk::GenElem* G3dBase::addIsConnectionUndoable(qwk::GenElem* e, const std::wstring& protoField,
                                               qwk::GenElem* node, const std::wstring& nodeField)
{
    if (!e)
        return nullptr;
    e->beginUndoGroup();
    qwk::GenElem* connect = addIsConnection(node, nodeField, protoField);
    e->endUndoGroup();
    return connect;
}

std::wstring G3dBase::connectedNodeField(const qwk::GenElem* e, const std::wstring& protoFieldName)
{
    const qwk::GenElem* is = e ? e->findChildByType(kIsType) : nullptr;
    if (!is)
        return std::wstring();
    const std::wstring name = qwk::stripEventAffixes(protoFieldName);
    for (int i = 0; i < is->childCount(); ++i) {
        const qwk::GenElem* connect = is->getChild(i);
        if (connect->typeId() == kConnectType && protoField(connect) == name)
            return nodeField(connect);
    }
    return std::wstring();
}

std::wstring G3dBase::getConnectedNodeField(const qwk::GenElem* e, const std::wstring& protoField)
{
    return connectedNodeField(e, protoField);
}

std::wstring G3dBase::getIsNodeField(const qwk::GenElem* e, int i)
{
    const qwk::GenElem* is = e ? e->findChildByType(kIsType) : nullptr;
    const qwk::GenElem* connect = is ? is->getChild(is->findNthChildIndexByType(kConnectType, i)) : nullptr;
    return connect ? nodeField(connect) : std::wstring();
}

qwk::GenElem* G3dBase::findNodeWithIsField(qwk::GenElem* e, const std::wstring& protoField)
{
    if (!e)
        return nullptr;
    if (isNode(e) && !connectedNodeField(e, protoField).empty())
        return e;
    for (int i = 0; i < e->childCount(); ++i)
        if (isNode(e->getChild(i)))
            if (qwk::GenElem* found = findNodeWithIsField(e->getChild(i), protoField))
                return found;
    return nullptr;
}

qwk::GenElem* G3dBase::findNodeWithIsFieldNamed(qwk::GenElem* e, const std::wstring& protoField)
{
    return findNodeWithIsField(e, protoField);
}

qwk::GenElem* G3dBase::findIsConnection(qwk::GenElem* e, const std::wstring& protoField,
                                        std::wstring& nodeField)
{
    for (int i = 0; e && i < e->childCount(); ++i) {
        qwk::GenElem* child = e->getChild(i);
        if (!isNodeChild(child))
            continue;
        const std::wstring field = connectedNodeField(child, protoField);
        if (!field.empty()) {
            nodeField = field;
            return child;
        }
        if (qwk::GenElem* found = findIsConnection(child, protoField, nodeField))
            return found;
    }
    return nullptr;
}

void G3dBase::collectIsLinks(qwk::GenElem* e, qwk::StringList& protoFields, std::vector<qwk::GenElem*>& nodes,
                             qwk::StringList& nodeFields)
{
    const qwk::GenElem* is = getIs(e);
    for (int i = 0; is && i < is->childCount(); ++i) {
        const qwk::GenElem* connect = is->getChild(i);
        if (connect->typeId() != kConnectType)
            continue;
        protoFields.add(protoField(connect));
        nodes.push_back(e);
        nodeFields.add(nodeField(connect));
    }
}

bool G3dBase::collectIsConnections(qwk::GenElem* e, qwk::StringList& protoFields,
                                   std::vector<qwk::GenElem*>& nodes, qwk::StringList& nodeFields)
{
    if (!e)
        return true;
    if (isNode(e))
        collectIsLinks(e, protoFields, nodes, nodeFields);
    for (int i = 0; i < e->childCount(); ++i)
        if (isNode(e->getChild(i)))
            collectIsConnections(e->getChild(i), protoFields, nodes, nodeFields);
    return true;
}

bool G3dBase::getIsConnections(qwk::GenElem* e, qwk::StringList& protoFields,
                               std::vector<qwk::GenElem*>& nodes, qwk::StringList& nodeFields)
{
    return collectIsConnections(e, protoFields, nodes, nodeFields);
}

void G3dBase::collectIsLinksRecursive(qwk::GenElem* e, qwk::StringList& protoFields,
                                      std::vector<qwk::GenElem*>& nodes, qwk::StringList& nodeFields)
{
    for (int i = 0; e && i < e->childCount(); ++i) {
        qwk::GenElem* child = e->getChild(i);
        if (!isNodeChild(child))
            continue;
        collectIsLinks(child, protoFields, nodes, nodeFields);
        collectIsLinksRecursive(child, protoFields, nodes, nodeFields);
    }
}

void G3dBase::removeIsRecursive(qwk::GenElem* e)
{
    if (!e)
        return;
    if (isNode(e))
        e->removeChildrenOfType(kIsType);
    for (int i = 0; i < e->childCount(); ++i)
        if (isNode(e->getChild(i)))
            removeIsRecursive(e->getChild(i));
}

bool G3dBase::reapplyIsConnections(qwk::GenElem* e, const qwk::StringList& protoFields,
                                   const std::vector<qwk::GenElem*>& nodes, const qwk::StringList& nodeFields)
{
    qwk::GenElem* interface = getBodyInterface(e);
    removeIsRecursive(e);
    const int count = std::min<int>(protoFields.count(), static_cast<int>(nodes.size()));
    for (int i = 0; interface && i < count; ++i)
        if (fieldElemNamed(interface, protoFields.get(i)))
            addIsConnection(nodes[i], nodeFields.get(i), protoFields.get(i));
    return true;
}

bool G3dBase::reapplyIsConnectionsUndoable(qwk::GenElem* e, const qwk::StringList& protoFields,
                                           const std::vector<qwk::GenElem*>& nodes,
                                           const qwk::StringList& nodeFields)
{
    if (!e)
        return true;
    e->beginUndoGroup();
    reapplyIsConnections(e, protoFields, nodes, nodeFields);
    e->endUndoGroup();
    return true;
}

bool G3dBase::pruneIsConnections(qwk::GenElem* e)
{
    qwk::StringList protoFields;
    qwk::StringList nodeFields;
    std::vector<qwk::GenElem*> nodes;
    collectIsConnections(e, protoFields, nodes, nodeFields);
    // Nothing is rewritten (nor recorded for undo) while every connection
    // still names a field of the interface.
    qwk::GenElem* interface = getBodyInterface(e);
    bool stale = false;
    for (int i = 0; !stale && i < protoFields.count(); ++i)
        stale = !interface || !fieldElemNamed(interface, protoFields.get(i));
    return !stale || reapplyIsConnections(e, protoFields, nodes, nodeFields);
}

bool G3dBase::pruneIsConnectionsUndoable(qwk::GenElem* e)
{
    if (!e)
        return true;
    e->beginUndoGroup();
    pruneIsConnections(e);
    e->endUndoGroup();
    return true;
}

// ---------------------------------------------------------------- external prototypes

qwk::GenElem* G3dBase::loadExternProtoDecl(qwk::GenElem* e)
{
    G3dDoc* doc = isExternProtoDeclare(e) ? findG3dDoc(e) : nullptr;
    if (!doc)
        return nullptr;
    qwk::StringList list;
    urls(e, list);
    return doc->loadExternProto(e->getNameAttr(), list);
}

std::wstring G3dBase::externBodyNodeTypeName(qwk::GenElem* e)
{
    return G3dProtoDeclare::firstBodyNodeTypeName(loadExternProtoDecl(e));
}

} // namespace vrml
