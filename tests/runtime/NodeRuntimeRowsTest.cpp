// The runtime rows of the node types: one row per catalogue node type at the
// most, kept with its component, and what a row holds agreeing with itself.
#include "RuntimeFixture.h"

#include "docmodel/GenElemDef.h"
#include "runtime/NodeRuntimeRow.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dQueries.h"

#include <set>
#include <string>

namespace vrml::test {
namespace {

using NodeRuntimeRows = RuntimeTest;

// The catalogue's component of each table, in the order of the tables.
const wchar_t* const kComponents[] = {
    L"Core",
    L"Time",
    L"Networking",
    L"Grouping",
    L"Rendering",
    L"Shape",
    L"Geometry3D",
    L"Geometry2D",
    L"Text",
    L"Sound",
    L"Lighting",
    L"Texturing",
    L"Interpolation",
    L"PointingDeviceSensor",
    L"KeyDeviceSensor",
    L"EnvironmentalSensor",
    L"Navigation",
    L"EnvironmentalEffects",
    L"Geospatial",
    L"H-Anim",
    L"NURBS",
    L"DIS",
    L"Scripting",
    L"EventUtilities",
    L"CADGeometry",
    L"Layering",
    L"Layout",
};

TEST_F(NodeRuntimeRows, EachCatalogueTypeHasOneRowInItsComponentsTable)
{
    const auto tables = nodeRuntimeRowTables();
    // An assert, since the loop uses the table index t to read kComponents and a longer list would
    // run past its end.
    ASSERT_EQ(tables.size(), std::size(kComponents));
    // Shared by all the tables, so a type listed in two different tables is caught as well as one
    // listed twice in the same table.
    std::set<int> seen;
    for (size_t t = 0; t < tables.size(); ++t) {
        for (const NodeRuntimeRow& row : tables[t]) {
            const int id = typeIdOf(row.type);
            SCOPED_TRACE(id);
            ASSERT_TRUE(isNodeTypeId(id));
            const qwk::GenElemDef* def = getElemFactory()->findDefById(id);
            ASSERT_NE(def, nullptr) << "a catalogue node type";
            EXPECT_TRUE(seen.insert(id).second) << "a second row";
            // Compares addresses: the lookup must return the very row stored in the table, which
            // is why the loop takes rows by reference.
            EXPECT_EQ(nodeRuntimeRowOf(id), &row);
            std::wstring component;
            int level = 0;
            componentLabelOfNode(def->getName(), component, level);
            EXPECT_EQ(component, kComponents[t]);
        }
    }
    // Ids without a row, negative and zero among them, must give null.
    for (int id : {-1, 0, 128, 182, 219, 300})
        EXPECT_EQ(nodeRuntimeRowOf(id), nullptr) << id;
}

TEST_F(NodeRuntimeRows, ARowsMakersAndUpdatesFitItsKind)
{
    for (const auto& table : nodeRuntimeRowTables()) {
        for (const NodeRuntimeRow& row : table) {
            SCOPED_TRACE(typeIdOf(row.type));
            EXPECT_NE(row.makeData, nullptr) << "every row's type has its runtime data";
            // A geometry row must leave makeRender null, and other rows must leave
            // makeGeometryRender null, so no row offers two ways to make its render node.
            if (row.geometry != GeometryKind::None) {
                EXPECT_EQ(row.makeRender, nullptr) << "geometry gets its render node as geometry";
            } else {
                EXPECT_EQ(row.makeGeometryRender, nullptr);
            }
            // Children linked by the type's own update need that update.
            if (row.children == RenderChildLinks::ByOwnUpdate ||
                row.children == RenderChildLinks::ByUpdateWhenRun) {
                EXPECT_NE(row.updateRender, nullptr);
            }
            // Put the other way round, a row without makeRender must have Collected children, no
            // collectLevels and no updateRender. As geometry rows have no makeRender, this binds
            // them too.
            if (row.children != RenderChildLinks::Collected || row.collectLevels || row.updateRender) {
                EXPECT_NE(row.makeRender, nullptr) << "what the render update reaches is a render node";
            }
            // Fetching input ahead makes sense only with a handler to receive it.
            if (row.prefetchInput) {
                EXPECT_NE(row.handleInput, nullptr);
            }
            // A row that drops its inputs has no handler. With the check above, this also means
            // that prefetchInput and dropsInputs can't both be set.
            if (row.dropsInputs) {
                EXPECT_EQ(row.handleInput, nullptr);
            }
        }
    }
}

} // namespace
} // namespace vrml::test
