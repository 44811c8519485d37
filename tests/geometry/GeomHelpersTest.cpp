/*
 * Checks the normal and angle helpers from a table: each row has a name, a function that returns
 * plain numbers and the numbers expected, and one parameterised test runs over the rows.
 */
#include "geometry/GeomHelpers.h"

#include "tests/base/GeomTableCase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using qwk::Point3D;
using qwk::test::GeomCase;

std::vector<double> xyz(const Point3D& p)
{
    return {p.x, p.y, p.z};
}

const GeomCase kHelperCases[] = {
    {"TriangleNormal",
     [] {
         return xyz(qwk::triangleNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
     },
     {0, 0, 1}},
    {"CollinearTriangleNormalIsZero",
     [] {
         // Points on one line span no area; the result is a zero vector, not NaN.
         return xyz(qwk::triangleNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}));
     },
     {0, 0, 0}},
    {"QuadNormalFromDiagonals",
     [] {
         // The diagonals (2, 2, 0) and (-2, 2, 0) have the cross product (0, 0, 8), which is
         // brought to unit length.
         return xyz(qwk::quadNormal({0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}));
     },
     {0, 0, 1}},
    {"QuarterTurnCounterClockwise",
     [] { return std::vector<double>{qwk::signedAngle2D(1, 0, 0, 1)}; },
     {M_PI / 2}},
    {"QuarterTurnClockwise", [] { return std::vector<double>{qwk::signedAngle2D(0, 1, 1, 0)}; }, {-M_PI / 2}},
    {"ZeroVectorAngle", [] { return std::vector<double>{qwk::signedAngle2D(0, 0, 1, 0)}; }, {0}},
    // Rounding pushes the cosine of these parallel vectors past 1.
    {"ParallelVectorsNeverNaN",
     [] { return std::vector<double>{qwk::signedAngle2D(0.1, 0.7, 0.3, 2.1)}; },
     {0},
     1e-7},
};

class GeomHelperCase : public testing::TestWithParam<GeomCase> {};

TEST_P(GeomHelperCase, GivesExpectedNumbers)
{
    qwk::test::expectGeomCase(GetParam());
}

// A row added to the table becomes a test of its own, named through geomCaseName.
INSTANTIATE_TEST_SUITE_P(GeomHelpers, GeomHelperCase, testing::ValuesIn(kHelperCases),
                         qwk::test::geomCaseName);

} // namespace
