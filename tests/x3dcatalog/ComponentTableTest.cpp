/*
 * Checks the component table three ways: rows by component number, support levels by component and
 * profile, and profile ids with their masks. Numbers outside the table give null or level 0.
 */
#include "x3dcatalog/ComponentTable.h"

#include <gtest/gtest.h>

using namespace vrml;

TEST(ComponentTable, RowsAreNumberedByIndex)
{
    const auto rows = componentTable();
    ASSERT_EQ(rows.size(), 34u);
    // 34 rows numbered from 7 end at 40, so 6 and 41 below are the nearest misses.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 7);
    EXPECT_STREQ(componentRow(26)->name, "H-Anim");
    EXPECT_EQ(componentRow(6), nullptr);
    EXPECT_EQ(componentRow(41), nullptr);
}

TEST(ComponentTable, LevelsInProfiles)
{
    struct Case {
        int component, profile, level;
    };
    const Case cases[] = {{13, 5, 4}, {13, 6, 0}, {7, 1, 1}, {41, 7, 0}, {6, 7, 0}, {13, 0, 0}, {13, 8, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(componentLevelInProfile(c.component, c.profile), c.level)
            << c.component << "/" << c.profile;
}

TEST(ComponentTable, ProfileIdsAndMasks)
{
    EXPECT_EQ(profileIdOf(L"Full"), 7);
    EXPECT_EQ(profileIdOf(L"Core"), 1);
    EXPECT_EQ(profileIdOf(L"full"), 0);
    EXPECT_EQ(profileIdOf(L""), 0);
    // Profile p is bit p - 1: 94 is 2 + 4 + 8 + 16 + 64, leaving bits 0 and 5 clear.
    EXPECT_EQ(profileMaskFor(13, 1), 94u); // Box: all but Core and CADInterchange
    EXPECT_EQ(profileMaskFor(13, 4), 80u); // Extrusion: Immersive and Full
    EXPECT_EQ(profileMaskFor(7, 1), 127u);
    EXPECT_EQ(profileMaskFor(27, 1), 64u);
}
