// The declarations of the classic parser: Script fields, prototype
// interfaces, external prototypes with their URL lists, and the nodes that
// stood where the document did not take them.
#include "formats/V97Parser.h"

#include "base/StringList.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <algorithm>

namespace vrml {

using qwk::GenAttr;
using qwk::GenElem;

// ---------------------------------------------------------------- Script declarations

std::unordered_set<std::wstring> V97Parser::declaredFieldNames(const GenElem* node)
{
    std::unordered_set<std::wstring> names;
    for (int i = 0; i < node->childCount(); ++i)
        if (const GenElem* child = node->getChild(i); child->typeId() == kFieldType)
            names.insert(G3dBase::name(child));
    return names;
}

void V97Parser::parseScriptField(GenElem* script, GenElem* scope, std::unordered_set<std::wstring>& declared)
{
    const auto [access, type, name] = parseFieldHead();
    if (type == 0) {
        skipDeclarationValue(access);
        return;
    }
    // A Script's fields are told apart by name: a second declaration of a
    // name is reported and left out (a save would write it with the first
    // one's IS connection, or in another order).
    if (!declared.insert(name).second) {
        report(messageText1(1127, name));
        skipDeclarationValue(access);
        return;
    }
    GenElem* field = G3dBase::appendFieldElem(script, access, type, name);
    if (code() == kIs) {
        parseIs(script, name);
        return;
    }
    parseInitialValue(field, access, name, scope);
}

// ---------------------------------------------------------------- prototypes

void V97Parser::parseProtoInterface(GenElem* declaration, GenElem* scope, G3dBase::FieldsByName& declared)
{
    const auto [access, type, name] = parseFieldHead();
    if (type == 0) {
        skipDeclarationValue(access);
        return;
    }
    GenElem* interface = G3dProtoDeclare::getProtoInterface(declaration);
    if (!interface)
        interface = G3dProtoDeclare::createProtoInterface(declaration);
    GenElem* field = G3dBase::declareField(interface, access, type, name, &declared);
    parseInitialValue(field, access, name, scope);
}

void V97Parser::parseExternInterface(GenElem* declaration, G3dBase::FieldsByName& declared)
{
    const auto [access, type, name] = parseFieldHead();
    if (type != 0)
        G3dBase::declareInterfaceField(declaration, access, type, name, &declared);
}

V97Parser::FieldHead V97Parser::parseFieldHead()
{
    const int access = accessOfKeyword();
    if (access == 0)
        raise(messageText1(1114, wideText()));
    advance();
    const int type = fieldTypeOfDeclaration();
    return {access, type, parseName()};
}

void V97Parser::parseInitialValue(GenElem* field, int access, const std::wstring& name, GenElem* scope)
{
    // Only fields that take a value in the file (initializeOnly, inputOutput) have one.
    if ((access & 1) == 0)
        return;
    const int at = field ? field->attrIndexOf(L"theField") : -1;
    if (const GenAttr* attr = field ? field->viewAttrAt(at) : nullptr)
        parseFieldValue(field, at, name, attr->type(), scope);
    else
        skipFieldValue();
}

int V97Parser::fieldTypeOfDeclaration()
{
    // The type is taken whatever its token: the names of the types 33 to 44
    // have no token code of their own.
    const std::wstring typeName = takeTokenText();
    const int type = qwk::fieldTypeCode(typeName);
    // A declaration of an unknown type is reported and left out, as an
    // unknown field is: nothing could hold or write its value.
    if (type == 0)
        report(messageText1(1107, typeName));
    return type;
}

void V97Parser::skipDeclarationValue(int access)
{
    if (code() == kIs || (access & 1) != 0)
        skipFieldValue();
}

void V97Parser::parseUrlList(qwk::StringList& list)
{
    if (code() == kString) {
        list.add(parseString());
        return;
    }
    if (code() != kOpenBracket)
        raise(messageText1(1114, wideText()));
    const int open = depth();
    try {
        advance();
        while (code() == kString)
            list.add(parseString());
        match(kCloseBracket);
    } catch (const v97r_error&) {
        closeBracket(open, kCloseBracket);
    }
}

// ---------------------------------------------------------------- detached nodes

GenElem* V97Parser::createDetachedNode(const std::wstring& typeName)
{
    G3dElemFactory* factory = getElemFactory();
    if (!factory || factory->typeIdOf(typeName) <= 0)
        return nullptr;
    qwk::GenElemDef* def = factory->findDef(typeName);
    if (!def)
        return nullptr;
    detached_.push_back(std::make_unique<GenElem>(factory->typeIdOf(typeName), typeName, def));
    return detached_.back().get();
}

GenElem* V97Parser::findDetachedNode(const std::wstring& name)
{
    if (name.empty())
        return nullptr;
    for (const auto& node : detached_)
        if (node->getDEF() == name && !isOn(detachedBeingRead_, node.get()))
            return node.get();
    return nullptr;
}

void V97Parser::dropDetachedNodes(const std::wstring& name)
{
    detached_.erase(std::remove_if(detached_.begin(), detached_.end(),
                                   [this, &name](const std::unique_ptr<GenElem>& node) {
                                       return node->getDEF() == name && !isOn(detachedBeingRead_, node.get());
                                   }),
                    detached_.end());
}

} // namespace vrml
