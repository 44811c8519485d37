// Type ids of the catalogue that its own code names: the XML structural
// elements, the node types its rules single out and the abstract types.
#pragma once

#include "x3dcatalog/NodeTypes.h"

namespace vrml {

enum G3dTypeId : int {
    // XML structural elements; 319 is not used.
    kX3dType = 301,
    kHeadType = 302,
    kComponentType = 303,
    kMetaType = 304,
    kSceneType = 305,
    kRouteType = 306,
    kImportType = 307,
    kExportType = 308,
    kUseType = 309,
    kFieldType = 310,
    kFieldValueType = 311,
    kIsType = 312,
    kConnectType = 313,
    kExternProtoDeclareType = 314,
    kProtoDeclareType = 315,
    kProtoInterfaceType = 316,
    kProtoBodyType = 317,
    kProtoInstanceType = 318,
    kDocumentType = 320,
    kViewStateType = 321, // the view-state element, which has no definition
    kUserNavType = 322,   // the user navigation element of a view, never saved
    kLocaleType = 324,    // the runtime locale element, never saved
    kScopeType = 325,     // the element of a runtime scope, never saved

    // Node types named by the catalogue's rules and the document's.
    kInlineType = typeIdOf(NodeType::Inline),
    kScriptType = typeIdOf(NodeType::Script),
    kComposedShaderType = typeIdOf(NodeType::ComposedShader),
    kPackagedShaderType = typeIdOf(NodeType::PackagedShader),
    kShaderProgramType = typeIdOf(NodeType::ShaderProgram),
    kLastNodeType = 218, // node types run from 1 to 127 and from 131 to 218

    // Abstract node types: a definition lists those it implements, a node
    // field those it accepts. Each stands for the X3D abstract type named in
    // its comment; 329 and 334 are not used.
    kAnyNodeAbstract = 328,      // any node: carried by every node type
    kBindableNodeAbstract = 330, // X3DBindableNode
    kChildNodeAbstract = 331,    // X3DChildNode
    kMetadataAbstract = 332,     // X3DMetadataObject
    kBaseNodeAbstract = 333, // X3DNode: every node type but ViewpointGroup and Viewport; no field accepts it
    kSensorNodeAbstract = 335,                // X3DSensorNode
    kTimeDependentNodeAbstract = 336,         // X3DTimeDependentNode
    kNetworkSensorNodeAbstract = 337,         // X3DNetworkSensorNode
    kUrlObjectAbstract = 338,                 // X3DUrlObject
    kBoundedObjectAbstract = 339,             // X3DBoundedObject
    kGroupingNodeAbstract = 340,              // X3DGroupingNode
    kViewportOnlyAbstract = 341,              // carried by Viewport alone
    kInfoNodeAbstract = 342,                  // X3DInfoNode
    kColorNodeAbstract = 343,                 // X3DColorNode
    kComposedGeometryNodeAbstract = 344,      // X3DComposedGeometryNode
    kCoordinateNodeAbstract = 345,            // X3DCoordinateNode
    kGeometricPropertyNodeAbstract = 346,     // X3DGeometricPropertyNode
    kGeometryNodeAbstract = 347,              // X3DGeometryNode
    kNormalNodeAbstract = 348,                // X3DNormalNode
    kAppearanceChildNodeAbstract = 349,       // X3DAppearanceChildNode
    kAppearanceNodeAbstract = 350,            // X3DAppearanceNode
    kMaterialNodeAbstract = 351,              // X3DMaterialNode
    kShapeNodeAbstract = 352,                 // X3DShapeNode
    kFontStyleNodeAbstract = 353,             // X3DFontStyleNode
    kSoundNodeAbstract = 354,                 // X3DSoundNode
    kSoundSourceNodeAbstract = 355,           // X3DSoundSourceNode
    kLightNodeAbstract = 356,                 // X3DLightNode
    kTextureCoordinateNodeAbstract = 357,     // X3DTextureCoordinateNode
    kTextureNodeAbstract = 358,               // X3DTextureNode
    kTexture2DNodeAbstract = 359,             // X3DTexture2DNode
    kTextureTransformNodeAbstract = 360,      // X3DTextureTransformNode
    kTextureTransform2DNodeAbstract = 361,    // X3DTextureTransform2DNode
    kInterpolatorNodeAbstract = 362,          // X3DInterpolatorNode
    kDragSensorNodeAbstract = 363,            // X3DDragSensorNode
    kPointingDeviceSensorNodeAbstract = 364,  // X3DPointingDeviceSensorNode
    kTouchSensorNodeAbstract = 365,           // X3DTouchSensorNode
    kKeyDeviceSensorNodeAbstract = 366,       // X3DKeyDeviceSensorNode
    kEnvironmentalSensorNodeAbstract = 367,   // X3DEnvironmentalSensorNode
    kBackgroundNodeAbstract = 368,            // X3DBackgroundNode
    kNurbsControlCurveNodeAbstract = 369,     // X3DNurbsControlCurveNode
    kNurbsSurfaceGeometryNodeAbstract = 370,  // X3DNurbsSurfaceGeometryNode
    kParametricGeometryNodeAbstract = 371,    // X3DParametricGeometryNode
    kScriptNodeAbstract = 372,                // X3DScriptNode
    kSequencerNodeAbstract = 373,             // X3DSequencerNode
    kTriggerNodeAbstract = 374,               // X3DTriggerNode
    kProductStructureChildNodeAbstract = 375, // X3DProductStructureChildNode
    kFogObjectAbstract = 376,                 // X3DFogObject
    kProgrammableShaderObjectAbstract = 377,  // X3DProgrammableShaderObject
    kShaderNodeAbstract = 378,                // X3DShaderNode
    kVertexAttributeNodeAbstract = 379,       // X3DVertexAttributeNode
    kTexture3DNodeAbstract = 380,             // X3DTexture3DNode
    kViewpointNodeAbstract = 381,             // X3DViewpointNode
    kLayerNodeAbstract = 382,                 // X3DLayerNode
    kViewportNodeAbstract = 383,              // X3DViewportNode
    kLayoutNodeAbstract = 384,                // X3DLayoutNode
    kNBodyCollidableNodeAbstract = 385,       // X3DNBodyCollidableNode
    kNBodyCollisionSpaceNodeAbstract = 386,   // X3DNBodyCollisionSpaceNode
    kRigidJointNodeAbstract = 387,            // X3DRigidJointNode
    kPickableObjectAbstract = 388,            // X3DPickableObject
    kPickSensorNodeAbstract = 389,            // X3DPickSensorNode
    kChaserNodeAbstract = 390,                // X3DChaserNode
    kDamperNodeAbstract = 391,                // X3DDamperNode
    kFollowerNodeAbstract = 392,              // X3DFollowerNode
    kParticleEmitterNodeAbstract = 393,       // X3DParticleEmitterNode
    kParticlePhysicsModelNodeAbstract = 394,  // X3DParticlePhysicsModelNode
    kEnvironmentTextureNodeAbstract = 395,    // X3DEnvironmentTextureNode
};

// The node types whose nodes declare fields of their own (field children, as
// a prototype's interface does): Script and the programmable shader objects.
constexpr bool declaresOwnFields(int typeId)
{
    return typeId == kScriptType || typeId == kComposedShaderType || typeId == kPackagedShaderType ||
           typeId == kShaderProgramType;
}

} // namespace vrml
