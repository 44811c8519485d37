#include "x3dcatalog/G3dBasicNodeDef.h"

#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"
#include "docmodel/NoFieldText.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBasicNode.h"

namespace vrml {

namespace {

// The version that marks the bookkeeping attributes: no X3D field has it.
constexpr int kBookkeepingVersion = 100;

} // namespace

G3dBasicNodeDef::G3dBasicNodeDef(int typeId, const std::wstring& name, qwk::GenElemFactory* factory)
    : qwk::GenElemDef(typeId, name, factory)
{
    constexpr uint32_t kSaved = qwk::GenAttrDef::kCreateByDefault | qwk::GenAttrDef::kSignificant;
    constexpr uint32_t kNotSaved = qwk::GenAttrDef::kCreateByDefault;
    addAttrDef(0, qwk::kTypeSFString, L"containerField", kSaved, kBookkeepingVersion);
    addAttrDef(0, qwk::kTypeSFBool, L"isBasicNode", kNotSaved, kBookkeepingVersion);
    addAttrDef(0, qwk::kTypeSFString, L"DEF", kSaved, kBookkeepingVersion);
    addAttrDef(0, qwk::kTypeSFString, L"USE", kSaved, kBookkeepingVersion);
    addAttrDef(0, qwk::kTypeSFBool, L"wireframe", kNotSaved, kBookkeepingVersion);
    setDefaultBool(L"isBasicNode", true);
    setDefaultBool(L"wireframe", false);
}

G3dBasicNodeDef::~G3dBasicNodeDef() = default;

void G3dBasicNodeDef::destroySelf()
{
    delete this;
}

void G3dBasicNodeDef::handleElemEvent(qwk::GenElem& /*element*/, const qwk::GenEvent& /*event*/) {}

void G3dBasicNodeDef::handleAttrEvent(qwk::GenElem& /*element*/, const qwk::GenAttrEvent& /*event*/) {}

bool G3dBasicNodeDef::resolveContainerField(qwk::GenElem& parent, int childTypeId, std::wstring& field)
{
    // "##" (no field) is written only where it stays: most children take a
    // field of the node, and the text would be replaced at once.
    // A node holds at most one IS element; a second one falls through to
    // the rules below, which refuse it.
    if (childTypeId == kUseType || (childTypeId == kIsType && !parent.findChildByType(kIsType))) {
        field = qwk::kNoFieldText;
        return true;
    }
    if (childTypeId == kProtoInstanceType) {
        field.clear();
        return true;
    }
    // A declared field of its own belongs to no field of the node.
    if (childTypeId == kFieldType && declaresOwnFields(typeId())) {
        field.clear();
        return true;
    }
    if (typeId() == kScriptType) {
        if (childTypeId == kFieldType || isNodeTypeId(childTypeId)) {
            field.clear();
            return true;
        }
        field = qwk::kNoFieldText;
        return false;
    }
    const qwk::GenElemDef* childDef = factory() ? factory()->findDefById(childTypeId) : nullptr;
    if (!childDef) {
        field = qwk::kNoFieldText;
        return false;
    }
    // Copied into the caller's room, which mostly holds a name already.
    if (const qwk::GenAttrDef* d = findNodeFieldFor(*childDef))
        field = d->name();
    else
        field.clear();
    return !field.empty();
}

qwk::GenElem* G3dBasicNodeDef::newElement(qwk::GenElem* parent)
{
    auto* node = new G3dBasicNode(typeId(), name(), this);
    node->setParent(parent);
    return node;
}

void G3dBasicNodeDef::setComponent(int number, const std::wstring& name, int level)
{
    componentNumber_ = number;
    componentName_ = name;
    componentLevel_ = level;
}

bool G3dBasicNodeDef::inProfile(int profileId) const
{
    if (profileId < 1 || profileId > 7)
        return false;
    return (profileMask_ & (1u << (profileId - 1))) != 0;
}

} // namespace vrml
