// The data of one X3D node type as the catalogue's tables state it: fields
// with access, type, flags, version and default, abstract types, component,
// profiles and menu data. One generic builder turns each row into a
// node-type definition; the tables live in one file per X3D component.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace vrml {

// Access bits of a field.
enum FieldAccess : uint8_t {
    kAccessNone = 0,
    kInitializeOnly = 1,
    kInputOnly = 2,
    kInitializeOnlyInputOnly = 3, // one field for a "set_" event beside its field
    kOutputOnly = 4,
    kInputOnlyOutputOnly = 6,
    kInputOutput = 7,
};

// Field flag words used by the node-type builders.
enum FieldFlags : uint8_t {
    kFlagsCreated = 0x01, // bookkeeping attribute, never saved
    kFlagsPlain = 0x03,   // created and significant, no change class
    kFlagsShape = 0x13,   // change class 1: alters geometry or extent
    kFlagsLook = 0x23,    // change class 2: alters only the look
};

// How a field's default is given.
enum class DefaultKind : uint8_t {
    None,   // the type's own default
    Text,   // the text parsed with the field's type
    Bool,   // "TRUE" or "FALSE"
    Int,    // an SFInt32 number
    Double, // an SFDouble, SFTime or SFFloat number stored as written
    Float,  // an SFFloat number stored as the nearest float, widened
    String, // an SFString text taken as it stands
};

struct FieldRow {
    const char* name;
    uint8_t access;
    int32_t type; // a GenValue type code (qwk::kTypeSFBool ...)
    uint8_t flags;
    uint8_t version; // 20, 30, 31 or 32
    DefaultKind defaultKind = DefaultKind::None;
    const char* defaultValue = nullptr;
    // Node-valued fields: accepted node-type ids and abstract ids, in order.
    std::initializer_list<int16_t> accepts = {};
    // Text fields: enumerated values in order; "@" stands for the empty value.
    std::initializer_list<const char*> enumValues = {};
    uint8_t uiFlags = 0;
};

struct NodeTypeRow {
    int16_t typeId;
    const char* name;
    uint8_t version;
    int8_t component; // 7 (Core) to 40 (ParticleSystems)
    int8_t level;
    uint8_t profileMask; // bit p-1 for profile p
    std::initializer_list<int16_t> abstractTypes;
    uint8_t uiCategory;
    const char* displayName;
    uint8_t paletteGroup;
    int16_t paletteIndex;
    // The X3D fields after the five bookkeeping attributes, in declaration order.
    std::initializer_list<FieldRow> fields;
};

// The icon resource of a node type: the ids run on without a gap where type
// id 182 is not used.
inline int nodeResourceId(int typeId)
{
    return typeId <= 181 ? 7600 + typeId : 7599 + typeId;
}

} // namespace vrml
