// Invariants of the H-Anim joint, site and site-label tables.
#include "x3dcatalog/HAnimNameTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string_view>
#include <vector>

using namespace vrml;

namespace {

// Compares the characters, not the pointers, and returns null for an unknown name; tests that use
// the result at once rely on the joint being in the table.
const HAnimJointInfo* findJoint(std::wstring_view name)
{
    for (const HAnimJointInfo& j : hanimJointTable)
        if (name == j.name)
            return &j;
    return nullptr;
}

const HAnimSiteInfo* findSite(std::wstring_view name)
{
    for (const HAnimSiteInfo& s : hanimSiteTable)
        if (name == s.name)
            return &s;
    return nullptr;
}

// Copies the four columns into a vector, so that EXPECT_EQ compares and prints their values; bare
// arrays would be compared by address.
std::vector<int> levelsOf(const int32_t (&levels)[4])
{
    return std::vector<int>(std::begin(levels), std::end(levels));
}

// Compares exactly, with no tolerance: it suits positions written with the same numbers in two
// rows, not computed ones.
bool samePosition(const double (&a)[3], const double (&b)[3])
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

bool isTip(std::wstring_view name)
{
    // The length test comes first because size() - 4 is unsigned and would wrap for a shorter
    // name. A bare "_tip" has length 4 and does not count.
    return name.size() > 4 && name.substr(name.size() - 4) == L"_tip";
}

} // namespace

TEST(HAnimNameTables, Sizes)
{
    EXPECT_EQ(std::size(hanimJointTable), 94u);
    EXPECT_EQ(std::size(hanimSiteTable), 93u);
    EXPECT_EQ(std::size(hanimSiteLabelTable), 76u);
}

TEST(HAnimNameTables, RootJoint)
{
    const HAnimJointInfo& root = hanimJointTable[0];
    EXPECT_STREQ(root.parentName, L"");
    EXPECT_STREQ(root.name, L"HumanoidRoot");
    EXPECT_STREQ(root.segmentName, L"sacrum");
    EXPECT_EQ(root.center[0], 0.0);
    EXPECT_EQ(root.center[1], 0.824);
    EXPECT_EQ(root.center[2], 0.0277);
    EXPECT_EQ(levelsOf(root.levels), (std::vector<int>{1, 2, 3, 4}));
}

// Pre-order: each row's parent is on the path from the root to the row before it.
TEST(HAnimNameTables, JointsListTheHierarchyInPreOrder)
{
    // The path holds the chain of open joints, root first. For each row the loop drops joints
    // until the parent is last, then adds the row itself. When vl5 comes, under HumanoidRoot, all
    // that was opened below the root before it is closed and can no longer be named as a parent.
    std::vector<std::wstring_view> path = {hanimJointTable[0].name};
    for (size_t i = 1; i < std::size(hanimJointTable); ++i) {
        const HAnimJointInfo& j = hanimJointTable[i];
        EXPECT_STRNE(j.parentName, L"") << "row " << i + 1;
        while (!path.empty() && path.back() != j.parentName)
            path.pop_back();
        // An empty path means that the parent is unknown, comes later or lies in a closed branch.
        // The test stops, since later rows cannot be judged once the path is lost.
        ASSERT_FALSE(path.empty()) << "row " << i + 1 << " names a parent that is not an open ancestor";
        path.push_back(j.name);
    }
    EXPECT_STREQ(findJoint(L"vl4")->parentName, L"vl5");
    EXPECT_STREQ(findJoint(L"vl5")->parentName, L"HumanoidRoot");
}

TEST(HAnimNameTables, JointAndSegmentNamesAreUnique)
{
    std::set<std::wstring_view> joints, segments;
    for (const HAnimJointInfo& j : hanimJointTable) {
        // insert() gives false in second for a name already in the set, so a repeated name fails
        // the check.
        EXPECT_TRUE(joints.insert(j.name).second);
        EXPECT_TRUE(segments.insert(j.segmentName).second);
    }
}

TEST(HAnimNameTables, JointLevelsNest)
{
    int counts[4] = {};
    std::set<std::wstring_view> inNoLevel;
    for (const HAnimJointInfo& j : hanimJointTable) {
        for (int n = 0; n < 4; ++n) {
            // Column n holds either 0 or its own number n + 1, so a joint present from the second
            // column on reads 0, 2, 3, 4.
            EXPECT_TRUE(j.levels[n] == 0 || j.levels[n] == n + 1);
            if (j.levels[n] != 0) {
                ++counts[n];
                // A joint present in one column must be present in the next. A 0 in the last
                // column therefore leaves the joint in none, which is why the check below looks at
                // levels[3] alone.
                if (n < 3) {
                    EXPECT_NE(j.levels[n + 1], 0) << "level " << n;
                }
            }
        }
        if (j.levels[3] == 0) {
            inNoLevel.insert(j.name);
            EXPECT_EQ(j.center[0], 0.0);
            EXPECT_EQ(j.center[1], 0.0);
            EXPECT_EQ(j.center[2], 0.0);
        }
    }
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 18);
    EXPECT_EQ(counts[2], 71);
    // 89 of the 94 joints are in the last column; the other 5 are the ones named next.
    EXPECT_EQ(counts[3], 89);
    EXPECT_EQ(inNoLevel,
              (std::set<std::wstring_view>{L"l_eyelid_joint", L"r_eyelid_joint", L"l_eyebrow_joint",
                                           L"r_eyebrow_joint", L"temporomandibular"}));

    std::set<std::wstring_view> level1;
    for (const HAnimJointInfo& j : hanimJointTable)
        if (j.levels[1] == 2)
            level1.insert(j.name);
    const std::set<std::wstring_view> expected = {
        L"HumanoidRoot", L"sacroiliac", L"l_hip",   L"l_knee",      L"l_ankle", L"l_midtarsal",
        L"r_hip",        L"r_knee",     L"r_ankle", L"r_midtarsal", L"vl5",     L"skullbase",
        L"l_shoulder",   L"l_elbow",    L"l_wrist", L"r_shoulder",  L"r_elbow", L"r_wrist"};
    EXPECT_EQ(level1, expected);
    EXPECT_EQ(levelsOf(findJoint(L"l_eyeball_joint")->levels), (std::vector<int>{0, 0, 0, 4}));
}

TEST(HAnimNameTables, SiteLevels)
{
    // Unlike joints, sites need not nest: {0, 2, 0, 0} is in one column only. The three patterns
    // must account for the whole table, 77 + 12 + 4 = 93.
    int all = 0, upper = 0, firstOnly = 0;
    std::set<std::wstring_view> names;
    for (const HAnimSiteInfo& s : hanimSiteTable) {
        EXPECT_TRUE(names.insert(s.name).second);
        const std::vector<int> levels = levelsOf(s.levels);
        if (levels == std::vector<int>{1, 2, 3, 4})
            ++all;
        else if (levels == std::vector<int>{0, 0, 3, 4})
            ++upper;
        else if (levels == std::vector<int>{0, 2, 0, 0})
            ++firstOnly;
        else
            ADD_FAILURE() << "unexpected levels of a site";
    }
    EXPECT_EQ(all, 77);
    EXPECT_EQ(upper, 12);
    EXPECT_EQ(firstOnly, 4);

    // The level-1 tips repeat the positions of their finer twins.
    const std::pair<const wchar_t*, const wchar_t*> twins[] = {{L"l_middistal_tip", L"l_forefoot_tip"},
                                                               {L"r_middistal_tip", L"r_forefoot_tip"},
                                                               {L"l_hand_tip", L"l_middle_distal_tip"},
                                                               {L"r_hand_tip", L"r_middle_distal_tip"}};
    for (const auto& [tip, twin] : twins) {
        const HAnimSiteInfo* a = findSite(tip);
        const HAnimSiteInfo* b = findSite(twin);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(levelsOf(a->levels), (std::vector<int>{0, 2, 0, 0}));
        EXPECT_TRUE(samePosition(a->position, b->position));
    }
    EXPECT_EQ(findSite(L"skull_tip")->position[1], 1.7504);
}

TEST(HAnimNameTables, SiteLabels)
{
    for (size_t i = 0; i < std::size(hanimSiteLabelTable); ++i)
        EXPECT_EQ(hanimSiteLabelTable[i].number, static_cast<int32_t>(i + 1));
    EXPECT_STREQ(hanimSiteLabelTable[31].label, L"Rt. Axilla, Post.");
    EXPECT_STREQ(hanimSiteLabelTable[31].siteName, L"r_axilla_post.");
    const wchar_t* unlabelled[] = {L"r_neck_base", L"l_neck_base", L"navel"};
    // The last three rows, indexes 73 to 75 of 76, name a site but have an empty label.
    for (int k = 0; k < 3; ++k) {
        EXPECT_STREQ(hanimSiteLabelTable[73 + k].label, L"");
        EXPECT_STREQ(hanimSiteLabelTable[73 + k].siteName, unlabelled[k]);
    }
    for (int k = 0; k < 73; ++k)
        EXPECT_STRNE(hanimSiteLabelTable[k].label, L"") << "row " << k + 1;

    // 70 rows name sites of the site table; six spell the name otherwise.
    std::set<std::wstring_view> labelled, strays;
    // Sets drop repeats, so 70 + 6 distinct names for 76 rows also show that no two rows name the
    // same site.
    for (const HAnimSiteLabel& l : hanimSiteLabelTable)
        (findSite(l.siteName) ? labelled : strays).insert(l.siteName);
    EXPECT_EQ(labelled.size(), 70u);
    EXPECT_EQ(strays,
              (std::set<std::wstring_view>{L"r_thelion/bustpoint", L"l_thelion/bustpoint", L"r_axilla_post.",
                                           L"l_axilla_post.", L"r_calcaneous_post.", L"l_calcaneous_post."}));

    // The tip sites have no label row; every other site has one, maybe spelled otherwise.
    int tips = 0;
    for (const HAnimSiteInfo& s : hanimSiteTable) {
        if (isTip(s.name)) {
            ++tips;
            EXPECT_FALSE(labelled.count(s.name));
        } else {
            // A stray counts when it begins with the whole site name: "r_axilla_post." cut to 13
            // characters gives "r_axilla_post". When the site name is longer than the stray,
            // substr() returns the whole stray, which does not match.
            bool found = labelled.count(s.name) > 0;
            for (std::wstring_view stray : strays)
                found = found || stray.substr(0, std::wstring_view(s.name).size()) == s.name;
            EXPECT_TRUE(found);
        }
    }
    // 93 sites less 17 tips leave 76, one for each label row.
    EXPECT_EQ(tips, 17);
}
