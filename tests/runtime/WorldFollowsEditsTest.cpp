// Random edit sequences through the document's undoable edits, undo, redo
// and viewpoint binding: after every step the running world is what a fresh
// build of the same document gives.
#include "WorldFollowsEdits.h"

#include <gtest/gtest.h>

namespace vrml::test {
namespace {

class WorldFollowsEdits : public ::testing::Test {
  protected:
    void SetUp() override { qwk::PWorldTime::setSource(&editprop::steppingClock); }
    void TearDown() override { qwk::PWorldTime::setSource(nullptr); }
};

TEST_F(WorldFollowsEdits, RandomEditSequencesMatchAFreshBuild)
{
    // A longer run: bench/WorldEditReplay with a seed and a step count.
    for (const uint32_t seed : {1u, 2u, 3u}) {
        const editprop::RunResult result = editprop::runEdits(seed, 100);
        EXPECT_TRUE(result.failure.empty()) << result.failure;
    }
}

TEST_F(WorldFollowsEdits, LeavingPreviewGivesTheEditWorldAFreshBuildGivesAndEmptiesThePreview)
{
    for (const uint32_t seed : {4u, 5u, 6u}) {
        const editprop::RunResult result = editprop::runEdits(seed, 100, nullptr, 7);
        EXPECT_TRUE(result.failure.empty()) << result.failure;
    }
}

TEST_F(WorldFollowsEdits, ARootUseExchangedWhileThePreviewIsLeftStaysARoot)
{
    // Seed 302 puts a USE ahead of its node; the rebuild on leaving preview
    // once exchanged the two in the middle of its walk, and a later root
    // insertion then dropped the USE from the running world's roots.
    const editprop::RunResult result = editprop::runEdits(302, 167, nullptr, 7);
    EXPECT_TRUE(result.failure.empty()) << result.failure;
}

} // namespace
} // namespace vrml::test
