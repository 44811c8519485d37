#include "runtime/WorldBuild.h"
#include "runtime/RuntimeMessages.h"

#include "base/HeapPages.h"
#include "base/StringList.h"
#include "docmodel/EventNames.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "noderuntime/InlineData.h"
#include "runtime/EventMan.h"
#include "runtime/FullPScope.h"
#include "runtime/IsLinks.h"
#include "runtime/Locale.h"
#include "runtime/OvrBridge.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PNodeDef.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"
#include "x3ddoc/NamedNodeStack.h"

#include <vector>

namespace vrml {

namespace {

constexpr int kSFNode = 15;
constexpr int kMFNode = 16;

bool isNodeValued(int type)
{
    return type == qwk::kTypeSFNode || type == qwk::kTypeMFNode;
}

// Empties a node-valued field without events, releasing what it held.
void emptyNodeField(PField* field)
{
    if (field->type() == qwk::kTypeSFNode) {
        field->value().setSFNode(nullptr, false);
    } else if (field->type() == qwk::kTypeMFNode) {
        PNodeList empty;
        field->value().setMFNode(&empty);
    }
}

// Whether a document field of that name carries no value into the node: a
// containerField, or an event name ("set_" or "_changed" around a field's).
// Asked for every field of every node, so it looks at the text in place.
bool carriesNoValue(const std::wstring& name)
{
    return name == L"containerField" || qwk::eventFieldName(name).size() != name.size();
}

// A value of the document into its runtime field.
void copyValueFromDocument(const std::wstring& name, const qwk::GenValue* value, PField* target, bool silent)
{
    if (carriesNoValue(name))
        return;
    target->assignFromValue(value, silent);
}

// Stores a node in a node-valued field as the build does it: silently or
// with an event. False when the field refuses it.
bool storeNode(PField* field, int fieldType, PNode* node, bool silent)
{
    if (fieldType == kSFNode && field->type() == qwk::kTypeSFNode) {
        field->value().setSFNode(node, false);
        if (!silent)
            field->sendEvent(nullptr);
        return true;
    }
    if (fieldType != kMFNode || field->type() != qwk::kTypeMFNode)
        return false;
    if (!silent)
        return field->addNode(node, nullptr);
    if (!field->value().canAdd(node))
        return false;
    field->value().appendNode(node);
    field->value().attachChild(node);
    return true;
}

// The DEF'd element a USE names when no node of that name is built yet (a
// USE met before its DEF): the node is built at the USE's place. Null when
// the scope holds no such element.
qwk::GenElem* defElementForEarlyUse(qwk::GenElem* useElem)
{
    const std::wstring name = G3dBase::def(useElem);
    qwk::GenElem* element = name.empty() ? nullptr : G3dBase::findNodeByDef(G3dBase::getScope(useElem), name);
    return element && !G3dBase::isUse(element) ? element : nullptr;
}

// The node an earlier field built at a USE's place for this DEF'd element,
// found by its name and its document element.
PNode* nodeBuiltEarlyFor(qwk::GenElem* element, PScope* scope)
{
    const std::wstring name = G3dBase::def(element);
    if (name.empty())
        return nullptr;
    PNode* node = scope->findNamedNode(name);
    return node && node->sourceElem == element ? node : nullptr;
}

void addIsLinksOf(qwk::GenElem* element, PNode* node, PScope* scope)
{
    qwk::GenElem* is = G3dBase::getIs(element);
    if (!is)
        return;
    for (int i = 0; i < is->childCount(); ++i) {
        qwk::GenElem* connect = is->getChild(i);
        if (connect->getName() != L"connect")
            continue;
        scope->addIsLink(connect->getAttrString(L"protoField"), node, connect->getAttrString(L"nodeField"));
    }
}

// True when an instance of the declaration owns this scope or one above it.
bool declarationBuiltAbove(const PScope* scope, const qwk::GenElem* declaration)
{
    for (const PScope* s = scope; s; s = s->parent()) {
        const PNode* owner = s->owner();
        if (owner && owner->def() && owner->def()->declaration() == declaration)
            return true;
    }
    return false;
}

// Files the scope's nodes with the world's event manager and layers. A
// world's top scope is filed from empty sets: what its build filed on the
// way (a prototype body, an Inline's content, a default the document then
// replaced) is filed again or dropped, exactly as refiling the roots would,
// so the world's own refiling after the build has nothing left to do.
void fileRootNodes(PScope* scope)
{
    PWorld* world = scope->findWorld();
    EventMan* events = world ? world->eventMan() : nullptr;
    const bool top = events && world->topScope() == scope;
    if (top)
        events->clearAllTypes();
    scope->registerRootNodes();
    if (top)
        events->markRootsFiled();
}

// Whether an Inline's "load" asks for its content.
bool inlineLoadIsOn(const PNode* node)
{
    const auto* data = dynamic_cast<const InlineData*>(node->getPrivData());
    return data && data->loadValue();
}

} // namespace

bool isBuiltAbove(const PScope* scope, const qwk::GenElem* scopeElem)
{
    for (const PScope* s = scope; s && scopeElem; s = s->parent())
        if (s->builtFrom == scopeElem)
            return true;
    return false;
}

qwk::GenElem* loadInlineSceneFor(qwk::GenElem* inlineElem, PScope* scope)
{
    qwk::GenElem* scene = G3dBase::loadInlineScene(inlineElem);
    if (!scene || !isBuiltAbove(scope, scene))
        return scene;
    qwk::StringList urls;
    G3dBase::urls(inlineElem, urls);
    PWorld* world = scope ? scope->findWorld() : nullptr;
    const std::wstring base = world && world->locale() ? world->locale()->getBaseUrl() : std::wstring();
    if (scope)
        scope->reportError2(kMsgInlineLoadFailed, urls.count() > 0 ? urls.get(0) : std::wstring(), base);
    return nullptr;
}

bool buildWorldFromDocument(G3dDoc* document, Locale* locale, bool withBridge)
{
    if (!document || !locale)
        return true;
    // The old world's memory is reused by the new one, not given back between.
    const qwk::FreedMemoryHold hold;
    // The walk looks names up: the table is brought up to date before it, so
    // that a USE ahead of its node is exchanged with it (where the history
    // allows) before the walk, never under it, where the moved USE would
    // miss its bridge.
    if (!document->namedNodes().isUpToDate())
        document->namedNodes().rebuild();
    const bool recording = document->setUndoRecording(false);
    bool halted = false;
    FullPScope* top = locale->prepareNewWorld(halted);
    qwk::GenElem* scope = document->editScope();
    if (top) {
        if (withBridge)
            buildScopeWithBridge(scope, top);
        else
            buildScopeFromElement(nullptr, scope, top, true);
    }
    locale->setDocumentLocation(document->getAttrString(L"filename"), document->absPath());
    locale->finishWorldLoad(halted);
    document->setUndoRecording(recording);
    locale->reregisterNodes();
    return true;
}

void buildWorldAndResetHistory(G3dDoc* document, Locale* locale, bool withBridge)
{
    buildWorldFromDocument(document, locale, withBridge);
    if (!document)
        return;
    document->invalidateNamedNodes();
    document->clearUndoHistory();
}

void buildScopeWithBridge(qwk::GenElem* scopeElem, PScope* scope)
{
    if (!scope)
        return;
    // An earlier bridge of this scope never mirrors another element into it.
    if (scope->bridge)
        scope->bridge->release();
    auto* listener = new OvrScene(scopeElem, scope);
    buildScopeFromElement(listener, scopeElem, scope, true);
    if (PWorld* world = scope->findWorld())
        world->changed = true;
}

void buildScopeWithoutBridge(qwk::GenElem* scopeElem, PScope* scope)
{
    buildScopeFromElement(nullptr, scopeElem, scope, true);
}

void buildScopeFromElement(OvrScene* listener, qwk::GenElem* scopeElem, PScope* scope, bool silent)
{
    if (!scope)
        return;
    // An earlier bridge of this scope never mirrors another element into it.
    if (scope->bridge && scope->bridge != listener)
        scope->bridge->release();
    PNode* owner = scope->owner();
    if (FullPScope* full = scope->asFullScope())
        full->clearContent();
    else
        scope->clear();
    scope->builtFrom = scopeElem;
    if (!scopeElem) {
        scope->setOwner(owner);
        return;
    }
    const bool withBridge = listener != nullptr;
    std::vector<qwk::GenElem*> children;
    for (int i = 0; i < scopeElem->childCount(); ++i)
        children.push_back(scopeElem->getChild(i));
    for (qwk::GenElem* child : children) {
        if (child->getName() != L"ExternProtoDeclare")
            continue;
        if (listener)
            listener->attach(child);
        if (qwk::GenElem* loaded = G3dBase::loadExternProtoDecl(child)) {
            addProtoNodeDef(loaded, scope, true);
            if (listener)
                listener->attach(loaded);
        }
    }
    for (qwk::GenElem* child : children) {
        if (child->getName() != L"ProtoDeclare")
            continue;
        addProtoNodeDef(child, scope, false);
        if (listener)
            listener->attach(child);
    }
    for (qwk::GenElem* child : children)
        if (G3dBase::isNodeChild(child))
            buildRootNode(withBridge, child, scope, silent);
    fileRootNodes(scope);
    for (const wchar_t* tag : {L"IMPORT", L"EXPORT"})
        for (qwk::GenElem* child : children)
            if (listener && child->getName() == tag)
                listener->attach(child);
    for (qwk::GenElem* child : children) {
        if (child->getName() != L"ROUTE")
            continue;
        const bool added = addRouteFromElement(child, scope);
        if (listener)
            listener->listenToRoute(child, added);
    }
    scope->setOwner(owner);
}

void addProtoNodeDef(qwk::GenElem* protoDeclare, PScope* scope, bool isExtern)
{
    if (!protoDeclare || !scope)
        return;
    const std::wstring name = protoDeclare->getAttrString(L"name");
    if (name.empty())
        return;
    auto* def = new PNodeDef(0, name, nullptr, protoDeclare, isExtern);
    def->buildProtoFieldDefs();
    scope->addNodeDef(def);
}

void buildRootNode(bool withBridge, qwk::GenElem* nodeElem, PScope* scope, bool silent)
{
    if (!nodeElem || !scope)
        return;
    NodeCreator creator;
    // The element the node is built from: the node's own, or for a USE met
    // before its DEF, the DEF'd element; null when the node is already built.
    qwk::GenElem* element = nodeElem;
    PNode* node = nullptr;
    if (G3dBase::isUse(nodeElem)) {
        node = scope->findNamedNode(G3dBase::def(nodeElem));
        element = node ? nullptr : defElementForEarlyUse(nodeElem);
    } else if ((node = nodeBuiltEarlyFor(nodeElem, scope)) != nullptr) {
        element = nullptr;
    }
    if (element) {
        node = scope->createNodeByTypeName(G3dBase::nodeTypeName(element), &creator);
        if (node)
            node->sourceElem = element;
    }
    if (!node)
        return;
    // The root list holds a node once, however many root USEs name it.
    if (!scope->rootField()->value().holds(node))
        scope->addRootNode(node);
    if (withBridge) {
        new OvrNode(nodeElem, node);
        if (element && element != nodeElem)
            new OvrNode(element, node);
    }
    if (element)
        initNodeFromElement(withBridge, element, node, true, silent);
}

void initNodeFromElement(bool withBridge, qwk::GenElem* nodeElem, PNode* node, bool buildNestedNodes,
                         bool silent)
{
    if (!nodeElem || !node || G3dBase::isUse(nodeElem))
        return;
    PScope* scope = node->scope();
    if (!scope)
        return;
    const std::wstring defName = G3dBase::def(nodeElem);
    if (!defName.empty())
        scope->setNodeName(node, defName);
    const bool isScript = nodeElem->getName() == L"Script";
    // The build only reads the fields: a default nobody touched is read
    // through its view rather than made into an attribute of every node.
    std::vector<G3dBase::FieldRead> fields;
    G3dBase::collectFieldReads(nodeElem, fields);
    for (const G3dBase::FieldRead& read : fields) {
        const G3dField& field = read.field;
        const std::wstring name = read.view ? read.view->getName() : field.name();
        const int type = read.view ? read.view->type() : field.type();
        PField* target = node->getField(name);
        if (!target && isScript) {
            if (type == 0)
                continue;
            node->addScriptField(read.view ? read.view->access() : field.accessType(), type, name);
            target = node->getFieldOrScriptField(name);
        }
        if (!target)
            continue;
        if (read.view) {
            // A node-valued view holds no node: the field keeps what it holds.
            if (!isNodeValued(type))
                copyValueFromDocument(name, &read.view->value(), target, silent);
        } else {
            copyFieldFromDocument(withBridge, field, target, scope, buildNestedNodes, silent);
        }
    }
    // An Inline whose "load" is FALSE is not loaded.
    if (nodeElem->getName() == L"Inline" && inlineLoadIsOn(node)) {
        if (qwk::GenElem* scene = loadInlineSceneFor(nodeElem, scope))
            buildScopeFromElement(nullptr, scene, node->ensureBodyScope(), silent);
    }
    addIsLinksOf(nodeElem, node, scope);
    if (node->isProtoInstance())
        node->pushInterfaceValues();
}

void copyFieldFromDocument(bool withBridge, const G3dField& field, PField* target, PScope* scope,
                           bool buildNestedNodes, bool silent)
{
    if (field.isNull() || !target)
        return;
    const std::wstring name = field.name();
    const int type = field.type();
    if (!isNodeValued(type)) {
        copyValueFromDocument(name, field.value(), target, silent);
        return;
    }
    if (carriesNoValue(name))
        return;
    if (!buildNestedNodes)
        return;
    // An SFNode field takes the first node only.
    std::vector<qwk::GenElem*> nodes;
    field.visitNodes([&](qwk::GenElem* node) {
        nodes.push_back(node);
        return type != qwk::kTypeSFNode;
    });
    // A value that holds nodes replaces what the field held (an instance's
    // interface defaults); one that holds none keeps it.
    if (!nodes.empty())
        emptyNodeField(target);
    for (qwk::GenElem* node : nodes)
        addNodeFromElement(withBridge, node, target, type == qwk::kTypeSFNode ? kSFNode : kMFNode, scope,
                           buildNestedNodes, silent);
}

PNode* addNodeFromElement(bool withBridge, qwk::GenElem* nodeElem, PField* field, int fieldType,
                          PScope* scope, bool buildNestedNodes, bool silent)
{
    if (!nodeElem || !field || !scope)
        return nullptr;
    qwk::GenElem* element = nodeElem;
    PNode* existing = nullptr;
    if (G3dBase::isUse(nodeElem)) {
        const std::wstring name = G3dBase::def(nodeElem);
        existing = name.empty() ? nullptr : scope->findNamedNode(name);
        if (!existing) {
            element = defElementForEarlyUse(nodeElem);
            if (!element)
                return nullptr;
        }
    } else {
        existing = nodeBuiltEarlyFor(nodeElem, scope);
    }
    if (existing) {
        storeNode(field, fieldType, existing, silent);
        if (withBridge)
            new OvrNode(nodeElem, existing);
        return existing;
    }
    NodeCreator creator;
    PNode* node = scope->createNodeByTypeName(G3dBase::nodeTypeName(element), &creator);
    if (!node || !storeNode(field, fieldType, node, silent))
        return nullptr;
    node->sourceElem = element;
    if (withBridge) {
        new OvrNode(element, node);
        if (element != nodeElem)
            new OvrNode(nodeElem, node);
    }
    initNodeFromElement(withBridge, element, node, buildNestedNodes, silent);
    return node;
}

bool addRouteFromElement(qwk::GenElem* route, PScope* scope)
{
    if (!route || !scope)
        return false;
    PNode* from = scope->findNamedNode(G3dBase::fromNode(route));
    PNode* to = scope->findNamedNode(G3dBase::toNode(route));
    return from && to && scope->addRoute(from, G3dBase::fromField(route), to, G3dBase::toField(route));
}

void removeRouteFromElement(qwk::GenElem* route, PScope* scope)
{
    if (!route || !scope)
        return;
    PNode* from = scope->findNamedNode(G3dBase::fromNode(route));
    PNode* to = scope->findNamedNode(G3dBase::toNode(route));
    if (from && to)
        scope->removeRoute(from, G3dBase::fromField(route), to, G3dBase::toField(route));
}

void buildInstanceBody(PNode* instance)
{
    PNodeDef* def = instance ? instance->def() : nullptr;
    qwk::GenElem* declaration = def ? def->declaration() : nullptr;
    PScope* scope = instance ? instance->scope() : nullptr;
    if (!declaration || !scope)
        return;
    // Node-valued interface defaults: fresh nodes for every instance.
    for (auto it = def->fieldDefs().begin(); !it.atEnd(); it.next()) {
        PFieldDef* fieldDef = it.value();
        PField* field = instance->getField(fieldDef->name);
        if (!field || !fieldDef->declaringElem || !isNodeValued(fieldDef->type))
            continue;
        std::vector<qwk::GenElem*> nodes;
        G3dField(fieldDef->declaringElem).appendNodes(nodes);
        const int fieldType = fieldDef->type == qwk::kTypeSFNode ? kSFNode : kMFNode;
        for (qwk::GenElem* node : nodes)
            addNodeFromElement(false, node, field, fieldType, scope, true, true);
    }
    const bool recursive = declarationBuiltAbove(scope, declaration);
    PScope* body = instance->ensureBodyScope();
    qwk::GenElem* protoBody = G3dProtoDeclare::getProtoBody(declaration);
    if (protoBody && !recursive)
        buildScopeFromElement(nullptr, protoBody, body, true);
    if (body->isLinks())
        body->isLinks()->attachInstance(instance);
    instance->pushInterfaceValues();
}

} // namespace vrml
