// The X3D writer's attribute decisions: which attributes of an element are
// written, under which names, and when a containerField is needed.
#include "formats/G3dAgvWriter.h"

#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/GenAgvWriterWalk.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "formats/RouteFieldNames.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <string>

namespace vrml {

namespace {

// A string, not a character array: every attribute is compared with it, and
// a string comparison gives up at the first difference in length.
const std::wstring kContainerField = L"containerField";

// The node a ROUTE names, as seen from the ROUTE's scope (imported nodes by
// their AS names included).
qwk::GenElem* routeNode(qwk::GenElem* route, const std::wstring& name)
{
    qwk::GenElem* scope = G3dBase::getScope(route);
    G3dDoc* doc = G3dBase::findG3dDoc(route);
    qwk::GenElem* node = doc ? doc->findNodeInScope(name, scope) : G3dBase::findDefNodeInScope(scope, name);
    if (!node || G3dBase::isUse(node))
        node = findDefNodeInScopeTree(scope, name);
    return node;
}

// The standard XML spelling of an attribute the document names otherwise; the name itself
// when it has none of its own.
const std::wstring& xmlSpelling(int typeId, const std::wstring& name)
{
    static const std::wstring inlineDef = L"inlineDEF";
    static const std::wstring importedDef = L"importedDEF";
    static const std::wstring appinfo = L"appinfo";
    switch (typeId) {
    case kImportType:
        if (name == L"InlineDEF")
            return inlineDef;
        if (name == L"exportedDEF")
            return importedDef;
        break;
    case kProtoDeclareType:
    case kExternProtoDeclareType:
    case kFieldType:
        if (name == L"appInfo")
            return appinfo;
        break;
    default:
        break;
    }
    return name;
}

// An empty name or text that reads back as the attribute's default says
// nothing (an empty DEF, for one). Lists are not formatted to find out: one
// at its default has already been left out.
bool emptySaysNothing(const qwk::GenElem* element, const std::wstring& name, const qwk::GenValue& value)
{
    const int type = value.type();
    if ((type != qwk::kTypeSFString && type != qwk::kTypeSFUrl) || !value.hasString(std::wstring()))
        return false;
    const qwk::GenValue* byDefault = element->def() ? element->def()->attrDefault(name) : nullptr;
    return !byDefault || byDefault->toString().empty();
}

} // namespace

const std::wstring& G3dAgvWriter::spelling(qwk::GenElem* element, const std::wstring& name) const
{
    return target_ == Target::XmlText ? xmlSpelling(element->typeId(), name) : name;
}

void G3dAgvWriter::put(qwk::GenElem* element, const std::wstring& name, const qwk::GenValue& value,
                       qwk::AgvAttrList& out, bool)
{
    out.setValue(spelling(element, name), value);
}

void G3dAgvWriter::put(qwk::GenElem* element, const std::wstring& name, const qwk::GenValue& value,
                       qwk::AgvLentAttrList& out, bool own)
{
    const std::wstring& spelled = spelling(element, name);
    // The element's own name and value live as long as the save.
    if (own && &spelled == &name)
        out.lendLasting(name, value);
    else
        out.keep(spelled, value);
}

template <class Out>
void G3dAgvWriter::putText(qwk::GenElem* element, const std::wstring& name, const std::wstring& text,
                           Out& out)
{
    qwk::GenValue value(qwk::kTypeSFString);
    value.setString(text);
    put(element, name, value, out);
}

template void G3dAgvWriter::putText(qwk::GenElem*, const std::wstring&, const std::wstring&,
                                    qwk::AgvAttrList&);

void G3dAgvWriter::collectAttributes(qwk::GenElem* element, qwk::AgvAttrList& out)
{
    collectInto(element, out);
}

void G3dAgvWriter::collectLentAttributes(qwk::GenElem* element, qwk::AgvLentAttrList& out)
{
    collectInto(element, out);
}

template <class Out> void G3dAgvWriter::collectInto(qwk::GenElem* element, Out& out)
{
    const bool instance = element->typeId() == kProtoInstanceType;
    if (instance) {
        // The prototype's name is kept in "nodeType"; files carry it as "name".
        std::wstring prototype = element->getNodeType();
        if (prototype.empty())
            prototype = element->getNameAttr();
        if (!prototype.empty())
            putText(element, L"name", prototype, out);
    }
    forEachWrittenAttrWith(element, [&](const std::wstring& name, const qwk::GenValue& value, bool own) {
        if (!(instance && name == L"name"))
            mapAttribute(element, name, value, own, out);
    });
    if (element->typeId() == kExternProtoDeclareType) {
        const std::wstring proxy = element->getAttrString(L"proxyNodeType");
        if (!proxy.empty())
            putText(element, L"nodeType", proxy, out);
    }
}

bool G3dAgvWriter::maySpecialAttribute(int typeId, const std::wstring& name) const
{
    return name == kContainerField || (typeId == kX3dType && (name == L"profile" || name == L"version")) ||
           (typeId == kComponentType && name == L"level");
}

bool G3dAgvWriter::writeSpecialAttribute(const std::wstring& name, const qwk::GenValue& value,
                                         qwk::GenElem* element, qwk::AgvAttrList& out)
{
    if (name != kContainerField) {
        if (!maySpecialAttribute(element->typeId(), name))
            return false;
        // Names as the document spells them: collectAttributes maps them.
        out.setValue(name, value);
        return true;
    }
    // Compared with the parent's choice, never with the node type's own default. In its own
    // place the element's field is the value at hand.
    qwk::GenElem* place = placeOf(element);
    // The walk offers the element's own attribute: in its own place the value is the place's
    // containerField itself.
    if (place == element ? writesContainerField(place, value, true)
                         : writesContainerField(place, place->getContainerField()))
        out.setValue(name, value);
    return true;
}

template <class Out>
void G3dAgvWriter::mapAttribute(qwk::GenElem* element, const std::wstring& name, const qwk::GenValue& value,
                                bool own, Out& out)
{
    const int id = element->typeId();
    if (name == kContainerField) {
        qwk::GenElem* place = placeOf(element);
        const std::wstring field = place->getContainerField();
        if (writesContainerField(place, field))
            putText(element, name, field, out);
        return;
    }
    switch (id) {
    case kRouteType:
        if (name == L"fromField" || name == L"toField") {
            const std::wstring nodeName =
                element->getAttrString(name == L"fromField" ? L"fromNode" : L"toNode");
            putText(element, name, routeFieldNameForFile(routeNode(element, nodeName), value.getString()),
                    out);
            return;
        }
        break;
    case kFieldValueType:
        if (name == L"type" || name == L"accessType")
            return;
        break;
    case kScriptType:
        if (name == L"url" && urlIsInlineCode(element))
            return; // written as CDATA
        break;
    case kImportType:
        if (name == L"AS" && value.getString().empty() && G3dBase::exportedDef(element).empty())
            return;
        break;
    default:
        break;
    }
    writeDefaultAttr(element, name, value, own, out);
}

template <class Out>
void G3dAgvWriter::writeDefaultAttr(qwk::GenElem* element, const std::wstring& name,
                                    const qwk::GenValue& value, bool own, Out& out)
{
    if (value.type() == qwk::kTypeNull || emptySaysNothing(element, name, value))
        return;
    // A built-in node's defaults are its definition's, which writeAttrs has
    // compared with already; an instance's are its prototype's interface values.
    if (G3dBase::isProtoInstance(element) && name != kContainerField) {
        const qwk::GenValue* byDefault = G3dBase::protoFieldDef(element, name);
        if (byDefault && byDefault->equals(value))
            return;
    }
    put(element, name, value, out, own);
}

namespace {

// A built-in node (no USE, no prototype instance) named as its definition. A name that is
// its definition's shares that text, so the same address settles it without comparing.
bool plainBuiltinNode(const qwk::GenElem* e)
{
    const qwk::GenElemDef* def = e ? e->def() : nullptr;
    return def && G3dBase::isBuiltinNode(e) &&
           (&e->getName() == &def->name() || e->getName() == def->name()) && !G3dBase::isUse(e) &&
           !G3dBase::isProtoInstance(e);
}

// Whether the element carries its definition's name as that very text.
bool sharesDefName(const qwk::GenElem* e)
{
    const qwk::GenElemDef* def = e ? e->def() : nullptr;
    return def && &e->getName() == &def->name();
}

} // namespace

bool G3dAgvWriter::writesContainerField(qwk::GenElem* place, const std::wstring& field)
{
    qwk::GenValue text(qwk::kTypeSFString);
    text.setString(field);
    return writesContainerField(place, text);
}

bool G3dAgvWriter::writesContainerField(qwk::GenElem* place, const qwk::GenValue& field)
{
    // Only asked where the answer may be remembered (writesContainerField below).
    const qwk::GenAttr* own =
        sharesDefName(place) && sharesDefName(place->parent()) ? place->viewContainerField() : nullptr;
    return writesContainerField(place, field, own && &own->value() == &field);
}

bool G3dAgvWriter::writesContainerField(qwk::GenElem* place, const qwk::GenValue& field, bool placesOwn)
{
    qwk::GenElem* parent = place->parent();
    // Two elements that carry their definitions' names (sharing that text) are plain
    // built-in nodes or not by their definitions and type ids alone; the place's own field
    // lives, unchanged, as long as the save (mostly one attribute its definition shares for
    // the text), so its address stands for its text. The answer is then remembered by those,
    // the last one for each type id of the place (a type mostly stands in one field).
    const bool lasting = placesOwn && sharesDefName(place) && sharesDefName(parent);
    const FieldAt at{parent ? parent->def() : nullptr, place->def(), parent ? parent->typeId() : 0,
                     place->typeId(), &field};
    const auto type = static_cast<size_t>(at.placeType);
    const bool remembered = lasting && at.placeType >= 0 && at.placeType < kFieldsByTypeLimit;
    if (remembered && type < fieldsAt_.size() && fieldsAt_[type].first == at)
        return fieldsAt_[type].second;
    const auto remember = [&](bool needed) {
        if (remembered) {
            if (fieldsAt_.size() <= type)
                fieldsAt_.resize(type + 1);
            fieldsAt_[type] = {at, needed};
        }
        return needed;
    };
    if (field.hasString(std::wstring()))
        return remember(false);
    // Between two such nodes the answer depends on their type names and definitions and on
    // the field: nothing else of either node is looked at.
    if (!plainBuiltinNode(place) || !plainBuiltinNode(parent))
        return containerFieldNeeded(place);
    return remember(writesChosenField(parent, place, field));
}

bool G3dAgvWriter::writesChosenField(qwk::GenElem* parent, qwk::GenElem* place, const qwk::GenValue& field)
{
    auto& choices = fieldChoices_[{parent->def(), place->def()}];
    for (const auto& [known, needed] : choices)
        if (field.hasString(known))
            return needed;
    const bool needed = containerFieldNeeded(place);
    choices.emplace_back(field.getString(), needed);
    return needed;
}

bool G3dAgvWriter::containerFieldNeeded(qwk::GenElem* element)
{
    if (!element || !G3dBase::isNode(element))
        return false;
    qwk::GenElem* parent = element->parent();
    if (!parent || !G3dBase::isNode(parent))
        return false;
    if (G3dBase::isUse(parent)) {
        parent = G3dBase::defNodeOfUse(parent);
        if (!parent || G3dBase::isUse(parent))
            return false;
    }
    return G3dBase::checkContainerField(parent, element);
}

} // namespace vrml
