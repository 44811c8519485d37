// The editor's main view gives its layers the axes, shown, and the grid,
// hidden, until the editor has an environment manager of its own.
#include "editor/AppFactories.h"
#include "editor/OvlView.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/PWorld.h"
#include "runtime/ZField.h"
#include "view3d/EnvGrid.h"
#include "view3d/HudAxes.h"
#include "view3d/JvEnvironScopeMan.h"

#include "appframe/core/AppDoc.h"
#include "docmodel/GenValue.h"

#include <gtest/gtest.h>

namespace {

// Builds the document and view through the application's own factories, then follows the view's
// locale, main world and top scope to the first layer, where both overlays are found.
TEST(EditorViewOverlays, TheMainViewShowsTheAxesAndBuildsAHiddenGrid)
{
    AppDoc* doc = createAppDoc(0, nullptr);
    AppView* view = createAppView(3, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler());
    vrml::Locale* world = static_cast<OvlView*>(view)->locale();
    vrml::PLayer* layer = world->mainWorld()->topScope()->layers().at(0);
    auto* environment = dynamic_cast<vrml::JvEnvironScopeMan*>(layer->environScopeMan());
    // The cast gives null for an environment manager of another type, so these asserts must come
    // before the dereferences below.
    ASSERT_NE(environment, nullptr);
    ASSERT_NE(environment->grid(), nullptr);
    ASSERT_NE(environment->axes(), nullptr);
    EXPECT_FALSE(environment->grid()->isVisible());
    // A Switch with whichChoice -1 draws none of its children and 0 draws the first, so the scene
    // nodes must agree with the visibility flags.
    EXPECT_EQ(environment->grid()->gridSwitch().field(L"whichChoice").value()->getInt(), -1);
    EXPECT_TRUE(environment->axes()->isVisible());
    EXPECT_EQ(environment->axes()->axesSwitch().field(L"whichChoice").value()->getInt(), 0);
    // The view was made over the document's root and error handler, so it is released first.
    view->release();
    doc->dispose();
}

} // namespace
