// The statements, nodes, prototypes and routes of the classic parser; the
// field values are in V97ParserValues.cpp.
#include "formats/V97Parser.h"

#include "base/FibonacciPlace.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "docmodel/EmptyText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dBaseKnownType.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/NamedNodeStack.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace vrml {

using qwk::GenAttr;
using qwk::GenElem;
using namespace std::string_view_literals;

// Puts an element on one of the parser's "being read" stacks for its
// lifetime, however the reading ends; a null element puts nothing.
struct V97Parser::BeingRead {
    BeingRead(std::vector<const GenElem*>& stack, const GenElem* element) : stack_(stack), element_(element)
    {
        if (element_)
            stack_.push_back(element_);
    }
    ~BeingRead()
    {
        if (element_)
            stack_.pop_back();
    }
    BeingRead(const BeingRead&) = delete;
    BeingRead& operator=(const BeingRead&) = delete;

  private:
    std::vector<const GenElem*>& stack_;
    const GenElem* element_;
};

// Counts one level of nodes or prototypes for its lifetime and refuses the
// level past the cap, before anything of it is read.
struct V97Parser::NestingGuard {
    explicit NestingGuard(V97Parser& parser) : parser_(parser)
    {
        if (++parser_.nesting_ > kMaxNesting) {
            --parser_.nesting_;
            parser_.raise(parser_.builder_.tooDeepText());
        }
    }
    ~NestingGuard() { --parser_.nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

  private:
    V97Parser& parser_;
};

namespace {

// Ends a scope's DEF names when its reading ends, however it ends.
class ScopeEnd {
  public:
    ScopeEnd(SceneBuilder& builder, const GenElem* scope) : builder_(builder), scope_(scope) {}
    ~ScopeEnd() { builder_.endScope(scope_); }
    ScopeEnd(const ScopeEnd&) = delete;
    ScopeEnd& operator=(const ScopeEnd&) = delete;

  private:
    SceneBuilder& builder_;
    const GenElem* scope_;
};

// The node elements below e, e itself left out.
size_t nodesBelow(const GenElem* e)
{
    size_t count = 0;
    std::vector<const GenElem*> pending(1, e);
    while (!pending.empty()) {
        const GenElem* next = pending.back();
        pending.pop_back();
        for (int i = 0; i < next->childCount(); ++i) {
            const GenElem* child = next->getChild(i);
            count += G3dBase::isNodeChild(child) ? 1 : 0;
            pending.push_back(child);
        }
    }
    return count;
}

// a == b for the short texts of names, compared a word at a time: the first
// and the last word of each, which overlap when shorter than two words.
bool sameBytes(std::string_view a, std::string_view b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    auto differ = [&a, &b](auto word, size_t at) {
        decltype(word) x;
        decltype(word) y;
        std::memcpy(&x, a.data() + at, sizeof x);
        std::memcpy(&y, b.data() + at, sizeof y);
        return x != y;
    };
    if (n >= 8)
        return !differ(uint64_t{}, 0) && !differ(uint64_t{}, n - 8) &&
               (n <= 16 || a.substr(8) == b.substr(8));
    if (n >= 4)
        return !differ(uint32_t{}, 0) && !differ(uint32_t{}, n - 4);
    return a == b;
}

bool beginsNodeStatement(int code)
{
    return code == V97Tokens::kIdentifier || code == V97Tokens::kDef || code == V97Tokens::kUse;
}

} // namespace

V97Parser::V97Parser(V97TokenStream& tokens, qwk::QwkErrorHandler* errors)
    : ParserBase(tokens, errors), builder_(errors, SceneBuilder::Encoding::Classic)
{
}

V97Parser::~V97Parser() = default;

std::wstring V97Parser::parseName()
{
    std::wstring name = wideText();
    match(kIdentifier);
    return name;
}

std::wstring& V97Parser::levelText(LevelBuffers& buffers, std::string_view bytes)
{
    const auto level = static_cast<size_t>(nesting_);
    while (buffers.size() <= level)
        buffers.push_back(std::make_unique<std::wstring>());
    // Each char converted as wideText converts it, into the room already there.
    std::wstring& buffer = *buffers[level];
    buffer.resize(bytes.size());
    wchar_t* out = buffer.data();
    for (const char c : bytes)
        *out++ = static_cast<wchar_t>(c);
    return buffer;
}

int V97Parser::fieldIndexOf(const GenElem& node, const std::wstring& fieldName)
{
    const qwk::GenElemDef* def = node.def();
    if (!def || fieldName.empty())
        return node.attrIndexOf(fieldName);
    FieldSlot& kept = fieldSlots_[fieldSlotPlace(def, fieldName.size(), fieldName.front(), fieldName.back())];
    if (kept.def != def || kept.name != fieldName) {
        kept.def = def;
        kept.name = fieldName;
        // Narrowed back as levelText widened: keptSlotOf finds the entry by the file's bytes.
        kept.bytes.resize(fieldName.size());
        std::transform(fieldName.begin(), fieldName.end(), kept.bytes.begin(),
                       [](wchar_t c) { return static_cast<char>(c); });
        kept.slot = def->defaultSlotOf(fieldName);
    }
    return kept.slot >= 0 ? node.defaultAttrIndex(kept.slot) : node.attrIndexOf(fieldName);
}

size_t V97Parser::fieldSlotPlace(const qwk::GenElemDef* def, size_t size, wchar_t front, wchar_t back)
{
    // The high bits of a Fibonacci hash of the definition's address, the
    // length and the first and last characters pick the place.
    const uint64_t key = reinterpret_cast<uintptr_t>(def) + size * 131 + static_cast<uint64_t>(front) * 7 +
                         static_cast<uint64_t>(back);
    return qwk::fibonacciPlace<kFieldSlotBits>(key);
}

int V97Parser::keptSlotOf(const qwk::GenElemDef* def, std::string_view bytes) const
{
    if (!def || bytes.empty())
        return -1;
    const FieldSlot& kept = fieldSlots_[fieldSlotPlace(def, bytes.size(), static_cast<wchar_t>(bytes.front()),
                                                       static_cast<wchar_t>(bytes.back()))];
    return kept.def == def && sameBytes(kept.bytes, bytes) ? kept.slot : -1;
}

std::wstring V97Parser::takeTokenText()
{
    std::wstring text = wideText();
    advance();
    return text;
}

int V97Parser::accessOfKeyword() const
{
    switch (code()) {
    case kField:
        return 1;
    case kEventIn:
        return 2;
    case kEventOut:
        return 4;
    case kExposedField:
        return 7;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- scene and header

bool V97Parser::parseScene(G3dDoc& doc, bool headerDemanded)
{
    if (!firstToken() && headerDemanded)
        return false;
    doc.setEncoding(L"VRML");
    GenElem* root = doc.firstChild();
    if (!root)
        return false;
    const std::wstring version = versionText();
    if (!version.empty())
        G3dX3D::setVersion(root, version);
    GenElem* scene = G3dX3D::getScene(root);
    if (!scene)
        scene = G3dX3D::createScene(root);
    parseHeaderStatements(root);
    builder_.clear();
    // The document's name table is read from the tree when first asked, as
    // the other encodings' readers leave it, rather than filled name by name
    // while the whole file is held in memory.
    doc.namedNodes().invalidate();
    const ScopeEnd sceneNames(builder_, scene);
    parseStatements(scene);
    // A token that cannot begin a statement is reported and skipped, so one
    // stray bracket does not drop the rest of the file.
    while (code() != kEof) {
        report(messageText1(1114, wideText()));
        skipStrayTokens();
        parseStatements(scene);
    }
    return true;
}

void V97Parser::parseHeaderStatements(GenElem* root)
{
    auto head = [root] {
        GenElem* h = G3dX3D::getHead(root);
        return h ? h : G3dX3D::createHead(root);
    };
    for (;;) {
        switch (code()) {
        case kProfile: {
            advance();
            const std::wstring profile = parseName();
            if (!profile.empty())
                G3dX3D::setProfile(root, profile);
            break;
        }
        case kComponent: {
            advance();
            const std::wstring text = parseName();
            const size_t colon = text.find(L':');
            const std::wstring name = colon == std::wstring::npos ? text : text.substr(0, colon);
            const std::wstring level = colon == std::wstring::npos ? std::wstring() : text.substr(colon + 1);
            if (!name.empty()) {
                GenElem* component = G3dBase::addComponent(head());
                G3dBase::setName(component, name);
                G3dBase::setLevel(component, qwk::textToInt(level));
            }
            break;
        }
        case kMeta: {
            advance();
            const std::wstring name = parseString();
            const std::wstring content = parseString();
            GenElem* meta = G3dBase::addMeta(head());
            G3dBase::setName(meta, name);
            G3dBase::setContent(meta, content);
            break;
        }
        default:
            return;
        }
    }
}

// ---------------------------------------------------------------- statements

void V97Parser::parseStatements(GenElem* scope)
{
    for (;;) {
        switch (code()) {
        case kIdentifier:
        case kDef:
        case kUse:
        case kExternProto:
        case kProto:
        case kRoute:
        case kImport:
        case kExport:
            parseStatement(scope, std::wstring(), scope);
            break;
        default:
            return;
        }
    }
}

void V97Parser::parseStatement(GenElem* parent, const std::wstring& containerField, GenElem* scope)
{
    const int start = depth();
    try {
        switch (code()) {
        case kIdentifier:
        case kDef:
        case kUse:
            parseNodeStatement(parent, containerField, scope);
            break;
        case kExternProto:
            parseExternProto(scope);
            break;
        case kProto:
            parseProto(scope);
            break;
        case kRoute:
            parseRoute(scope);
            break;
        case kImport:
            parseImport(scope);
            break;
        case kExport:
            parseExport(scope);
            break;
        default:
            raise(messageText1(1114, wideText()));
        }
    } catch (const v97r_error&) {
        skipToStatement(start);
    }
}

void V97Parser::parseImport(GenElem* scope)
{
    match(kImport);
    const std::wstring inlineDef = parseName();
    match(kPeriod);
    const std::wstring exported = parseName();
    std::wstring as;
    if (code() == kAs) {
        advance();
        as = parseName();
    }
    if (as == exported)
        as.clear();
    G3dBase::addImport(scope, builder_.resolveName(scope, inlineDef), exported, as);
}

void V97Parser::parseExport(GenElem* scope)
{
    match(kExport);
    const std::wstring local = parseName();
    std::wstring as;
    if (code() == kAs) {
        advance();
        as = parseName();
    }
    if (as == local)
        as.clear();
    G3dBase::addExport(scope, builder_.resolveName(scope, local), as);
}

void V97Parser::parseRoute(GenElem* scope)
{
    match(kRoute);
    const std::wstring fromNode = parseName();
    match(kPeriod);
    const std::wstring fromField = parseName();
    match(kTo);
    const std::wstring toNode = parseName();
    match(kPeriod);
    const std::wstring toField = parseName();
    G3dBase::addRoute(scope, builder_.resolveName(scope, fromNode), fromField,
                      builder_.resolveName(scope, toNode), toField);
}

// ---------------------------------------------------------------- nodes

bool V97Parser::isOn(const std::vector<const GenElem*>& stack, const GenElem* element)
{
    return std::find(stack.begin(), stack.end(), element) != stack.end();
}

void V97Parser::parseNodeStatement(GenElem* parent, const std::wstring& containerField, GenElem* scope)
{
    switch (code()) {
    case kIdentifier:
        parseNode(parent, containerField, scope, std::wstring());
        return;
    case kDef: {
        advance();
        if (code() != kIdentifier)
            match(kIdentifier); // reports the missing name
        const std::wstring& name = levelText(defNames_);
        advance();
        parseNode(parent, containerField, scope, name);
        return;
    }
    case kUse:
        break;
    default:
        raise(messageText1(1114, wideText()));
    }
    advance();
    const std::wstring name = builder_.resolveName(scope, parseName());
    // A prototype's field default may USE a node named before the
    // declaration: every instance that takes the default then shares that
    // one node instead of a copy of its own, which is worth a warning.
    if (!builder_.interfacesBeingRead().empty()) {
        const GenElem* declaration = builder_.interfacesBeingRead().back();
        const GenElem* named = G3dBase::findNodeByDef(scope, name);
        const GenElem* inside = named;
        while (inside && inside != declaration)
            inside = inside->parent();
        if (named && !inside)
            warn(L"A prototype's field default uses " + name +
                 L", which is named outside it: every instance taking the default shares that node.");
    }
    // A node that stood where the document did not take it becomes part of
    // the scene at its first USE, unless the scope already has that name.
    if (GenElem* detached = findDetachedNode(name); detached && !G3dBase::findNodeByDef(scope, name)) {
        GenElem* node = G3dBase::createNode(parent, G3dBase::nodeTypeName(detached));
        if (node) {
            node->assignContent(*detached, parent, true);
            node->setDEF(name);
            if (!containerField.empty())
                G3dBase::setContainerField(node, containerField);
            // The copy's names join the document's table as the read's other names do.
            G3dDoc* doc = G3dBase::findG3dDoc(node);
            if (doc && doc->editScope() == scope && doc->namedNodes().isUpToDate()) {
                std::vector<GenElem*> named;
                G3dBase::collectDefElems(node, named);
                for (GenElem* e : named)
                    doc->namedNodes().addNode(e);
            }
        }
        dropDetachedNodes(name);
        if (node)
            return;
    }
    G3dBase::addUseNode(parent, name, containerField);
}

void V97Parser::parseNode(GenElem* parent, const std::wstring& containerField, GenElem* scope,
                          const std::wstring& defName)
{
    if (code() != kIdentifier)
        raise(messageText1(1114, wideText()));
    NestingGuard level(*this);
    const std::wstring& typeName = levelText(typeNames_);
    advance();
    // The structural elements (ProtoInstance, ProtoDeclare, Scene, field...)
    // have no node form in this encoding: made here they would be elements no
    // save can write back, so their names count as unknown node types.
    const int typeId = getElemFactory()->typeIdOf(typeName);
    if (typeId > 0 && !isNodeTypeId(typeId)) {
        report(builder_.unknownNodeTypeText(typeName));
        skipNodeBody();
        return;
    }
    // A node read for a field of a node is made in that field: its
    // containerField is decided and set once, as it is inserted.
    const bool inNodeField = !containerField.empty() && G3dBase::isNode(parent);
    bool fieldSet = false;
    GenElem* node = nullptr;
    if (typeId > 0) {
        // The type's id is known: the creation need not look the name up again.
        node =
            createNodeOfKnownType(parent, inNodeField ? containerField : qwk::kEmptyText, typeName, typeId);
        // The insertion sets the field where the node has the attribute.
        fieldSet = inNodeField && node && node->viewContainerField();
    } else if (GenElem* declaration = builder_.findDeclaration(parent, typeName)) {
        // The copies are counted before they are made, and counted again as
        // made (an external prototype's defaults are known only once it is
        // loaded). In a node the instance is made in the field it is read
        // for, which is set on it below in any case.
        checkProtoDefaults(declaration);
        node = G3dBase::createProtoInstanceInField(
            parent, G3dBase::isNode(parent) ? containerField : std::wstring(), typeName, declaration);
    }
    if (node && G3dBase::isProtoInstance(node)) {
        const size_t copies = nodesBelow(node);
        checkCopiedNodes(copies);
        copiedNodes_ += copies;
    }
    bool detached = false;
    if (!node) {
        node = createDetachedNode(typeName);
        detached = node != nullptr;
    }
    if (!node) {
        // Reported once; the body goes unread and reading goes on after it.
        report(builder_.unknownNodeTypeText(typeName));
        skipNodeBody();
        return;
    }
    if (!defName.empty()) {
        // A USE is read as its name alone: the builder need not remember the node.
        const std::wstring stored = builder_.defineName(scope, nullptr, defName);
        // A detached node and its body are outside the document: their names
        // must not enter the document's table, which would outlive them. A
        // table out of date (a new document's, see parseScene) is read from
        // the tree when first asked.
        G3dDoc* doc = detached ? nullptr : G3dBase::findG3dDoc(node);
        if (!doc || !doc->namedNodes().isUpToDate())
            node->setDEF(stored);
        else
            G3dBase::setNodeDef(scope, node, stored);
    }
    if (inNodeField && !fieldSet)
        G3dBase::setContainerField(node, containerField);

    const BeingRead reading(detachedBeingRead_, detached ? node : nullptr);
    const bool declaresFields = declaresOwnFields(node->typeId());
    // The names of the fields the node declares, so that a Script of many
    // fields checks each new one without a walk over those before it.
    std::unordered_set<std::wstring> declared;
    if (declaresFields)
        declared = declaredFieldNames(node);
    const int open = depth();
    match(kOpenBrace);
    try {
        for (;;) {
            const int c = code();
            if (c == kIdentifier || c == kExternProto || c == kProto || c == kRoute)
                parseNodeBodyItem(node, scope);
            else if (declaresFields &&
                     (c == kEventIn || c == kEventOut || c == kField || (c == kExposedField && x3dFile())))
                parseScriptField(node, scope, declared);
            else
                break;
        }
        match(kCloseBrace);
    } catch (const v97r_error&) {
        closeBracket(open, kCloseBrace);
    }
}

void V97Parser::checkCopiedNodes(size_t more)
{
    if (copiedNodes_ + more > kCopiedNodesBase + inputSize())
        throw v97r_limit(messageTextInt(1106, line()) +
                         L"The prototype instances copy more default nodes than the file can hold.");
}

void V97Parser::checkProtoDefaults(GenElem* declaration)
{
    GenElem* interface =
        G3dBase::isProtoDeclare(declaration) ? G3dProtoDeclare::getProtoInterface(declaration) : nullptr;
    size_t defaults = 0;
    for (int i = 0; interface && i < interface->childCount(); ++i) {
        const GenElem* field = interface->getChild(i);
        if (G3dBase::type(field) == qwk::kTypeSFNode)
            defaults += nodesBelow(field);
    }
    checkCopiedNodes(defaults);
}

V97Parser::DroppedDeclaration::~DroppedDeclaration()
{
    if (!declaration)
        return;
    const int index = scope->indexOfChild(declaration);
    if (index >= 0)
        builder.removeReadChild(scope, index);
}

// The bookkeeping attributes every node carries (containerField,
// isBasicNode, DEF, USE, wireframe; access 0) are no fields a file can set.
bool V97Parser::isFieldOfFile(const GenAttr* attr)
{
    return !attr->def() || attr->def()->access() != 0;
}

bool V97Parser::nodeHasField(GenElem* node, const std::wstring& fieldName, bool childrenByVrmlName) const
{
    if (G3dBase::isProtoInstanceElem(node))
        return G3dBase::findFieldValue(node, fieldName) || G3dBase::findField(node, fieldName);
    if (!G3dBase::isBuiltinNode(node))
        return true;
    if (const GenAttr* attr = node->viewAttr(fieldName))
        return isFieldOfFile(attr);
    if (G3dBase::findField(node, fieldName))
        return true;
    if (declaresOwnFields(node->typeId()) && G3dBase::fieldElemNamed(node, fieldName))
        return true;
    return childrenByVrmlName;
}

void V97Parser::parseNodeBodyItem(GenElem* node, GenElem* scope)
{
    switch (code()) {
    case kIdentifier:
        break;
    case kExternProto:
        parseExternProto(scope);
        return;
    case kProto:
        parseProto(scope);
        return;
    case kRoute:
        parseRoute(scope);
        return;
    default:
        raise(messageText1(1114, wideText()));
    }
    // The name's bytes stay readable past one more token.
    const std::string_view nameBytes = text();
    advance();
    // VRML97 names of the fields that X3D calls "children".
    const std::wstring_view tag(node->getName());
    const bool childrenByVrmlName =
        (nameBytes == "level"sv && tag == L"LOD"sv) || (nameBytes == "choice"sv && tag == L"Switch"sv);
    // A field of a built-in node whose place fieldIndexOf keeps is reached
    // before its name is widened; a value that holds no nodes needs no name.
    const int slot = code() != kIs && !childrenByVrmlName && !G3dBase::isProtoInstanceElem(node)
                         ? keptSlotOf(node->def(), nameBytes)
                         : -1;
    if (slot >= 0) {
        const int at = node->defaultAttrIndex(slot);
        if (const GenAttr* attr = node->viewAttrAt(at); attr && isFieldOfFile(attr)) {
            const int type = attr->type();
            const bool nodeField = type == qwk::kTypeSFNode || type == qwk::kTypeMFNode;
            parseFieldValue(node, at, nodeField ? levelText(fieldNames_, nameBytes) : qwk::kEmptyText, type,
                            scope);
            return;
        }
    }
    std::wstring& fieldName = levelText(fieldNames_, nameBytes);
    if (code() == kIs) {
        if (!nodeHasField(node, fieldName, childrenByVrmlName)) {
            report(builder_.unknownFieldText(fieldName));
            skipFieldValue();
            return;
        }
        parseIs(node, fieldName);
        return;
    }
    if (childrenByVrmlName)
        fieldName = L"children";
    static const std::wstring kValueAttr = L"theField";
    // The attribute is found once here and reached by its index after.
    GenElem* element = node;
    int at = fieldIndexOf(*node, fieldName);
    const GenAttr* attr = node->viewAttrAt(at);
    if (attr && !isFieldOfFile(attr))
        attr = nullptr;
    if (G3dBase::isProtoInstanceElem(node)) {
        if (GenElem* value = G3dBase::findFieldValue(node, fieldName)) {
            element = value;
            at = value->attrIndexOf(kValueAttr);
            attr = value->viewAttrAt(at);
            // A node value written for the instance replaces the copies of
            // the interface default it was made with.
            const int type = G3dBase::type(value);
            if (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode)
                for (int i = value->childCount() - 1; i >= 0; --i)
                    if (G3dBase::isNodeChild(value->getChild(i)))
                        value->removeChildAt(i);
        }
    }
    if (!attr) {
        // Reported once; only this field's value is skipped.
        report(builder_.unknownFieldText(fieldName));
        skipFieldValue();
        return;
    }
    parseFieldValue(element, at, fieldName, attr->type(), scope);
}

void V97Parser::parseFieldValue(GenElem* element, int attrIndex, const std::wstring& fieldName, int type,
                                GenElem* scope)
{
    // Only a node field takes nodes: in any other a node statement is a value
    // of the wrong kind, reported (by the value's reader in a list).
    const bool nodeField = type == qwk::kTypeSFNode || type == qwk::kTypeMFNode;
    switch (code()) {
    case kOpenBracket: {
        const int open = depth();
        if (!nodeField || !beginsNodeStatement(peek())) {
            parseValue(element->attrAt(attrIndex), type);
            return;
        }
        try {
            advance();
            while (beginsNodeStatement(code())) {
                if (type == qwk::kTypeSFNode)
                    builder_.dropFieldNodes(element, fieldName, nullptr);
                parseNodeStatement(element, fieldName, scope);
            }
            match(kCloseBracket);
        } catch (const v97r_error&) {
            closeBracket(open, kCloseBracket);
        }
        return;
    }
    case kIdentifier:
    case kDef:
    case kUse:
        if (!nodeField) {
            report(messageText1(1114, wideText()));
            skipFieldValue();
            return;
        }
        if (type == qwk::kTypeSFNode)
            builder_.dropFieldNodes(element, fieldName, nullptr);
        parseNodeStatement(element, fieldName, scope);
        return;
    case kInteger:
    case kHexInteger:
    case kFloat:
    case kString:
    case kTrue:
    case kFalse:
        parseValue(element->attrAt(attrIndex), type);
        return;
    case kNull:
        if (type == qwk::kTypeSFNode)
            builder_.dropFieldNodes(element, fieldName, nullptr);
        advance();
        return;
    default:
        raise(messageText1(1114, wideText()));
    }
}

void V97Parser::parseIs(GenElem* element, const std::wstring& fieldName)
{
    match(kIs);
    const std::wstring protoField = parseName();
    // Outside a prototype's body there is no interface to connect to: the
    // connection is reported and the field keeps its value.
    const SceneBuilder::IsCheck check = SceneBuilder::checkIsConnection(element, fieldName, protoField);
    if (check == SceneBuilder::IsCheck::OutsideProto) {
        report(messageText1(1114, L"IS"));
        return;
    }
    if (!G3dBase::isNode(element))
        return;
    if (check == SceneBuilder::IsCheck::Undeclared)
        report(builder_.unknownFieldText(protoField));
    else if (check == SceneBuilder::IsCheck::Connect)
        G3dBase::addIsConnection(element, fieldName, protoField);
}

void V97Parser::skipNodeBody()
{
    if (code() != kOpenBrace)
        return;
    const int open = depth();
    advance();
    closeBracket(open, kCloseBrace);
}

void V97Parser::skipFieldValue()
{
    switch (code()) {
    case kOpenBracket: {
        const int open = depth();
        advance();
        closeBracket(open, kCloseBracket);
        return;
    }
    case kDef:
        advance();
        if (code() == kIdentifier)
            advance();
        if (code() == kIdentifier) {
            advance();
            skipNodeBody();
        }
        return;
    case kIdentifier:
        // A name without a body after it is the next field, not this one's value.
        if (peek() == kOpenBrace) {
            advance();
            skipNodeBody();
        }
        return;
    case kUse:
    case kIs:
        advance();
        if (code() == kIdentifier)
            advance();
        return;
    case kNull:
        advance();
        return;
    default:
        while (code() == kInteger || code() == kHexInteger || code() == kFloat || code() == kString ||
               code() == kTrue || code() == kFalse)
            advance();
        return;
    }
}

// ---------------------------------------------------------------- prototypes

void V97Parser::parseProto(GenElem* scope)
{
    parsePrototype(scope, PrototypeKind::Proto);
}

void V97Parser::parseExternProto(GenElem* scope)
{
    parsePrototype(scope, PrototypeKind::Extern);
}

void V97Parser::parsePrototype(GenElem* scope, PrototypeKind kind)
{
    const bool proto = kind == PrototypeKind::Proto;
    // Only a PROTO nests: its body holds statements.
    std::optional<NestingGuard> level;
    if (proto)
        level.emplace(*this);
    match(proto ? kProto : kExternProto);
    const std::wstring name = parseName();
    const bool dropped = builder_.takesOverEarlierInstances(scope, name, proto);
    if (dropped)
        report(builder_.takesOverText(name));
    GenElem* declaration =
        proto ? G3dBase::addProtoDeclare(scope, name) : G3dBase::addExternProto(scope, name);
    if (!declaration)
        raise(messageText1(1114, name));
    if (!dropped)
        builder_.enterDeclaration(scope, declaration);
    const DroppedDeclaration drop{builder_, scope, dropped ? declaration : nullptr};

    // A PROTO's own interface defaults cannot hold instances of it: an
    // instance copies those defaults, which would then hold the instance itself.
    int open = depth();
    {
        const BeingRead reading(builder_.interfacesBeingRead(), proto ? declaration : nullptr);
        // The new declaration's fields by name, so that an interface of many
        // fields finds an earlier declaration of a name without a walk.
        G3dBase::FieldsByName declared;
        try {
            match(kOpenBracket);
            while (accessOfKeyword() != 0) {
                if (proto)
                    parseProtoInterface(declaration, scope, declared);
                else
                    parseExternInterface(declaration, declared);
            }
            match(kCloseBracket);
        } catch (const v97r_error&) {
            closeBracket(open, kCloseBracket);
        }
    }

    if (!proto) {
        qwk::StringList urls;
        parseUrlList(urls);
        G3dBase::setUrls(declaration, urls);
        return;
    }
    open = depth();
    try {
        match(kOpenBrace);
        GenElem* body = G3dProtoDeclare::getProtoBody(declaration);
        if (!body)
            body = G3dProtoDeclare::createProtoBody(declaration);
        const ScopeEnd bodyNames(builder_, body);
        parseStatements(body);
        match(kCloseBrace);
    } catch (const v97r_error&) {
        closeBracket(open, kCloseBrace);
    }
}

} // namespace vrml
