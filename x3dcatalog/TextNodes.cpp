// Node-type rows of the Text component (15): FontStyle and Text. One generic
// builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Hands out the rows of the two text node types from a static table that is built on the first
// call and then shared by all callers. Text refers to FontStyle through its fontStyle field, which
// accepts kFontStyleNodeAbstract, a type that FontStyle lists. The default kind has to suit the
// field type: the MFString fields family and justify use Text and keep the inner quotes, as in
// "\"SERIF\"", while the SFString field style uses String and a bare PLAIN. A field has its own
// version, so lineBounds and textBounds can say 31 inside a row that says 20.
std::span<const NodeTypeRow> textNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {34, "FontStyle", 20, 15, 1, 80, {kAnyNodeAbstract, kBaseNodeAbstract, kFontStyleNodeAbstract}, 1, "FontStyle", 2, 5,
         {
             {"family", kInitializeOnly, kTypeMFString, kFlagsShape, 20, Text, "\"SERIF\""},
             {"horizontal", kInitializeOnly, kTypeSFBool, kFlagsShape, 20, Bool, "TRUE"},
             {"justify", kInitializeOnly, kTypeMFString, kFlagsShape, 20, Text, "\"BEGIN\"", {}, {"BEGIN", "END", "FIRST", "MIDDLE", "@"}},
             {"language", kInitializeOnly, kTypeSFString, kFlagsLook, 20},
             {"leftToRight", kInitializeOnly, kTypeSFBool, kFlagsShape, 20, Bool, "TRUE"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"size", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"spacing", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"style", kInitializeOnly, kTypeSFString, kFlagsShape, 20, String, "PLAIN", {}, {"PLAIN", "BOLD", "ITALIC", "BOLDITALIC", "@"}},
             {"topToBottom", kInitializeOnly, kTypeSFBool, kFlagsShape, 20, Bool, "TRUE"},
         }},
        // No origin output; lineBounds and textBounds arrived with X3D 3.1.
        {111, "Text", 20, 15, 1, 80, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Text", 1, 27,
         {
             {"fontStyle", kInputOutput, kTypeSFNode, kFlagsShape, 20, None, nullptr, {kFontStyleNodeAbstract}},
             {"length", kInputOutput, kTypeMFFloat, kFlagsShape, 20},
             {"lineBounds", kOutputOnly, kTypeMFVec2f, kFlagsLook, 31},
             {"maxExtent", kInputOutput, kTypeSFFloat, kFlagsShape, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20},
             {"string", kInputOutput, kTypeMFString, kFlagsShape, 20},
             {"textBounds", kOutputOnly, kTypeSFVec2f, kFlagsLook, 31},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
