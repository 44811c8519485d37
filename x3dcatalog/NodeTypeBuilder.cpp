/*
 * Turns the static node-type rows into definitions that the element factory holds. A register-all
 * function picks the rows of one edition group, buildRows walks them in table order, and
 * buildNodeType creates, registers and fills one definition per row. The fields of a row are
 * walked several times, because the later passes address attributes by name and the first pass has
 * to declare them. The small helpers at the top turn the narrow text of the tables into wide
 * strings and numbers, and read a null text as empty or zero.
 */
#include "x3dcatalog/NodeTypeBuilder.h"

#include "base/NumberText.h"
#include "base/WideText.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElemFactory.h"
#include "x3dcatalog/ComponentTable.h"
#include "x3dcatalog/G3dBasicNodeDef.h"
#include "x3dcatalog/NodeTables.h"

#include <cstring>
#include <initializer_list>
#include <span>
#include <string>

namespace vrml {

namespace {

// A null text gives an empty string, so a row that leaves defaultValue at nullptr can pass through
// here without a check by the caller.
std::wstring wide(const char* text)
{
    return text ? qwk::toWide(text) : std::wstring();
}

// Null text gives 0.0. The scan is bounded by the end of the text, and its result comes back
// through the value argument, not the return value.
double numberOf(const char* text)
{
    double value = 0.0;
    if (text)
        qwk::scanReal(text, text + std::strlen(text), value);
    return value;
}

// Picks the setter by the kind stated in the row, not by the field's type code. A row with Int and
// "3" ends in setDefaultInt with 3, while Text and "0 1 0" is handed on whole for the definition
// to parse.
void setDefault(G3dBasicNodeDef& def, const FieldRow& f)
{
    const std::wstring name = wide(f.name);
    switch (f.defaultKind) {
    // No setter is called, so whatever addAttrDef gave the attribute stays in force.
    case DefaultKind::None:
        break;
    case DefaultKind::Text:
        def.setDefaultFromText(name, wide(f.defaultValue));
        break;
    case DefaultKind::Bool:
        // Only the exact upper-case "TRUE" gives true. "FALSE", "true" and a null text all give
        // false.
        def.setDefaultBool(name, f.defaultValue && std::strcmp(f.defaultValue, "TRUE") == 0);
        break;
    case DefaultKind::Int: {
        int32_t value = 0;
        // Without a text the default is set to 0 explicitly, which differs from None, where no
        // default is set at all.
        if (f.defaultValue)
            qwk::scanInt(f.defaultValue, f.defaultValue + std::strlen(f.defaultValue), value);
        def.setDefaultInt(name, value);
        break;
    }
    case DefaultKind::Double:
        def.setDefaultDouble(name, numberOf(f.defaultValue));
        break;
    // For "0.1" this stores about 0.100000001490116, where the Double case would store the double
    // nearest to 0.1. Numbers a float holds exactly, such as 0.25, come out the same either way.
    case DefaultKind::Float:
        // A single-precision field keeps the float nearest to the number.
        def.setDefaultDouble(name, static_cast<double>(static_cast<float>(numberOf(f.defaultValue))));
        break;
    case DefaultKind::String:
        def.setDefaultString(name, wide(f.defaultValue));
        break;
    }
}

// The values go in three at a time as the definition takes them; "@" stands
// for the empty value and no row holds an empty text, so the padding of the
// last group adds nothing.
void addEnumValues(qwk::GenAttrDef& attr, std::initializer_list<const char*> values)
{
    std::wstring group[3];
    int n = 0;
    for (const char* v : values) {
        group[n++] = wide(v);
        // A full group is sent at once and the count starts again. Six values make two calls and
        // leave n at 0, so the call after the loop is skipped.
        if (n == 3) {
            attr.addEnumValues(group[0], group[1], group[2]);
            n = 0;
        }
    }
    // Sends the one or two values left over. With four values the second call carries the fourth
    // and two empty strings. When n is 1, group[1] may still hold a value of the previous group,
    // so it is replaced by an empty string instead of being added twice.
    if (n > 0)
        attr.addEnumValues(group[0], n > 1 ? group[1] : std::wstring(), std::wstring());
}

// The order of the span becomes the order of registration. The returned definitions can be dropped
// because the factory already holds each pointer.
void buildRows(qwk::GenElemFactory* factory, std::span<const NodeTypeRow> rows)
{
    for (const NodeTypeRow& row : rows)
        buildNodeType(factory, row);
}

} // namespace

// The factory must not be null, as it is used without a check. The result is the same object that
// the factory keeps, so a caller that changes it changes the registered definition.
G3dBasicNodeDef* buildNodeType(qwk::GenElemFactory* factory, const NodeTypeRow& row)
{
    auto* def = new G3dBasicNodeDef(row.typeId, wide(row.name), factory);
    // Registered before it is filled: the factory keeps the pointer, so
    // everything set below is seen through it.
    factory->registerDef(def);
    def->setVersion(row.version);
    // Declares all the attributes first, in row order. The passes below refer to them by name and
    // rely on this one having run.
    for (const FieldRow& f : row.fields)
        def->addAttrDef(f.access, f.type, wide(f.name), f.flags, f.version);
    for (const FieldRow& f : row.fields)
        setDefault(*def, f);
    for (int16_t abstractType : row.abstractTypes)
        def->addAbstractType(abstractType);
    for (const FieldRow& f : row.fields) {
        // Most fields restrict nothing, so the lookup by name is made only where there is a list
        // to add.
        if (f.accepts.size() == 0 && f.enumValues.size() == 0)
            continue;
        qwk::GenAttrDef* attr = def->findAttrDef(wide(f.name));
        // A name that is not found is passed over silently, and the field's accepted types and
        // enumerated values are then not recorded.
        if (!attr)
            continue;
        for (int16_t id : f.accepts)
            attr->addAllowedType(id);
        addEnumValues(*attr, f.enumValues);
    }
    // An unknown component number leaves the component name empty, but the number and the level
    // are still recorded.
    const ComponentRow* component = componentRow(row.component);
    def->setComponent(row.component, component ? wide(component->name) : std::wstring(), row.level);
    def->setProfileMask(row.profileMask);
    // The icon id comes from the type id: 181 gives 7781 and 183 gives 7782, so the unused 182
    // leaves no hole in the resource ids.
    def->setUiInfo(nodeResourceId(row.typeId), row.uiCategory, wide(row.displayName), row.paletteGroup,
                   row.paletteIndex);
    // Zero means that the row has nothing to say, so setUiFlags is not called and the attribute
    // keeps the flags it has.
    for (const FieldRow& f : row.fields)
        if (f.uiFlags != 0)
            if (qwk::GenAttrDef* attr = def->findAttrDef(wide(f.name)))
                attr->setUiFlags(f.uiFlags);
    return def;
}

// Registers this edition group alone. The later node types come in only through the two functions
// below.
void defineVrml97Nodes(qwk::GenElemFactory* factory)
{
    buildRows(factory, vrml97NodeRows());
}

void defineX3d31Nodes(qwk::GenElemFactory* factory)
{
    buildRows(factory, x3d31NodeRows());
}

void defineX3d32Nodes(qwk::GenElemFactory* factory)
{
    buildRows(factory, x3d32NodeRows());
}

} // namespace vrml
