// Catalogue rows of the rigid-body physics node types (component RigidBodyPhysics,
// X3D 3.2): joints, bodies and collision, ids 179 to 193 (182 is not used).
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

std::span<const NodeTypeRow> rigidBodyNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {179, "BallJoint", 32, 37, 2, 64, {kRigidJointNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "BallJoint", 7, 1, {
            {"anchorPoint", kInputOutput, kTypeSFVec3f, kFlagsShape, 32, Text, "0 0 0"},
            {"body1", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {189}}, // RigidBody
            {"body1AnchorPoint", kOutputOnly, kTypeSFVec3f, kFlagsShape, 32},
            {"body2", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {189}}, // RigidBody
            {"body2AnchorPoint", kOutputOnly, kTypeSFVec3f, kFlagsShape, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"mustOutput", kInputOutput, kTypeMFString, kFlagsShape, 32, Text, "NONE", {}, {"ALL", "NONE"}},
        }},
        {180, "CollidableOffset", 32, 37, 1, 64, {kNBodyCollidableNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 13, "Collidable Offset", 7, 4, {
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "-1 -1 -1"},
            {"collidable", kInitializeOnly, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kNBodyCollidableNodeAbstract}},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsPlain, 32, Text, "0 0 1 0"},
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
        }},
        {181, "CollidableShape", 32, 37, 1, 64, {kNBodyCollidableNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 13, "Collidable Shape", 7, 5, {
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 32, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 32, Text, "-1 -1 -1"},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsShape, 32, Text, "0 0 1 0"},
            {"shape", kInitializeOnly, kTypeSFNode, kFlagsShape, 32, None, nullptr, {102}}, // Shape
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsShape, 32, Text, "0 0 0"},
        }},
        {183, "CollisionCollection", 32, 37, 1, 64, {kChildNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Collision Collection", 7, 6, {
            {"appliedParameters", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "BOUNCE"},
            {"bounce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"collidables", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kNBodyCollidableNodeAbstract, kNBodyCollisionSpaceNodeAbstract}},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"frictionCoefficients", kInputOutput, kTypeSFVec2f, kFlagsPlain, 32, Text, "0 0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"minBounceSpeed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.1"},
            {"slipFactors", kInputOutput, kTypeSFVec2f, kFlagsPlain, 32, Text, "0 0"},
            {"softnessConstantForceMix", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.0001"},
            {"softnessErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
            {"surfaceSpeed", kInputOutput, kTypeSFVec2f, kFlagsPlain, 32, Text, "0 0"},
        }},
        {184, "CollisionSensor", 32, 37, 1, 64, {kSensorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Collision Sensor", 7, 7, {
            {"collidables", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {183}}, // CollisionCollection
            {"contacts", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {186}}, // Contact
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"intersections", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kNBodyCollidableNodeAbstract}},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
        }},
        {185, "CollisionSpace", 32, 37, 1, 64, {kNBodyCollisionSpaceNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 13, "Collision Space", 7, 8, {
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "-1 -1 -1"},
            {"collidables", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kNBodyCollidableNodeAbstract, kNBodyCollisionSpaceNodeAbstract}},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"useGeometry", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
        }},
        {186, "Contact", 32, 37, 2, 64, {kBaseNodeAbstract, kAnyNodeAbstract}, 13, "Contact", 7, 11, {
            {"appliedParameters", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "BOUNCE"},
            {"body1", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"body2", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"bounce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"contactNormal", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 1 0"},
            {"depth", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"frictionCoefficients", kInputOutput, kTypeSFVec2f, kFlagsPlain, 32, Text, "0 0"},
            {"frictionDirection", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 1 0"},
            {"geometry1", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kNBodyCollidableNodeAbstract}},
            {"geometry2", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kNBodyCollidableNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"minBounceSpeed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"position", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"slipCoefficients", kInputOutput, kTypeSFVec2f, kFlagsPlain, 32, Text, "0 0"},
            {"softnessConstantForceMix", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.0001"},
            {"softnessErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
            {"surfaceSpeed", kInputOutput, kTypeSFVec2f, kFlagsPlain, 32, Text, "0 0"},
        }},
        {187, "DoubleAxisHingeJoint", 32, 37, 2, 64, {kRigidJointNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "DoubleAxis HingeJoint", 7, 15, {
            {"anchorPoint", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"axis1", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"axis2", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"body1", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"body1AnchorPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"body1Axis", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"body2", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"body2AnchorPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"body2Axis", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"desiredAngularVelocity1", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"desiredAngularVelocity2", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"hinge1Angle", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"hinge1AngleRate", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"hinge2Angle", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"hinge2AngleRate", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"maxAngle1", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "3.14159265358979"}, // pi
            {"maxTorque1", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"maxTorque2", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"minAngle1", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "-3.14159265358979"}, // pi
            {"mustOutput", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "NONE", {}, {"ALL", "NONE"}},
            {"stopBounce1", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"stopConstantForceMix1", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.001"},
            {"stopErrorCorrection1", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
            {"suspensionErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
            {"suspensionForce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
        }},
        {188, "MotorJoint", 32, 37, 2, 64, {kRigidJointNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Motor Joint", 7, 26, {
            {"autoCalc", kInitializeOnly, kTypeSFBool, kFlagsPlain, 32},
            {"axis1Angle", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"axis1Torque", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"axis2Angle", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"axis2Torque", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"axis3Angle", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"axis3Torque", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"body1", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"body2", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"enabledAxes", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, Int, "1"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"motor1Angle", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"motor1AngleRate", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"motor1Axis", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"motor2Angle", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"motor2AngleRate", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"motor2Axis", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"motor3Angle", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"motor3AngleRate", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"motor3Axis", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"mustOutput", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "NONE", {}, {"ALL", "NONE"}},
            {"stop1Bounce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"stop1ErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
            {"stop2Bounce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"stop2ErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
            {"stop3Bounce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"stop3ErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
        }},
        {189, "RigidBody", 32, 37, 2, 64, {kBaseNodeAbstract, kAnyNodeAbstract}, 13, "Rigid Body", 7, 40, {
            {"angularDampingFactor", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.001"},
            {"angularVelocity", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"autoDamp", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"autoDisable", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"centerOfMass", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"disableAngularSpeed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"disableLinearSpeed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"disableTime", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"finiteRotationAxis", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 1 0"},
            {"fixed", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"forces", kInputOutput, kTypeMFVec3f, kFlagsPlain, 32},
            {"geometry", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kNBodyCollidableNodeAbstract}},
            {"inertia", kInputOutput, kTypeSFMatrix3f, kFlagsPlain, 32, Text, "1 0 0 0 1 0 0 0 1"},
            {"linearDampingFactor", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.001"},
            {"linearVelocity", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"mass", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "1"},
            {"massDensityModel", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {105, 12, 18}}, // Sphere, Box, Cone
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"orientation", kInputOutput, kTypeSFRotation, kFlagsPlain, 32, Text, "0 0 1 0"},
            {"position", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"torques", kInputOutput, kTypeMFVec3f, kFlagsPlain, 32},
            {"useFiniteRotation", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"useGlobalGravity", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
        }},
        {190, "RigidBodyCollection", 32, 37, 2, 64, {kChildNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "RigidBody Collection", 7, 41, {
            {"autoDisable", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"bodies", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"collider", kInitializeOnly, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {183}}, // CollisionCollection
            {"constantForceMix", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.0001"},
            {"contactSurfaceThickness", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"disableAngularSpeed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"disableLinearSpeed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"disableTime", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"errorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
            {"gravity", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 -9.8 0"},
            {"iterations", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, Int, "10"},
            {"joints", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kRigidJointNodeAbstract}},
            {"maxCorrectionSpeed", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "-1"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"preferAccuracy", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_contacts", kInputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {186}}, // Contact
        }},
        {191, "SingleAxisHingeJoint", 32, 37, 2, 64, {kRigidJointNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "SingleAxis HingeJoint", 7, 45, {
            {"anchorPoint", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"angle", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"angleRate", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"axis", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"body1", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"body1AnchorPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"body2", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"body2AnchorPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"maxAngle", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "3.14159265358979"}, // pi
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"minAngle", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "-3.14159265358979"}, // pi
            {"mustOutput", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "NONE", {}, {"ALL", "NONE"}},
            {"stopBounce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"stopErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
        }},
        {192, "SliderJoint", 32, 37, 2, 64, {kRigidJointNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Slider Joint", 7, 46, {
            {"axis", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 1 0"},
            {"body1", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"body2", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"maxSeparation", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "1"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"minSeparation", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"mustOutput", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "NONE", {}, {"ALL", "NONE"}},
            {"separation", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"separationRate", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"stopBounce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"stopErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "1"},
        }},
        {193, "UniversalJoint", 32, 37, 2, 64, {kRigidJointNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Universal Joint", 7, 56, {
            {"anchorPoint", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"axis1", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"axis2", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"body1", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"body1AnchorPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"body1Axis", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"body2", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {189}}, // RigidBody
            {"body2AnchorPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"body2Axis", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"mustOutput", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "NONE", {}, {"ALL", "NONE"}},
            {"stop1Bounce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"stop1ErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
            {"stop2Bounce", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "0"},
            {"stop2ErrorCorrection", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Float, "0.8"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
