// Catalogue rows of the particle system, emitter and physics model node types
// (component ParticleSystems, X3D 3.2), ids 209 to 218.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

std::span<const NodeTypeRow> particleSystemNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {209, "BoundedPhysicsModel", 32, 40, 2, 64, {kParticlePhysicsModelNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Bounded PhysicsModel", 7, 2, {
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"geometry", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kGeometryNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
        }},
        {210, "ConeEmitter", 32, 40, 1, 64, {kParticleEmitterNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Cone Emitter", 7, 10, {
            {"angle", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.785398"},
            {"direction", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 1 0"},
            {"mass", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"position", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"speed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"surfaceArea", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"variation", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0.25"},
        }},
        {211, "ExplosionEmitter", 32, 40, 1, 64, {kParticleEmitterNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Explosion Emitter", 7, 17, {
            {"mass", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"position", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"speed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"surfaceArea", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"variation", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0.25"},
        }},
        {212, "GravityPhysicsModel", 32, 40, 1, 64, {kParticlePhysicsModelNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Gravity PhysicsModel", 7, 19, {
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"gravity", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 -9.8 0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
        }},
        {213, "ParticleSystem", 32, 40, 1, 64, {kShapeNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 13, "Particle System", 7, 30, {
            {"appearance", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kAppearanceNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "-1 -1 -1"},
            {"colorKey", kInitializeOnly, kTypeMFFloat, kFlagsPlain, 32},
            {"colorRamp", kInitializeOnly, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kColorNodeAbstract}},
            {"createParticles", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"emitter", kInitializeOnly, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kParticleEmitterNodeAbstract}},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"geometry", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kGeometryNodeAbstract}},
            {"geometryType", kInitializeOnly, kTypeSFString, kFlagsPlain, 32, String, "QUAD", {}, {"LINE", "POINT", "QUAD", "SPRITE", "TRIANGLE", "GEOMETRY"}, 0x02},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"lifetimeVariation", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0.25"},
            {"maxParticles", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, Int, "200"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"particleLifetime", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "5"},
            {"particleSize", kInputOutput, kTypeSFVec2f, kFlagsPlain, 32, Text, "0.02 0.02"},
            {"physics", kInitializeOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kParticlePhysicsModelNodeAbstract}},
            {"texCoordKey", kInitializeOnly, kTypeMFFloat, kFlagsPlain, 32},
            {"texCoordRamp", kInitializeOnly, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {113}}, // TextureCoordinate
        }},
        {214, "PointEmitter", 32, 40, 1, 64, {kParticleEmitterNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Point Emitter", 7, 32, {
            {"direction", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 1 0"},
            {"mass", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"position", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"speed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"surfaceArea", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"variation", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0.25"},
        }},
        {215, "PolylineEmitter", 32, 40, 1, 64, {kParticleEmitterNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Polyline Emitter", 7, 34, {
            {"coordIndex", kInitializeOnly, kTypeMFInt32, kFlagsPlain, 32, Text, "-1"},
            {"coords", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kCoordinateNodeAbstract}},
            {"direction", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 1 0"},
            {"mass", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"set_coordinate", kInputOnly, kTypeSFInt32, kFlagsPlain, 32},
            {"speed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"surfaceArea", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"variation", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0.25"},
        }},
        {216, "SurfaceEmitter", 32, 40, 2, 64, {kParticleEmitterNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Surface Emitter", 7, 51, {
            {"coordIndex", kInitializeOnly, kTypeMFInt32, kFlagsPlain, 32, Text, "-1"},
            {"mass", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"set_coordinate", kInputOnly, kTypeSFInt32, kFlagsPlain, 32},
            {"speed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"surface", kInitializeOnly, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kGeometryNodeAbstract}},
            {"surfaceArea", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"variation", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0.25"},
        }},
        {217, "VolumeEmitter", 32, 40, 2, 64, {kParticleEmitterNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Volume Emitter", 7, 59, {
            {"coordIndex", kInitializeOnly, kTypeMFInt32, kFlagsPlain, 32, Text, "-1"},
            {"coords", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kCoordinateNodeAbstract}},
            {"direction", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 1 0"},
            {"internal", kInitializeOnly, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"mass", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"set_coordinate", kInputOnly, kTypeSFInt32, kFlagsPlain, 32},
            {"speed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"surfaceArea", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"variation", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0.25"},
        }},
        {218, "WindPhysicsModel", 32, 40, 1, 64, {kParticlePhysicsModelNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Wind PhysicsModel", 7, 61, {
            {"direction", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "1 0 0"},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"gustiness", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.1"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"speed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.1"},
            {"turbulence", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
