// Catalogue rows of the node types X3D 3.2 added to components X3D 3.0 already had,
// ids 157 to 170. Only TextureProperties lies within a profile's component levels.
#include "x3dcatalog/X3dLaterNodeGroups.h"

#include "docmodel/GenValue.h"

namespace vrml {

// Builds, on the first call, a static table of the node types and their fields, and returns a view
// of it that stays valid until the program ends. x3d32NodeRows copies these rows ahead of the
// other 3.2 groups, so their order here carries into the joined table. Within a row the fields
// stand in alphabetical order, and a default is text read by the kind written before it;
// output-only fields give none. Some braced numbers at the end of a field are node-type ids: 170
// in the mapping field of DISEntityManager is the DISEntityTypeMapping row, so renumbering a row
// means changing such references too.
std::span<const NodeTypeRow> x3d32AdditionNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        // Rendering
        {157, "ClipPlane", 32, 11, 5, 0, {331, 328, 333}, 13, "ClipPlane", 7, 3, {
            {"enabled", kInputOutput, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"plane", kInputOutput, kTypeSFVec4f, kFlagsShape, 32, Text, "0 1 0 0"},
        }},

        // Shape
        {158, "TwoSidedMaterial", 32, 12, 4, 0, {351, 328, 349, 333}, 13, "TwoSided Material", 7, 55, {
            {"ambientIntensity", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Float, "0.2"},
            {"backAmbientIntensity", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Float, "0.2"},
            {"backDiffuseColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0.8 0.8 0.8"},
            {"backEmissiveColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0 0 0"},
            {"backShininess", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Float, "0.2"},
            {"backSpecularColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0 0 0"},
            {"backTransparency", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Double, "0"},
            {"diffuseColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0.8 0.8 0.8"},
            {"emissiveColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0 0 0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"separateBackColor", kInputOutput, kTypeSFBool, kFlagsLook, 32, Bool, "FALSE"},
            {"shininess", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Float, "0.2"},
            {"specularColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0 0 0"},
            {"transparency", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Double, "0"},
        }},

        // Texturing
        {159, "TextureProperties", 32, 18, 2, 118, {333, 328}, 13, "Texture Properties", 7, 53, {
            {"anisotropicDegree", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Double, "1"},
            {"borderColor", kInputOutput, kTypeSFColorRGBA, kFlagsLook, 32, Text, "0 0 0 0"},
            {"borderWidth", kInputOutput, kTypeSFInt32, kFlagsLook, 32, Int, "0"},
            {"boundaryModeR", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "REPEAT"},
            {"boundaryModeS", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "REPEAT"},
            {"boundaryModeT", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "REPEAT"},
            {"generateMipMaps", kInitializeOnly, kTypeSFBool, kFlagsLook, 32, Bool, "FALSE"},
            {"magnificationFilter", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "FASTEST"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"minificationFilter", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "FASTEST"},
            {"textureCompression", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "FASTEST"},
            {"texturePriority", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Double, "0"},
        }},

        // Interpolation
        {160, "EaseInEaseOut", 32, 19, 4, 0, {333, 328, 331}, 13, "EaseIn EaseOut", 7, 16, {
            {"easeInEaseOut", kInputOutput, kTypeMFVec2f, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"modifiedFraction_changed", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
        }},
        {161, "SplinePositionInterpolator", 32, 19, 5, 0, {362, 328, 331, 333}, 13, "SplinePosition Interpolator", 7, 47, {
            {"closed", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyValue", kInputOutput, kTypeMFVec3f, kFlagsPlain, 32},
            {"keyVelocity", kInputOutput, kTypeMFVec3f, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"normalizeVelocity", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
        }},
        {162, "SplinePositionInterpolator2D", 32, 19, 5, 0, {362, 328, 331, 333}, 13, "SplinePosition Interpolator2D", 7, 48, {
            {"closed", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyValue", kInputOutput, kTypeMFVec2f, kFlagsPlain, 32},
            {"keyVelocity", kInputOutput, kTypeMFVec2f, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"normalizeVelocity", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFVec2f, kFlagsPlain, 32},
        }},
        {163, "SplineScalarInterpolator", 32, 19, 5, 0, {362, 328, 331, 333}, 13, "SplineScalar Interpolator", 7, 49, {
            {"closed", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyValue", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyVelocity", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"normalizeVelocity", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
        }},
        {164, "SquadOrientationInterpolator", 32, 19, 5, 0, {362, 328, 331, 333}, 13, "SquadOrientation Interpolator", 7, 50, {
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyValue", kInputOutput, kTypeMFRotation, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"normalizeVelocity", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFRotation, kFlagsPlain, 32},
        }},

        // EnvironmentalSensor
        {165, "TransformSensor", 32, 22, 3, 0, {367, 328, 335, 331, 333}, 13, "Transform Sensor", 7, 54, {
            {"center", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"enterTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"exitTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"orientation_changed", kOutputOnly, kTypeSFRotation, kFlagsPlain, 32},
            {"position_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"targetObject", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {340, 352}},
        }},

        // Navigation
        {166, "OrthoViewpoint", 32, 23, 3, 0, {381, 328, 330, 331, 333}, 13, "Ortho Viewpoint", 7, 29, {
            {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"centerOfRotation", kInputOutput, kTypeSFVec3f, kFlagsLook, 32, Text, "0 0 0"},
            {"description", kInputOutput, kTypeSFString, kFlagsPlain, 32},
            {"fieldOfView", kInputOutput, kTypeMFFloat, kFlagsLook, 32, Text, "-1 -1 1 1"},
            {"isBound", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"jump", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"orientation", kInputOutput, kTypeSFRotation, kFlagsLook, 32, Text, "0 0 1 0"},
            {"position", kInputOutput, kTypeSFVec3f, kFlagsLook, 32, Text, "0 0 10"},
            {"retainUserOffsets", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_bind", kInputOnly, kTypeSFBool, kFlagsPlain, 32},
        }},
        {167, "ViewpointGroup", 32, 23, 3, 0, {328, 331}, 13, "Viewpoint Group", 7, 57, {
            {"center", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"children", kInputOutput, kTypeMFNode, kFlagsLook, 32, None, nullptr, {381, 167}}, // ViewpointGroup
            {"description", kInputOutput, kTypeSFString, kFlagsPlain, 32},
            {"displayed", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"retainUserOffsets", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
        }},

        // Geospatial
        {168, "GeoProximitySensor", 32, 25, 2, 0, {367, 328, 335, 331, 333}, 13, "GeoProximity Sensor", 7, 18, {
            {"centerOfRotation_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"enterTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"exitTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"geoCenter", kInputOutput, kTypeMFDouble, kFlagsPlain, 32, Text, "0 0 0"},
            {"geoCoord_changed", kOutputOnly, kTypeMFDouble, kFlagsPlain, 32},
            {"geoOrigin", kInitializeOnly, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {40}}, // GeoOrigin
            {"geoSystem", kInitializeOnly, kTypeMFString, kFlagsPlain, 32, Text, "\"GD\" \"WE\""},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"orientation", kOutputOnly, kTypeSFRotation, kFlagsPlain, 32},
            {"position_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
        }},

        // DIS
        {169, "DISEntityManager", 32, 28, 2, 0, {331, 328, 333}, 13, "DISEntity Manager", 7, 13, {
            {"addedEntities", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {331}},
            {"address", kInputOutput, kTypeSFString, kFlagsPlain, 32, String, "localhost"},
            {"applicationID", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"mapping", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {170}}, // DISEntityTypeMapping
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"port", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"removedEntities", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {331}},
            {"siteID", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
        }},
        {170, "DISEntityTypeMapping", 32, 28, 2, 0, {342, 328, 331, 333}, 13, "DISEntity TypeMapping", 7, 14, {
            {"category", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"country", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"domain", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"extra", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"kind", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"specific", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"subcategory", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"url", kInputOutput, kTypeMFString, kFlagsPlain, 32, None, nullptr, {}, {}, 0x80},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
