// The node-type names of x3dcatalog/NodeTypes.h against the catalogue: each
// enumerator names the node type the catalogue registers under its id, and
// every node type the catalogue registers has its enumerator.
#include "x3dcatalog/NodeTypes.h"
#include "docmodel/GenElemDef.h"
#include "x3dcatalog/G3dBasicNodeDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace vrml;

namespace {

// One enumerator with its spelling: the id finds the definition in the catalogue, and the spelling
// is what the definition's name must equal.
struct Named {
    NodeType type;
    // A wide literal: the L"" in the macro joins with the narrow text made by #name into one wide
    // string, which can be compared with getName().
    const wchar_t* name; // the enumerator as written
};

// Every enumerator of NodeType, its name spelt by the macro from the
// enumerator itself so that the two cannot drift apart.
// clang-format off
#define ROW(name) Named{NodeType::name, L"" #name}
// clang-format on
const std::vector<Named>& enumerators()
{
    // Built on the first call and kept, so the returned reference stays valid from test to test.
    static const std::vector<Named> kAll = {
        ROW(Anchor),
        ROW(Appearance),
        ROW(Arc2D),
        ROW(ArcClose2D),
        ROW(AudioClip),
        ROW(Background),
        ROW(Billboard),
        ROW(BooleanFilter),
        ROW(BooleanSequencer),
        ROW(BooleanToggle),
        ROW(BooleanTrigger),
        ROW(Box),
        ROW(Circle2D),
        ROW(Collision),
        ROW(Color),
        ROW(ColorInterpolator),
        ROW(ColorRGBA),
        ROW(Cone),
        ROW(Contour2D),
        ROW(ContourPolyline2D),
        ROW(Coordinate),
        ROW(CoordinateDouble),
        ROW(CoordinateInterpolator),
        ROW(CoordinateInterpolator2D),
        ROW(Cylinder),
        ROW(CylinderSensor),
        ROW(DirectionalLight),
        ROW(Disk2D),
        ROW(ElevationGrid),
        ROW(EspduTransform),
        ROW(Extrusion),
        ROW(FillProperties),
        ROW(Fog),
        ROW(FontStyle),
        ROW(GeoCoordinate),
        ROW(GeoElevationGrid),
        ROW(GeoLocation),
        ROW(GeoLOD),
        ROW(GeoMetadata),
        ROW(GeoOrigin),
        ROW(GeoPositionInterpolator),
        ROW(GeoTouchSensor),
        ROW(GeoViewpoint),
        ROW(Group),
        ROW(HAnimDisplacer),
        ROW(HAnimHumanoid),
        ROW(HAnimJoint),
        ROW(HAnimSegment),
        ROW(HAnimSite),
        ROW(ImageTexture),
        ROW(IndexedFaceSet),
        ROW(IndexedLineSet),
        ROW(IndexedTriangleFanSet),
        ROW(IndexedTriangleSet),
        ROW(IndexedTriangleStripSet),
        ROW(Inline),
        ROW(IntegerSequencer),
        ROW(IntegerTrigger),
        ROW(KeySensor),
        ROW(LineProperties),
        ROW(LineSet),
        ROW(LoadSensor),
        ROW(LOD),
        ROW(Material),
        ROW(MetadataDouble),
        ROW(MetadataFloat),
        ROW(MetadataInteger),
        ROW(MetadataSet),
        ROW(MetadataString),
        ROW(MovieTexture),
        ROW(MultiTexture),
        ROW(MultiTextureCoordinate),
        ROW(MultiTextureTransform),
        ROW(NavigationInfo),
        ROW(Normal),
        ROW(NormalInterpolator),
        ROW(NurbsCurve),
        ROW(NurbsCurve2D),
        ROW(NurbsOrientationInterpolator),
        ROW(NurbsPatchSurface),
        ROW(NurbsPositionInterpolator),
        ROW(NurbsSet),
        ROW(NurbsSurfaceInterpolator),
        ROW(NurbsSweptSurface),
        ROW(NurbsSwungSurface),
        ROW(NurbsTextureCoordinate),
        ROW(NurbsTrimmedSurface),
        ROW(OrientationInterpolator),
        ROW(PixelTexture),
        ROW(PlaneSensor),
        ROW(PointLight),
        ROW(PointSet),
        ROW(Polyline2D),
        ROW(Polypoint2D),
        ROW(PositionInterpolator),
        ROW(PositionInterpolator2D),
        ROW(ProximitySensor),
        ROW(ReceiverPdu),
        ROW(Rectangle2D),
        ROW(ScalarInterpolator),
        ROW(Script),
        ROW(Shape),
        ROW(SignalPdu),
        ROW(Sound),
        ROW(Sphere),
        ROW(SphereSensor),
        ROW(SpotLight),
        ROW(StaticGroup),
        ROW(StringSensor),
        ROW(Switch),
        ROW(Text),
        ROW(TextureBackground),
        ROW(TextureCoordinate),
        ROW(TextureCoordinateGenerator),
        ROW(TextureTransform),
        ROW(TimeSensor),
        ROW(TimeTrigger),
        ROW(TouchSensor),
        ROW(Transform),
        ROW(TransmitterPdu),
        ROW(TriangleFanSet),
        ROW(TriangleSet),
        ROW(TriangleSet2D),
        ROW(TriangleStripSet),
        ROW(Viewpoint),
        ROW(VisibilitySensor),
        ROW(WorldInfo),
        ROW(FogCoordinate),
        ROW(LocalFog),
        ROW(ComposedShader),
        ROW(FloatVertexAttribute),
        ROW(Matrix3VertexAttribute),
        ROW(Matrix4VertexAttribute),
        ROW(PackagedShader),
        ROW(ProgramShader),
        ROW(ShaderPart),
        ROW(ShaderProgram),
        ROW(CADAssembly),
        ROW(CADFace),
        ROW(CADLayer),
        ROW(CADPart),
        ROW(IndexedQuadSet),
        ROW(QuadSet),
        ROW(ComposedTexture3D),
        ROW(ImageTexture3D),
        ROW(PixelTexture3D),
        ROW(TextureCoordinate3D),
        ROW(TextureCoordinate4D),
        ROW(TextureTransformMatrix3D),
        ROW(TextureTransform3D),
        ROW(ComposedCubeMapTexture),
        ROW(GeneratedCubeMapTexture),
        ROW(ImageCubeMapTexture),
        ROW(ClipPlane),
        ROW(TwoSidedMaterial),
        ROW(TextureProperties),
        ROW(EaseInEaseOut),
        ROW(SplinePositionInterpolator),
        ROW(SplinePositionInterpolator2D),
        ROW(SplineScalarInterpolator),
        ROW(SquadOrientationInterpolator),
        ROW(TransformSensor),
        ROW(OrthoViewpoint),
        ROW(ViewpointGroup),
        ROW(GeoProximitySensor),
        ROW(DISEntityManager),
        ROW(DISEntityTypeMapping),
        ROW(Layer),
        ROW(LayerSet),
        ROW(Viewport),
        ROW(Layout),
        ROW(LayoutGroup),
        ROW(LayoutLayer),
        ROW(ScreenFontStyle),
        ROW(ScreenGroup),
        ROW(BallJoint),
        ROW(CollidableOffset),
        ROW(CollidableShape),
        ROW(CollisionCollection),
        ROW(CollisionSensor),
        ROW(CollisionSpace),
        ROW(Contact),
        ROW(DoubleAxisHingeJoint),
        ROW(MotorJoint),
        ROW(RigidBody),
        ROW(RigidBodyCollection),
        ROW(SingleAxisHingeJoint),
        ROW(SliderJoint),
        ROW(UniversalJoint),
        ROW(LinePicker),
        ROW(PickableGroup),
        ROW(PointPicker),
        ROW(PrimitivePicker),
        ROW(VolumePicker),
        ROW(ColorDamper),
        ROW(CoordinateDamper),
        ROW(OrientationChaser),
        ROW(OrientationDamper),
        ROW(PositionChaser),
        ROW(PositionChaser2D),
        ROW(PositionDamper),
        ROW(PositionDamper2D),
        ROW(ScalarChaser),
        ROW(TexCoordDamper),
        ROW(BoundedPhysicsModel),
        ROW(ConeEmitter),
        ROW(ExplosionEmitter),
        ROW(GravityPhysicsModel),
        ROW(ParticleSystem),
        ROW(PointEmitter),
        ROW(PolylineEmitter),
        ROW(SurfaceEmitter),
        ROW(VolumeEmitter),
        ROW(WindPhysicsModel),
    };
    return kAll;
}
#undef ROW

// One factory serves both tests that read the catalogue. registerAll() runs on each call, and the
// first test calls this function once per enumerator, so registration has to be repeatable: the
// count of 214 below holds only if later calls add no further node types.
G3dElemFactory& catalogue()
{
    static G3dElemFactory factory;
    factory.registerAll();
    return factory;
}

} // namespace

// Goes from the enumerator to the catalogue: the id must lead to a node type of the same name,
// letter case included. This alone would miss a catalogue type without an enumerator, which the
// next test covers.
TEST(NodeTypes, EachEnumeratorNamesTheCatalogueTypeOfItsId)
{
    for (const Named& e : enumerators()) {
        const qwk::GenElemDef* def = catalogue().findDefById(typeIdOf(e.type));
        // Stops the test when the id leads to no node type, before def is read on the next line.
        // The message carries the id, as a null pointer would not tell which row failed.
        ASSERT_NE(nodeTypeDef(def), nullptr) << typeIdOf(e.type);
        EXPECT_EQ(def->getName(), e.name) << typeIdOf(e.type);
    }
}

TEST(NodeTypes, EveryCatalogueNodeTypeHasItsEnumerator)
{
    std::map<int, std::wstring> named;
    // emplace() keeps the first name and reports false when the id is already there, so two
    // enumerators with one value fail here instead of one hiding the other.
    for (const Named& e : enumerators())
        EXPECT_TRUE(named.emplace(typeIdOf(e.type), e.name).second) << "id twice: " << typeIdOf(e.type);
    int nodeTypes = 0;
    // catalogue() is evaluated once for the whole loop, so no registration runs while the
    // definitions are being walked.
    for (const qwk::GenElemDef* def : catalogue().definitions()) {
        // Definitions that are no node types give null here; they need no enumerator and stay out
        // of the count.
        if (!nodeTypeDef(def))
            continue;
        ++nodeTypes;
        const auto it = named.find(def->typeId());
        // Has to stop here, since it->second below may not be read at end().
        ASSERT_NE(it, named.end()) << def->typeId();
        EXPECT_EQ(it->second, def->getName()) << def->typeId();
    }
    // Each catalogue type was found in the map, so 214 on both sides means that neither has a type
    // the other lacks. Adding a node type changes both numbers.
    EXPECT_EQ(nodeTypes, 214);
    EXPECT_EQ(named.size(), 214u);
}

TEST(NodeTypes, ComparesAndSwitchesAsTypeIds)
{
    // An id and an enumerator compare directly, with the id on either side, so code that holds
    // plain ids needs no cast.
    EXPECT_TRUE(119 == NodeType::Transform);
    EXPECT_TRUE(NodeType::Transform == 119);
    EXPECT_TRUE(118 != NodeType::Transform);
    // nodeType() leads from an id back to its enumerator, the reverse of typeIdOf().
    EXPECT_EQ(nodeType(102), NodeType::Shape);
    // Some ids also exist as plain constants; these checks hold them equal to the enumerators, so
    // a change to one side alone fails.
    EXPECT_EQ(kInlineType, typeIdOf(NodeType::Inline));
    EXPECT_EQ(kScriptType, typeIdOf(NodeType::Script));
    // The constant is tied to WindPhysicsModel, so a new type that moves it has to be named here
    // instead.
    EXPECT_EQ(kLastNodeType, typeIdOf(NodeType::WindPhysicsModel));
}
