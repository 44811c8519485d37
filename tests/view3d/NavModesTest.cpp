/*
 * Checks how a layer gets its list of navigation modes and its current mode. In preview the lists
 * come from the type field of the bound NavigationInfo; otherwise they come from modes set on the
 * layer or the world. Each mode has an internal name and a screen name, held in two lists paired
 * by index. The tests read them from the navigation state directly, or through the view element
 * once syncViewAttributes has run.
 */
#include "tests/common/StringLists.h"
#include "tests/runtime/WorldFixture.h"

#include "base/GStringList.h"
#include "runtime/FullPScope.h"
#include "runtime/PWorld.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "view3d/UserNav.h"

#include <string>

namespace vrml::test {
namespace {

using testsupport::listOf;

// Joins the entries with commas so that a whole list can be compared as one string; an empty list
// gives an empty string.
std::wstring joined(const qwk::StringList& list)
{
    std::wstring out;
    for (int i = 0; i < list.count(); ++i)
        out += (i ? L"," : L"") + list.get(i);
    return out;
}

class NavModes : public ViewWorldTest {
  protected:
    // Asks the locale on each call instead of caching the layer, because tests build new scenes
    // within one fixture.
    PLayer* layer() const { return locale->activeLayer(); }
    UserNav& nav() const { return layer()->userNav(); }
    G3dUserNav& state() const { return *layer()->g3dUserNav(); }
    G3dView& element() { return *view->getViewElem(); }
};

TEST_F(NavModes, PreviewListsFollowTheBoundNavigationInfosType)
{
    // Type names match without regard to case, and repeats are dropped. ANY adds Examine, Fly and
    // None where they are not yet listed, so FLY, Any, LookAt gives Fly, Examine, None, and the
    // LookAt after Any adds nothing. An unknown name such as JUMP yields no mode.
    const struct {
        const char* scene;
        const wchar_t* internal;
        const wchar_t* screen;
    } cases[] = {
        {"Group { }", L"PrevExamine,PrevFly,PrevNone", L"EXAMINE,FLY,NONE"},
        {"NavigationInfo { type [\"WALK\", \"ANY\"] }", L"PrevWalk,PrevExamine,PrevFly,PrevNone",
         L"WALK,EXAMINE,FLY,NONE"},
        {"NavigationInfo { type [\"Walk\", \"WALK\", \"walk\"] }", L"PrevWalk", L"WALK"},
        {"NavigationInfo { type \"NONE\" }", L"PrevNone", L"NONE"},
        {"NavigationInfo { type [\"LOOKAT\", \"ANY\"] }", L"PrevLookAt,PrevExamine,PrevFly,PrevNone",
         L"LOOKAT,EXAMINE,FLY,NONE"},
        {"NavigationInfo { type [\"Look At\", \"Fly\", \"Examine\", \"None\"] }",
         L"PrevLookAt,PrevFly,PrevExamine,PrevNone", L"LOOKAT,FLY,EXAMINE,NONE"},
        {"NavigationInfo { type [\"FLY\", \"Any\", \"LookAt\"] }", L"PrevFly,PrevExamine,PrevNone",
         L"FLY,EXAMINE,NONE"},
        {"NavigationInfo { type \"JUMP\" }", L"", L""},
        {"NavigationInfo { type [] }", L"", L""},
    };
    preview();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        build(c.scene);
        locale->start();
        // Marker names show whether the reset chose a mode. With a filled list the first entry
        // becomes current; with an empty one the old names stay.
        state().setModeNames(L"OldScreen", L"OldInternal");
        nav().resetNavModes(true);
        EXPECT_EQ(joined(state().internalModes()), c.internal);
        EXPECT_EQ(joined(state().screenModes()), c.screen);
        const bool none = state().internalModes().isEmpty();
        EXPECT_EQ(state().getInternalModeName(), none ? L"OldInternal" : state().internalModes().get(0));
        EXPECT_EQ(state().getScreenModeName(), none ? L"OldScreen" : state().screenModes().get(0));
    }
}

TEST_F(NavModes, AModeIsAvailableOnlyByItsExactNonEmptyName)
{
    build("Group { }");
    // The empty name is put in the lists on purpose, so its refusal does not come from its
    // absence. FLY is only a screen name, and the lookup goes by internal names.
    state().setModeLists(listOf({L"", L"FLY"}), listOf({L"", L"PrevFly"}));
    EXPECT_FALSE(nav().hasNavMode(L""));
    EXPECT_TRUE(nav().hasNavMode(L"PrevFly"));
    EXPECT_FALSE(nav().hasNavMode(L"prevfly"));
    EXPECT_FALSE(nav().hasNavMode(L"FLY"));
}

TEST_F(NavModes, AnUpdateTakesTheLayersOwnModeAndItsScreenName)
{
    build("Group { }");
    layer()->setNavigationModes(L"PrevFly", listOf({L"EXAMINE", L"FLY"}),
                                listOf({L"PrevExamine", L"PrevFly"}));
    nav().updateNavModes(false);
    // The layer's mode PrevFly is at index 1 of the internal list, so the screen name is taken
    // from index 1 of the screen list, FLY.
    EXPECT_EQ(joined(state().internalModes()), L"PrevExamine,PrevFly");
    EXPECT_EQ(joined(state().screenModes()), L"EXAMINE,FLY");
    EXPECT_EQ(state().getInternalModeName(), L"PrevFly");
    EXPECT_EQ(state().getScreenModeName(), L"FLY");
}

TEST_F(NavModes, PreviewModesAreBuiltOnBindingAndTheEditModesReturn)
{
    build("Group { }");
    locale->mainWorld()->setNavigationModes(L"EditFly", listOf({L"Examine", L"Fly"}),
                                            listOf({L"EditExamine", L"EditFly"}));
    preview();
    build("DEF N1 NavigationInfo { type [\"WALK\", \"ANY\"] }\n"
          "DEF N2 NavigationInfo { type \"FLY\" }\n");
    locale->start();
    view->syncViewAttributes();
    EXPECT_EQ(element().getActiveLayerCurInternalNavMode(), L"PrevWalk");
    EXPECT_EQ(element().getActiveLayerCurScreenNavMode(), L"WALK");
    ASSERT_NE(element().getActiveLayerScreenNavModeList(), nullptr);
    EXPECT_TRUE(
        element().getActiveLayerScreenNavModeList()->equals(listOf({L"WALK", L"EXAMINE", L"FLY", L"NONE"})));

    // N2 lists only FLY, without ANY, so the preview list shrinks to that one mode.
    bindMan()->setBind(named(L"N2"), true, true);
    view->syncViewAttributes();
    EXPECT_EQ(element().getActiveLayerCurInternalNavMode(), L"PrevFly");
    EXPECT_EQ(element().getActiveLayerCurScreenNavMode(), L"FLY");
    EXPECT_TRUE(element().getActiveLayerScreenNavModeList()->equals(listOf({L"FLY"})));

    // Leaving preview must bring back the modes given to the main world before preview began,
    // including EditFly as the current one.
    locale->setPreviewMode(false);
    view->syncViewAttributes();
    EXPECT_EQ(element().getActiveLayerCurInternalNavMode(), L"EditFly");
    EXPECT_EQ(element().getActiveLayerCurScreenNavMode(), L"Fly");
    EXPECT_TRUE(element().getActiveLayerScreenNavModeList()->equals(listOf({L"Examine", L"Fly"})));
}

} // namespace
} // namespace vrml::test
