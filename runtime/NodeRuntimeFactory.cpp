// The per-type switch that gives a new runtime node its runtime data and its
// render node. Types whose runtime-data class does not exist yet get none.
#include "noderuntime/AnchorData.h"
#include "noderuntime/AppearanceData.h"
#include "noderuntime/BackgroundData.h"
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/BindableData.h"
#include "noderuntime/ElevationGridData.h"
#include "noderuntime/EnvironmentSensorData.h"
#include "noderuntime/EventUtilityData.h"
#include "noderuntime/ExtrusionData.h"
#include "noderuntime/GeoCoordinateData.h"
#include "noderuntime/GeoElevationGridData.h"
#include "noderuntime/GeoLODData.h"
#include "noderuntime/GeoLocationData.h"
#include "noderuntime/GeoOriginData.h"
#include "noderuntime/GeoPositionInterpolatorData.h"
#include "noderuntime/GeoTouchSensorData.h"
#include "noderuntime/GeoViewpointData.h"
#include "noderuntime/Geometry2DData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/HAnimData.h"
#include "noderuntime/IndexedFaceSetData.h"
#include "noderuntime/IndexedSetsData.h"
#include "noderuntime/InlineData.h"
#include "noderuntime/InterpolatorData.h"
#include "noderuntime/KeySensorData.h"
#include "noderuntime/LayoutData.h"
#include "noderuntime/LightData.h"
#include "noderuntime/LoadSensorData.h"
#include "noderuntime/MovieTextureData.h"
#include "noderuntime/NodePrivData.h"
#include "noderuntime/NonIndexedSetsData.h"
#include "noderuntime/NurbsCurveData.h"
#include "noderuntime/NurbsInterpolatorData.h"
#include "noderuntime/NurbsSetData.h"
#include "noderuntime/NurbsSurfaceData.h"
#include "noderuntime/NurbsSweptData.h"
#include "noderuntime/PointingSensorData.h"
#include "noderuntime/PrimitiveData.h"
#include "noderuntime/ScriptData.h"
#include "noderuntime/SoundData.h"
#include "noderuntime/TextData.h"
#include "noderuntime/TextureData.h"
#include "noderuntime/TimeSensorData.h"
#include "noderuntime/TransformData.h"
#include "noderuntime/VertexAttributeData.h"
#include "noderuntime/X3DGeometryData.h"
#include "render/EnvironmentNodes.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RnBGeometry.h"
#include "render/RnLayout.h"
#include "render/RnText.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"
#include "runtime/Locale.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"

namespace vrml {

namespace {

constexpr int kScript = 101;

// The render node of a non-geometry type; null for types that draw nothing
// and for geometry, whose render nodes come with the geometry runtime.
RenderNode* makeRenderNode(int typeId, PNode* node, RenderMan* man)
{
    switch (typeId) {
    case 19:  // Contour2D
    case 30:  // EspduTransform
    case 44:  // Group
    case 48:  // HAnimSegment
    case 108: // StaticGroup
    case 141: // CADAssembly
    case 142: // CADFace
    case 143: // CADLayer
        return new RnGroup(node, man);
    case 1:
        return new RnAnchor(node, man);
    case 2:
        return new RnAppearance(node, man);
    case 6:   // Background
    case 112: // TextureBackground
        return new RnBackground(node, man, typeId);
    case 7:
        return new RnBillboard(node, man);
    case 14:
        return new RnCollision(node, man);
    case 27:
        return new RnDirLight(node, man);
    case 33:
        return new RnFog(node, man);
    case 37:
        return new RnGeoLocation(node, man);
    case 38:
        return new RnGeoLOD(node, man);
    case 46:
        return new RnHAnimHumanoid(node, man);
    case 47:
        return new RnHAnimJoint(node, man);
    case 49:
        return new RnHAnimSite(node, man);
    case 50: // ImageTexture
    case 70: // MovieTexture
    case 89: // PixelTexture
        return new RnTexture(node, man);
    case 56:
        return new RnInline(node, man);
    case 63:
        return new RnLOD(node, man);
    case 71:
        return new RnMultiTexture(node, man);
    case 73:
        return new RnMultiTextureTransform(node, man);
    case 91:
        return new RnPointLight(node, man);
    case 97:
        return new RnProximitySensor(node, man);
    case 102:
        return new RnShape(node, man);
    case 104:
        return new RnSound(node, man);
    case 107:
        return new RnSpotLight(node, man);
    case 110:
        return new RnSwitch(node, man);
    case 115:
        return new RnTextureTransform(node, man);
    case 119: // Transform
    case 144: // CADPart
        return new RnTransform(node, man);
    case 126:
        return new RnVisibilitySensor(node, man);
    case 26:  // CylinderSensor
    case 42:  // GeoTouchSensor
    case 90:  // PlaneSensor
    case 106: // SphereSensor
    case 118: // TouchSensor
        return new RnNonAnchorPointingDeviceSensor(node, man);
    case 171:
        return new RnLayer(node, man);
    case 172:
        return new RnLayerSet(node, man);
    case 173:
        return new RnViewport(node, man);
    case 174:
        return new RnLayout(node, man);
    case 175:
        return new RnLayoutGroup(node, man);
    case 176:
        return new RnLayoutLayer(node, man);
    case 178:
        return new RnScreenGroup(node, man);
    default:
        return nullptr;
    }
}

// The runtime data of a type; the per-type classes join this switch as
// they are written.
NodePrivData* makePrivData(int typeId, PNode* node)
{
    switch (typeId) {
    case kScript:
        return new ScriptData(node);
    case 59:
        return new KeySensorData(node);
    case 62:
        return new LoadSensorData(node);
    case 109:
        return new StringSensorData(node);
    case 8:
        return new BooleanFilterData(node);
    case 9:
        return new BooleanSequencerData(node);
    case 10:
        return new BooleanToggleData(node);
    case 11:
        return new BooleanTriggerData(node);
    case 16:
        return new ColorInterpolatorData(node);
    case 23:
        return new CoordinateInterpolatorData(node);
    case 24:
        return new CoordinateInterpolator2DData(node);
    case 57:
        return new IntegerSequencerData(node);
    case 58:
        return new IntegerTriggerData(node);
    case 76:
        return new NormalInterpolatorData(node);
    case 88:
        return new OrientationInterpolatorData(node);
    case 95:
        return new PositionInterpolatorData(node);
    case 96:
        return new PositionInterpolator2DData(node);
    case 100:
        return new ScalarInterpolatorData(node);
    case 116:
        return new TimeSensorData(node);
    case 97:
        return new ProximitySensorData(node);
    case 126:
        return new VisibilitySensorData(node);
    case 26:
        return new CylinderSensorData(node);
    case 90:
        return new PlaneSensorData(node);
    case 106:
        return new SphereSensorData(node);
    case 118:
        return new TouchSensorData(node);
    case 117:
        return new TimeTriggerData(node);
    case 12:
        return new BoxData(node);
    case 15:
        return new ColorData(node);
    case 17:
        return new ColorRGBAData(node);
    case 18:
        return new ConeData(node);
    case 19:
        return new Contour2DData(node);
    case 21:
        return new CoordinateData(node);
    case 22:
        return new CoordinateDoubleData(node);
    case 25:
        return new CylinderData(node);
    case 32:
        return new FillPropertiesData(node);
    case 39:
        return new GeoMetadataData(node);
    case 51:
        return new IndexedFaceSetData(node);
    case 52:
        return new IndexedLineSetData(node);
    case 53:
        return new IndexedTriangleFanSetData(node);
    case 54:
        return new IndexedTriangleSetData(node);
    case 55:
        return new IndexedTriangleStripSetData(node);
    case 60:
        return new LinePropertiesData(node);
    case 61:
        return new LineSetData(node);
    case 65:
        return new MetadataDoubleData(node);
    case 66:
        return new MetadataFloatData(node);
    case 67:
        return new MetadataIntegerData(node);
    case 68:
        return new MetadataSetData(node);
    case 69:
        return new MetadataStringData(node);
    case 72:
        return new MultiTextureCoordinateData(node);
    case 75:
        return new NormalData(node);
    case 92:
        return new PointSetData(node);
    case 98:
        return new ReceiverPduData(node);
    case 103:
        return new SignalPduData(node);
    case 105:
        return new SphereData(node);
    case 108:
        return new StaticGroupData(node);
    case 113:
        return new TextureCoordinateData(node);
    case 114:
        return new TextureCoordinateGeneratorData(node);
    case 120:
        return new TransmitterPduData(node);
    case 121:
        return new TriangleFanSetData(node);
    case 122:
        return new TriangleSetData(node);
    case 124:
        return new TriangleStripSetData(node);
    case 145:
        return new IndexedQuadSetData(node);
    case 146:
        return new QuadSetData(node);
    case 3:
        return new Arc2DData(node);
    case 4:
        return new ArcClose2DData(node);
    case 13:
        return new Circle2DData(node);
    case 28:
        return new Disk2DData(node);
    case 93:
        return new Polyline2DData(node);
    case 94:
        return new Polypoint2DData(node);
    case 99:
        return new Rectangle2DData(node);
    case 123:
        return new TriangleSet2DData(node);
    case 29:
        return new ElevationGridData(node);
    case 31:
        return new ExtrusionData(node);
    case 5:
        return new AudioClipData(node);
    case 104:
        return new SoundData(node);
    case 46:
        return new HAnimHumanoidData(node);
    case 47:
        return new HAnimJointData(node);
    case 111:
        return new TextData(node);
    case 34:  // FontStyle
    case 177: // ScreenFontStyle
        return new FontStyleData(node);
    case 1:
        return new AnchorData(node);
    case 56:
        return new InlineData(node);
    case 44:  // Group
    case 141: // CADAssembly
    case 178: // ScreenGroup
        return new GroupData(node);
    case 110:
        return new SwitchData(node);
    case 63:
        return new LODData(node);
    case 7:
        return new BillboardData(node);
    case 14:
        return new CollisionData(node);
    case 142:
        return new CADFaceData(node);
    case 143:
        return new CADLayerData(node);
    case 30:
        return new EspduTransformData(node);
    case 48:
        return new HAnimSegmentData(node);
    case 119: // Transform
    case 144: // CADPart
        return new TransformData(node);
    case 49:
        return new HAnimSiteData(node);
    case 45:
        return new HAnimDisplacerData(node);
    case 127:
        return new WorldInfoData(node);
    case 171:
        return new LayerData(node);
    case 172:
        return new LayerSetData(node);
    case 173:
        return new ViewportData(node);
    case 174:
        return new LayoutData(node);
    case 175:
        return new LayoutGroupData(node);
    case 176:
        return new LayoutLayerData(node);
    case 6:
        return new BackgroundData(node);
    case 112:
        return new TextureBackgroundData(node);
    case 33:
        return new FogData(node);
    case 74:
        return new NavigationInfoData(node);
    case 125:
        return new ViewpointData(node);
    case 27:
        return new DirectionalLightData(node);
    case 91:
        return new PointLightData(node);
    case 107:
        return new SpotLightData(node);
    case 2:
        return new AppearanceData(node);
    case 50:
        return new ImageTextureData(node);
    case 64:
        return new MaterialData(node);
    case 70:
        return new MovieTextureData(node);
    case 71:
        return new MultiTextureData(node);
    case 73:
        return new MultiTextureTransformData(node);
    case 89:
        return new PixelTextureData(node);
    case 102:
        return new ShapeData(node);
    case 115:
        return new TextureTransformData(node);
    case 35:
        return new GeoCoordinateData(node);
    case 36:
        return new GeoElevationGridData(node);
    case 37:
        return new GeoLocationData(node);
    case 38:
        return new GeoLODData(node);
    case 40:
        return new GeoOriginData(node);
    case 41:
        return new GeoPositionInterpolatorData(node);
    case 42:
        return new GeoTouchSensorData(node);
    case 43:
        return new GeoViewpointData(node);
    case 20:
        return new ContourPolyline2DData(node);
    case 77:
        return new NurbsCurveData(node);
    case 78:
        return new NurbsCurve2DData(node);
    case 79:
        return new NurbsOrientationInterpolatorData(node);
    case 80:
        return new NurbsPatchSurfaceData(node);
    case 81:
        return new NurbsPositionInterpolatorData(node);
    case 82:
        return new NurbsSetData(node);
    case 83:
        return new NurbsSurfaceInterpolatorData(node);
    case 84:
        return new NurbsSweptSurfaceData(node);
    case 85:
        return new NurbsSwungSurfaceData(node);
    case 86:
        return new NurbsTextureCoordinateData(node);
    case 87:
        return new NurbsTrimmedSurfaceData(node);
    default:
        break;
    }
    if (typeId < 1 || typeId > 218 || (typeId >= 128 && typeId <= 130) || typeId == 182)
        return new SimplePrivData(node);
    return nullptr;
}

bool wireframeOf(const PNode* node)
{
    View3D* view = viewOfNode(node);
    G3dView* element = view ? view->getViewElem() : nullptr;
    return element && element->isWireframeOn();
}

} // namespace

RenderNode* PNode::createGeometryRenderNode(int typeId, RenderMan* manager, bool surface)
{
    RnGeometry* render = nullptr;
    switch (typeId) {
    case 12:
        render = new RnBox(this, manager);
        break;
    case 18:
        render = new RnCone(this, manager);
        break;
    case 25:
        render = new RnCylinder(this, manager);
        break;
    case 105:
        render = new RnSphere(this, manager);
        break;
    case 111:
        render = new RnText(this, manager);
        break;
    default:
        render = new RnBGeometry(this, manager, surface);
        break;
    }
    render->drawAsLines = wireframeOf(this);
    return render;
}

void PNode::createPrivData(int typeId, RenderMan* manager)
{
    setPrivData(nullptr);
    releaseRenderNode();
    privData_ = makePrivData(typeId, this);
    RenderNode* render = isGeometryType(typeId)
                             ? createGeometryRenderNode(typeId, manager, isSurfaceGeometryType(typeId))
                             : makeRenderNode(typeId, this, manager);
    if (isProtoInstance()) {
        if (render)
            render->release();
        render = new RnGroup(this, manager);
    }
    if (render)
        render->addRef();
    renderNode_ = render;
}

} // namespace vrml
