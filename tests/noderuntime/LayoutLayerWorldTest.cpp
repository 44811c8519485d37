// A LayoutLayer of a running world: the render-data update links its layout
// and viewport and brings both up to date.
#include "../runtime/WorldFixture.h"

#include "base/ItemLists.h"
#include "render/LayeringNodes.h"
#include "render/RnLayout.h"
#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"

#include <gtest/gtest.h>

namespace vrml::test {
namespace {

using LayoutLayerWorld = ViewWorldTest;

// Nothing here calls the updates of the layer, layout or viewport one by one; a single full update
// of the world has to reach all three.
TEST_F(LayoutLayerWorld, TheUpdateLinksItsLayoutAndViewport)
{
    const std::string path = folder.write("layers.x3dv", R"(#X3D V3.2 utf8
PROFILE Full
LayerSet { order [ 1 ] layers [
  DEF LL LayoutLayer {
    isPickable FALSE
    layout DEF LO Layout { size [ 0.5 0.25 ] sizeUnits [ "FRACTION" "FRACTION" ] }
    viewport DEF VP Viewport { clipBoundary [ 0 0.5 0 0.5 ] }
    children Shape { geometry Box { } }
  }
] }
)");
    // The scene is written to a file and loaded as a document, then built into the world before
    // the update runs.
    doc = std::make_unique<G3dDoc>(widen(path), &errors, true);
    ASSERT_TRUE(doc->loadFile(widen(path)));
    buildWorldFromDocument(doc.get(), locale.get(), false);
    fullUpdate();

    auto* layer = asRnLayoutLayer(rn(L"LL"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->layout(), rn(L"LO"));
    EXPECT_EQ(layer->viewport(), rn(L"VP"));
    // Stops the test before a null layout would be followed; the count check after it does the
    // same for reading index 1.
    ASSERT_NE(layer->layout(), nullptr);
    ASSERT_EQ(layer->layout()->size.count(), 2);
    EXPECT_EQ(layer->layout()->size.get(1), 0.25);
    EXPECT_EQ(layer->layout()->sizeUnits.get(0), L"FRACTION");
    ASSERT_NE(layer->viewport(), nullptr);
    ASSERT_EQ(layer->viewport()->clipBoundary.count(), 4);
    EXPECT_EQ(layer->viewport()->clipBoundary.get(1), 0.5);
    // Cleared flags show that the layer has settled and has nothing left for a later pass.
    EXPECT_EQ(layer->changeFlags, 0u);
}

} // namespace
} // namespace vrml::test
