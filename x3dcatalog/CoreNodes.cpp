// Node-type rows of the Core component (7): the five metadata node types, in
// registration order. One generic builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Supplies the five metadata node types as constant rows that share the fields metadata, name and
// reference and differ in the type of value. MetadataSet is the special case: its value holds
// nodes, so it names kMetadataAbstract as the accepted type, as the metadata field of every row
// does, which lets metadata nest. The run 7, 1, 127 agrees with the component table, where Core
// has at least level 1 in all seven profiles and so sets bits 0 to 6. The table is a
// function-local static, built on the first call, so the returned span stays valid afterwards.
std::span<const NodeTypeRow> coreNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {65, "MetadataDouble", 30, 7, 1, 127, {kAnyNodeAbstract, kMetadataAbstract, kBaseNodeAbstract}, 6, "Metadata Double", 5, 10,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"reference", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"value", kInputOutput, kTypeMFDouble, kFlagsPlain, 30},
         }},
        {66, "MetadataFloat", 30, 7, 1, 127, {kAnyNodeAbstract, kMetadataAbstract, kBaseNodeAbstract}, 6, "Metadata Float", 5, 11,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"reference", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"value", kInputOutput, kTypeMFFloat, kFlagsPlain, 30},
         }},
        {67, "MetadataInteger", 30, 7, 1, 127, {kAnyNodeAbstract, kMetadataAbstract, kBaseNodeAbstract}, 6, "Metadata Integer", 5, 12,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"reference", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"value", kInputOutput, kTypeMFInt32, kFlagsPlain, 30},
         }},
        {68, "MetadataSet", 30, 7, 1, 127, {kAnyNodeAbstract, kMetadataAbstract, kBaseNodeAbstract}, 6, "Metadata Set", 5, 13,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"reference", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"value", kInputOutput, kTypeMFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
         }},
        {69, "MetadataString", 30, 7, 1, 127, {kAnyNodeAbstract, kMetadataAbstract, kBaseNodeAbstract}, 6, "Metadata String", 5, 14,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"reference", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"value", kInputOutput, kTypeMFString, kFlagsPlain, 30},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
