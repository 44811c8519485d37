/*
 * Pushes two keyframes into a MorphStack and pops them through the same set of output variables.
 * They come back first in, first out, and a pop on the empty stack changes none of the outputs.
 */
#include "view3d/MorphStack.h"

#include <gtest/gtest.h>

namespace vrml::test {
namespace {

TEST(MorphStack, KeyframesLeaveInTheOrderTheyCame)
{
    MorphStack stack;
    EXPECT_TRUE(stack.isEmpty());
    stack.push({1, 0, 0}, {{0, 1, 0}, 0.5}, 0.7, {0, 0, 1}, 10, 12, L"First");
    stack.push({2, 0, 0}, {{1, 0, 0}, 0.25}, 0.8, {0, 0, 2}, 12, 15, L"Second");
    EXPECT_FALSE(stack.isEmpty());

    qwk::Point3D position, center;
    qwk::Rotation3D orientation;
    double fieldOfView = 0, start = 0, end = 0;
    std::wstring description;
    stack.pop(position, orientation, fieldOfView, center, start, end, description);
    EXPECT_EQ(position.x, 1.0);
    EXPECT_EQ(orientation.angle, 0.5);
    EXPECT_EQ(fieldOfView, 0.7);
    EXPECT_EQ(center.z, 1.0);
    EXPECT_EQ(start, 10.0);
    EXPECT_EQ(end, 12.0);
    EXPECT_EQ(description, L"First");
    stack.pop(position, orientation, fieldOfView, center, start, end, description);
    EXPECT_EQ(description, L"Second");
    EXPECT_EQ(end, 15.0);
    EXPECT_TRUE(stack.isEmpty());

    // The outputs still hold the second keyframe here, so position.x must stay 2. A pop that
    // cleared its outputs when nothing is queued would fail these checks.
    stack.pop(position, orientation, fieldOfView, center, start, end, description);
    EXPECT_EQ(description, L"Second") << "an empty queue leaves the outputs";
    EXPECT_EQ(position.x, 2.0);
    EXPECT_TRUE(stack.isEmpty());
}

} // namespace
} // namespace vrml::test
