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
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

// The render node of a non-geometry type; null for types that draw nothing
// and for geometry, whose render nodes come with the geometry runtime.
RenderNode* makeRenderNode(int typeId, PNode* node, RenderMan* man)
{
    switch (nodeType(typeId)) {
    case NodeType::Contour2D:
    case NodeType::EspduTransform:
    case NodeType::Group:
    case NodeType::HAnimSegment:
    case NodeType::StaticGroup:
    case NodeType::CADAssembly:
    case NodeType::CADFace:
    case NodeType::CADLayer:
        return new RnGroup(node, man);
    case NodeType::Anchor:
        return new RnAnchor(node, man);
    case NodeType::Appearance:
        return new RnAppearance(node, man);
    case NodeType::Background:
    case NodeType::TextureBackground:
        return new RnBackground(node, man, typeId);
    case NodeType::Billboard:
        return new RnBillboard(node, man);
    case NodeType::Collision:
        return new RnCollision(node, man);
    case NodeType::DirectionalLight:
        return new RnDirLight(node, man);
    case NodeType::Fog:
        return new RnFog(node, man);
    case NodeType::GeoLocation:
        return new RnGeoLocation(node, man);
    case NodeType::GeoLOD:
        return new RnGeoLOD(node, man);
    case NodeType::HAnimHumanoid:
        return new RnHAnimHumanoid(node, man);
    case NodeType::HAnimJoint:
        return new RnHAnimJoint(node, man);
    case NodeType::HAnimSite:
        return new RnHAnimSite(node, man);
    case NodeType::ImageTexture:
    case NodeType::MovieTexture:
    case NodeType::PixelTexture:
        return new RnTexture(node, man);
    case NodeType::Inline:
        return new RnInline(node, man);
    case NodeType::LOD:
        return new RnLOD(node, man);
    case NodeType::MultiTexture:
        return new RnMultiTexture(node, man);
    case NodeType::MultiTextureTransform:
        return new RnMultiTextureTransform(node, man);
    case NodeType::PointLight:
        return new RnPointLight(node, man);
    case NodeType::ProximitySensor:
        return new RnProximitySensor(node, man);
    case NodeType::Shape:
        return new RnShape(node, man);
    case NodeType::Sound:
        return new RnSound(node, man);
    case NodeType::SpotLight:
        return new RnSpotLight(node, man);
    case NodeType::Switch:
        return new RnSwitch(node, man);
    case NodeType::TextureTransform:
        return new RnTextureTransform(node, man);
    case NodeType::Transform:
    case NodeType::CADPart:
        return new RnTransform(node, man);
    case NodeType::VisibilitySensor:
        return new RnVisibilitySensor(node, man);
    case NodeType::CylinderSensor:
    case NodeType::GeoTouchSensor:
    case NodeType::PlaneSensor:
    case NodeType::SphereSensor:
    case NodeType::TouchSensor:
        return new RnNonAnchorPointingDeviceSensor(node, man);
    case NodeType::Layer:
        return new RnLayer(node, man);
    case NodeType::LayerSet:
        return new RnLayerSet(node, man);
    case NodeType::Viewport:
        return new RnViewport(node, man);
    case NodeType::Layout:
        return new RnLayout(node, man);
    case NodeType::LayoutGroup:
        return new RnLayoutGroup(node, man);
    case NodeType::LayoutLayer:
        return new RnLayoutLayer(node, man);
    case NodeType::ScreenGroup:
        return new RnScreenGroup(node, man);
    default:
        return nullptr;
    }
}

// The runtime data of a type; the per-type classes join this switch as
// they are written.
NodePrivData* makePrivData(int typeId, PNode* node)
{
    switch (nodeType(typeId)) {
    case NodeType::Script:
        return new ScriptData(node);
    case NodeType::KeySensor:
        return new KeySensorData(node);
    case NodeType::LoadSensor:
        return new LoadSensorData(node);
    case NodeType::StringSensor:
        return new StringSensorData(node);
    case NodeType::BooleanFilter:
        return new BooleanFilterData(node);
    case NodeType::BooleanSequencer:
        return new BooleanSequencerData(node);
    case NodeType::BooleanToggle:
        return new BooleanToggleData(node);
    case NodeType::BooleanTrigger:
        return new BooleanTriggerData(node);
    case NodeType::ColorInterpolator:
        return new ColorInterpolatorData(node);
    case NodeType::CoordinateInterpolator:
        return new CoordinateInterpolatorData(node);
    case NodeType::CoordinateInterpolator2D:
        return new CoordinateInterpolator2DData(node);
    case NodeType::IntegerSequencer:
        return new IntegerSequencerData(node);
    case NodeType::IntegerTrigger:
        return new IntegerTriggerData(node);
    case NodeType::NormalInterpolator:
        return new NormalInterpolatorData(node);
    case NodeType::OrientationInterpolator:
        return new OrientationInterpolatorData(node);
    case NodeType::PositionInterpolator:
        return new PositionInterpolatorData(node);
    case NodeType::PositionInterpolator2D:
        return new PositionInterpolator2DData(node);
    case NodeType::ScalarInterpolator:
        return new ScalarInterpolatorData(node);
    case NodeType::TimeSensor:
        return new TimeSensorData(node);
    case NodeType::ProximitySensor:
        return new ProximitySensorData(node);
    case NodeType::VisibilitySensor:
        return new VisibilitySensorData(node);
    case NodeType::CylinderSensor:
        return new CylinderSensorData(node);
    case NodeType::PlaneSensor:
        return new PlaneSensorData(node);
    case NodeType::SphereSensor:
        return new SphereSensorData(node);
    case NodeType::TouchSensor:
        return new TouchSensorData(node);
    case NodeType::TimeTrigger:
        return new TimeTriggerData(node);
    case NodeType::Box:
        return new BoxData(node);
    case NodeType::Color:
        return new ColorData(node);
    case NodeType::ColorRGBA:
        return new ColorRGBAData(node);
    case NodeType::Cone:
        return new ConeData(node);
    case NodeType::Contour2D:
        return new Contour2DData(node);
    case NodeType::Coordinate:
        return new CoordinateData(node);
    case NodeType::CoordinateDouble:
        return new CoordinateDoubleData(node);
    case NodeType::Cylinder:
        return new CylinderData(node);
    case NodeType::FillProperties:
        return new FillPropertiesData(node);
    case NodeType::GeoMetadata:
        return new GeoMetadataData(node);
    case NodeType::IndexedFaceSet:
        return new IndexedFaceSetData(node);
    case NodeType::IndexedLineSet:
        return new IndexedLineSetData(node);
    case NodeType::IndexedTriangleFanSet:
        return new IndexedTriangleFanSetData(node);
    case NodeType::IndexedTriangleSet:
        return new IndexedTriangleSetData(node);
    case NodeType::IndexedTriangleStripSet:
        return new IndexedTriangleStripSetData(node);
    case NodeType::LineProperties:
        return new LinePropertiesData(node);
    case NodeType::LineSet:
        return new LineSetData(node);
    case NodeType::MetadataDouble:
        return new MetadataDoubleData(node);
    case NodeType::MetadataFloat:
        return new MetadataFloatData(node);
    case NodeType::MetadataInteger:
        return new MetadataIntegerData(node);
    case NodeType::MetadataSet:
        return new MetadataSetData(node);
    case NodeType::MetadataString:
        return new MetadataStringData(node);
    case NodeType::MultiTextureCoordinate:
        return new MultiTextureCoordinateData(node);
    case NodeType::Normal:
        return new NormalData(node);
    case NodeType::PointSet:
        return new PointSetData(node);
    case NodeType::ReceiverPdu:
        return new ReceiverPduData(node);
    case NodeType::SignalPdu:
        return new SignalPduData(node);
    case NodeType::Sphere:
        return new SphereData(node);
    case NodeType::StaticGroup:
        return new StaticGroupData(node);
    case NodeType::TextureCoordinate:
        return new TextureCoordinateData(node);
    case NodeType::TextureCoordinateGenerator:
        return new TextureCoordinateGeneratorData(node);
    case NodeType::TransmitterPdu:
        return new TransmitterPduData(node);
    case NodeType::TriangleFanSet:
        return new TriangleFanSetData(node);
    case NodeType::TriangleSet:
        return new TriangleSetData(node);
    case NodeType::TriangleStripSet:
        return new TriangleStripSetData(node);
    case NodeType::IndexedQuadSet:
        return new IndexedQuadSetData(node);
    case NodeType::QuadSet:
        return new QuadSetData(node);
    case NodeType::Arc2D:
        return new Arc2DData(node);
    case NodeType::ArcClose2D:
        return new ArcClose2DData(node);
    case NodeType::Circle2D:
        return new Circle2DData(node);
    case NodeType::Disk2D:
        return new Disk2DData(node);
    case NodeType::Polyline2D:
        return new Polyline2DData(node);
    case NodeType::Polypoint2D:
        return new Polypoint2DData(node);
    case NodeType::Rectangle2D:
        return new Rectangle2DData(node);
    case NodeType::TriangleSet2D:
        return new TriangleSet2DData(node);
    case NodeType::ElevationGrid:
        return new ElevationGridData(node);
    case NodeType::Extrusion:
        return new ExtrusionData(node);
    case NodeType::AudioClip:
        return new AudioClipData(node);
    case NodeType::Sound:
        return new SoundData(node);
    case NodeType::HAnimHumanoid:
        return new HAnimHumanoidData(node);
    case NodeType::HAnimJoint:
        return new HAnimJointData(node);
    case NodeType::Text:
        return new TextData(node);
    case NodeType::FontStyle:
    case NodeType::ScreenFontStyle:
        return new FontStyleData(node);
    case NodeType::Anchor:
        return new AnchorData(node);
    case NodeType::Inline:
        return new InlineData(node);
    case NodeType::Group:
    case NodeType::CADAssembly:
    case NodeType::ScreenGroup:
        return new GroupData(node);
    case NodeType::Switch:
        return new SwitchData(node);
    case NodeType::LOD:
        return new LODData(node);
    case NodeType::Billboard:
        return new BillboardData(node);
    case NodeType::Collision:
        return new CollisionData(node);
    case NodeType::CADFace:
        return new CADFaceData(node);
    case NodeType::CADLayer:
        return new CADLayerData(node);
    case NodeType::EspduTransform:
        return new EspduTransformData(node);
    case NodeType::HAnimSegment:
        return new HAnimSegmentData(node);
    case NodeType::Transform:
    case NodeType::CADPart:
        return new TransformData(node);
    case NodeType::HAnimSite:
        return new HAnimSiteData(node);
    case NodeType::HAnimDisplacer:
        return new HAnimDisplacerData(node);
    case NodeType::WorldInfo:
        return new WorldInfoData(node);
    case NodeType::Layer:
        return new LayerData(node);
    case NodeType::LayerSet:
        return new LayerSetData(node);
    case NodeType::Viewport:
        return new ViewportData(node);
    case NodeType::Layout:
        return new LayoutData(node);
    case NodeType::LayoutGroup:
        return new LayoutGroupData(node);
    case NodeType::LayoutLayer:
        return new LayoutLayerData(node);
    case NodeType::Background:
        return new BackgroundData(node);
    case NodeType::TextureBackground:
        return new TextureBackgroundData(node);
    case NodeType::Fog:
        return new FogData(node);
    case NodeType::NavigationInfo:
        return new NavigationInfoData(node);
    case NodeType::Viewpoint:
        return new ViewpointData(node);
    case NodeType::DirectionalLight:
        return new DirectionalLightData(node);
    case NodeType::PointLight:
        return new PointLightData(node);
    case NodeType::SpotLight:
        return new SpotLightData(node);
    case NodeType::Appearance:
        return new AppearanceData(node);
    case NodeType::ImageTexture:
        return new ImageTextureData(node);
    case NodeType::Material:
        return new MaterialData(node);
    case NodeType::MovieTexture:
        return new MovieTextureData(node);
    case NodeType::MultiTexture:
        return new MultiTextureData(node);
    case NodeType::MultiTextureTransform:
        return new MultiTextureTransformData(node);
    case NodeType::PixelTexture:
        return new PixelTextureData(node);
    case NodeType::Shape:
        return new ShapeData(node);
    case NodeType::TextureTransform:
        return new TextureTransformData(node);
    case NodeType::GeoCoordinate:
        return new GeoCoordinateData(node);
    case NodeType::GeoElevationGrid:
        return new GeoElevationGridData(node);
    case NodeType::GeoLocation:
        return new GeoLocationData(node);
    case NodeType::GeoLOD:
        return new GeoLODData(node);
    case NodeType::GeoOrigin:
        return new GeoOriginData(node);
    case NodeType::GeoPositionInterpolator:
        return new GeoPositionInterpolatorData(node);
    case NodeType::GeoTouchSensor:
        return new GeoTouchSensorData(node);
    case NodeType::GeoViewpoint:
        return new GeoViewpointData(node);
    case NodeType::ContourPolyline2D:
        return new ContourPolyline2DData(node);
    case NodeType::NurbsCurve:
        return new NurbsCurveData(node);
    case NodeType::NurbsCurve2D:
        return new NurbsCurve2DData(node);
    case NodeType::NurbsOrientationInterpolator:
        return new NurbsOrientationInterpolatorData(node);
    case NodeType::NurbsPatchSurface:
        return new NurbsPatchSurfaceData(node);
    case NodeType::NurbsPositionInterpolator:
        return new NurbsPositionInterpolatorData(node);
    case NodeType::NurbsSet:
        return new NurbsSetData(node);
    case NodeType::NurbsSurfaceInterpolator:
        return new NurbsSurfaceInterpolatorData(node);
    case NodeType::NurbsSweptSurface:
        return new NurbsSweptSurfaceData(node);
    case NodeType::NurbsSwungSurface:
        return new NurbsSwungSurfaceData(node);
    case NodeType::NurbsTextureCoordinate:
        return new NurbsTextureCoordinateData(node);
    case NodeType::NurbsTrimmedSurface:
        return new NurbsTrimmedSurfaceData(node);
    default:
        break;
    }
    // Ids that are no node type (182 among them, which none has) get the plain data.
    if (!isNodeTypeId(typeId) || typeId == 182)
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
    switch (nodeType(typeId)) {
    case NodeType::Box:
        render = new RnBox(this, manager);
        break;
    case NodeType::Cone:
        render = new RnCone(this, manager);
        break;
    case NodeType::Cylinder:
        render = new RnCylinder(this, manager);
        break;
    case NodeType::Sphere:
        render = new RnSphere(this, manager);
        break;
    case NodeType::Text:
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
