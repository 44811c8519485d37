/*
 * Checks that the active layer's avatar radius, visibility limit and headlight follow the bound
 * NavigationInfo. Each test builds a small scene, binds a node directly or lets locale->start() do
 * it, and reads the result back through UserNav or G3dUserNav. The headlight follows the node in a
 * running preview, while in edit mode the editor's own setting stands.
 */
#include "tests/runtime/WorldFixture.h"

#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

namespace vrml::test {
namespace {

using UserNavAvatar = WorldTest;

TEST_F(UserNavAvatar, RadiusAndVisibilityLimitComeFromTheBoundNavigationInfo)
{
    struct Case {
        const char* scene;
        double radius;
        double limit;
    } cases[] = {
        {"Group {}", 0.25, 0.0},
        {"NavigationInfo { avatarSize [ 0.5 2 1 ] visibilityLimit 120 }", 0.5, 120.0},
        {"NavigationInfo { avatarSize [] }", 0.25, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        build(c.scene);
        bindMan()->bindFirstNavigationInfo(false);
        // Both start at -1, which no case expects, so a value left unwritten fails.
        double radius = -1;
        double limit = -1;
        locale->activeLayer()->userNav().getAvatarRadiusAndVisibilityLimit(radius, limit);
        EXPECT_DOUBLE_EQ(radius, c.radius);
        EXPECT_DOUBLE_EQ(limit, c.limit);
    }
}

TEST_F(UserNavAvatar, ARunningSceneSwitchesTheHeadlightByItsNavigationInfo)
{
    struct Case {
        const char* scene;
        bool headlight;
    } cases[] = {
        {"Group {}", true},
        {"NavigationInfo { headlight FALSE }", false},
        {"NavigationInfo { }", true},
    };
    preview();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        build(c.scene);
        G3dUserNav& nav = *locale->activeLayer()->g3dUserNav();
        // Set to the opposite first, so the check passes only if start() writes the headlight.
        nav.headlight = !c.headlight;
        locale->start();
        EXPECT_EQ(nav.headlight, c.headlight);
    }
}

TEST_F(UserNavAvatar, TheHeadlightFollowsBindingsAndEventsInPreviewOnly)
{
    const char* scene = "DEF A NavigationInfo { headlight FALSE } DEF B NavigationInfo { }";
    locale->attachView(nullptr, false);
    build(scene);
    G3dUserNav& editNav = *locale->activeLayer()->g3dUserNav();
    bindMan()->bindFirstNavigationInfo(false);
    // The first node says FALSE, so TRUE can only be the editor's setting.
    EXPECT_TRUE(editNav.headlight) << "the editor keeps its own setting";

    preview();
    build(scene);
    locale->start();
    G3dUserNav& nav = *locale->activeLayer()->g3dUserNav();
    EXPECT_FALSE(nav.headlight) << "the first NavigationInfo is bound";
    named(L"B")->receiveBool(L"set_bind", true, nullptr);
    EXPECT_TRUE(nav.headlight) << "the second one bound";
    named(L"B")->receiveBool(L"set_headlight", false, nullptr);
    EXPECT_FALSE(nav.headlight) << "the bound one's headlight changed";
    // A lost the binding to B above, and the headlight is FALSE now, so an effect of A would show
    // as TRUE.
    named(L"A")->receiveBool(L"set_headlight", true, nullptr);
    EXPECT_FALSE(nav.headlight) << "one not bound changes nothing";

    locale->setPreviewMode(false);
    EXPECT_TRUE(locale->activeLayer()->g3dUserNav()->headlight) << "edit mode keeps the editor's setting";
}

} // namespace
} // namespace vrml::test
