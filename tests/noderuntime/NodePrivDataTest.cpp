/*
 * Looks up the runtime data and the render node that built-in node types receive, and follows a
 * prototype instance to the data it answers with. Two table-driven tests create one node per type
 * name and check the class of its data, then the type code and surface flag of its render node.
 * Another test nests one prototype body inside another and expects the instances to hand out the
 * very data object of the first node in the innermost body. The last test checks the bounds of the
 * parent list.
 */
#include "NodeRuntimeFixture.h"

#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/ElevationGridData.h"
#include "noderuntime/ExtrusionData.h"
#include "noderuntime/Geometry2DData.h"
#include "noderuntime/IndexedFaceSetData.h"
#include "noderuntime/IndexedSetsData.h"
#include "noderuntime/NonIndexedSetsData.h"
#include "noderuntime/NurbsCurveData.h"
#include "noderuntime/NurbsInterpolatorData.h"
#include "noderuntime/NurbsSetData.h"
#include "noderuntime/NurbsSweptData.h"
#include "noderuntime/PrimitiveData.h"
#include "noderuntime/TextData.h"
#include "noderuntime/VertexAttributeData.h"
#include "render/RnText.h"
#include "runtime/NodeContainers.h"
#include "runtime/PNodeDef.h"

#include "docmodel/GenElem.h"

#include <functional>

namespace vrml::test {
namespace {

using RuntimeDataBase = NodeRuntimeTest;

// Tells whether the data is a T or a class derived from it. A dynamic_cast of null gives null, so
// a type that received no data fails its row instead of crashing the test.
template <class T> bool is(NodePrivData* d)
{
    return dynamic_cast<T*>(d) != nullptr;
}

TEST_F(RuntimeDataBase, TheFactoryMakesEachTypesClass)
{
    struct Case {
        const wchar_t* type;
        // The rows hold both instances of the template is and a lambda that wants null, so the
        // check is a std::function. ScreenFontStyle is checked against the same class as
        // FontStyle.
        std::function<bool(NodePrivData*)> check;
    } cases[] = {
        {L"IndexedFaceSet", is<IndexedFaceSetData>},
        {L"IndexedLineSet", is<IndexedLineSetData>},
        {L"IndexedTriangleSet", is<IndexedTriangleSetData>},
        {L"IndexedTriangleFanSet", is<IndexedTriangleFanSetData>},
        {L"IndexedTriangleStripSet", is<IndexedTriangleStripSetData>},
        {L"IndexedQuadSet", is<IndexedQuadSetData>},
        {L"LineSet", is<LineSetData>},
        {L"PointSet", is<PointSetData>},
        {L"TriangleSet", is<TriangleSetData>},
        {L"TriangleFanSet", is<TriangleFanSetData>},
        {L"TriangleStripSet", is<TriangleStripSetData>},
        {L"QuadSet", is<QuadSetData>},
        {L"Box", is<BoxData>},
        {L"Cone", is<ConeData>},
        {L"Cylinder", is<CylinderData>},
        {L"Sphere", is<SphereData>},
        {L"Coordinate", is<CoordinateData>},
        {L"CoordinateDouble", is<CoordinateDoubleData>},
        {L"Color", is<ColorData>},
        {L"ColorRGBA", is<ColorRGBAData>},
        {L"Normal", is<NormalData>},
        {L"TextureCoordinate", is<TextureCoordinateData>},
        {L"MultiTextureCoordinate", is<MultiTextureCoordinateData>},
        {L"TextureCoordinateGenerator", is<TextureCoordinateGeneratorData>},
        {L"MetadataDouble", is<MetadataDoubleData>},
        {L"MetadataFloat", is<MetadataFloatData>},
        {L"MetadataInteger", is<MetadataIntegerData>},
        {L"MetadataSet", is<MetadataSetData>},
        {L"MetadataString", is<MetadataStringData>},
        {L"GeoMetadata", is<GeoMetadataData>},
        {L"StaticGroup", is<StaticGroupData>},
        {L"Contour2D", is<Contour2DData>},
        {L"FillProperties", is<FillPropertiesData>},
        {L"LineProperties", is<LinePropertiesData>},
        {L"ReceiverPdu", is<ReceiverPduData>},
        {L"SignalPdu", is<SignalPduData>},
        {L"TransmitterPdu", is<TransmitterPduData>},
        {L"ElevationGrid", is<ElevationGridData>},
        {L"Extrusion", is<ExtrusionData>},
        {L"Arc2D", is<Arc2DData>},
        {L"ArcClose2D", is<ArcClose2DData>},
        {L"Circle2D", is<Circle2DData>},
        {L"Disk2D", is<Disk2DData>},
        {L"Polyline2D", is<Polyline2DData>},
        {L"Polypoint2D", is<Polypoint2DData>},
        {L"Rectangle2D", is<Rectangle2DData>},
        {L"TriangleSet2D", is<TriangleSet2DData>},
        {L"Text", is<TextData>},
        {L"FontStyle", is<FontStyleData>},
        {L"ScreenFontStyle", is<FontStyleData>},
        {L"ContourPolyline2D", is<ContourPolyline2DData>},
        {L"NurbsCurve", is<NurbsCurveData>},
        {L"NurbsCurve2D", is<NurbsCurve2DData>},
        {L"NurbsPatchSurface", is<NurbsPatchSurfaceData>},
        {L"NurbsTrimmedSurface", is<NurbsTrimmedSurfaceData>},
        {L"NurbsSweptSurface", is<NurbsSweptSurfaceData>},
        {L"NurbsSwungSurface", is<NurbsSwungSurfaceData>},
        {L"NurbsTextureCoordinate", is<NurbsTextureCoordinateData>},
        {L"NurbsSet", is<NurbsSetData>},
        {L"NurbsOrientationInterpolator", is<NurbsOrientationInterpolatorData>},
        {L"NurbsPositionInterpolator", is<NurbsPositionInterpolatorData>},
        {L"NurbsSurfaceInterpolator", is<NurbsSurfaceInterpolatorData>},
        // Types without a runtime-data class get no data rather than a stand-in.
        {L"FogCoordinate", [](NodePrivData* d) { return d == nullptr; }},
    };
    for (const Case& c : cases) {
        // The fixture's node() calls createPrivData with the type id of the new node, and that
        // call is what picks the class checked here.
        PNode* n = node(c.type);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(c.check(n->getPrivData())) << std::string(c.type, c.type + wcslen(c.type));
        // The data must point back to the node it was made for. The guard is needed for the row
        // that expects no data.
        if (NodePrivData* d = n->getPrivData()) {
            EXPECT_EQ(d->owner(), n);
        }
        // Runtime data and script data are separate; none of the listed types is a script, so the
        // second stays null.
        EXPECT_EQ(n->getScriptData(), nullptr);
    }
}

TEST_F(RuntimeDataBase, GeometryRenderNodesByType)
{
    struct Case {
        const wchar_t* type;
        int code;
        bool surface; // for the mesh node
    } cases[] = {
        {L"Box", kRnBox, true},
        {L"Cone", kRnCone, true},
        {L"Cylinder", kRnCylinder, true},
        {L"Sphere", kRnSphere, true},
        {L"Text", kRnText, true},
        {L"IndexedFaceSet", kRnBGeometry, true},
        {L"ElevationGrid", kRnBGeometry, true},
        {L"Disk2D", kRnBGeometry, true},
        {L"NurbsPatchSurface", kRnBGeometry, true},
        {L"Arc2D", kRnBGeometry, false},
        {L"Circle2D", kRnBGeometry, false},
        {L"ContourPolyline2D", kRnBGeometry, false},
        {L"IndexedLineSet", kRnBGeometry, false},
        {L"LineSet", kRnBGeometry, false},
        {L"NurbsCurve", kRnBGeometry, false},
        {L"NurbsCurve2D", kRnBGeometry, false},
        {L"PointSet", kRnBGeometry, false},
        {L"Polyline2D", kRnBGeometry, false},
        {L"Polypoint2D", kRnBGeometry, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type, c.type + wcslen(c.type)));
        PNode* n = node(c.type);
        // This has to be fatal, because the next lines dereference the render node.
        ASSERT_NE(n->renderNode(), nullptr);
        EXPECT_EQ(n->renderNode()->typeCode(), c.code);
        // A static_cast does no check at run time, so a type added to the table must have a render
        // node derived from RnGeometry.
        auto* geometry = static_cast<RnGeometry*>(n->renderNode());
        EXPECT_FALSE(geometry->drawAsLines) << "no view, no wireframe";
        // The helper mesh() gives null unless the type code is kRnBGeometry. For Box, Cone,
        // Cylinder, Sphere and Text the surface column is therefore not compared.
        if (RnBGeometry* m = mesh(n)) {
            EXPECT_EQ(m->surfaceGeometry, c.surface);
        }
    }
}

TEST_F(RuntimeDataBase, InstancesReachTheInnermostBodysFirstNode)
{
    // One declaration element serves both the Outer and the Inner definition.
    qwk::GenElem declaration;
    top()->addNodeDef(new PNodeDef(0, L"Outer", nullptr, &declaration, false));
    PNode* outer = top()->createNode(L"Outer");
    // The body scope is made on request. Inner is defined inside it, so the name is created from
    // that scope and not from the top one.
    PScope* outerBody = outer->ensureBodyScope();
    outerBody->addNodeDef(new PNodeDef(0, L"Inner", nullptr, &declaration, false));
    PNode* inner = outerBody->createNode(L"Inner");
    ASSERT_NE(inner, nullptr);
    // The lookup goes from the outer instance to the first node of its body, which is itself an
    // instance, and goes on from there. Without a body at the inner level it ends in null.
    EXPECT_EQ(outer->getPrivData(), nullptr) << "the inner instance has no body yet";
    PScope* innerBody = inner->ensureBodyScope();
    // The order of these two calls decides the result: Coordinate comes first and so stands for
    // the instance, while Normal must not be picked. Creating a node through the scope already
    // gives it runtime data, with no separate createPrivData call as in the fixture's node().
    PNode* coordinate = innerBody->createNode(L"Coordinate");
    innerBody->createNode(L"Normal");
    ASSERT_NE(coordinate->getPrivData(), nullptr);
    // The pointers are compared, so both levels must return the same object and not merely data of
    // the same class.
    EXPECT_EQ(outer->getPrivData(), coordinate->getPrivData());
    EXPECT_EQ(inner->getPrivData(), coordinate->getPrivData());

    qwk::GenElem other;
    top()->addNodeDef(new PNodeDef(0, L"Bodiless", nullptr, &other, false));
    // No body scope was ever requested for this instance, so there is no first node to take data
    // from.
    EXPECT_EQ(top()->createNode(L"Bodiless")->getPrivData(), nullptr);
}

TEST_F(RuntimeDataBase, ParentIndicesOutsideTheListGiveNull)
{
    PNode* ifs = node(L"IndexedFaceSet");
    PNode* coordinate = node(L"Coordinate");
    // Linking the coordinate into the field is what enters the face set in the coordinate's parent
    // list.
    link(ifs, L"coord", coordinate);
    const int count = coordinate->getParentCount();
    // With an empty list, count - 1 below would be -1, an index that has to give null, so the test
    // stops here. Valid indices run from 0 to count - 1.
    ASSERT_GE(count, 1);
    EXPECT_EQ(coordinate->getParent(-1), nullptr);
    EXPECT_EQ(coordinate->getParent(count), nullptr);
    EXPECT_NE(coordinate->getParent(count - 1), nullptr);
}

} // namespace
} // namespace vrml::test
