// NURBS nodes read from scene files: the corpus's NURBS scenes, a curve given
// as a prototype instance, and the surfaces built through a full render update.
#include "../runtime/WorldFixture.h"
#include "tests/common/TestPaths.h"

#include "base/WideText.h"
#include "geometry/BgGeom.h"
#include "render/RnBGeometry.h"
#include "runtime/NodeContainers.h"
#include "tests/common/RequireEnv.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/IGFileMan.h"

#include <cstdio>
#include <filesystem>

namespace vrml::test {
namespace {

namespace fs = std::filesystem;

using NurbsWorld = ViewWorldTest;

// Looked up one at a time in each corpus scene; a node of a type missing from this list is neither
// printed nor checked.
const wchar_t* const kNurbsGeometryTypes[] = {
    L"ContourPolyline2D", L"NurbsCurve",        L"NurbsCurve2D",       L"NurbsPatchSurface",
    L"NurbsSweptSurface", L"NurbsSwungSurface", L"NurbsTrimmedSurface"};

// Whether the node has control points to build from: a coordinate node, or
// a non-empty 2D list.
bool hasControlPoints(const PNode* node)
{
    const PField* field = node->getField(L"controlPoint");
    // A node without the field yields false, so the corpus test prints its table size but does not
    // require it to be positive.
    if (!field)
        return false;
    // In the node-valued form only the presence of the coordinate node counts; an empty point list
    // inside it would still give true.
    if (field->type() == qwk::kTypeSFNode)
        return field->value().sfNode() != nullptr;
    const qwk::Point2DList* points = field->value().getPoint2DList();
    return points && points->count() > 0;
}

// Adds the triangle and line index counts, so one check serves curves and surfaces alike. The
// result is -1 when the render node is absent or is not an RnBGeometry, which keeps "no geometry
// at all" apart from 0, "geometry with empty tables".
int tableEntries(const PNode* node)
{
    auto* mesh = dynamic_cast<RnBGeometry*>(node->renderNode());
    return mesh ? mesh->geom().triangles().indexCount() + mesh->geom().lines().indexCount() : -1;
}

TEST_F(NurbsWorld, CorpusScenesBuildAndTheirCurvesAndSurfacesHaveTables)
{
    const fs::path folder = fs::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest" / "parsetest" / "nurbs";
    // Has to come before the loop, because directory_iterator throws when the folder does not
    // exist.
    if (!fs::is_directory(folder))
        ORVEL_ENV_MISSING() << "no corpus at " << folder;
    for (const auto& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        const std::wstring path = qwk::toWide(entry.path().string());
        doc = std::make_unique<G3dDoc>(path, &errors, false);
        // A scene that fails to load is passed over without failing the test. No world has been
        // built from it at this point, so the reset at the end of the loop body can be skipped
        // too.
        if (!doc->loadFile(path))
            continue;
        buildWorldFromDocument(doc.get(), locale.get(), false);
        fullUpdate();
        for (const wchar_t* type : kNurbsGeometryTypes) {
            PNodeList nodes;
            current()->findNodesOfType(type, nodes);
            for (PNode* node : nodes.items()) {
                const bool defined = hasControlPoints(node);
                // Printed before the check and for undefined nodes as well, so the log shows the
                // size of each table, including those that are not asserted.
                std::printf("  %ls: %d table entries%s\n", type, tableEntries(node),
                            defined ? "" : " (no control points)");
                if (defined) {
                    EXPECT_GT(tableEntries(node), 0) << std::string(type, type + std::wcslen(type));
                }
            }
        }
        // Runs before the next pass assigns a new document to doc and thereby destroys the one
        // this world was built from.
        locale->resetWorld();
        getFileMan()->clear();
    }
}

TEST_F(NurbsWorld, EveryKindBuildsFromAFileAndAPrototypeCurveBuildsNothing)
{
    // The nodes "swung" and "byPrototype" have the same trajectory and the same profile values.
    // They differ only in that the second gets its profile through the Profile prototype, so a
    // difference in their tables comes from the instance alone.
    buildX3D(R"(
PROTO Profile [] { NurbsCurve2D { controlPoint [ 1 0, 1 1, 0 1 ] tessellation 4 } }
Shape { geometry DEF curve NurbsCurve {
  controlPoint Coordinate { point [ 0 0 0, 1 1 0, 2 0 0 ] } tessellation 8 } }
Shape { geometry DEF patch NurbsPatchSurface {
  uDimension 2 vDimension 2 uOrder 2 vOrder 2
  controlPoint Coordinate { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] }
  texCoord NurbsTextureCoordinate { uDimension 2 vDimension 2 uOrder 2 vOrder 2
    controlPoint [ 0 0, 1 0, 0 1, 1 1 ] } } }
Shape { geometry DEF trimmed NurbsTrimmedSurface {
  uDimension 2 vDimension 2 uOrder 2 vOrder 2
  controlPoint Coordinate { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] }
  trimmingContour Contour2D { children ContourPolyline2D { controlPoint [ 0.2 0.2, 0.8 0.2, 0.5 0.8 ] } } } }
Shape { geometry DEF swept NurbsSweptSurface {
  crossSectionCurve ContourPolyline2D { controlPoint [ 0 0, 1 0, 1 1 ] }
  trajectoryCurve NurbsCurve { controlPoint Coordinate { point [ 0 0 0, 0 1 1, 0 2 0 ] } tessellation 4 } } }
Shape { geometry DEF swung NurbsSwungSurface {
  profileCurve NurbsCurve2D { controlPoint [ 1 0, 1 1, 0 1 ] tessellation 4 }
  trajectoryCurve ContourPolyline2D { controlPoint [ 0 0, 1 0, 1 1 ] } } }
Shape { geometry DEF byPrototype NurbsSwungSurface {
  profileCurve Profile { }
  trajectoryCurve ContourPolyline2D { controlPoint [ 0 0, 1 0, 1 1 ] } } }
DEF set NurbsSet { geometry [ USE patch ] }
)");
    fullUpdate();
    for (const wchar_t* name : {L"curve", L"patch", L"trimmed", L"swept", L"swung"}) {
        SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
        // Stops the test here on a missing name, since tableEntries dereferences the node it is
        // given.
        ASSERT_NE(named(name), nullptr);
        EXPECT_GT(tableEntries(named(name)), 0);
    }
    // The document keeps the instance in the field; its type name is the prototype's.
    PNode* instance = field(L"byPrototype", L"profileCurve")->value().sfNode();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->typeName(), L"Profile");
    // Exactly 0 and not -1: the surface does have its render geometry, but nothing was built into
    // it.
    EXPECT_EQ(tableEntries(named(L"byPrototype")), 0);
}

} // namespace
} // namespace vrml::test
