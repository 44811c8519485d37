// The classic writer's walk over the document: header, declarations, nodes,
// their fields in three passes, imports, exports and routes.
#include "formats/VrmlWriter.h"

#include "base/FibonacciPlace.h"
#include "base/SafeSave.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/AttrDefaultRule.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "formats/RouteFieldNames.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/SceneFormats.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <exception>
#include <stdexcept>

namespace vrml {

namespace {

using qwk::GenElem;

// Names compared for every node or field written: held as strings, so a
// comparison checks the length before any character.
const std::wstring kHumanoidName = L"HAnimHumanoid";
const std::wstring kChildrenName = L"children";
const std::wstring kLevelName = L"level";
const std::wstring kChoiceName = L"choice";

// Told by the length first: only names of three or fourteen characters are compared, and
// the three-character ones without a call.
inline bool isPseudoField(const std::wstring& name)
{
    const wchar_t* text = name.data();
    switch (name.size()) {
    case 3:
        return (text[0] == L'D' && text[1] == L'E' && text[2] == L'F') ||
               (text[0] == L'U' && text[1] == L'S' && text[2] == L'E');
    case 14:
        return std::wmemcmp(text, L"containerField", 14) == 0;
    default:
        return false;
    }
}

// The pass that writes a node field's nodes: SFNode fields first, then MFNode ones.
int nodeFieldPass(int type)
{
    return type == qwk::kTypeSFNode ? 1 : 2;
}

// The humanoid's node fields that go after all others, in this order.
struct LateField {
    const wchar_t* name;
    int type;
    int pass;
};
constexpr LateField kHumanoidLateFields[] = {
    {L"joints", qwk::kTypeMFNode, 2},     {L"segments", qwk::kTypeMFNode, 2},
    {L"sites", qwk::kTypeMFNode, 2},      {L"skinCoord", qwk::kTypeSFNode, 1},
    {L"skinNormal", qwk::kTypeSFNode, 1}, {L"viewpoints", qwk::kTypeMFNode, 2},
};

bool isHumanoidLateField(const std::wstring& name)
{
    for (const LateField& f : kHumanoidLateFields)
        if (name == f.name)
            return true;
    return false;
}

// Two node subtrees alike in type, attributes and children: an instance's
// node value that is still the copy its interface default made.
bool sameNodeTree(const GenElem* a, const GenElem* b)
{
    if (a->typeId() != b->typeId() || a->getName() != b->getName() ||
        a->attributeCount() != b->attributeCount() || a->childCount() != b->childCount())
        return false;
    for (int i = 0; i < a->attributeCount(); ++i) {
        const qwk::GenAttr* x = a->viewAttrAt(i);
        const qwk::GenAttr* y = b->viewAttrAt(i);
        if (x->getName() != y->getName() || x->type() != y->type() || !x->value().equals(y->value()))
            return false;
    }
    for (int i = 0; i < a->childCount(); ++i)
        if (!sameNodeTree(a->getChild(i), b->getChild(i)))
            return false;
    return true;
}

// The nodes of a field or fieldValue element, in order.
std::vector<const GenElem*> nodesOf(const GenElem* e)
{
    std::vector<const GenElem*> nodes;
    for (int i = 0; e && i < e->childCount(); ++i)
        if (G3dBase::isNodeChild(e->getChild(i)))
            nodes.push_back(e->getChild(i));
    return nodes;
}

// An SFNode fieldValue emptied although its interface default holds a node:
// left out of the file, a read would give the instance a copy of the default.
bool emptiesItsDefault(const GenElem* value, const GenElem* declared)
{
    return declared && G3dBase::type(value) == qwk::kTypeSFNode && nodesOf(value).empty() &&
           !nodesOf(declared).empty();
}

// True when the subtree holds a DEF name or a prototype instance: the names
// a copy of it depends on the scope to mean.
bool holdsScopedNames(const GenElem* e)
{
    if (e->hasDEF() || G3dBase::isProtoInstance(e))
        return true;
    for (int i = 0; i < e->childCount(); ++i)
        if (holdsScopedNames(e->getChild(i)))
            return true;
    return false;
}

// An SFNode fieldValue that holds just the copy of its interface default,
// with DEF names or prototype instances in it. Reading the instance without
// a value makes the copy again, while written out where the instance stands
// its DEF names would be defined a second time in the scope the interface
// shares, and a prototype it names could mean another declaration there: so
// it is left out of the file. Any other copy is written as any other value.
bool copiesItsDefault(const GenElem* value, const GenElem* declared)
{
    if (!declared || G3dBase::type(value) != qwk::kTypeSFNode)
        return false;
    const std::vector<const GenElem*> own = nodesOf(value);
    const std::vector<const GenElem*> defaults = nodesOf(declared);
    if (own.size() != defaults.size())
        return false;
    bool scoped = false;
    for (size_t i = 0; i < own.size(); ++i) {
        if (!sameNodeTree(own[i], defaults[i]))
            return false;
        scoped = scoped || holdsScopedNames(own[i]);
    }
    return scoped;
}

// The interface field an instance's fieldValue belongs to; null when none.
GenElem* declaredFieldOf(GenElem* value)
{
    GenElem* instance = value->parent();
    if (!instance || !G3dBase::isProtoInstance(instance))
        return nullptr;
    GenElem* decl = G3dBase::findProtoInScopes(instance, G3dBase::nodeTypeName(instance));
    return decl ? G3dBase::findInterfaceField(decl, G3dBase::name(value)) : nullptr;
}

void collectNodeDefs(GenElem* e, std::map<std::wstring, GenElem*>& defs);

// The DEF'd nodes of a scope: first those of its prototypes' interface
// defaults, which share the scope's names and are written before its nodes,
// then the nodes in document order; nested declarations' bodies are scopes of
// their own. The first node of a name counts.
void collectScopeDefs(GenElem* scope, std::map<std::wstring, GenElem*>& defs)
{
    for (int i = 0; i < scope->childCount(); ++i) {
        GenElem* decl = scope->getChild(i);
        if (decl->typeId() == kProtoDeclareType)
            if (GenElem* iface = G3dProtoDeclare::getProtoInterface(decl))
                collectNodeDefs(iface, defs);
    }
    collectNodeDefs(scope, defs);
}

void collectNodeDefs(GenElem* e, std::map<std::wstring, GenElem*>& defs)
{
    for (int i = 0; i < e->childCount(); ++i) {
        GenElem* child = e->getChild(i);
        const int type = child->typeId();
        if (type == kProtoDeclareType || type == kExternProtoDeclareType)
            continue;
        const bool node = G3dBase::isNodeChild(child);
        if (!node && type != kFieldType && type != kFieldValueType)
            continue;
        // A fieldValue left out of the file names nothing in it.
        if (type == kFieldValueType && copiesItsDefault(child, declaredFieldOf(child)))
            continue;
        if (node && (G3dBase::isBuiltinNode(child) || !G3dBase::isUse(child))) {
            const std::wstring def = child->getDEF();
            if (!def.empty())
                defs.emplace(def, child);
        }
        collectNodeDefs(child, defs);
    }
}

// The fieldValue of that name: the exact name first, then the name with its
// event affixes stripped on both sides.
GenElem* fieldValueNamed(GenElem* instance, const std::wstring& name)
{
    GenElem* loose = nullptr;
    const std::wstring stripped = qwk::stripEventAffixes(name);
    for (int i = 0; i < instance->childCount(); ++i) {
        GenElem* child = instance->getChild(i);
        if (child->typeId() != kFieldValueType)
            continue;
        const std::wstring childName = G3dBase::name(child);
        if (childName == name)
            return child;
        if (!loose && qwk::stripEventAffixes(childName) == stripped)
            loose = child;
    }
    return loose;
}

// The prototype names of the instances at and below the element.
void collectInstanceTypes(const GenElem* e, std::set<std::wstring>& names)
{
    if (!e)
        return;
    if (G3dBase::isProtoInstance(e))
        names.insert(G3dBase::nodeTypeName(e));
    for (int i = 0; i < e->childCount(); ++i)
        collectInstanceTypes(e->getChild(i), names);
}

std::vector<GenElem*> nodeChildren(GenElem* e)
{
    std::vector<GenElem*> nodes;
    for (int i = 0; e && i < e->childCount(); ++i)
        if (G3dBase::isNodeChild(e->getChild(i)))
            nodes.push_back(e->getChild(i));
    return nodes;
}

} // namespace

VrmlWriter::VrmlWriter(std::string& out) : out_(out), block_(new char[kBlock]) {}

VrmlWriter::VrmlWriter(qwk::SaveSink& sink) : out_(ownText_), sink_(&sink), block_(new char[kBlock]) {}

VrmlWriter::~VrmlWriter() = default;

bool VrmlWriter::write(G3dDoc* doc, int code)
{
    code_ = code;
    const SceneFormat* format = sceneFormat(code);
    if (!format || format->encoding != SceneEncoding::Classic)
        return false;
    if (!doc)
        return false;
    doc_ = doc;
    try {
        put(format->classicHeader);
        endLine();
        GenElem* root = doc->firstChild();
        if (code >= 30 && root) {
            const std::wstring profile = G3dX3D::profile(root);
            if (!profile.empty()) {
                put("PROFILE ");
                put(profile);
                endLine();
            }
        }
        endLine();
        if (root) {
            if (code >= 30)
                writeHead(G3dX3D::getHead(root), std::wstring());
            if (GenElem* scene = G3dX3D::getScene(root))
                writeScope(scene, std::wstring());
        }
        endLine();
        flush();
        return true;
    } catch (const std::exception& e) {
        failure_ = failedPart_ + L": " + qwk::toWide(e.what());
    } catch (...) {
        failure_ = failedPart_ + L": an unknown failure";
    }
    flush();
    return false;
}

void VrmlWriter::failValueWithoutText(const std::wstring& part)
{
    noteFailedPart(part);
    throw std::runtime_error("its value has no text form in this encoding");
}

void VrmlWriter::noteFailedPart(const std::wstring& part)
{
    // The innermost field and node say enough; the enclosing ones would
    // repeat the whole path down to them.
    constexpr int kPartsNamed = 2;
    if (partsNamed_ >= kPartsNamed)
        return;
    failedPart_ += (failedPart_.empty() ? L"" : L" in ") + part;
    ++partsNamed_;
}

// ---------------------------------------------------------------- Header

void VrmlWriter::writeHead(GenElem* head, const std::wstring& indent)
{
    if (!head)
        return;
    try {
        bool any = false;
        for (int i = 0; i < head->childCount(); ++i) {
            GenElem* meta = head->getChild(i);
            if (meta->typeId() != kMetaType || G3dBase::name(meta).empty())
                continue;
            put(indent);
            put("META ");
            writeQuotedString(G3dBase::name(meta));
            put(' ');
            writeQuotedString(G3dBase::content(meta));
            endLine();
            any = true;
        }
        for (int i = 0; i < head->childCount(); ++i) {
            GenElem* component = head->getChild(i);
            if (component->typeId() != kComponentType || G3dBase::name(component).empty())
                continue;
            put(indent);
            put("COMPONENT ");
            put(G3dBase::name(component));
            put(':');
            put(std::to_string(G3dBase::level(component)).c_str());
            endLine();
            any = true;
        }
        if (any)
            endLine();
    } catch (...) {
        noteFailedPart(L"the header statements");
        throw;
    }
}

// ---------------------------------------------------------------- Scopes

void VrmlWriter::writeScope(GenElem* scope, const std::wstring& indent)
{
    if (!scope)
        return;
    scopes_.emplace_back();
    scopes_.back().scope = scope;
    writeScopeContent(scope, indent);
    scopes_.pop_back();
}

void VrmlWriter::writeScopeContent(GenElem* scope, const std::wstring& indent)
{
    for (int i = 0; i < scope->childCount(); ++i)
        if (scope->getChild(i)->typeId() == kExternProtoDeclareType)
            writeExternProto(scope->getChild(i), indent);
    std::set<const GenElem*> protosWritten;
    for (int i = 0; i < scope->childCount(); ++i)
        if (scope->getChild(i)->typeId() == kProtoDeclareType)
            writeProtoAfterItsNeeds(scope, scope->getChild(i), indent, protosWritten);
    for (int i = G3dBase::firstNodeIndex(scope); i < scope->childCount();
         i = G3dBase::skipToNextNode(scope, i)) {
        // A node the file leaves out leaves no empty line either, so that a
        // second save of what was read back writes the same text.
        if (isLeftOut(scope->getChild(i)))
            continue;
        writeNode(scope->getChild(i), indent, std::wstring());
        endLine();
    }
    writeImportsExportsRoutes(scope, indent);
}

void VrmlWriter::writeProtoAfterItsNeeds(GenElem* scope, GenElem* decl, const std::wstring& indent,
                                         std::set<const GenElem*>& written)
{
    if (!written.insert(decl).second)
        return;
    // A prototype whose interface defaults hold instances of a prototype
    // declared after it in the same scope (a PROTO written inside such a
    // default value lands there) is written after that one, or the file
    // would use it before declaring it.
    std::set<std::wstring> used;
    collectInstanceTypes(G3dProtoDeclare::getProtoInterface(decl), used);
    for (const std::wstring& name : used) {
        GenElem* needed = G3dBase::findProtoDeclare(scope, name);
        if (needed && needed != decl)
            writeProtoAfterItsNeeds(scope, needed, indent, written);
    }
    writeProto(decl, indent);
}

void VrmlWriter::writeImportsExportsRoutes(GenElem* scope, const std::wstring& indent)
{
    for (int i = 0; code_ >= 30 && i < scope->childCount(); ++i) {
        GenElem* import = scope->getChild(i);
        if (import->typeId() != kImportType)
            continue;
        const std::wstring exported = G3dBase::exportedDef(import);
        const std::wstring as = G3dBase::as(import);
        put(indent);
        put("IMPORT ");
        put(G3dBase::inlineDef(import));
        put('.');
        put(exported);
        if (!as.empty() && as != exported) {
            put(" AS ");
            put(as);
        }
        endLine();
    }
    for (int i = 0; code_ >= 30 && i < scope->childCount(); ++i) {
        GenElem* exportElem = scope->getChild(i);
        if (exportElem->typeId() != kExportType)
            continue;
        const std::wstring local = G3dBase::localDef(exportElem);
        if (local.empty())
            continue;
        const std::wstring as = G3dBase::as(exportElem);
        put(indent);
        put("EXPORT ");
        put(local);
        if (!as.empty() && as != local) {
            put(" AS ");
            put(as);
        }
        endLine();
    }
    // A route end names its node by DEF; the node tells how its field is declared.
    ScopeNames& names = scopes_.back();
    if (!names.defsCollected && G3dBase::routeCount(scope) > 0) {
        collectScopeDefs(scope, names.defs);
        names.defsCollected = true;
    }
    auto nodeNamed = [&](const std::wstring& name) -> GenElem* {
        const auto& defs = names.defs;
        const auto it = defs.find(name);
        return it != defs.end() ? it->second : G3dBase::findNodeByDef(scope, name);
    };
    for (int i = 0; i < scope->childCount(); ++i) {
        GenElem* route = scope->getChild(i);
        if (route->typeId() != kRouteType)
            continue;
        const std::wstring fromNode = G3dBase::fromNode(route);
        const std::wstring toNode = G3dBase::toNode(route);
        put(indent);
        put("ROUTE ");
        put(fromNode);
        put('.');
        put(routeFieldNameForFile(nodeNamed(fromNode), G3dBase::fromField(route)));
        put(" TO ");
        put(toNode);
        put('.');
        put(routeFieldNameForFile(nodeNamed(toNode), G3dBase::toField(route)));
        endLine();
    }
}

// ---------------------------------------------------------------- Declarations

void VrmlWriter::writeExternProto(GenElem* decl, const std::wstring& indent)
{
    const std::wstring name = G3dBase::name(decl);
    if (name.empty())
        return;
    try {
        put(indent);
        put("EXTERNPROTO ");
        put(name);
        put(" [");
        endLine();
        writeExternInterface(decl, deeper(indent));
        put(indent);
        put(']');
        endLine();
        qwk::StringList urls;
        G3dBase::urls(decl, urls);
        if (urls.count() == 1) {
            put(indent);
            writeQuotedString(urls.get(0));
            endLine();
        } else if (urls.count() > 1) {
            put(indent);
            put('[');
            endLine();
            for (int i = 0; i < urls.count(); ++i) {
                put(indent);
                put("  ");
                writeQuotedString(urls.get(i));
                put(',');
                endLine();
            }
            put(indent);
            put(']');
            endLine();
        } else {
            // An empty list still has to stand there, or the next statement
            // is read as the URL list.
            put(indent);
            put("[ ]");
            endLine();
        }
        endLine();
    } catch (...) {
        noteFailedPart(L"EXTERNPROTO " + name);
        throw;
    }
}

void VrmlWriter::writeExternInterface(GenElem* decl, const std::wstring& indent)
{
    for (int i = 0; i < decl->childCount(); ++i)
        if (decl->getChild(i)->typeId() == kFieldType)
            writeFieldDecl(decl->getChild(i), indent, false, std::wstring());
}

void VrmlWriter::writeProto(GenElem* decl, const std::wstring& indent)
{
    try {
        put(indent);
        put("PROTO ");
        put(G3dBase::name(decl));
        put(" [");
        endLine();
        writeProtoInterface(decl, deeper(indent));
        put(indent);
        put(']');
        endLine();
        put(indent);
        put('{');
        endLine();
        writeScope(G3dProtoDeclare::getProtoBody(decl), deeper(indent));
        put(indent);
        put('}');
        endLine();
        endLine();
    } catch (...) {
        noteFailedPart(L"PROTO " + G3dBase::name(decl));
        throw;
    }
}

void VrmlWriter::writeProtoInterface(GenElem* decl, const std::wstring& indent)
{
    GenElem* iface = G3dProtoDeclare::getProtoInterface(decl);
    for (int i = 0; iface && i < iface->childCount(); ++i)
        if (iface->getChild(i)->typeId() == kFieldType)
            writeFieldDecl(iface->getChild(i), indent, true, std::wstring());
}

void VrmlWriter::writeScriptFieldDecl(GenElem* field, const std::wstring& indent)
{
    writeFieldDecl(field, indent, true, std::wstring());
}

void VrmlWriter::writeFieldDecl(GenElem* field, const std::wstring& indent, bool withValue,
                                const std::wstring& isField)
{
    // Each access writes one or two declaration lines; only "field" and
    // "exposedField" lines carry the value.
    struct Keyword {
        const char* word;
        bool withValue;
    };
    const Keyword field1{"field ", true};
    const Keyword eventIn{"eventIn ", false};
    const Keyword eventOut{"eventOut ", false};
    const Keyword exposed{"exposedField ", true};
    const Keyword none{nullptr, false};
    Keyword keywords[2] = {none, none};
    switch (G3dBase::accessType(field)) {
    case 1:
        keywords[0] = field1;
        break;
    case 2:
        keywords[0] = eventIn;
        break;
    case 4:
        keywords[0] = eventOut;
        break;
    case 7:
        keywords[0] = exposed;
        break;
    case 3:
        keywords[0] = field1;
        keywords[1] = eventIn;
        break;
    case 5:
        keywords[0] = field1;
        keywords[1] = eventOut;
        break;
    case 6:
        keywords[0] = eventIn;
        keywords[1] = eventOut;
        break;
    default:
        return;
    }
    const int type = G3dBase::type(field);
    for (const Keyword& keyword : keywords) {
        if (!keyword.word)
            continue;
        // A value without a classic form cannot be written: leaving the
        // declaration out would lose it without a word.
        if (isField.empty() && withValue && keyword.withValue && !hasFieldElemText(field))
            failValueWithoutText(L"field " + G3dBase::name(field));
        put(indent);
        put(keyword.word);
        put(qwk::fieldTypeName(type));
        put(' ');
        put(G3dBase::name(field));
        if (!isField.empty()) {
            put(" IS ");
            put(isField);
        } else if (withValue && keyword.withValue) {
            put(' ');
            writeFieldElemValue(field, indent);
            if (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode)
                continue; // the node statement ended its own lines
        }
        endLine();
    }
}

bool VrmlWriter::writeFieldElemValue(GenElem* field, const std::wstring& indent)
{
    const int type = G3dBase::type(field);
    if (type == qwk::kTypeSFNode) {
        for (GenElem* node : nodeChildren(field)) {
            if (!isLeftOut(node)) {
                writeNodeRest(node, indent);
                return true;
            }
        }
        put("NULL");
        endLine();
        return true;
    }
    if (type == qwk::kTypeMFNode) {
        std::vector<GenElem*> nodes;
        for (GenElem* node : nodeChildren(field))
            if (!isLeftOut(node))
                nodes.push_back(node);
        if (nodes.empty()) {
            put("[ ]");
            endLine();
            return true;
        }
        put('[');
        endLine();
        for (GenElem* node : nodes)
            writeNode(node, deeper(indent), std::wstring());
        put(indent);
        put(']');
        endLine();
        return true;
    }
    const qwk::GenValue* value = G3dBase::theField(field);
    return value && writeValue(type, *value, indent);
}

bool VrmlWriter::hasFieldElemText(const GenElem* field)
{
    const int type = G3dBase::type(field);
    if (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode)
        return true;
    const qwk::GenValue* value = G3dBase::theField(field);
    return value && hasClassicText(value->type());
}

// ---------------------------------------------------------------- Nodes

bool VrmlWriter::isLeftOut(const GenElem* node) const
{
    // VRML97 files leave out the node types it does not have, with all below them.
    return code_ == 20 && G3dBase::isBuiltinNode(node) && node->def() && node->def()->version() > 20;
}

void VrmlWriter::writeNode(GenElem* node, const std::wstring& indent, const std::wstring& prefix)
{
    if (!node || isLeftOut(node))
        return;
    try {
        put(indent);
        if (!prefix.empty()) {
            put(prefix);
            put(' ');
        }
        writeNodeRest(node, indent);
    } catch (...) {
        const std::wstring def = node->getDEF();
        noteFailedPart(L"node " + G3dBase::nodeTypeName(node) + (def.empty() ? L"" : L" DEF " + def));
        throw;
    }
}

bool VrmlWriter::writeNodeRest(GenElem* node, const std::wstring& indent)
{
    if (isLeftOut(node))
        return false;
    ScopeNames* names = scopes_.empty() ? nullptr : &scopes_.back();
    // Built-in nodes are told by their type id; only other elements need the tag.
    const bool builtin = G3dBase::isBuiltinNode(node);
    if (!builtin && G3dBase::isUse(node)) {
        // A USE met before its node: the node is written here, with its DEF,
        // and a USE where it stands, unless a reader would not take it here;
        // then the USE stays a forward one, as it was read.
        const std::wstring def = defName(node);
        GenElem* target = nullptr;
        if (names) {
            // The scope's DEF'd nodes are gathered at its first USE.
            if (!names->defsCollected) {
                collectScopeDefs(names->scope, names->defs);
                names->defsCollected = true;
            }
            const auto it = names->defs.find(def);
            if (it != names->defs.end() && !names->written.count(it->second) && !isLeftOut(it->second) &&
                G3dBase::nodeFitsUsePlace(node, it->second))
                target = it->second;
        }
        if (!target) {
            put("USE ");
            put(def);
            endLine();
            return true;
        }
        node = target;
    }
    const std::wstring def = defName(node);
    if (!def.empty() && names && !names->written.insert(node).second) {
        put("USE ");
        put(def);
        endLine();
        return true;
    }
    if (!def.empty()) {
        put("DEF ");
        put(def);
        put(' ');
    }
    NodeContext context;
    context.node = node;
    context.builtin = G3dBase::isBuiltinNode(node);
    context.instance = !context.builtin && G3dBase::isProtoInstance(node);
    if (context.builtin && node->def())
        put(node->def()->name());
    else
        put(G3dBase::nodeTypeName(node));
    put(" { ");
    endLine();
    writeNodeBody(context, deeper(indent));
    put(indent);
    put('}');
    endLine();
    return true;
}

void VrmlWriter::writeNodeBody(NodeContext& context, const std::wstring& indent)
{
    GenElem* node = context.node;
    // The node children with the field each stands in, and the IS
    // element, read once.
    context.type = typeInfo(node);
    for (int i = 0; i < node->childCount(); ++i) {
        GenElem* child = node->getChild(i);
        if (G3dBase::isNodeChild(child))
            context.children.emplace_back(context.type ? fieldIndexOf(*context.type, child) : -1, child);
        else if (!context.is && child->typeId() == kIsType)
            context.is = child;
    }
    writeScriptInterface(node, indent);
    if (context.instance) {
        writeProtoInstanceFields(context, G3dBase::findProtoInScopes(node, G3dBase::nodeTypeName(node)),
                                 indent);
    } else if (context.builtin && node->def()) {
        writeBuiltinFields(context, node->def(), indent);
    } else if (qwk::GenElemDef* def = getElemFactory()->findDef(G3dBase::nodeTypeName(node))) {
        writeBuiltinFields(context, def, indent);
    }
}

std::unordered_map<std::wstring, std::wstring> VrmlWriter::isConnections(const GenElem* node)
{
    std::unordered_map<std::wstring, std::wstring> connected;
    const GenElem* is = G3dBase::getIs(const_cast<GenElem*>(node));
    for (int i = 0; is && i < is->childCount(); ++i) {
        const GenElem* connect = is->getChild(i);
        connected.emplace(G3dBase::nodeField(connect), G3dBase::protoField(connect)); // the first of a name
    }
    return connected;
}

bool VrmlWriter::writeIsLines(const NodeContext& context, const std::wstring& fieldName, int pass,
                              const std::wstring& indent)
{
    if (!context.is)
        return false;
    // A field may be connected under its own name and under its event names
    // (set_children and children_changed to two interface events): each
    // connection is written with the name it was made with.
    const std::wstring stripped = qwk::stripEventAffixes(fieldName);
    bool any = false;
    for (int i = 0; i < context.is->childCount(); ++i) {
        const GenElem* connect = context.is->getChild(i);
        const std::wstring nodeField = G3dBase::nodeField(connect);
        if (nodeField != fieldName && qwk::stripEventAffixes(nodeField) != stripped)
            continue;
        any = true;
        if (pass != 0)
            continue;
        put(indent);
        put(nodeField);
        put(" IS ");
        put(G3dBase::protoField(connect));
        endLine();
    }
    return any;
}

void VrmlWriter::writeScriptInterface(GenElem* node, const std::wstring& indent)
{
    if (!declaresOwnFields(node->typeId()))
        return;
    std::vector<GenElem*> fields;
    for (int i = 0; i < node->childCount(); ++i) {
        GenElem* field = node->getChild(i);
        if (field->typeId() == kFieldType && !isPseudoField(G3dBase::name(field)))
            fields.push_back(field);
    }
    // A Script's declared fields are told apart by their exact names (it
    // may declare count and count_changed side by side).
    const std::unordered_map<std::wstring, std::wstring> connected = isConnections(node);
    std::vector<const std::wstring*> isFields;
    isFields.reserve(fields.size());
    for (const GenElem* field : fields) {
        const auto found = connected.find(G3dBase::name(field));
        isFields.push_back(found == connected.end() ? nullptr : &found->second);
    }
    const std::wstring none;
    for (int pass = 0; pass < 4; ++pass) {
        for (size_t f = 0; f < fields.size(); ++f) {
            GenElem* field = fields[f];
            const std::wstring& isField = isFields[f] ? *isFields[f] : none;
            const int type = G3dBase::type(field);
            if (pass == 0 && !isField.empty())
                writeFieldDecl(field, indent, false, isField);
            if (!isField.empty())
                continue;
            const int fieldPass = type == qwk::kTypeSFNode ? 2 : type == qwk::kTypeMFNode ? 3 : 1;
            if (pass == fieldPass)
                writeScriptFieldDecl(field, indent);
        }
    }
    if (!fields.empty())
        endLine();
}

void VrmlWriter::writeBuiltinFields(NodeContext& context, qwk::GenElemDef* def, const std::wstring& indent)
{
    GenElem* node = context.node;
    if (!context.builtin && G3dBase::isUse(node))
        return;
    const bool humanoid = def->name() == kHumanoidName;
    // One walk over the attributes: plain values and IS lines (pass 0) are
    // written as met, node fields kept for passes 1 and 2 in the same order.
    // The list is the writer's for this depth (a node field's nodes are written from inside the
    // passes below), so that nodes do not each grow one of their own.
    struct Borrowed {
        VrmlWriter& writer;
        std::vector<DeferredField> list;
        explicit Borrowed(VrmlWriter& w) : writer(w)
        {
            if (writer.deferredFields_.size() <= writer.deferredDepth_)
                writer.deferredFields_.resize(writer.deferredDepth_ + 1);
            list.swap(writer.deferredFields_[writer.deferredDepth_++]);
            list.clear();
        }
        ~Borrowed() { list.swap(writer.deferredFields_[--writer.deferredDepth_]); }
    } borrowed(*this);
    std::vector<DeferredField>& nodeFields = borrowed.list;
    for (const qwk::GenAttrSlot& slot : node->attrSlots()) {
        const qwk::GenAttr* attr = &slot.view();
        const int type = attr->type();
        const bool nodeType = type == qwk::kTypeSFNode || type == qwk::kTypeMFNode;
        // A value at its default is left out (writeField); only an IS line could stand for it.
        if (!nodeType && !context.is && qwk::showsUntouchedDefault(slot))
            continue;
        const qwk::GenAttrDef* own = attr->def();
        if (own && !own->isSignificant())
            continue;
        const std::wstring& name = attr->getName();
        if (humanoid && isHumanoidLateField(name))
            continue;
        // The attribute's own definition is the node type's one of its name.
        const qwk::GenAttrDef* attrDef = own ? own : def->findAttrDef(name);
        const int access = attrDef ? attrDef->access() : 0;
        if (nodeType) {
            // Pass 0 writes nothing of a node field but its IS lines.
            if (context.is)
                writeField(context, indent, 0, name, type, access, nullptr, nullptr, true);
            nodeFields.push_back({&name, type, access});
            continue;
        }
        const qwk::GenValue* defaultValue = attrDef ? &attrDef->defaultValue() : nullptr;
        const bool include = !attrDef || code_ >= attrDef->version();
        writeField(context, indent, 0, name, type, access, &attr->value(), defaultValue, include);
    }
    // Outside a prototype body a node field is written in its own pass alone.
    for (int pass = 1; pass < 3; ++pass)
        for (const DeferredField& f : nodeFields)
            if (context.is || pass == nodeFieldPass(f.type))
                writeField(context, indent, pass, *f.name, f.type, f.access, nullptr, nullptr, true);
    if (humanoid) {
        for (const LateField& f : kHumanoidLateFields)
            writeField(context, indent, f.pass, f.name, f.type, 7, nullptr, nullptr, true);
    }
}

void VrmlWriter::writeProtoInstanceFields(NodeContext& context, GenElem* decl, const std::wstring& indent)
{
    GenElem* instance = context.node;
    if (G3dBase::isUse(instance) || !decl)
        return;
    if (decl->typeId() == kExternProtoDeclareType && doc_) {
        qwk::StringList urls;
        G3dBase::urls(decl, urls);
        if (GenElem* loaded = doc_->loadExternProto(G3dBase::name(decl), urls))
            decl = loaded;
    }
    context.externInstance = G3dBase::isExternProtoInstance(instance);
    // Every fieldValue that the interface declares; any other could not be read back.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < instance->childCount(); ++i) {
            GenElem* value = instance->getChild(i);
            if (value->typeId() != kFieldValueType)
                continue;
            const std::wstring name = G3dBase::name(value);
            GenElem* declared = interfaceFields_.find(decl, name);
            if (!declared)
                continue;
            // Only its IS line, if it has one.
            if (pass != 0 && copiesItsDefault(value, declared))
                continue;
            if (pass == 1 && emptiesItsDefault(value, declared) &&
                !writeIsLines(context, name, pass, indent)) {
                put(indent);
                put(name);
                put(" NULL");
                endLine();
                continue;
            }
            writeField(context, indent, pass, name, G3dBase::type(value), G3dBase::accessType(declared),
                       G3dBase::theField(value), G3dBase::theField(declared), true);
        }
    }
}

void VrmlWriter::writeField(NodeContext& context, const std::wstring& indent, int pass,
                            const std::wstring& name, int type, int access, const qwk::GenValue* value,
                            const qwk::GenValue* defaultValue, bool include)
{
    (void)access;
    if (isPseudoField(name))
        return;
    // Only a node inside a prototype body has IS lines to look through.
    if (context.is && writeIsLines(context, name, pass, indent))
        return;
    GenElem* node = context.node;
    if (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode) {
        if (pass != nodeFieldPass(type))
            return;
        const std::wstring* written = &name;
        if (type == qwk::kTypeMFNode && code_ == 20 && name == kChildrenName) {
            const std::wstring typeName = G3dBase::nodeTypeName(node);
            if (typeName == L"LOD")
                written = &kLevelName;
            else if (typeName == L"Switch")
                written = &kChoiceName;
        }
        if (context.instance || !context.type) {
            const std::vector<GenElem*> nodes =
                context.instance ? nodeChildren(fieldValueNamed(node, name)) : std::vector<GenElem*>();
            if (type == qwk::kTypeSFNode) {
                if (!nodes.empty())
                    writeNode(nodes.front(), indent, name);
            } else {
                writeNodeList(nodes, indent, *written);
            }
            return;
        }
        // The children standing in this field, straight from the node's list. The type's
        // names are distinct, so the one at the same address is the one of the same text.
        const TypeInfo& info = *context.type;
        const int count = static_cast<int>(info.nodeFields.size());
        int index = 0;
        while (index < count && info.nodeFieldDefNames[static_cast<size_t>(index)] != &name)
            ++index;
        if (index == count) {
            index = 0;
            while (index < count && info.nodeFields[static_cast<size_t>(index)] != name)
                ++index;
        }
        if (type == qwk::kTypeSFNode) {
            for (const auto& [field, child] : context.children) {
                if (field == index) {
                    writeNode(child, indent, name);
                    break;
                }
            }
            return;
        }
        // Nodes this file leaves out do not count, so no field name stands alone.
        size_t writtenCount = 0;
        for (const auto& [field, child] : context.children)
            if (field == index && !isLeftOut(child))
                ++writtenCount;
        if (writtenCount == 0)
            return;
        const std::wstring& inner = deeper(indent);
        put(indent);
        put(*written);
        put(writtenCount == 1 ? " " : " [");
        endLine();
        for (const auto& [field, child] : context.children)
            if (field == index)
                writeNode(child, inner, std::wstring());
        if (writtenCount > 1) {
            put(indent);
            put(']');
            endLine();
        }
        return;
    }
    if (pass != 0 || !value)
        return;
    const bool atDefault = qwk::isAtDefault(*value, defaultValue);
    if (context.externInstance) {
        if (atDefault)
            return;
    } else if (!defaultValue || !include || atDefault) {
        return;
    }
    writeFieldLine(name, type, *value, indent);
}

void VrmlWriter::writeNodeList(const std::vector<GenElem*>& all, const std::wstring& indent,
                               const std::wstring& name)
{
    // Nodes this file leaves out do not count, so no field name stands alone.
    std::vector<GenElem*> nodes;
    for (GenElem* node : all)
        if (!isLeftOut(node))
            nodes.push_back(node);
    if (nodes.empty())
        return;
    put(indent);
    put(name);
    if (nodes.size() == 1) {
        put(' ');
        endLine();
        writeNode(nodes.front(), deeper(indent), std::wstring());
        return;
    }
    put(" [");
    endLine();
    for (GenElem* node : nodes)
        writeNode(node, deeper(indent), std::wstring());
    put(indent);
    put(']');
    endLine();
}

void VrmlWriter::writeFieldLine(const std::wstring& name, int type, const qwk::GenValue& value,
                                const std::wstring& indent)
{
    // A value without a classic form cannot be written: leaving its line out
    // would lose it without a word, so the save fails naming it.
    if (!hasClassicText(value.type()))
        failValueWithoutText(L"field " + name);
    try {
        put(indent);
        put(name);
        put(' ');
        writeValue(type, value, indent);
        endLine();
    } catch (...) {
        noteFailedPart(L"field " + name);
        throw;
    }
}

// ---------------------------------------------------------------- Per-type lookups

const VrmlWriter::TypeInfo* VrmlWriter::typeInfo(const GenElem* e)
{
    const qwk::GenElemDef* def = e->def();
    if (!def)
        return nullptr;
    const auto key = reinterpret_cast<uintptr_t>(def) >> 4;
    KnownType& known = knownTypes_[qwk::fibonacciPlace<kKnownTypeBits>(key)];
    if (known.def == def)
        return known.info;
    known.def = def;
    auto found = types_.find(def);
    if (found != types_.end()) {
        known.info = &found->second;
        return known.info;
    }
    TypeInfo& info = types_[def];
    known.info = &info;
    for (int i = 0; i < e->attributeCount(); ++i) {
        const qwk::GenAttr* attr = e->viewAttrAt(i);
        const std::wstring& name = attr->getName();
        if (name == L"DEF")
            info.defIndex = i;
        else if (name == L"containerField")
            info.containerFieldIndex = i;
        if (attr->type() == qwk::kTypeSFNode || attr->type() == qwk::kTypeMFNode) {
            info.nodeFields.push_back(name);
            const qwk::GenAttrDef* own = attr->def();
            info.nodeFieldDefNames.push_back(own && own->name() == name ? &own->name() : nullptr);
            auto value = std::make_unique<qwk::GenValue>(qwk::kTypeSFString);
            value->setString(name);
            info.nodeFieldValues.push_back(std::move(value));
        }
    }
    return &info;
}

const qwk::GenAttr* VrmlWriter::attrNamed(const GenElem* e, int index, const std::wstring& name)
{
    const qwk::GenAttr* attr = e->viewAttrAt(index);
    return attr && attr->getName() == name ? attr : e->viewAttr(name);
}

std::wstring VrmlWriter::defName(const GenElem* e)
{
    static const std::wstring def = L"DEF";
    const TypeInfo* info = typeInfo(e);
    const qwk::GenAttr* attr = attrNamed(e, info ? info->defIndex : -1, def);
    if (!attr)
        return std::wstring();
    if (!emptyText_)
        emptyText_ = std::make_unique<qwk::GenValue>(qwk::kTypeSFString);
    // Most nodes have no name: tell that without making a text.
    if (attr->value().type() == qwk::kTypeSFString && attr->value().equals(*emptyText_))
        return std::wstring();
    return attr->value().getString();
}

int VrmlWriter::fieldIndexOf(const TypeInfo& parent, const GenElem* child)
{
    static const std::wstring containerField = L"containerField";
    const TypeInfo* info = typeInfo(child);
    const qwk::GenAttr* attr = attrNamed(child, info ? info->containerFieldIndex : -1, containerField);
    if (!attr)
        return -1;
    const qwk::GenValue& value = attr->value();
    // The stored text compared with each field name without making a text.
    if (value.type() == qwk::kTypeSFString) {
        for (size_t i = 0; i < parent.nodeFieldValues.size(); ++i)
            if (value.equals(*parent.nodeFieldValues[i]))
                return static_cast<int>(i);
    }
    const std::wstring text = value.getString();
    for (size_t i = 0; i < parent.nodeFields.size(); ++i)
        if (parent.nodeFields[i] == text)
            return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- Text

const std::wstring& VrmlWriter::moreBlanks(size_t count)
{
    while (blanks_.size() <= count)
        blanks_.emplace_back(blanks_.size(), L' ');
    return blanks_[count];
}

void VrmlWriter::put(const std::wstring& text)
{
    // The text model keeps one byte per character.
    const wchar_t* p = text.data();
    size_t n = text.size();
    while (n > 0) {
        if (pos_ == kBlock)
            flush();
        const size_t k = std::min(n, kBlock - pos_);
        char* d = block_.get() + pos_;
        for (size_t i = 0; i < k; ++i)
            d[i] = static_cast<char>(static_cast<unsigned char>(p[i]));
        pos_ += k;
        p += k;
        n -= k;
    }
}

void VrmlWriter::put(const char* text)
{
    put(text, text + std::strlen(text));
}

void VrmlWriter::put(const char* first, const char* last)
{
    while (first < last) {
        if (pos_ == kBlock)
            flush();
        const size_t k = std::min(static_cast<size_t>(last - first), kBlock - pos_);
        std::memcpy(block_.get() + pos_, first, k);
        pos_ += k;
        first += k;
    }
}

void VrmlWriter::flush()
{
    if (sink_) {
        sink_->write(block_.get(), pos_);
        sent_ += pos_;
    } else {
        out_.append(block_.get(), pos_);
    }
    pos_ = 0;
}

} // namespace vrml
