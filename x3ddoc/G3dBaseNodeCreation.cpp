// Creating nodes from type and prototype names, the types behind names and
// nodes, which field takes which node, and the containerField rules.
#include "docmodel/EmptyText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"
#include "docmodel/NoFieldText.h"
#include "x3dcatalog/G3dElemDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dProfileRegistry.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dBaseKnownType.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"

namespace vrml {

namespace {

// Prototypes may name each other in their first body nodes; a file can make
// such a chain a loop, which every walk along it stops after this many steps.
constexpr int kMaxProtoChain = 64;

qwk::GenElem* scopeAtOrAbove(qwk::GenElem* e)
{
    return G3dBase::isScope(e) ? e : G3dBase::getScope(e);
}

qwk::GenElemDef* defOfName(const std::wstring& name)
{
    return name.empty() ? nullptr : getElemFactory()->findDef(name);
}

// An instance of the declaration at the index (which the caller has checked).
qwk::GenElem* createInstanceCore(qwk::GenElem* e, int index, const std::wstring& containerField,
                                 const std::wstring& typeName, qwk::GenElem* decl)
{
    if (!decl)
        return nullptr;
    qwk::GenElem* instance =
        e->addChild(kProtoInstanceType, L"ProtoInstance", index, containerField, L"", L"", typeName);
    if (!instance)
        return nullptr;
    G3dBase::initProtoInstance(instance, decl);
    // No field of a definition names instances: a new instance inside a node
    // takes the field that accepts its first body node, or it would stand in
    // no field of its parent.
    if (containerField.empty() && G3dBase::isNode(e))
        G3dBase::fixContainerField(instance);
    return instance;
}

// A node of the built-in type id (above 0) at the index, which the caller has checked.
qwk::GenElem* createBuiltinCore(qwk::GenElem* e, int index, const std::wstring& containerField,
                                const std::wstring& typeName, int id)
{
    qwk::GenElem* node =
        e->addChild(id, typeName, index, containerField, qwk::kEmptyText, qwk::kEmptyText, qwk::kEmptyText);
    // A node directly under a fieldValue stands in the fieldValue's field.
    if (node && containerField.empty() && e->typeId() == kFieldValueType)
        G3dBase::fixContainerField(node);
    return node;
}

// The common body of the four creating forms; an index outside the children appends.
qwk::GenElem* createNodeCore(qwk::GenElem* e, int index, const std::wstring& containerField,
                             const std::wstring& typeName)
{
    if (!e || typeName.empty())
        return nullptr;
    // The insertion is recorded at the index given: an appended child is
    // recorded at the end, where undo takes it away again.
    if (index < 0 || index > e->childCount())
        index = e->childCount();
    const int id = getElemFactory()->typeIdOf(typeName);
    if (id > 0)
        return createBuiltinCore(e, index, containerField, typeName, id);
    qwk::GenElem* scope = scopeAtOrAbove(e);
    if (!scope)
        return nullptr;
    return createInstanceCore(e, index, containerField, typeName,
                              G3dBase::findProtoInScopes(scope, typeName));
}

// The body node that an instance's interface field is connected to, found
// in the body of the instance's prototype.
qwk::GenElem* connectedBodyNode(qwk::GenElem* instance, const std::wstring& field, std::wstring& nodeField)
{
    qwk::GenElem* decl = G3dBase::getProtoDeclareOfInstance(instance);
    return decl ? G3dBase::protoBodyNodeForField(decl, field, nodeField) : nullptr;
}

// qwk::isUnsetContainerField of the element's containerField, read in place: the walk after a
// read asks it of every node, and most hold their field already.
bool hasUnsetContainerField(const qwk::GenElem* e)
{
    const qwk::GenAttr* attr = e->viewContainerField();
    return !attr || attr->value().hasString(qwk::kEmptyText) || attr->value().hasString(qwk::kNoFieldText);
}

} // namespace

// ---------------------------------------------------------------- creating nodes

qwk::GenElem* G3dBase::createNode(qwk::GenElem* e, const std::wstring& typeName)
{
    return createNodeCore(e, -1, qwk::kEmptyText, typeName);
}

qwk::GenElem* G3dBase::createNodeAt(qwk::GenElem* e, int index, const std::wstring& typeName)
{
    return createNodeCore(e, index, qwk::kEmptyText, typeName);
}

qwk::GenElem* G3dBase::createNodeInField(qwk::GenElem* e, const std::wstring& containerField,
                                         const std::wstring& typeName)
{
    return createNodeCore(e, -1, containerField, typeName);
}

qwk::GenElem* G3dBase::createNodeInFieldAt(qwk::GenElem* e, const std::wstring& containerField, int index,
                                           const std::wstring& typeName)
{
    return createNodeCore(e, index, containerField, typeName);
}

qwk::GenElem* G3dBase::createProtoInstanceInField(qwk::GenElem* e, const std::wstring& containerField,
                                                  const std::wstring& typeName, qwk::GenElem* declaration)
{
    if (!e || typeName.empty())
        return nullptr;
    return createInstanceCore(e, e->childCount(), containerField, typeName, declaration);
}

qwk::GenElem* createNodeOfKnownType(qwk::GenElem* e, const std::wstring& containerField,
                                    const std::wstring& typeName, int typeId)
{
    if (!e || typeName.empty())
        return nullptr;
    return createBuiltinCore(e, e->childCount(), containerField, typeName, typeId);
}

qwk::GenElem* G3dBase::createNodeOfType(qwk::GenElem* e, int typeId)
{
    return createNode(e, getElemFactory()->nameOfTypeId(typeId));
}

qwk::GenElem* G3dBase::createNodeUndoable(qwk::GenElem* e, const std::wstring& typeName)
{
    if (!e)
        return nullptr;
    e->beginUndoGroup();
    qwk::GenElem* node = createNode(e, typeName);
    e->endUndoGroup();
    return node;
}

qwk::GenElem* G3dBase::createNodeOfTypeUndoable(qwk::GenElem* e, int typeId)
{
    if (!e)
        return nullptr;
    e->beginUndoGroup();
    qwk::GenElem* node = createNodeOfType(e, typeId);
    e->endUndoGroup();
    return node;
}

qwk::GenElem* G3dBase::insertNewNodeUndoable(qwk::GenElem* e, int n, const std::wstring& typeName)
{
    if (!e)
        return nullptr;
    e->beginUndoGroup();
    qwk::GenElem* node = createNodeAt(e, nodeChildIndex(e, n), typeName);
    e->endUndoGroup();
    return node;
}

qwk::GenElem* G3dBase::addChildNodeOfTypeUndoable(qwk::GenElem* e, const std::wstring& containerField,
                                                  int typeId)
{
    G3dField field = findField(e, containerField);
    for (const wchar_t* fallback : {L"children", L"choice", L"level"}) {
        if (field)
            break;
        field = findField(e, fallback);
    }
    if (!field)
        return nullptr;
    // The new node's containerField names the field it went into, a fallback
    // field included: a node naming a field its parent lacks stands in no
    // field and would be lost on saving.
    e->beginUndoGroup();
    qwk::GenElem* node = field.appendNewNodeOfTypeUndoable(typeId);
    e->endUndoGroup();
    return node;
}

// ---------------------------------------------------------------- types behind names and nodes

std::wstring G3dBase::resolveNodeTypeName(qwk::GenElem* e, const std::wstring& typeName)
{
    if (typeName.empty() || isNodeTypeName(typeName))
        return typeName;
    qwk::GenElem* decl = findProtoInScopes(e, typeName);
    if (!decl)
        return std::wstring();
    if (decl->typeId() == kExternProtoDeclareType)
        return externBodyNodeTypeName(decl);
    return G3dProtoDeclare::firstBodyNodeTypeName(decl);
}

bool G3dBase::isChildNodeTypeName(qwk::GenElem* e, const std::wstring& typeName)
{
    const std::wstring resolved = resolveNodeTypeName(e, typeName);
    return resolved == L"LayerSet" || getSpec()->isSceneChildType(resolved);
}

bool G3dBase::isChildNodeType(qwk::GenElem* e, const std::wstring& typeName)
{
    return isChildNodeTypeName(e, typeName);
}

qwk::GenElem* G3dBase::resolvedNode(qwk::GenElem* e)
{
    for (int step = 0; e && step < kMaxProtoChain; ++step) {
        if (isUse(e)) {
            qwk::GenElem* named = defNodeOfUse(e);
            // Outside the edit scope a look-up may meet a USE of the name
            // before its node; such a USE resolves no further.
            if (!named || named == e || isUse(named))
                return nullptr;
            e = named;
            continue;
        }
        if (isProtoInstance(e))
            return firstBodyNodeOfProto(e);
        return isBuiltinNode(e) ? e : nullptr;
    }
    return nullptr;
}

qwk::GenElem* G3dBase::firstBodyNodeOfProto(qwk::GenElem* e)
{
    for (int step = 0; e && isProtoInstance(e); ++step) {
        if (step == kMaxProtoChain)
            return nullptr;
        qwk::GenElem* decl = getProtoDeclareOfInstance(e);
        e = decl ? firstNodeChild(G3dProtoDeclare::getProtoBody(decl)) : nullptr;
    }
    return e;
}

bool G3dBase::isOfAbstractType(qwk::GenElem* e, int typeId)
{
    return resolvedNode(e) && e->def() && e->def()->isOfType(typeId);
}

// ---------------------------------------------------------------- field acceptance

bool G3dBase::acceptsNodeType(qwk::GenElem* e, const std::wstring& fieldName, const std::wstring& typeName)
{
    if (!e)
        return false;
    const std::wstring field = qwk::stripEventAffixes(fieldName);
    if (isProtoInstance(e)) {
        std::wstring nodeField;
        qwk::GenElem* node = connectedBodyNode(e, field, nodeField);
        const std::wstring resolved = resolveNodeTypeName(getScope(e), typeName);
        return node && acceptsNodeType(node, nodeField, resolved.empty() ? typeName : resolved);
    }
    if (!isBuiltinNode(e) || !e->def())
        return false;
    // A prototype name has no definition of its own: the type of its first
    // body node answers for it.
    const qwk::GenElemDef* childDef = defOfName(typeName);
    if (!childDef)
        childDef = defOfName(resolveNodeTypeName(getScope(e), typeName));
    return childDef && G3dElemDef::acceptsChild(*e->def(), field, childDef);
}

bool G3dBase::acceptsNodeTypeId(qwk::GenElem* e, const std::wstring& fieldName, int typeId)
{
    return acceptsNodeType(e, fieldName, getElemFactory()->nameOfTypeId(typeId));
}

bool G3dBase::getAcceptsNodeTypeId(qwk::GenElem* e, const std::wstring& fieldName, int typeId)
{
    return acceptsNodeTypeId(e, fieldName, typeId);
}

bool G3dBase::acceptsNode(qwk::GenElem* e, const std::wstring& fieldName, qwk::GenElem* node)
{
    if (!e)
        return false;
    qwk::GenElem* resolved = resolvedNode(node);
    if (!resolved)
        return false;
    const std::wstring field = qwk::stripEventAffixes(fieldName);
    if (isProtoInstance(e)) {
        std::wstring nodeField;
        qwk::GenElem* bodyNode = connectedBodyNode(e, field, nodeField);
        return bodyNode && acceptsNode(bodyNode, nodeField, node);
    }
    if (!isBuiltinNode(e) || !e->def())
        return false;
    return G3dElemDef::acceptsChild(*e->def(), field, resolved->def());
}

namespace {

// The field defaults of a prototype share the scope around the declaration,
// but a reader lets none of their nodes be named from outside them.
const qwk::GenElem* enclosingInterface(const qwk::GenElem* e)
{
    for (; e; e = e->parent()) {
        if (e->typeId() == kProtoInterfaceType)
            return e;
        if (G3dBase::isScope(e))
            return nullptr;
    }
    return nullptr;
}

} // namespace

bool G3dBase::nodeFitsUsePlace(qwk::GenElem* use, qwk::GenElem* node)
{
    qwk::GenElem* parent = use ? use->parent() : nullptr;
    if (!parent || !node || enclosingInterface(use) != enclosingInterface(node))
        return false;
    // A reader refuses a node where its parent has no field for its type,
    // though it keeps a USE there whatever the node it names turns out to be.
    std::wstring field;
    return !parent->def() || parent->def()->resolveContainerField(*parent, node->typeId(), field);
}

bool G3dBase::typeAcceptsNodeType(qwk::GenElem* e, const std::wstring& ownerTypeName,
                                  const std::wstring& fieldName, const std::wstring& typeName)
{
    const std::wstring resolved = resolveNodeTypeName(e, typeName);
    if (qwk::GenElem* decl = findProtoInScopes(e, ownerTypeName)) {
        std::wstring nodeField;
        qwk::GenElem* node = protoBodyNodeForField(decl, fieldName, nodeField);
        return node && acceptsNodeType(node, nodeField, resolved);
    }
    if (!isNodeTypeName(ownerTypeName))
        return false;
    const qwk::GenElemDef* ownerDef = defOfName(ownerTypeName);
    const qwk::GenElemDef* childDef = defOfName(resolved);
    return ownerDef && childDef && G3dElemDef::acceptsChild(*ownerDef, fieldName, childDef);
}

bool G3dBase::getTypeAcceptsNodeType(qwk::GenElem* e, const std::wstring& ownerTypeName,
                                     const std::wstring& fieldName, const std::wstring& typeName)
{
    return typeAcceptsNodeType(e, ownerTypeName, fieldName, typeName);
}

qwk::GenElem* G3dBase::protoBodyNodeForField(qwk::GenElem* e, const std::wstring& protoField,
                                             std::wstring& nodeField)
{
    if (!e || e->typeId() != kProtoDeclareType)
        return nullptr;
    qwk::GenElem* body = G3dProtoDeclare::getProtoBody(e);
    for (int i = 0; body && i < body->childCount(); ++i) {
        qwk::GenElem* child = body->getChild(i);
        if (!isNodeChild(child))
            continue;
        if (qwk::GenElem* node = findNodeWithIsField(child, protoField)) {
            nodeField = connectedNodeField(node, protoField);
            return node;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- containerField

std::wstring G3dBase::containerFieldDefault(qwk::GenElem* e, qwk::GenElem* child)
{
    qwk::GenElem* resolved = resolvedNode(child);
    if (!e || !resolved || !resolved->def())
        return std::wstring();
    if (isProtoInstance(e)) {
        for (int i = 0; i < e->childCount(); ++i) {
            qwk::GenElem* value = e->getChild(i);
            if (value->typeId() == kFieldValueType && acceptsNode(e, name(value), child))
                return name(value);
        }
        return std::wstring();
    }
    if (!isBuiltinNode(e) || !e->def())
        return std::wstring();
    return e->def()->containerFieldFor(*resolved->def());
}

void G3dBase::setContainerField(qwk::GenElem* e, const std::wstring& text)
{
    if (e)
        e->setContainerField(text);
}

void G3dBase::fixContainerField(qwk::GenElem* e)
{
    qwk::GenElem* parent = e ? e->parent() : nullptr;
    if (!parent)
        return;
    if (parent->typeId() == kFieldValueType) {
        setContainerField(e, name(parent));
        return;
    }
    if (!isNode(parent))
        return;
    if (qwk::GenElem* resolved = resolvedNode(e))
        setContainerField(e, containerFieldDefault(parent, resolved));
}

void G3dBase::fixContainerFieldsRecursive(qwk::GenElem* e)
{
    if (!e)
        return;
    // Most nodes hold their field once read: that is seen before the kind
    // of element is asked, which compares names.
    if (hasUnsetContainerField(e) && isNode(e))
        fixContainerField(e);
    for (int i = 0; i < e->childCount(); ++i)
        fixContainerFieldsRecursive(e->getChild(i));
}

bool G3dBase::checkContainerField(qwk::GenElem* e, qwk::GenElem* child)
{
    if (!e || !child)
        return false;
    const std::wstring field = child->getContainerField();
    if (field.empty())
        return false;
    qwk::GenElem* shown = child;
    if (isProtoInstance(child)) {
        qwk::GenElem* decl = getProtoDeclareOfInstance(child);
        shown = decl ? firstNodeChild(G3dProtoDeclare::getProtoBody(decl)) : nullptr;
        if (!shown)
            return true;
    }
    if (isProtoInstance(e))
        return false;
    if (G3dSpec::needsExplicitContainerField(nodeTypeName(e), nodeTypeName(shown)))
        return true;
    // A reader puts a node whose containerField is not written into the
    // first field of its parent that accepts it: any other field must be
    // written, or the node changes fields (or slots) on the way through a file.
    return isBuiltinNode(e) && !qwk::isUnsetContainerField(field) && field != containerFieldDefault(e, child);
}

int G3dBase::fieldAccessOfDefNode(qwk::GenElem* e, const std::wstring& defName, const std::wstring& fieldName)
{
    G3dDoc* doc = findG3dDoc(e);
    if (!doc)
        return 0;
    qwk::GenElem* node = doc->findNodeInScope(defName, scopeAtOrAbove(e));
    const G3dField field = findField(node, fieldName);
    return field ? field.accessType() : 0;
}

} // namespace vrml
