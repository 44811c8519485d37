// The Script node type (component 29). Besides its X3D fields it carries
// `fields`, which takes the element's `field` declarations, and `xml:space`.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

namespace {

using enum qwk::GenValueType;

constexpr int16_t kFieldElement = 310; // the XML element `field`

} // namespace

std::span<const NodeTypeRow> scriptingNodeRows()
{
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {101, "Script", 20, 29, 1, 80, {kScriptNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kUrlObjectAbstract}, 7, "Script", 4, 43, {
            {"directOutput", kInitializeOnly, kTypeSFBool, kFlagsPlain, 20, DefaultKind::Bool, "FALSE"},
            {"fields", kAccessNone, kTypeMFNode, kFlagsCreated, 20, DefaultKind::None, nullptr, {kFieldElement}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"mustEvaluate", kInitializeOnly, kTypeSFBool, kFlagsPlain, 20, DefaultKind::Bool, "FALSE"},
            {"url", kInputOutput, kTypeMFString, kFlagsPlain, 20, DefaultKind::None, nullptr, {}, {}, 0x84},
            {"xml:space", kAccessNone, kTypeSFString, kFlagsPlain, 20},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
