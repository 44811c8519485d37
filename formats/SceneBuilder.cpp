// The scene-building rules shared by the classic and XML readers: DEF names
// per scope, one node per SFNode field, prototype lookup, IS checks, messages.
#include "formats/SceneBuilder.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "formats/DuplicateDefNames.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"
#include "x3ddoc/NamedNodeStack.h"

#include <algorithm>

namespace vrml {

using qwk::GenElem;

struct SceneBuilder::ScopeNames {
    explicit ScopeNames(qwk::QwkErrorHandler* errors) : renaming(errors) {}
    // The stored names and the node of each one's latest DEF.
    DuplicateDefNames renaming;
};

namespace {

const std::wstring kContainerFieldName = L"containerField";

// getContainerField() == field, read in place: asked of every node a reader
// puts into a one-node field.
bool standsInField(const GenElem* e, const std::wstring& field)
{
    const qwk::GenAttr* attr = e->viewAttr(kContainerFieldName);
    return attr ? attr->value().hasString(field) : field.empty();
}

void collectSubtree(const GenElem* e, std::unordered_set<const GenElem*>& out)
{
    out.insert(e);
    for (int i = 0; i < e->childCount(); ++i)
        collectSubtree(e->getChild(i), out);
}

bool hasDefBelow(const GenElem* e)
{
    if (!e->getDEF().empty())
        return true;
    for (int i = 0; i < e->childCount(); ++i)
        if (hasDefBelow(e->getChild(i)))
            return true;
    return false;
}

} // namespace

SceneBuilder::SceneBuilder(qwk::QwkErrorHandler* errors, Encoding encoding)
    : errors_(errors), encoding_(encoding)
{
}

SceneBuilder::~SceneBuilder() = default;

void SceneBuilder::clear()
{
    names_.clear();
    declarations_.clear();
    interfacesBeingRead_.clear();
    openDeclarations_.clear();
    found_.clear();
}

// ---------------------------------------------------------------- DEF names

SceneBuilder::ScopeNames& SceneBuilder::namesOf(const GenElem* scope)
{
    std::unique_ptr<ScopeNames>& names = names_[scope];
    if (!names)
        names = std::make_unique<ScopeNames>(errors_);
    return *names;
}

std::wstring SceneBuilder::defineName(const GenElem* scope, GenElem* node, const std::wstring& name)
{
    ScopeNames& names = namesOf(scope);
    if (renameDuplicates_)
        return names.renaming.define(name, node);
    names.renaming.keep(name, node);
    return name;
}

std::wstring SceneBuilder::resolveName(const GenElem* scope, const std::wstring& name) const
{
    if (!renameDuplicates_)
        return name;
    const auto found = names_.find(scope);
    return found == names_.end() ? name : found->second->renaming.resolve(name);
}

GenElem* SceneBuilder::latestDefNode(const GenElem* scope, const std::wstring& storedName) const
{
    const auto found = names_.find(scope);
    if (found == names_.end())
        return nullptr;
    return found->second->renaming.latestNode(storedName);
}

void SceneBuilder::endScope(const GenElem* scope)
{
    names_.erase(scope);
}

// ---------------------------------------------------------------- node fields

bool SceneBuilder::holdsOneNode(const GenElem* element, const std::wstring& fieldName)
{
    if (!mayHoldOneNode(element))
        return false;
    if (element->typeId() == kFieldType || element->typeId() == kFieldValueType)
        return G3dBase::type(element) == qwk::kTypeSFNode;
    const qwk::GenAttrDef* def = element->def()->findAttrDef(fieldName);
    return def && def->type() == qwk::kTypeSFNode;
}

bool SceneBuilder::mayHoldOneNode(const GenElem* element)
{
    if (!element)
        return false;
    if (element->typeId() == kFieldType || element->typeId() == kFieldValueType)
        return true;
    return G3dBase::isBuiltinNode(element) && element->def();
}

void SceneBuilder::dropFieldNodes(GenElem* element, const std::wstring& fieldName, const GenElem* keep)
{
    // The nodes of a field or fieldValue element are its value whatever
    // their containerField says.
    const bool wholeElement = element->typeId() == kFieldType || element->typeId() == kFieldValueType;
    for (int i = element->childCount() - 1; i >= 0; --i) {
        GenElem* child = element->getChild(i);
        if (child != keep && G3dBase::isNodeChild(child) && (wholeElement || standsInField(child, fieldName)))
            removeReadChild(element, i);
    }
}

void SceneBuilder::removeReadChild(GenElem* parent, int index)
{
    const GenElem* child = parent->getChild(index);
    const bool named = hasDefBelow(child);
    if (named) {
        // A later USE must not find a node that left the tree.
        std::unordered_set<const GenElem*> gone;
        collectSubtree(child, gone);
        for (auto& scope : names_)
            scope.second->renaming.forgetNodes(
                [&gone](const GenElem* node) { return gone.count(node) != 0; });
    }
    forgetScopesIn(child);
    // A declaration leaving the tree may be what instances were found to take.
    if (child->typeId() == kProtoDeclareType || child->typeId() == kExternProtoDeclareType)
        found_.clear();
    parent->removeChildAt(index);
    // The document's name table may hold the removed nodes: it is rebuilt
    // from the tree when next asked.
    if (named)
        if (G3dDoc* doc = G3dBase::findG3dDoc(parent))
            doc->namedNodes().invalidate();
}

// ---------------------------------------------------------------- prototype declarations

SceneBuilder::ScopeDeclarations& SceneBuilder::declarationsOf(GenElem* scope)
{
    auto [known, added] = declarations_.try_emplace(scope);
    if (added) {
        for (int i = 0; i < scope->childCount(); ++i) {
            GenElem* child = scope->getChild(i);
            if (child->typeId() == kProtoDeclareType)
                known->second.protos.try_emplace(child->getAttrString(L"name"), child);
            else if (child->typeId() == kExternProtoDeclareType)
                known->second.externs.try_emplace(child->getAttrString(L"name"), child);
        }
    }
    return known->second;
}

void SceneBuilder::enterDeclaration(GenElem* scope, GenElem* declaration)
{
    // A table made now reads the declaration from the children already.
    ScopeDeclarations& table = declarationsOf(scope);
    auto& names = declaration->typeId() == kProtoDeclareType ? table.protos : table.externs;
    names.try_emplace(declaration->getAttrString(L"name"), declaration);
    found_.clear();
}

void SceneBuilder::openDeclaration(GenElem* scope, GenElem* declaration)
{
    // Only a scope's declarations are found by name.
    if (!G3dBase::isScope(scope))
        return;
    openDeclarations_.push_back(declaration);
    found_.clear();
}

void SceneBuilder::closeDeclaration(const GenElem* declaration)
{
    const auto open = std::find(openDeclarations_.begin(), openDeclarations_.end(), declaration);
    if (open != openDeclarations_.end())
        openDeclarations_.erase(open);
}

GenElem* SceneBuilder::openDeclarationOf(const GenElem* scope, int typeId, const std::wstring& name) const
{
    for (GenElem* open : openDeclarations_)
        if (open->parent() == scope && open->typeId() == typeId && open->getAttrString(L"name") == name)
            return open;
    return nullptr;
}

bool SceneBuilder::takesOverEarlierInstances(GenElem* scope, const std::wstring& name, bool proto)
{
    const ScopeDeclarations& table = declarationsOf(scope);
    if (!table.used.count(name) || table.protos.count(name))
        return false;
    return proto || !table.externs.count(name);
}

void SceneBuilder::forgetScopesIn(const GenElem* element)
{
    if (declarations_.empty())
        return;
    declarations_.erase(element);
    for (int i = 0; i < element->childCount(); ++i)
        forgetScopesIn(element->getChild(i));
}

GenElem* SceneBuilder::lookUp(GenElem* first, const std::wstring& typeName, bool withOpen, GenElem*& home)
{
    // A scope's entered declarations stand before the ones still being read,
    // so the first of a name in the file is the one found.
    for (GenElem* scope = first; scope; scope = G3dBase::getScope(scope)) {
        home = scope;
        const ScopeDeclarations& table = declarationsOf(scope);
        if (auto found = table.protos.find(typeName); found != table.protos.end())
            return found->second;
        if (GenElem* open = withOpen ? openDeclarationOf(scope, kProtoDeclareType, typeName) : nullptr)
            return open;
        if (auto found = table.externs.find(typeName); found != table.externs.end())
            return found->second;
        if (GenElem* open = withOpen ? openDeclarationOf(scope, kExternProtoDeclareType, typeName) : nullptr)
            return open;
    }
    return nullptr;
}

GenElem* SceneBuilder::findDeclaration(GenElem* parent, const std::wstring& typeName)
{
    if (typeName.empty() || !parent)
        return nullptr;
    GenElem* first = G3dBase::isScope(parent) ? parent : G3dBase::getScope(parent);
    GenElem* home = nullptr;
    // The declarations still being read are left out: an instance inside
    // one must not count as taken from elsewhere by the name it declares.
    GenElem* declaration = lookUp(first, typeName, false, home);
    // A declaration whose interface is being read is found, as the
    // document's own lookup by name would find it, but gives no instance.
    if (!declaration || std::find(interfacesBeingRead_.begin(), interfacesBeingRead_.end(), declaration) !=
                            interfacesBeingRead_.end())
        return nullptr;
    // The document finds an instance's prototype by name from the instance's
    // scope outward: a declaration of the name read later in any scope the
    // lookup passed through would take this instance over.
    for (GenElem* scope = first;; scope = G3dBase::getScope(scope)) {
        declarationsOf(scope).used.insert(typeName);
        if (scope == home)
            break;
    }
    return declaration;
}

SceneBuilder::Found& SceneBuilder::foundFor(GenElem* instance)
{
    GenElem* scope = G3dBase::getScope(instance);
    auto [entry, added] = found_.try_emplace(std::make_pair(scope, instance->getNodeType()));
    Found& found = entry->second;
    if (added && scope && !entry->first.second.empty()) {
        GenElem* home = nullptr;
        found.declared = lookUp(scope, entry->first.second, true, home);
        found.interface = found.declared;
        // An external prototype that cannot be loaded still declares its fields.
        if (loadExternal_ && G3dBase::isExternProtoDeclare(found.declared))
            if (GenElem* loaded = loadExternal_(found.declared))
                found.interface = loaded;
    }
    return found;
}

GenElem* SceneBuilder::interfaceOf(GenElem* instance)
{
    return G3dBase::isProtoInstance(instance) ? foundFor(instance).interface : nullptr;
}

std::wstring SceneBuilder::proxyTypeOf(GenElem* instance)
{
    if (!G3dBase::isProtoInstance(instance))
        return std::wstring();
    Found& found = foundFor(instance);
    if (!found.proxyKnown) {
        found.proxyType = G3dProtoDeclare::firstNodeTypeName(found.declared);
        found.proxyKnown = true;
    }
    return found.proxyType;
}

// ---------------------------------------------------------------- IS connections

SceneBuilder::IsCheck SceneBuilder::checkIsConnection(GenElem* element, const std::wstring& nodeField,
                                                      const std::wstring& protoField, const GenElem* upTo)
{
    GenElem* scope = G3dBase::getScope(element);
    if (scope && scope->typeId() == kSceneType)
        return IsCheck::OutsideProto;
    // A connection to a field the prototype does not declare connects nothing
    // (and the name may be a keyword where the scene is saved).
    GenElem* declaration = scope ? scope->parent() : nullptr;
    if (declaration && declaration->typeId() == kProtoDeclareType &&
        !G3dBase::findInterfaceField(declaration, protoField))
        return IsCheck::Undeclared;
    if (const GenElem* is = element->findChildByType(kIsType))
        for (int i = 0; i < is->childCount() && is->getChild(i) != upTo; ++i)
            if (G3dBase::nodeField(is->getChild(i)) == nodeField &&
                G3dBase::protoField(is->getChild(i)) == protoField)
                return IsCheck::Repeated;
    return IsCheck::Connect;
}

// ---------------------------------------------------------------- messages

std::wstring SceneBuilder::unknownNodeTypeText(const std::wstring& typeName) const
{
    return encoding_ == Encoding::Classic ? L"Cannot create node of type " + typeName
                                          : L"Error! Unknown node type - " + typeName;
}

std::wstring SceneBuilder::unknownFieldText(const std::wstring& fieldName) const
{
    return encoding_ == Encoding::Classic ? L"Can't find field " + fieldName
                                          : L"Error! Can't find field " + fieldName;
}

std::wstring SceneBuilder::tooDeepText() const
{
    return encoding_ == Encoding::Classic
               ? L"Nesting deeper than " + std::to_wstring(kMaxNesting) + L" levels."
               : L"Error: the scene nests elements more than " + std::to_wstring(kMaxNesting) +
                     L" levels deep.";
}

std::wstring SceneBuilder::takesOverText(const std::wstring& protoName) const
{
    const std::wstring text = messageText1(1204, protoName);
    return encoding_ == Encoding::Classic ? text : L"Error! " + text;
}

} // namespace vrml
