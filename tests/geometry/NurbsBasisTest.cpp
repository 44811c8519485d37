/*
 * Checks the knot vector rule and the B-spline basis functions, with their derivatives and
 * polynomial coefficients, against a plain recursion and against hand-worked quadratics. The
 * recursive helpers take a std::vector of knots and repeat the library's rules for knots and tiny
 * denominators, so results can be compared exactly rather than within a tolerance. In the
 * arguments, some functions take a degree p and others an order, which is p + 1. The functions
 * that fill a list append to it, so a fresh list is used for each evaluation.
 */
#include "geometry/NurbsBasis.h"

#include "geometry/NurbsLimits.h"
#include "tests/geometry/GeometryTestLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace qwk;
using qwk::test::doubles;
using qwk::test::toVector;

namespace {

// N_{i,p}(u) straight from the recursion, with the inclusive degree-0 test
// and the rule that a nearly zero denominator is not divided by.
double recursiveBasis(double u, int i, int p, const std::vector<double>& t)
{
    // Both ends count, so at a knot between two spans the degree-0 functions of both are 1. With
    // knots 0, 1, 2 and u = 1, functions 0 and 1 both give 1.
    if (p == 0)
        return t[i] <= u && u <= t[i + 1] ? 1.0 : 0.0;
    if (u < t[i] || u > t[i + p + 1])
        return 0.0;
    // A knot difference of at most 1e-5 is replaced by 1, not treated as a zero term, so the
    // numerator passes through undivided.
    auto den = [](double d) { return std::fabs(d) <= 1e-5 ? 1.0 : d; };
    const double a = (u - t[i]) / den(t[i + p] - t[i]);
    const double b = (t[i + p + 1] - u) / den(t[i + p + 1] - t[i + 1]);
    return a * recursiveBasis(u, i, p - 1, t) + b * recursiveBasis(u, i + 1, p - 1, t);
}

// The coefficient of u^a in the piece of N_{i,p} active at u, by the same rules.
double recursiveCoefficient(double u, int i, int p, int a, const std::vector<double>& t)
{
    if (p == 0)
        return a == 0 ? recursiveBasis(u, i, 0, t) : 0.0;
    // Powers outside 0 to p have no coefficient.
    if (a < 0 || a > p)
        return 0.0;
    auto den = [](double d) { return std::fabs(d) <= 1e-5 ? 1.0 : d; };
    const double da = den(t[i + p] - t[i]);
    const double db = den(t[i + p + 1] - t[i + 1]);
    auto c = [&](int j, int b) { return recursiveCoefficient(u, j, p - 1, b, t); };
    // Multiplying the lower-degree pieces by (u - t[i]) / da and (t[i + p + 1] - u) / db raises a
    // power by one or scales it by a knot. The constant term can only come from the scaling and
    // the top term only from the raising. The order of operations matters, as the results are
    // compared bit for bit and regrouping may change the last digits.
    if (a == 0)
        return t[i + p + 1] * c(i + 1, 0) / db - t[i] * c(i, 0) / da;
    if (a == p)
        return c(i, p - 1) / da - c(i + 1, p - 1) / db;
    return (c(i, a - 1) - t[i] * c(i, a)) / da - (c(i + 1, a - 1) - t[i + p + 1] * c(i + 1, a)) / db;
}

// Sums a * c_a * u^(a - 1), which is why power starts at 1 for a = 1. Degree 0 skips the loop and
// gives 0.
double recursiveDerivative(double u, int i, int p, const std::vector<double>& t)
{
    double sum = 0.0, power = 1.0;
    for (int a = 1; a <= p; ++a) {
        sum += a * recursiveCoefficient(u, i, p, a, t) * power;
        power *= u;
    }
    return sum;
}

} // namespace

TEST(NurbsBasis, KnotVectorRule)
{
    struct Case {
        std::string name;
        std::vector<double> given; // empty: no list given
        bool hasList;
        int n, p;
        std::vector<double> expected;
    };
    // An accepted list ends up with n + p + 1 knots, 8 for n = 4 and p = 3. A surplus alone does
    // not refuse a list: seven knots where six are needed lose the last one. A refused or short
    // list is replaced by a default, which starts at the first given knot, as 2 and 3 give 2, 2,
    // 2, 3, 4, 5, 5, 5.
    const Case cases[] = {
        {"clamped ends accepted", {0, 0, 0, 0, 1, 1, 1, 1}, true, 4, 3, {0, 0, 0, 0, 1, 1, 1, 1}},
        {"nine knots refused, not shortened",
         {0, 0, 0, 0, 0, 1, 1, 1, 1},
         true,
         4,
         3,
         {0, 0, 0, 1, 2, 3, 3, 3}},
        {"interior run of four refused",
         {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1},
         true,
         8,
         3,
         {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7}},
        {"too many knots are cut", {0, 0, 1, 2, 3, 4, 9}, true, 4, 1, {0, 0, 1, 2, 3, 4}},
        {"one knot gives a default from 0", {5}, true, 4, 3, {0, 0, 0, 1, 2, 3, 3, 3}},
        {"too few knots give a default from the first", {2, 3}, true, 4, 3, {2, 2, 2, 3, 4, 5, 5, 5}},
        {"no list, order 3", {}, false, 5, 2, {0, 0, 0, 1, 2, 3, 4, 4}},
        {"order 2", {}, false, 3, 1, {0, 0, 1, 2, 2}},
        {"decreasing knots used unchanged", {0, 2, 1, 3}, true, 2, 1, {0, 2, 1, 3}},
        {"order beyond the cap gives nothing", {}, false, 4, kNurbsMaxOrder, {}},
    };
    for (const Case& c : cases) {
        const DoubleList given = [&] {
            DoubleList l;
            for (double v : c.given)
                l.add(v);
            return l;
        }();
        DoubleList knots;
        nurbsKnotVector(knots, c.hasList ? &given : nullptr, c.n, c.p);
        EXPECT_EQ(toVector(knots), c.expected) << c.name;
    }
}

// The level-by-level values and derivatives are those of the recursion, bit
// for bit, also at
// knots, on zero-length spans and with a decreasing knot list.
TEST(NurbsBasis, ValuesAndDerivativesEqualTheRecursion)
{
    const std::vector<std::vector<double>> knotLists = {
        {0, 0, 0, 0, 1, 2, 2, 3, 4, 4, 4, 4},
        {0, 0, 0, 1, 2, 3, 4, 5, 5, 5},
        {0, 1, 0.5, 2, 3, 2.5, 4, 5, 6},
    };
    for (const auto& t : knotLists) {
        DoubleList knots;
        for (double v : t)
            knots.add(v);
        for (int p = 0; p <= 3; ++p) {
            // The most functions the list can carry: 12 knots at degree 3 give 8.
            const int n = static_cast<int>(t.size()) - p - 1;
            // Steps of 0.25 are exact in binary, so u lands precisely on the knots, and the range
            // runs past both ends of each list.
            for (double u = -0.5; u <= 6.5; u += 0.25) {
                DoubleList values;
                nurbsBasisValues(values, n, p + 1, u, knots);
                ASSERT_EQ(values.count(), n);
                for (int i = 0; i < n; ++i) {
                    const double expected = recursiveBasis(u, i, p, t);
                    EXPECT_EQ(values.get(i), expected) << "u " << u << " i " << i << " p " << p;
                    EXPECT_EQ(nurbsBasis(u, i, p, knots), expected) << "u " << u << " i " << i << " p " << p;
                }
                DoubleList derivatives;
                nurbsBasisDerivatives(derivatives, n, p + 1, u, knots);
                for (int i = 0; i < n; ++i)
                    EXPECT_EQ(derivatives.get(i), recursiveDerivative(u, i, p, t))
                        << "derivative at u " << u << " i " << i << " p " << p;
            }
        }
    }
}

TEST(NurbsBasis, NonRationalValuesSumToOneAwayFromKnots)
{
    const DoubleList knots = doubles({0, 0, 0, 0, 0.7, 1.5, 2.2, 3, 3, 3, 3});
    // At an interior knot the inclusive degree-0 test counts both neighbouring spans, which would
    // make the sum 2 instead of 1.
    for (double u : {0.1, 0.5, 1.0, 1.9, 2.5, 2.99}) {
        DoubleList values;
        nurbsBasisValues(values, 7, 4, u, knots);
        double sum = 0.0;
        for (int i = 0; i < values.count(); ++i)
            sum += values.get(i);
        EXPECT_NEAR(sum, 1.0, 1e-12) << u;
    }
}

TEST(NurbsBasis, CoefficientsAndDerivatives)
{
    // Uniform quadratics over knots 0 ... 5: on [1, 2], N_{0,2} is
    // (-2u^2 + 6u - 3) / 2 and N_{1,2} is (u - 1)^2 / 2.
    const DoubleList knots = doubles({0, 1, 2, 3, 4, 5});
    // Lies inside the span [1, 2] and so selects the pieces given above. There the derivatives are
    // -2 * 1.5 + 3 = 0 and 1.5 - 1 = 0.5.
    const double u = 1.5;
    struct Coefficients {
        int i;
        double c0, c1, c2, derivative;
    };
    for (const Coefficients& c :
         {Coefficients{0, -1.5, 3.0, -1.0, -2.0 * u + 3.0}, Coefficients{1, 0.5, -1.0, 0.5, u - 1.0}}) {
        EXPECT_NEAR(nurbsBasisCoefficient(u, c.i, 2, 0, knots), c.c0, 1e-12) << c.i;
        EXPECT_NEAR(nurbsBasisCoefficient(u, c.i, 2, 1, knots), c.c1, 1e-12) << c.i;
        EXPECT_NEAR(nurbsBasisCoefficient(u, c.i, 2, 2, knots), c.c2, 1e-12) << c.i;
        // Powers above the degree or below zero give exactly 0 instead of reading past the
        // coefficients.
        EXPECT_EQ(nurbsBasisCoefficient(u, c.i, 2, 3, knots), 0.0) << c.i;
        EXPECT_EQ(nurbsBasisCoefficient(u, c.i, 2, -1, knots), 0.0) << c.i;
        EXPECT_NEAR(nurbsBasisDerivative(u, c.i, 2, knots), c.derivative, 1e-12) << c.i;
    }
    EXPECT_EQ(nurbsBasisDerivative(u, 1, 0, knots), 0.0);

    DoubleList derivatives;
    derivatives.add(42.0); // the vector functions append
    nurbsBasisDerivatives(derivatives, 3, 3, u, knots);
    ASSERT_EQ(derivatives.count(), 4);
    EXPECT_EQ(derivatives.get(0), 42.0);
    // The 42 already in the list shifts each derivative by one place.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(derivatives.get(i + 1), nurbsBasisDerivative(u, i, 2, knots)) << i;
}

TEST(NurbsBasis, FunctionsBeyondTheKnotListAreZero)
{
    const DoubleList knots = doubles({0, 1, 2, 3});
    // Function i of degree p needs knot i + p + 1, here knot 4, while the last one is knot 3.
    EXPECT_EQ(nurbsBasis(1.5, 2, 1, knots), 0.0);
    EXPECT_EQ(nurbsBasis(1.5, -1, 1, knots), 0.0);
    // With 2147483647 as degree or index, i + p + 1 does not fit an int, and the result still has
    // to be 0.
    EXPECT_EQ(nurbsBasisDerivative(1.5, 0, 2147483647, knots), 0.0);
    EXPECT_EQ(nurbsBasisCoefficient(1.5, 2147483647, 1, 0, knots), 0.0);
    DoubleList values;
    // Five functions of order 2 need seven knots and only four exist. All five values are 0, even
    // those of the functions that four knots would cover, but the list still gets its five
    // entries.
    nurbsBasisValues(values, 5, 2, 1.5, knots); // knots for fewer functions than asked
    EXPECT_EQ(toVector(values), std::vector<double>(5, 0.0));
}
