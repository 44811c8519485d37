#include "tests/runtime/WorldFixture.h"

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
        double radius = -1;
        double limit = -1;
        locale->activeLayer()->userNav().getAvatarRadiusAndVisibilityLimit(radius, limit);
        EXPECT_DOUBLE_EQ(radius, c.radius);
        EXPECT_DOUBLE_EQ(limit, c.limit);
    }
}

} // namespace
} // namespace vrml::test
