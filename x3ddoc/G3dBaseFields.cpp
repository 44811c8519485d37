// The fields of a node, and the field and fieldValue elements that hold the
// interface fields of scripts and prototypes and the values of instances.
#include "base/WideText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

namespace vrml {

namespace {

// Finds, lists, creates and edits the fields of a node, whichever way they are stored. A built-in
// node keeps fields as attributes, some types add field children, and a prototype instance keeps
// them in fieldValue children; look-ups wrap each of these in a G3dField. A field or fieldValue
// element holds its content twice, as the typed theField and as value, so the setters here write
// both, and type and access changes are carried over to theField. The undoable edits at the end
// work on field children and bracket their changes in an undo group.
const std::wstring kTheField = L"theField";
const std::wstring kValue = L"value";

// Needs a non-null element. Callers still test the result, as createAttr may not deliver an
// attribute.
qwk::GenAttr* obtain(qwk::GenElem* e, const std::wstring& name)
{
    qwk::GenAttr* attr = e->findAttr(name);
    return attr ? attr : e->createAttr(name);
}

// The first child of the type whose "name" equals the text exactly.
qwk::GenElem* childNamed(qwk::GenElem* e, int typeId, const std::wstring& name)
{
    return e ? e->getChild(e->findChildIndexByAttr(typeId, L"name", name)) : nullptr;
}

// The declaration of a prototype visible from an element: the nearest scope
// first, a ProtoDeclare before an ExternProtoDeclare of the same name.
qwk::GenElem* findDeclaration(qwk::GenElem* e, const std::wstring& name)
{
    // At each scope both kinds of declaration are tried before moving outward, so an inner
    // ExternProtoDeclare hides an outer ProtoDeclare of the same name.
    while (e) {
        if (qwk::GenElem* found = childNamed(e, kProtoDeclareType, name))
            return found;
        if (qwk::GenElem* found = childNamed(e, kExternProtoDeclareType, name))
            return found;
        // On a field element the search ends after that element's own children; scopes further out
        // are not consulted.
        if (e->typeId() == kFieldType)
            return nullptr;
        e = G3dBase::getScope(e);
    }
    return nullptr;
}

// Converts an existing theField when its type differs and does not create one, so an element
// without a typed value just keeps the type attribute.
void retypeTheField(qwk::GenElem* e, int type)
{
    if (qwk::GenAttr* value = e->findAttr(kTheField))
        if (value->value().type() != type)
            value->changeType(type);
}

// The access is kept both in the accessType attribute and on theField. Both are written here so
// that they cannot drift apart.
void setAccessBits(qwk::GenElem* e, int access)
{
    e->setAttrInt(L"accessType", access);
    if (qwk::GenAttr* value = e->findAttr(kTheField))
        value->setAccess(access);
}

// The fields of a node in order: onAttr(index) for each attribute field,
// onElement(child) for each field or fieldValue child that holds one.
template <class OnAttr, class OnElement>
void walkFields(qwk::GenElem* e, OnAttr&& onAttr, OnElement&& onElement)
{
    if (!e)
        return;
    // Instances are handled first and leave here, so their attributes are not reported as fields.
    if (G3dBase::isProtoInstance(e)) {
        for (int i = 0; i < e->childCount(); ++i)
            if (e->getChild(i)->typeId() == kFieldValueType)
                onElement(e->getChild(i));
        return;
    }
    if (!G3dBase::isBuiltinNode(e))
        return;
    // Uses viewAttrAt for the test, which leaves it to onAttr whether to ask for the attribute
    // itself through attrAt. With fields at attributes 1 and 3, onAttr gets 1 and 3, and the field
    // children follow.
    for (int i = 0; i < e->attributeCount(); ++i)
        if (e->viewAttrAt(i)->isField())
            onAttr(i);
    if (declaresOwnFields(e->typeId()))
        for (int i = 0; i < e->childCount(); ++i)
            if (e->getChild(i)->typeId() == kFieldType)
                onElement(e->getChild(i));
}

// A node-valued field whose nodes stand among the element's children.
bool holdsNodes(const qwk::GenElem& e, const qwk::GenAttr& field)
{
    // findChildIndexInField answers with childCount when no child belongs to the field, so any
    // other index means that a node is there.
    const int type = field.type();
    return (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode) &&
           e.findChildIndexInField(field.getName()) != e.childCount();
}

} // namespace

// ---------------------------------------------------------------- fields of a node

G3dField G3dBase::findField(qwk::GenElem* e, const std::wstring& rawName)
{
    if (!e)
        return G3dField();
    const std::wstring name = qwk::stripEventAffixes(rawName);
    const int id = e->typeId();
    // Passes the raw name, not the stripped one, because findFieldValue tries the exact name
    // before it removes an affix.
    if (isProtoInstance(e))
        return G3dField(findFieldValue(e, rawName));
    if (id == kExternProtoDeclareType || id == kProtoInterfaceType || !isBuiltinNode(e))
        return G3dField();
    // An attribute wins over a field child of the same name; the children are searched only for
    // types that declare their own fields.
    if (qwk::GenAttr* attr = e->findAttr(name))
        return G3dField(attr);
    if (declaresOwnFields(id))
        return G3dField(childNamed(e, kFieldType, name));
    return G3dField();
}

G3dField G3dBase::findFieldByName(qwk::GenElem* e, const char* name)
{
    return name ? findField(e, qwk::toWide(name)) : G3dField();
}

// Resolves the node's containerField against the node that holds it. That is the parent, or the
// grandparent when a non-node element such as a fieldValue stands between them.
G3dField G3dBase::containingField(qwk::GenElem* e)
{
    if (!isNode(e))
        return G3dField();
    qwk::GenElem* parent = e->parent();
    if (!parent)
        return G3dField();
    if (isNode(parent))
        return findField(parent, e->getContainerField());
    if (isNode(parent->parent()))
        return findField(parent->parent(), e->getContainerField());
    return G3dField();
}

G3dField G3dBase::getContainingField(qwk::GenElem* e)
{
    return containingField(e);
}

// Must stay in step with fieldAt, which sorts elements into the same cases. For a built-in node
// just the attribute fields count; field children of types that declare their own are delivered by
// collectFields.
int G3dBase::countFields(const qwk::GenElem* e)
{
    if (!e)
        return 0;
    const int id = e->typeId();
    if (id == kExternProtoDeclareType || id == kProtoInterfaceType)
        return e->countChildrenOfType(kFieldType);
    if (isProtoInstance(e))
        return e->countChildrenOfType(kFieldValueType);
    return isBuiltinNode(e) ? e->countFieldAttrs() : 0;
}

G3dField G3dBase::fieldAt(qwk::GenElem* e, int i)
{
    if (!e)
        return G3dField();
    const int id = e->typeId();
    if (id == kExternProtoDeclareType || id == kProtoInterfaceType)
        return G3dField(getFieldElem(e, i));
    if (isProtoInstance(e))
        return G3dField(getFieldValueAt(e, i));
    if (isBuiltinNode(e))
        if (qwk::GenAttr* attr = e->nthFieldAttr(i))
            return G3dField(attr);
    return G3dField();
}

int G3dBase::getFieldCount(const qwk::GenElem* e)
{
    return countFields(e);
}

G3dField G3dBase::getFieldAt(qwk::GenElem* e, int i)
{
    return fieldAt(e, i);
}

// Appends to out without clearing it, and asks for each attribute through attrAt.
// collectFieldReads is the variant that leaves unmade attributes alone.
void G3dBase::collectFields(qwk::GenElem* e, std::vector<G3dField>& out)
{
    walkFields(
        e, [&](int index) { out.emplace_back(e->attrAt(index)); },
        [&](qwk::GenElem* child) { out.emplace_back(child); });
}

// Each record carries either a field or a view, not both. The view is a pointer to an attribute
// the element has not made yet, so a reader can take its value without having it made.
void G3dBase::collectFieldReads(qwk::GenElem* e, std::vector<FieldRead>& out)
{
    walkFields(
        e,
        [&](int index) {
            const qwk::GenAttr& view = *e->viewAttrAt(index);
            const bool unmade = e->attrSlots()[static_cast<size_t>(index)].made() == nullptr;
            // An unmade field whose nodes stand among the children goes the other way and gets a
            // full field, because the plain view is used just for fields without such nodes.
            if (unmade && !holdsNodes(*e, view))
                out.push_back({G3dField(), &view});
            else
                out.push_back({G3dField(e->attrAt(index)), nullptr});
        },
        [&](qwk::GenElem* child) {
            out.push_back({G3dField(child), nullptr});
        });
}

const qwk::GenValue* G3dBase::protoFieldDef(qwk::GenElem* e, const std::wstring& rawName)
{
    if (!e)
        return nullptr;
    const std::wstring name = qwk::stripEventAffixes(rawName);
    if (isProtoInstance(e)) {
        // The search starts at the scope around the instance and looks for the instance's node
        // type as the prototype name.
        qwk::GenElem* decl = findDeclaration(getScope(e), e->getNodeType());
        if (!decl)
            return nullptr;
        // A ProtoDeclare keeps its fields in a ProtoInterface child, while an ExternProtoDeclare
        // holds them directly. A missing interface or field passes through as null.
        qwk::GenElem* interface =
            decl->typeId() == kProtoDeclareType ? decl->findChildByType(kProtoInterfaceType) : decl;
        return theField(childNamed(interface, kFieldType, name));
    }
    if (isBuiltinNode(e) && e->def())
        return e->def()->attrDefault(name);
    return nullptr;
}

// ---------------------------------------------------------------- field and fieldValue elements

qwk::GenElem* makeFieldElem(const std::wstring& name, int type, int access)
{
    qwk::GenElem* field = getElemFactory()->newElement(L"field");
    G3dBase::setName(field, name);
    G3dBase::setFieldType(field, type);
    G3dBase::setFieldAccess(field, access);
    return field;
}

qwk::GenElem* newFieldElem(const std::wstring& name, int type, int access)
{
    return makeFieldElem(name, type, access);
}

// Appends without looking for a field of the same name; declareField is the one that merges with
// an existing field.
qwk::GenElem* G3dBase::appendFieldElem(qwk::GenElem* e, int access, int type, const std::wstring& name)
{
    qwk::GenElem* field = addFieldElem(e);
    if (field) {
        setFieldAccess(field, access);
        setFieldType(field, type);
        setName(field, name);
    }
    return field;
}

qwk::GenElem* G3dBase::addFieldElem(qwk::GenElem* e)
{
    return e ? e->addChild(kFieldType, L"field", e->childCount(), L"", L"", L"", L"") : nullptr;
}

qwk::GenElem* G3dBase::addFieldValue(qwk::GenElem* e)
{
    return e ? e->addChild(kFieldValueType, L"fieldValue", e->childCount(), L"", L"", L"", L"") : nullptr;
}

// The map is searched by the exact name, event affix included, and a miss gives null.
qwk::GenElem* G3dBase::knownField(const FieldsByName& known, const std::wstring& name)
{
    const auto found = known.find(name);
    return found == known.end() ? nullptr : found->second;
}

// Declaring a name twice yields one field with the access bits of both: stored access 1 and a new
// access 2 give 1 | 2 = 3. The type of the existing field stays as it was.
qwk::GenElem* G3dBase::declareField(qwk::GenElem* e, int access, int type, const std::wstring& name,
                                    FieldsByName* known)
{
    // When a map is given, it alone is searched, so it must already hold the fields of e or a
    // second field of the same name is added.
    if (qwk::GenElem* field = known ? knownField(*known, name) : fieldElemNamed(e, name)) {
        setFieldAccess(field, accessType(field) | access);
        return field;
    }
    qwk::GenElem* field = addFieldElem(e);
    if (field) {
        setFieldType(field, type);
        setFieldAccess(field, access);
        setName(field, name);
        // Enters the new field so that the next declaration of this name finds it in the map.
        if (known)
            known->emplace(name, field);
    }
    return field;
}

qwk::GenElem* G3dBase::fieldElemNamed(qwk::GenElem* e, const std::wstring& name)
{
    return childNamed(e, kFieldType, name);
}

qwk::GenElem* G3dBase::getFieldElemNamed(qwk::GenElem* e, const std::wstring& name)
{
    return fieldElemNamed(e, name);
}

// Looks for the plain name, so fraction_changed finds a field called fraction; fieldElemNamed
// compares the name as given.
qwk::GenElem* G3dBase::findFieldElem(qwk::GenElem* e, const std::wstring& name)
{
    return childNamed(e, kFieldType, qwk::stripEventAffixes(name));
}

qwk::GenElem* G3dBase::findFieldValue(qwk::GenElem* e, const std::wstring& name)
{
    // A prototype may declare a field whose own name has an event affix
    // (fraction_changed): its fieldValue carries that name, which the plain
    // name would never find.
    if (qwk::GenElem* exact = childNamed(e, kFieldValueType, name))
        return exact;
    return childNamed(e, kFieldValueType, qwk::stripEventAffixes(name));
}

qwk::GenElem* G3dBase::findFieldValueAt(qwk::GenElem* e, const std::wstring& name)
{
    return findFieldValue(e, name);
}

// Also converts theField if there is one, keeping the declared type and the typed value in
// agreement.
void G3dBase::setFieldType(qwk::GenElem* e, int type)
{
    if (!e)
        return;
    e->setAttrInt(L"type", type);
    retypeTheField(e, type);
}

void G3dBase::setFieldValueType(qwk::GenElem* e, int type)
{
    setFieldType(e, type);
}

void G3dBase::setFieldAccess(qwk::GenElem* e, int access)
{
    if (e)
        setAccessBits(e, access);
}

void G3dBase::setFieldValueAccess(qwk::GenElem* e, int access)
{
    setFieldAccess(e, access);
}

// The pointer leads into the element's attribute and is no copy, so it must not be kept beyond the
// life of that attribute.
const qwk::GenValue* G3dBase::theField(const qwk::GenElem* e)
{
    const qwk::GenAttr* attr = e ? e->viewAttr(kTheField) : nullptr;
    return attr ? &attr->value() : nullptr;
}

bool G3dBase::setTheFieldValue(qwk::GenElem* e, const qwk::GenValue& value)
{
    if (!e)
        return false;
    if (qwk::GenAttr* text = obtain(e, kValue))
        text->setValue(value);
    // The result reports on the typed value alone; value has been written before and does not
    // affect it.
    qwk::GenAttr* typed = obtain(e, kTheField);
    return typed && typed->setValue(value);
}

// Gives the same text to both attributes, and each converts it to its own type.
void G3dBase::setFieldValueText(qwk::GenElem* e, const std::wstring& text)
{
    if (!e)
        return;
    if (qwk::GenAttr* value = obtain(e, kValue))
        value->setValueFromText(text);
    if (qwk::GenAttr* typed = obtain(e, kTheField))
        typed->setValueFromText(text);
}

// ---------------------------------------------------------------- undoable edits of field elements

bool G3dBase::removeFieldUndoable(qwk::GenElem* e, int i)
{
    if (!e)
        return true;
    e->beginUndoGroup();
    // The index i counts field children alone, so it is first turned into a position among all
    // children.
    const int index = e->findNthChildIndexByType(kFieldType, i);
    if (index >= 0)
        e->removeChildAt(index);
    e->endUndoGroup();
    return true;
}

// Exchanges two fields and does not shift those between them: moving the first of A, B, C to the
// place of the third gives C, B, A. Both positions are checked before the undo group opens, so a
// bad index leaves no group behind.
bool G3dBase::moveFieldUndoable(qwk::GenElem* e, int i, int j)
{
    if (!e)
        return false;
    const int a = e->findNthChildIndexByType(kFieldType, i);
    const int b = e->findNthChildIndexByType(kFieldType, j);
    if (a < 0 || b < 0)
        return false;
    e->beginUndoGroup();
    const bool done = e->swapChild(a, e, b);
    e->endUndoGroup();
    return done;
}

// Stores a copy and returns it; the element passed in is not attached.
qwk::GenElem* G3dBase::appendFieldUndoable(qwk::GenElem* e, const qwk::GenElem* field)
{
    if (!e || !field || field->typeId() != kFieldType)
        return nullptr;
    e->beginUndoGroup();
    qwk::GenElem* copy = e->appendCopy(field);
    e->endUndoGroup();
    return copy;
}

bool G3dBase::insertFieldUndoable(qwk::GenElem* e, int i, const qwk::GenElem* field)
{
    if (!e || !field || field->typeId() != kFieldType)
        return false;
    e->beginUndoGroup();
    const int index = e->findNthChildIndexByType(kFieldType, i);
    // An existing field at i is replaced, not pushed back: with fields A and B and i on B, the
    // result is A and the copy. If i matches no field, the copy goes to the end.
    if (index >= 0)
        e->replaceChildWithCopy(index, field);
    else
        e->appendCopy(field);
    e->endUndoGroup();
    return true;
}

bool G3dBase::replaceFieldsUndoable(qwk::GenElem* e, const qwk::GenElem* source)
{
    if (!e)
        return true;
    e->beginUndoGroup();
    // The old fields go first; removing them after the copies were appended would take the copies
    // away too.
    e->removeChildrenOfType(kFieldType);
    e->appendCopiesOfType(kFieldType, source);
    e->endUndoGroup();
    return true;
}

} // namespace vrml
