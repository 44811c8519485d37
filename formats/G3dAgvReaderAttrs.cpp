// The attribute rules of the X3D XML reader: field and fieldValue values by
// their type, prototype names, the spellings other tools write, and DEF
// names and the references to them made unique per scope.
#include "base/QwkErrorHandler.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvAttrList.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "formats/G3dAgvReader.h"
#include "formats/ReaderLimits.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/NodeTypeRow.h"
#include "x3ddoc/G3dBase.h"

#include <string_view>
#include <utility>

namespace vrml {

// Names are compared as views of known length: every attribute read passes here.
using namespace std::string_view_literals;

namespace {

// Sets the attribute to a text the reader made (a stored DEF name).
void applyText(qwk::GenAgvReader& reader, const std::wstring& elementName, const std::wstring& attrName,
               const std::wstring& text, qwk::GenElem* element)
{
    qwk::GenValue value(qwk::kTypeSFString);
    value.setString(text);
    reader.applyAttrValue(elementName, attrName, value, element);
}

bool isLeadingFieldAttr(const std::wstring& name)
{
    const std::wstring_view view(name);
    return view == L"type"sv || view == L"name"sv || view == L"accessType"sv;
}

} // namespace

void G3dAgvReader::readAttr(const std::wstring& elementName, const std::wstring& attrName,
                            const qwk::GenValue& value, qwk::GenElem* element)
{
    const std::wstring_view elem(elementName);
    const std::wstring_view attr(attrName);
    // A string value, as every DEF name is, is copied out once: measured here, then taken
    // as the name below.
    const bool oneString = value.type() == qwk::kTypeSFString;
    std::wstring text = oneString ? value.getString() : std::wstring();
    if (oneString ? !stringWithinLimit(text) : !stringsWithinLimit(value)) {
        if (errorHandler)
            errorHandler->addError(L"Error! A string is longer than " + std::to_wstring(kMaxStringBytes) +
                                   L" bytes; it is left out - " + elementName + L" " + attrName);
        return;
    }
    if (elem == L"field"sv) {
        readFieldAttr(attrName, value, element);
        return;
    }
    if (elem == L"fieldValue"sv) {
        readFieldValueAttr(attrName, value, element);
        return;
    }
    if (elem == L"Script"sv) {
        if (attr == L"DEF"sv)
            applyText(*this, elementName, attrName, defineName(element, value.getString()), element);
        else
            applyAttrValue(elementName, attrName, value, element);
        return;
    }
    if (elem == L"ProtoInstance"sv) {
        // Both "nodeType" and "name" hold the prototype's name.
        if (attr == L"name"sv)
            element->setNodeType(value.getString());
        if (attr == L"DEF"sv)
            applyText(*this, elementName, attrName, defineName(element, value.getString()), element);
        else
            applyAttrValue(elementName, attrName, value, element);
        return;
    }
    if (elem == L"ExternProtoDeclare"sv || elem == L"ProtoDeclare"sv) {
        if (attr == L"nodeType"sv) {
            if (elem == L"ExternProtoDeclare"sv && !value.getString().empty())
                G3dBase::setProxyNodeType(element, value.getString());
            return;
        }
        applyAttrValue(elementName, attr == L"appinfo"sv ? L"appInfo" : attrName, value, element);
        return;
    }
    // References to DEF names mean the latest node of that name before them, in the
    // element's scope, found only for such a reference.
    if (elem == L"ROUTE"sv) {
        if (attr == L"fromNode"sv || attr == L"toNode"sv) {
            applyText(*this, elementName, attrName,
                      builder_.resolveName(G3dBase::getScope(element), value.getString()), element);
            return;
        }
    } else if (elem == L"IMPORT"sv) {
        // inlineDEF and importedDEF are how X3D files spell the document's
        // InlineDEF and exportedDEF.
        if (attr == L"inlineDEF"sv || attr == L"InlineDEF"sv) {
            applyText(*this, elementName, L"InlineDEF",
                      builder_.resolveName(G3dBase::getScope(element), value.getString()), element);
            return;
        }
        if (attr == L"importedDEF"sv) {
            applyAttrValue(elementName, L"exportedDEF", value, element);
            return;
        }
    } else if (elem == L"EXPORT"sv) {
        if (attr == L"localDEF"sv) {
            applyText(*this, elementName, attrName,
                      builder_.resolveName(G3dBase::getScope(element), value.getString()), element);
            return;
        }
    }
    if (attr == L"DEF"sv) {
        const std::wstring name = oneString ? std::move(text) : value.getString();
        element->setDEF(G3dBase::isNode(element) && !name.empty() ? defineName(element, name) : name);
        return;
    }
    applyAttrValue(elementName, attrName, value, element);
}

void G3dAgvReader::readFieldAttrs(const std::wstring& elementName, const qwk::AgvAttrList& attrs,
                                  qwk::GenElem* element)
{
    for (const wchar_t* leading : {L"type", L"name", L"accessType"})
        if (const qwk::AgvAttr* attr = attrs.find(leading))
            readAttr(elementName, attr->name, attr->value(), element);
    for (const auto& attr : attrs.items())
        if (!isLeadingFieldAttr(attr->name) && std::wstring_view(attr->name) != L"value"sv)
            readAttr(elementName, attr->name, attr->value(), element);
    if (const qwk::AgvAttr* attr = attrs.find(L"value"))
        readAttr(elementName, attr->name, attr->value(), element);
}

void G3dAgvReader::readFieldAttr(const std::wstring& attrName, const qwk::GenValue& value,
                                 qwk::GenElem* element)
{
    const std::wstring_view attr(attrName);
    if (attr == L"type"sv) {
        G3dBase::setFieldType(element, value.getInt());
    } else if (attr == L"value"sv) {
        // Only a field that is initialized holds a value (the access is read
        // first): an event's declaration has none, and a save writes none.
        if ((G3dBase::accessType(element) & kInitializeOnly) != 0)
            G3dBase::setFieldValueText(element, value.getString());
    } else if (attr == L"accessType"sv) {
        G3dBase::setFieldAccess(element, value.getInt() | G3dBase::accessType(element));
    } else if (attr == L"DEF"sv) {
        element->setDEF(value.getString());
    } else {
        applyAttrValue(L"field", attr == L"appinfo"sv ? L"appInfo" : attrName, value, element);
    }
}

void G3dAgvReader::readFieldValueAttr(const std::wstring& attrName, const qwk::GenValue& value,
                                      qwk::GenElem* element)
{
    const std::wstring_view attr(attrName);
    if (attr == L"type"sv) {
        G3dBase::setFieldValueType(element, value.getInt());
    } else if (attr == L"name"sv) {
        G3dBase::setName(element, value.getString());
        // The declaration decides the type and access of an instance's value.
        if (qwk::GenElem* field = interfaceFieldOf(element->parent(), value.getString())) {
            G3dBase::setFieldValueType(element, G3dBase::type(field));
            G3dBase::setFieldValueAccess(element, G3dBase::accessType(field));
        }
    } else if (attr == L"value"sv) {
        G3dBase::setFieldValueText(element, value.getString());
    } else if (attr == L"accessType"sv) {
        G3dBase::setFieldValueAccess(element, value.getInt() | G3dBase::accessType(element));
    } else {
        applyAttrValue(L"fieldValue", attrName, value, element);
    }
}

qwk::GenElem* G3dAgvReader::interfaceFieldOf(qwk::GenElem* instance, const std::wstring& name)
{
    if (!G3dBase::isProtoInstance(instance) || name.empty())
        return nullptr;
    qwk::GenElem* declaration = builder_.interfaceOf(instance);
    return declaration ? G3dBase::findInterfaceField(declaration, name) : nullptr;
}

} // namespace vrml
