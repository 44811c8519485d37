// The element rules of the X3D XML reader: USE references, merged Scenes and heads,
// fieldValues and field declarations, prototype instances and nodes.
#include "formats/G3dAgvReader.h"

#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "base/XmlText.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvAttrList.h"
#include "docmodel/AgvElem.h"
#include "docmodel/AgvElemStream.h"
#include "docmodel/EmptyText.h"
#include "docmodel/GenAgvReadStream.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "docmodel/NoFieldText.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"

#include <iterator>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vrml {

namespace {

// Counts one level of the walk for as long as it lives.
class DepthStep {
  public:
    explicit DepthStep(int& depth) : depth_(depth) { ++depth_; }
    ~DepthStep() { --depth_; }
    DepthStep(const DepthStep&) = delete;
    DepthStep& operator=(const DepthStep&) = delete;

  private:
    int& depth_;
};

std::wstring attrText(const qwk::AgvAttrList& attrs, const wchar_t* name)
{
    const qwk::GenValue* value = attrs.findValue(name);
    return value ? value->getString() : std::wstring();
}

// The nodes whose XML element may give its url as source text in CDATA: a
// Script's code, a shader part's or program's source.
bool takesCodeText(const qwk::GenElem* element)
{
    const std::wstring& name = element->getName();
    return name == L"Script" || name == L"ShaderPart" || name == L"ShaderProgram";
}

// The elements whose rules need them whole (a Scene, head, field, fieldValue, prototype
// instance or declaration, ROUTE, or a text node's name), so that openLent leaves them to
// the typed way. Every node element is asked: the length and first character tell nearly
// all of them apart before any comparison.
bool readsWhole(std::wstring_view name)
{
    using namespace std::string_view_literals;
    switch (name.size()) {
    case 4:
        return name == L"head"sv;
    case 5:
        switch (name[0]) {
        case L'S':
            return name == L"Scene"sv;
        case L'f':
            return name == L"field"sv;
        case L'R':
            return name == L"ROUTE"sv;
        default:
            return false;
        }
    case 6:
        return name[0] == L'#' && (name == L"#CData"sv || name == L"#XText"sv);
    case 10:
        return name == L"fieldValue"sv;
    case 12:
        return name == L"ProtoDeclare"sv;
    case 13:
        return name == L"ProtoInstance"sv;
    case 18:
        return name == L"ExternProtoDeclare"sv;
    default:
        return false;
    }
}

} // namespace

G3dAgvReader::G3dAgvReader(qwk::QwkErrorHandler* errorHandler)
    : qwk::GenAgvReader(errorHandler), builder_(errorHandler, SceneBuilder::Encoding::Xml)
{
    // The fieldValues of an external prototype's instance take the types its
    // loaded declaration gives them.
    builder_.setExternalLoader(&G3dBase::loadExternProtoDecl);
}

G3dAgvReader::~G3dAgvReader() = default;

void G3dAgvReader::startRead()
{
    builder_.clear();
    codeOwner_ = nullptr;
    code_.reset();
    codeText_.clear();
    depth_ = 0;
    tooDeep_ = false;
    sceneMissingReported_ = false;
}

bool G3dAgvReader::readDocument(qwk::AgvDocument& in, qwk::GenElem* document)
{
    startRead();
    const bool read = qwk::GenAgvReader::readDocument(in, document);
    flushCodeText();
    builder_.clear();
    return read && !tooDeep_;
}

bool G3dAgvReader::readDocument(qwk::GenElem* document,
                                const std::function<bool(qwk::AgvElemStream&)>& produce)
{
    startRead();
    qwk::GenAgvReadStream stream(*this, document);
    const bool produced = produce(stream);
    flushCodeText();
    builder_.clear();
    return produced && stream.read() && !tooDeep_;
}

qwk::GenElem* G3dAgvReader::openChild(const qwk::AgvElem& in, qwk::GenElem* parent)
{
    // Taken only where readChild would read it as a Scene at once.
    if (in.name != L"Scene" || tooDeep_ || depth_ + 1 > kMaxDepth)
        return nullptr;
    qwk::GenElem* scene = sceneFor(parent);
    if (scene)
        ++depth_;
    return scene;
}

void G3dAgvReader::closeChild(const qwk::AgvElem&, qwk::GenElem*)
{
    --depth_;
}

void G3dAgvReader::readChild(const qwk::AgvElem& in, const std::wstring& name, const qwk::AgvAttrList& attrs,
                             qwk::GenElem* parent)
{
    const DepthStep step(depth_);
    if (tooDeep_)
        return;
    if (depth_ > kMaxDepth) {
        tooDeep_ = true;
        if (errorHandler)
            errorHandler->addError(builder_.tooDeepText());
        return;
    }
    // Compared as views of known length: every element passes here.
    using namespace std::string_view_literals;
    const std::wstring_view read(name);
    const bool node = read == L"ProtoInstance"sv || isNodeTypeName(name);
    if (node && parent && parent->getName() == L"X3D" && !G3dX3D::getScene(parent)) {
        // Nodes stand in a Scene; the X3D root itself takes none.
        if (!sceneMissingReported_ && errorHandler)
            errorHandler->addError(L"Error! The X3D element has no Scene element - " + name +
                                   L" and the nodes beside it are not read");
        sceneMissingReported_ = true;
        return;
    }
    if (node) {
        const std::wstring use = attrText(attrs, L"USE");
        if (!use.empty()) {
            readUse(name, use, attrs, parent);
            return;
        }
    }
    if (read == L"Scene"sv)
        readScene(in, parent);
    else if (qwk::GenElem* head = read == L"head"sv && parent && parent->getName() == L"X3D"
                                      ? G3dX3D::getHead(parent)
                                      : nullptr)
        // The document keeps one head, the one a save writes: a later head
        // element's content joins the first in file order, as Scenes merge.
        readChildren(in, head);
    else if (read == L"fieldValue"sv)
        readFieldValue(in, attrs, parent);
    else if (read == L"#CData"sv || read == L"#XText"sv)
        return;
    else if (read == L"ProtoInstance"sv)
        readProtoInstance(in, attrs, parent);
    else if (read == L"field"sv)
        readFieldElem(in, attrs, parent);
    else if (read == L"ROUTE"sv && !G3dBase::isScope(parent) && G3dBase::getScope(parent))
        // X3D files may place a ROUTE among a grouping node's children; the
        // document keeps every ROUTE in its Scene or ProtoBody.
        readNode(in, name, attrs, G3dBase::getScope(parent));
    else
        readNode(in, name, attrs, parent);
}

void G3dAgvReader::readText(const qwk::StringList&, qwk::GenElem*) {}

void G3dAgvReader::readCData(const qwk::StringList& piece, qwk::GenElem* parent)
{
    if (!parent || !takesCodeText(parent))
        return;
    if (parent != codeOwner_) {
        flushCodeText();
        if (!parent->findAttr(L"url") && !parent->createAttr(L"url"))
            return;
        codeOwner_ = parent;
        code_ = std::make_unique<qwk::StringList>();
        parent->appendAttrStrings(L"url", *code_);
        codeText_.clear();
    }
    // A writer splits code holding "]]>" across two CDATA sections: the
    // sections of one element are one string.
    codeText_ += qwk::joinLines(piece);
}

void G3dAgvReader::flushCodeText()
{
    qwk::GenElem* owner = codeOwner_;
    codeOwner_ = nullptr;
    if (!owner || !code_)
        return;
    code_->add(codeText_);
    codeText_.clear();
    if (qwk::GenAttr* url = owner->findAttr(L"url"))
        url->setStringList(*code_);
    code_.reset();
}

void G3dAgvReader::readUse(const std::wstring& name, const std::wstring& useName,
                           const qwk::AgvAttrList& attrs, qwk::GenElem* parent)
{
    // The USE's own scope: the parent when it is a Scene or ProtoBody.
    qwk::GenElem* scope = G3dBase::isScope(parent) ? parent : G3dBase::getScope(parent);
    const std::wstring stored = builder_.resolveName(scope, useName);
    std::wstring containerField = attrText(attrs, L"containerField");
    if (containerField.empty() && !G3dBase::isScope(parent))
        if (qwk::GenElem* node = builder_.latestDefNode(scope, stored))
            containerField = G3dBase::containerFieldDefault(parent, node);
    qwk::GenElem* use = parent->addChild(kUseType, L"USE", parent->childCount(), L"", stored, L"", L"");
    if (!use)
        return;
    if (!containerField.empty())
        G3dBase::setContainerField(use, containerField);
    keepOneSfNode(parent, use);
    // The USE of an instance keeps the prototype's name; the USE element's
    // definition has no such attribute, so it is added as plain text.
    if (name == L"ProtoInstance") {
        const std::wstring protoName = attrText(attrs, L"name");
        if (!protoName.empty()) {
            if (!use->findAttr(L"name"))
                use->addNewAttr(qwk::kTypeSFString, L"name", nullptr);
            use->setAttrString(L"name", protoName);
        }
    }
}

qwk::GenElem* G3dAgvReader::sceneFor(qwk::GenElem* parent)
{
    // Several Scene elements merge into the first, in file order.
    qwk::GenElem* scene = parent->findChildByName(L"Scene");
    if (!scene)
        scene = parent->addChild(0, L"Scene", parent->childCount(), qwk::kNoFieldText, qwk::kEmptyText,
                                 qwk::kEmptyText, qwk::kEmptyText);
    return scene;
}

void G3dAgvReader::readScene(const qwk::AgvElem& in, qwk::GenElem* parent)
{
    if (qwk::GenElem* scene = sceneFor(parent))
        readChildren(in, scene);
}

void G3dAgvReader::readFieldValue(const qwk::AgvElem& in, const qwk::AgvAttrList& attrs, qwk::GenElem* parent)
{
    qwk::GenElem* value = parent->addChild(0, L"fieldValue", parent->childCount(), L"", L"", L"", L"");
    if (!value) {
        reportUnknown(L"fieldValue");
        return;
    }
    readFieldAttrs(L"fieldValue", attrs, value);
    // A value for a field its prototype does not declare could not be
    // written back: it is reported and left out, with its nodes.
    if (G3dBase::isProtoInstance(parent) && builder_.interfaceOf(parent) &&
        !interfaceFieldOf(parent, G3dBase::name(value))) {
        if (errorHandler)
            errorHandler->addError(L"Error! Unknown fieldValue name - " + G3dBase::name(value));
        parent->removeChild(value);
        return;
    }
    readChildren(in, value);
    const std::wstring name = G3dBase::name(value);
    if (name.empty())
        return;
    for (int i = 0; i < value->childCount(); ++i)
        if (G3dBase::isNode(value->getChild(i)))
            G3dBase::setContainerField(value->getChild(i), name);
}

void G3dAgvReader::readFieldElem(const qwk::AgvElem& in, const qwk::AgvAttrList& attrs, qwk::GenElem* parent)
{
    qwk::GenElem* field = parent->addChild(0, L"field", parent->childCount(), L"", L"", L"", L"");
    if (!field) {
        reportUnknown(L"field");
        return;
    }
    readFieldAttrs(L"field", attrs, field);
    // A declaration without a known accessType or type is reported and left
    // out: no save could write it, and its value has no type to be read in.
    const wchar_t* missing = G3dBase::accessType(field) == 0 ? L"accessType"
                             : G3dBase::type(field) == 0     ? L"type"
                                                             : nullptr;
    if (missing) {
        if (errorHandler)
            errorHandler->addError(std::wstring(L"Error! Unknown ") + missing + L" of field - " +
                                   G3dBase::name(field));
        parent->removeChild(field);
        return;
    }
    readChildren(in, field);
}

void G3dAgvReader::readProtoInstance(const qwk::AgvElem& in, const qwk::AgvAttrList& attrs,
                                     qwk::GenElem* parent)
{
    qwk::GenElem* instance = parent->appendChild(0, L"ProtoInstance", L"", L"", L"", L"");
    if (!instance) {
        reportUnknown(L"ProtoInstance");
        return;
    }
    readAttrs(L"ProtoInstance", attrs, instance);
    // Recorded so that a declaration read later in the scope cannot take it over.
    builder_.findDeclaration(parent, instance->getNodeType());
    // A containerField the file gives stays (a proxy or a face of a
    // background is no default); without one the parent decides.
    if (attrText(attrs, L"containerField").empty())
        G3dBase::fixContainerField(instance);
    readChildren(in, instance);
    G3dBase::setProxyNodeType(instance, builder_.proxyTypeOf(instance));

    // Every interface field the file gives no value for gets one: the
    // declared default, except for node fields, which stay empty. An
    // external prototype that cannot be loaded declares no defaults; values
    // made up for it would be saved as given and override the real defaults
    // wherever the prototype loads, so its instance keeps the file's values.
    qwk::GenElem* declaration = builder_.interfaceOf(instance);
    qwk::GenElem* interface = declaration && G3dBase::isProtoDeclare(declaration)
                                  ? declaration->findChildByType(kProtoInterfaceType)
                                  : nullptr;
    // The instance's fieldValues by name, so that an interface of many
    // fields does not walk them for each (a name is found exactly or
    // without its event affixes, as G3dBase::findFieldValue finds it).
    std::unordered_set<std::wstring> given;
    for (int i = 0; interface && i < instance->childCount(); ++i)
        if (const qwk::GenElem* value = instance->getChild(i); value->typeId() == kFieldValueType)
            given.insert(G3dBase::name(value));
    for (int i = 0; interface && i < interface->childCount(); ++i) {
        qwk::GenElem* field = interface->getChild(i);
        if (field->typeId() != kFieldType)
            continue;
        const std::wstring fieldName = G3dBase::name(field);
        if (given.contains(fieldName) || given.contains(qwk::stripEventAffixes(fieldName)))
            continue;
        qwk::GenElem* value = G3dBase::addFieldValue(instance);
        if (!value)
            continue;
        given.insert(fieldName);
        const int type = G3dBase::type(field);
        G3dBase::setFieldValueAccess(value, G3dBase::accessType(field));
        G3dBase::setFieldValueType(value, type);
        G3dBase::setName(value, fieldName);
        if (type != 0 && type != qwk::kTypeSFNode && type != qwk::kTypeMFNode)
            if (const qwk::GenValue* initial = G3dBase::theField(field))
                G3dBase::setTheFieldValue(value, *initial);
    }
    if (instance->hasDEF())
        markNamesStale(instance);
    keepOneSfNode(parent, instance);
}

void G3dAgvReader::readNode(const qwk::AgvElem& in, const std::wstring& name, const qwk::AgvAttrList& attrs,
                            qwk::GenElem* parent)
{
    // Compared as views of known length: every node element passes here.
    using namespace std::string_view_literals;
    const std::wstring_view read(name);
    const bool declaration = read == L"ProtoDeclare"sv || read == L"ExternProtoDeclare"sv;
    qwk::GenElem* element =
        declaration ? readDeclaration(in, name, attrs, parent) : readElement(in, name, attrs, parent);
    finishNode(name, element, parent);
}

void G3dAgvReader::finishNode(const std::wstring& name, qwk::GenElem* element, qwk::GenElem* parent)
{
    // An element's CDATA sections are the last of its content.
    flushCodeText();
    if (!element) {
        reportUnknown(name);
        return;
    }
    // A new declaration may be the one a later instance means.
    const int type = element->typeId();
    if (type == kProtoDeclareType || type == kExternProtoDeclareType) {
        enterDeclaration(parent, element);
        return;
    }
    if (type == kIsType)
        checkConnections(element);
    if (element->hasDEF())
        markNamesStale(element);
    keepOneSfNode(parent, element);
}

G3dAgvReader::LentRead G3dAgvReader::openLent(const std::wstring& name,
                                              const std::vector<qwk::AgvLentAttr>& attrs,
                                              qwk::GenElem* parent, qwk::GenElem*& opened)
{
    opened = nullptr;
    // Only where readChild would go straight to readElement through readNode, at a depth
    // it takes; everything else, the messages about depth too, comes the typed way.
    using namespace std::string_view_literals;
    if (tooDeep_ || depth_ + 1 > kMaxDepth || !parent || std::wstring_view(parent->getName()) == L"X3D"sv ||
        readsWhole(name))
        return LentRead::Typed;
    for (const qwk::AgvLentAttr& attr : attrs)
        if (std::wstring_view(*attr.name) == L"USE"sv && !attr.value->getString().empty())
            return LentRead::Typed;
    qwk::GenElem* element = parent->addChild(0, name, parent->childCount(), qwk::kEmptyText, qwk::kEmptyText,
                                             qwk::kEmptyText, qwk::kEmptyText);
    if (!element) {
        finishNode(name, nullptr, parent);
        return LentRead::Skipped;
    }
    // One level deeper until closeLent, as readChild counts it while the content is read.
    ++depth_;
    try {
        for (const qwk::AgvLentAttr& attr : attrs)
            readLentAttr(name, attr, element);
    } catch (...) {
        --depth_;
        throw; // reported by the caller, as a failure inside readChild is
    }
    opened = element;
    return LentRead::Opened;
}

void G3dAgvReader::closeLent(const std::wstring& name, qwk::GenElem* opened, qwk::GenElem* parent)
{
    // The level openLent counted ends with the element, whatever happens.
    try {
        finishNode(name, opened, parent);
    } catch (...) {
        --depth_;
        throw; // reported by the caller, as a failure inside readChild is
    }
    --depth_;
}

qwk::GenElem* G3dAgvReader::readDeclaration(const qwk::AgvElem& in, const std::wstring& name,
                                            const qwk::AgvAttrList& attrs, qwk::GenElem* parent)
{
    qwk::GenElem* declaration = parent->addChild(0, name, parent->childCount(), L"", L"", L"", L"");
    if (!declaration)
        return nullptr;
    for (const auto& attr : attrs.items())
        readAttr(name, attr->name, attr->value(), declaration);
    builder_.openDeclaration(parent, declaration);
    readChildren(in, declaration);
    builder_.closeDeclaration(declaration);
    return declaration;
}

void G3dAgvReader::keepOneSfNode(qwk::GenElem* parent, qwk::GenElem* child)
{
    if (!parent || !child || !G3dBase::isNodeChild(child))
        return;
    // A node alone in its parent has no other node to drop.
    if (parent->childCount() == 1 && parent->getChild(0) == child)
        return;
    // Nor has a parent without single-node fields (a Scene or a ProtoBody): the child's
    // containerField is fetched only where it may name such a field.
    if (!SceneBuilder::mayHoldOneNode(parent))
        return;
    const std::wstring field = child->getContainerField();
    if (SceneBuilder::holdsOneNode(parent, field))
        builder_.dropFieldNodes(parent, field, child);
}

void G3dAgvReader::enterDeclaration(qwk::GenElem* parent, qwk::GenElem* declaration)
{
    if (!G3dBase::isScope(parent))
        return;
    const bool proto = declaration->typeId() == kProtoDeclareType;
    const std::wstring name = declaration->getAttrString(L"name");
    if (!builder_.takesOverEarlierInstances(parent, name, proto)) {
        builder_.enterDeclaration(parent, declaration);
        return;
    }
    if (errorHandler)
        errorHandler->addError(builder_.takesOverText(name));
    const int index = parent->indexOfChild(declaration);
    if (index >= 0)
        builder_.removeReadChild(parent, index);
}

void G3dAgvReader::checkConnections(qwk::GenElem* is)
{
    qwk::GenElem* node = is->parent();
    if (!node || !G3dBase::isNode(node))
        return;
    for (int i = 0; i < is->childCount();) {
        qwk::GenElem* connect = is->getChild(i);
        const std::wstring protoField = G3dBase::protoField(connect);
        const SceneBuilder::IsCheck check =
            connect->typeId() == kConnectType
                ? SceneBuilder::checkIsConnection(node, G3dBase::nodeField(connect), protoField, connect)
                : SceneBuilder::IsCheck::Connect;
        if (check == SceneBuilder::IsCheck::Undeclared && errorHandler)
            errorHandler->addError(builder_.unknownFieldText(protoField));
        if (check == SceneBuilder::IsCheck::Undeclared || check == SceneBuilder::IsCheck::Repeated)
            is->removeChildAt(i);
        else
            ++i;
    }
}

std::wstring G3dAgvReader::defineName(qwk::GenElem* node, const std::wstring& name)
{
    return builder_.defineName(G3dBase::getScope(node), node, name);
}

void G3dAgvReader::markNamesStale(qwk::GenElem* element)
{
    if (G3dDoc* doc = G3dBase::findG3dDoc(element))
        doc->invalidateNamedNodes();
}

void G3dAgvReader::reportUnknown(const std::wstring& name)
{
    if (errorHandler)
        errorHandler->addError(builder_.unknownNodeTypeText(name));
}

} // namespace vrml
