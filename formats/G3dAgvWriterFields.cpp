// The X3D writer's interface elements: the field declarations of Scripts and
// prototypes, and the fieldValue elements of prototype instances.
#include "formats/G3dAgvWriter.h"

#include "docmodel/AgvDocument.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/NodeTypeRow.h"
#include "x3ddoc/G3dBase.h"

namespace vrml {

namespace {

// The text form of a field's or fieldValue's value as the file keeps it: its
// typed value, else the text it was read with.
std::wstring valueTextOf(const qwk::GenElem* e)
{
    if (const qwk::GenValue* typed = G3dBase::theField(e); typed && typed->type() != qwk::kTypeNull)
        return typed->toSavedString();
    const qwk::GenAttr* text = e->viewAttr(L"value");
    return text ? text->value().toString() : std::wstring();
}

bool hasElementChildren(const qwk::GenElem* e)
{
    for (int i = 0; i < e->childCount(); ++i) {
        const qwk::GenElem* child = e->getChild(i);
        if (!qwk::isTextChild(child) && !qwk::isCDataChild(child))
            return true;
    }
    return false;
}

} // namespace

// A Script's (or shader's) field whose value comes through an IS connection: the instance
// gives the value, so the declaration carries none.
bool G3dAgvWriter::connectedThroughIs(const qwk::GenElem* node, const std::wstring& fieldName)
{
    if (node != isConnectedOf_) {
        isConnectedOf_ = node;
        isConnected_.clear();
        for (int i = 0; i < node->childCount(); ++i) {
            const qwk::GenElem* is = node->getChild(i);
            if (is->typeId() != kIsType)
                continue;
            for (int k = 0; k < is->childCount(); ++k) {
                const qwk::GenElem* connect = is->getChild(k);
                if (connect->typeId() == kConnectType)
                    isConnected_.insert(G3dBase::nodeField(connect));
            }
        }
    }
    return isConnected_.contains(fieldName);
}

void G3dAgvWriter::writeField(qwk::GenElem* field, qwk::AgvElem* parentOut)
{
    std::wstring valueText = valueTextOf(field);
    if (qwk::GenElem* owner = field->parent()) {
        if (owner->typeId() == kExternProtoDeclareType ||
            (declaresOwnFields(owner->typeId()) && connectedThroughIs(owner, G3dBase::name(field))))
            valueText.clear();
    }
    // Access codes without a word of their own become two declarations.
    switch (G3dBase::accessType(field)) {
    case kInitializeOnly:
        writeFieldElement(field, kInitializeOnly, valueText, true, parentOut);
        break;
    case kInputOnly:
        writeFieldElement(field, kInputOnly, std::wstring(), true, parentOut);
        break;
    case kInitializeOnly | kInputOnly:
        writeFieldElement(field, kInitializeOnly, valueText, true, parentOut);
        writeFieldElement(field, kInputOnly, std::wstring(), false, parentOut);
        break;
    case kOutputOnly:
        writeFieldElement(field, kOutputOnly, std::wstring(), true, parentOut);
        break;
    case kInitializeOnly | kOutputOnly:
        writeFieldElement(field, kInitializeOnly, valueText, true, parentOut);
        writeFieldElement(field, kOutputOnly, std::wstring(), false, parentOut);
        break;
    case kInputOnly | kOutputOnly:
        writeFieldElement(field, kInputOnly, std::wstring(), false, parentOut);
        writeFieldElement(field, kOutputOnly, std::wstring(), false, parentOut);
        break;
    case kInputOutput:
        writeFieldElement(field, kInputOutput, valueText, true, parentOut);
        break;
    default:
        break;
    }
}

void G3dAgvWriter::writeFieldElement(qwk::GenElem* field, int access, const std::wstring& valueText,
                                     bool withContent, qwk::AgvElem* parentOut)
{
    qwk::AgvElem* out = parentOut->addChild(L"field", kFieldType, field->def());
    qwk::AgvAttrList attrs;
    putText(field, L"name", G3dBase::name(field), attrs);
    qwk::GenValue number(qwk::kTypeSFInt32);
    number.setInt(G3dBase::type(field));
    put(field, L"type", number, attrs);
    number.setInt(access);
    put(field, L"accessType", number, attrs);
    if (withContent) {
        if (!valueText.empty())
            putText(field, L"value", valueText, attrs);
        for (const wchar_t* name : {L"xml:space", L"appInfo", L"documentation"}) {
            const std::wstring text = field->getAttrString(name);
            if (!text.empty())
                putText(field, name, text, attrs);
        }
    }
    moveAttrs(attrs, out);
    if (withContent)
        writeTextChildren(field, out); // the nodes of SFNode and MFNode values
}

void G3dAgvWriter::writeFieldValue(qwk::GenElem* fieldValue, qwk::AgvElem* parentOut)
{
    qwk::GenElem* instance = fieldValue->parent();
    if (!instance || instance->typeId() != kProtoInstanceType)
        return;
    const std::wstring name = G3dBase::name(fieldValue);
    const std::wstring valueText = valueTextOf(fieldValue);
    // An external prototype counts through the declaration its file holds.
    // When none can be found or loaded, nothing tells which values are
    // defaults: the fieldValue keeps all it has.
    if (qwk::GenElem* declaration = G3dBase::getProtoDeclareOfInstance(instance)) {
        qwk::GenElem* declared = interfaceFields_.find(declaration, name);
        if (!declared)
            return;
        const int type = G3dBase::type(declared);
        if (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode) {
            if (!hasElementChildren(fieldValue))
                return;
        } else {
            const qwk::GenValue* own = G3dBase::theField(fieldValue);
            const qwk::GenValue* byDefault = G3dBase::theField(declared);
            if (own && byDefault && own->equals(*byDefault))
                return;
        }
    }
    qwk::AgvElem* out = parentOut->addChild(L"fieldValue", kFieldValueType, fieldValue->def());
    qwk::AgvAttrList attrs;
    putText(fieldValue, L"name", name, attrs);
    if (!valueText.empty())
        putText(fieldValue, L"value", valueText, attrs);
    moveAttrs(attrs, out);
    writeTextChildren(fieldValue, out);
}

} // namespace vrml
