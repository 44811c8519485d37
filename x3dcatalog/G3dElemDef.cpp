/*
 * Decides how the structural elements of a scene place their children, type their attributes and
 * pass on events. Placing a child tries the special cases first and then the generic definition;
 * the type of an attribute is asked of the generic definition first. Element events of the
 * document element travel on to the scene document, while attribute events end here.
 */
#include "x3dcatalog/G3dElemDef.h"

#include "docmodel/GenValue.h"
#include "docmodel/NoFieldText.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dDoc.h"

namespace vrml {

G3dElemDef::G3dElemDef(int typeId, const std::wstring& name, qwk::GenElemFactory* factory)
    : qwk::GenElemDef(typeId, name, factory)
{
}

G3dElemDef::~G3dElemDef() = default;

void G3dElemDef::destroySelf()
{
    // Needs an object made with new; no member may be touched afterwards.
    delete this;
}

void G3dElemDef::handleElemEvent(qwk::GenElem& element, const qwk::GenEvent& event)
{
    // The document element hands its events to the scene document.
    if (typeId() == kDocumentType)
        if (auto* doc = dynamic_cast<G3dDoc*>(&element))
            doc->onElemEvent(event);
}

void G3dElemDef::handleAttrEvent(qwk::GenElem& /*element*/, const qwk::GenAttrEvent& /*event*/) {}

bool G3dElemDef::resolveContainerField(qwk::GenElem& parent, int childTypeId, std::wstring& field)
{
    if (typeId() == kSceneType || typeId() == kProtoBodyType) {
        if (childTypeId == kUseType) {
            field = qwk::kNoFieldText;
            return true;
        }
        if (childTypeId == kProtoInstanceType || childTypeId == kScriptType) {
            field.clear();
            return true;
        }
    }
    // The general rule starts from an empty field.
    return qwk::GenElemDef::resolveContainerField(parent, childTypeId, field);
}

qwk::GenElem* G3dElemDef::newElement(qwk::GenElem* parent)
{
    return qwk::GenElemDef::newElement(parent);
}

bool G3dElemDef::acceptsChild(const qwk::GenElemDef& parentDef, const std::wstring& fieldName,
                              const qwk::GenElemDef* childDef)
{
    if (!childDef)
        return false;
    // Tested before the field lookup, so a USE child passes even under a field name the parent
    // lacks.
    if (childDef->typeId() == kUseType)
        return true;
    return parentDef.fieldAccepts(fieldName, *childDef);
}

int G3dElemDef::attrType(const std::wstring& attrName) const
{
    // A declared type wins. Zero means undeclared, and then appinfo on a ProtoDeclare reads as
    // SFString while an unlisted name stays 0.
    const int declared = qwk::GenElemDef::attrType(attrName);
    if (declared != 0)
        return declared;
    const int id = typeId();
    const bool otherSpelling =
        (id == kImportType && (attrName == L"inlineDEF" || attrName == L"importedDEF")) ||
        ((id == kProtoDeclareType || id == kExternProtoDeclareType || id == kFieldType) &&
         attrName == L"appinfo");
    return otherSpelling ? qwk::kTypeSFString : 0;
}

} // namespace vrml
