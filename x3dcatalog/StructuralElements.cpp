/*
 * Keeps the XML structure of an X3D scene as a constant table and turns rows into element
 * definitions inside a factory. defineXmlElements walks the table, and buildStructuralElement
 * makes one definition per row: it registers it, adds the attributes and child lists, then sets
 * defaults and accepted types. Those last two passes find their target by name, so they have to
 * follow the adding. Rows refer to each other by type id and not by pointer, which lets G3dDoc
 * accept 301 although the X3D row comes after it.
 */
#include "x3dcatalog/StructuralElements.h"

#include "base/NumberText.h"
#include "base/WideText.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dElemDef.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/Web3dSite.h"

#include <cstring>
#include <string>

namespace vrml {

namespace {

using enum qwk::GenValueType;

// Flag words of the structural attributes.
constexpr uint8_t kNone = 0x00;        // neither created nor saved
// The flag word has two bits: 0x01 asks for creation along with the element, 0x02 for saving.
// Attributes with this value, such as foundUrl or wireframe, exist while the program works with
// the element but stay out of the written file.
constexpr uint8_t kBookkeeping = 0x01; // created, never saved
// In this table the xml:lang and dir attributes of meta use it, so a meta element does not start
// out with them.
constexpr uint8_t kSetOnly = 0x02;     // saved, created only when set
// Equals kBookkeeping | kSetOnly, 0x01 + 0x02 = 0x03, and has to be kept so if either bit changes.
constexpr uint8_t kSaved = 0x03;       // created and saved

// The UI flag of a URL list that names scene files.
constexpr uint8_t kSceneFiles = 0x10;

// Every element is from VRML97 on.
constexpr int kElementVersion = 20;

// The child lists that take any node accept 318 (a prototype instance), 328
// (every node type) and 309 (a USE reference).
// clang-format off
const StructuralElementRow kElements[] = {
    {320, "G3dDoc",
     {{"filename", kTypeSFString, kBookkeeping},
      {"absPath", kTypeSFString, kBookkeeping},
      {"encoding", kTypeSFString, kBookkeeping},
      {"worldURL", kTypeSFString, kBookkeeping},
      {"fileFormat", kTypeSFInt32, kBookkeeping},
      {"isProtoDoc", kTypeSFBool, kBookkeeping, "FALSE"}},
     {{"x3d", kTypeSFNode, {301}},
      {"g3dview", kTypeMFNode, {321}}}},
    {301, "X3D",
     {{"profile", kTypeSFString, kSaved, "Immersive"},
      {"version", kTypeSFString, kSaved},
      {"xmlns:xsd", kTypeSFString, kNone, "http://www.w3.org/2001/XMLSchema-instance"},
      {"xsd:noNamespaceSchemaLocation", kTypeSFString, kNone,
       ORVEL_WEB3D_SCHEMA_SITE "x3d-3.0.xsd"}},
     {{"head", kTypeSFNode, {302}},
      {"scene", kTypeSFNode, {305}}}},
    {302, "head",
     {},
     {{"component", kTypeMFNode, {303}},
      {"meta", kTypeMFNode, {304}}}},
    {303, "component",
     {{"name", kTypeSFString, kSaved},
      {"level", kTypeSFInt32, kSaved}},
     {}},
    {304, "meta",
     {{"name", kTypeSFString, kSaved},
      {"content", kTypeSFString, kSaved},
      {"http-equiv", kTypeSFString, kSaved},
      {"scheme", kTypeSFString, kSaved},
      {"xml:lang", kTypeSFString, kSetOnly},
      {"dir", kTypeSFString, kSetOnly}},
     {}},
    {305, "Scene",
     {},
     {{"protoDeclare", kTypeMFNode, {315}},
      {"externProtoDeclare", kTypeMFNode, {314}},
      {"route", kTypeMFNode, {306}},
      {"import", kTypeMFNode, {307}},
      {"export", kTypeMFNode, {308}},
      {"children", kTypeMFNode, {318, kAnyNodeAbstract, 309}}}},
    {306, "ROUTE",
     {{"fromNode", kTypeSFString, kSaved},
      {"fromField", kTypeSFString, kSaved},
      {"toNode", kTypeSFString, kSaved},
      {"toField", kTypeSFString, kSaved}},
     {}},
    {307, "IMPORT",
     {{"InlineDEF", kTypeSFString, kSaved},
      {"exportedDEF", kTypeSFString, kSaved},
      {"AS", kTypeSFString, kSaved}},
     {}},
    {308, "EXPORT",
     {{"localDEF", kTypeSFString, kSaved},
      {"AS", kTypeSFString, kSaved}},
     {}},
    {309, "USE",
     {{"DEF", kTypeSFString, kSaved},
      {"containerField", kTypeSFString, kSaved},
      {"nodeType", kTypeSFString, kBookkeeping},
      {"wireframe", kTypeSFBool, kBookkeeping, "FALSE"}},
     {}},
    {310, "field",
     {{"name", kTypeSFString, kSaved},
      {"type", kTypeSFInt32, kSaved},
      {"accessType", kTypeSFInt32, kSaved},
      {"value", kTypeSFString, kSaved},
      {"xml:space", kTypeSFString, kSaved},
      {"appInfo", kTypeSFString, kSaved},
      {"documentation", kTypeSFString, kSaved},
      {"theField", kTypeSFString, kBookkeeping}},
     {{"children", kTypeMFNode, {318, kAnyNodeAbstract, 309}},
      {"protoDeclare", kTypeMFNode, {315}}}},
    {311, "fieldValue",
     {{"name", kTypeSFString, kSaved},
      {"value", kTypeSFString, kSaved},
      {"type", kTypeSFInt32, kSaved},
      {"accessType", kTypeSFInt32, kSaved},
      {"theField", kTypeSFString, kBookkeeping}},
     {{"children", kTypeMFNode, {318, kAnyNodeAbstract, 309}}}},
    {312, "IS",
     {},
     {{"connect", kTypeMFNode, {313}}}},
    {313, "connect",
     {{"nodeField", kTypeSFString, kSaved},
      {"protoField", kTypeSFString, kSaved}},
     {}},
    // A prototype's appInfo and documentation belong to the saved document,
    // as they do on `field`: they are significant, so they are written and
    // editing them marks the document modified.
    {314, "ExternProtoDeclare",
     {{"name", kTypeSFString, kSaved},
      {"appInfo", kTypeSFString, kSaved},
      {"documentation", kTypeSFString, kSaved},
      {"url", kTypeMFString, kSaved, nullptr, kSceneFiles},
      {"foundUrl", kTypeSFString, kBookkeeping}},
     {{"field", kTypeMFNode, {310}}}},
    {315, "ProtoDeclare",
     {{"name", kTypeSFString, kSaved},
      {"appInfo", kTypeSFString, kSaved},
      {"documentation", kTypeSFString, kSaved}},
     {{"protoInterface", kTypeSFNode, {316}},
      {"protoBody", kTypeSFNode, {317}}}},
    {316, "ProtoInterface",
     {},
     {{"field", kTypeMFNode, {310}}}},
    {317, "ProtoBody",
     {},
     {{"protoDeclare", kTypeMFNode, {315}},
      {"externProtoDeclare", kTypeMFNode, {314}},
      {"route", kTypeMFNode, {306}},
      {"children", kTypeMFNode, {318, kAnyNodeAbstract, 309}}}},
    {318, "ProtoInstance",
     {{"nodeType", kTypeSFString, kBookkeeping},
      {"name", kTypeSFString, kSaved},
      {"proxyNodeType", kTypeSFString, kBookkeeping},
      {"containerField", kTypeSFString, kSaved},
      {"DEF", kTypeSFString, kSaved},
      {"USE", kTypeSFString, kSaved},
      {"wireframe", kTypeSFBool, kBookkeeping, "FALSE"}},
     {{"protoDeclare", kTypeMFNode, {315}},
      {"is", kTypeMFNode, {312}},
      {"fieldValue", kTypeMFNode, {311}},
      {"children", kTypeMFNode, {318, kAnyNodeAbstract, 309}}}},
};
// clang-format on

void setDefault(G3dElemDef& def, const ElementAttrRow& a)
{
    // Null means that the row gives no default, and the attribute stays as addAttrDef left it. The
    // text "FALSE" is not null, so wireframe still gets an explicit false.
    if (!a.defaultValue)
        return;
    // Must be converted just as buildStructuralElement converts it when adding the attribute,
    // since the name is the only link between the two steps.
    const std::wstring name = qwk::toWide(a.name);
    // The attribute type picks the setter. SFBool and SFInt32 texts are parsed first, and every
    // other type passes its text on unparsed.
    switch (a.type) {
    case kTypeSFBool:
        // The comparison is exact and case-sensitive: "TRUE" gives true, while "FALSE", "true" or
        // "1" would all give false.
        def.setDefaultBool(name, std::strcmp(a.defaultValue, "TRUE") == 0);
        break;
    case kTypeSFInt32: {
        int32_t value = 0;
        // The end pointer is the terminating zero, so for a text of "12" the range holds two
        // characters. The value starts at 0, so it is defined even if the scan were to store
        // nothing.
        qwk::scanInt(a.defaultValue, a.defaultValue + std::strlen(a.defaultValue), value);
        def.setDefaultInt(name, value);
        break;
    }
    default:
        // Serves texts such as "Immersive" for the profile. The schema location is written as two
        // adjacent literals, which the compiler joins, so it arrives here as one text.
        def.setDefaultString(name, qwk::toWide(a.defaultValue));
        break;
    }
}

} // namespace

// Gives other files a view of the table, which is itself local to this one. The table has static
// storage, so the span may be kept, and copying a row copies only its initializer_list handles,
// not the lists behind them.
std::span<const StructuralElementRow> structuralElementRows()
{
    return kElements;
}

// Works in separate passes over the row: attributes, child lists, defaults, accepted types. The
// returned pointer is the one that was registered, so a caller can go on adding to the same
// definition, and nothing in here deletes it.
G3dElemDef* buildStructuralElement(qwk::GenElemFactory* factory, const StructuralElementRow& row)
{
    auto* def = new G3dElemDef(row.typeId, qwk::toWide(row.name), factory);
    // The definition is registered while still empty. The later passes fill it through the same
    // pointer, so it is complete only when this function returns.
    factory->registerDef(def);
    def->setVersion(kElementVersion);
    for (const ElementAttrRow& a : row.attrs) {
        // The leading 0 is the access value, the same for all structural attributes. Attributes
        // are added in row order, so reordering a row changes the order in the definition.
        qwk::GenAttrDef* attr = def->addAttrDef(0, a.type, qwk::toWide(a.name), a.flags, kElementVersion);
        // The result may be null and is tested before use. Just the url of ExternProtoDeclare has
        // UI flags in this table; for the others the setter is not called at all.
        if (attr && a.uiFlags != 0)
            attr->setUiFlags(a.uiFlags);
    }
    // Child lists are neither created on the element nor saved as attributes:
    // the children themselves carry their containerField.
    for (const ChildListRow& c : row.childLists)
        def->addAttrDef(0, c.type, qwk::toWide(c.name), kNone, kElementVersion);
    // A second pass, because setDefault looks attributes up by name in the definition and so needs
    // them added already.
    for (const ElementAttrRow& a : row.attrs)
        setDefault(*def, a);
    // Finds each child list again by name and skips one that is not there. A child list must
    // therefore not share its name with an attribute of the same row. Scene's children list, for
    // example, ends up with three accepted types, added in the order 318, kAnyNodeAbstract, 309.
    for (const ChildListRow& c : row.childLists)
        if (qwk::GenAttrDef* list = def->findAttrDef(qwk::toWide(c.name)))
            for (int16_t id : c.accepts)
                list->addAllowedType(id);
    return def;
}

void defineXmlElements(qwk::GenElemFactory* factory)
{
    // Table order is registration order, not id order: G3dDoc with 320 goes first, then 301 to
    // 318. Each call allocates new definitions, so it is meant to run once per factory.
    for (const StructuralElementRow& row : kElements)
        buildStructuralElement(factory, row);
}

} // namespace vrml
