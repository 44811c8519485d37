/*
 * Holds Matrix4D::setInverse to the exact bits that DMatrix's general solver gives. Hand-picked
 * matrices cover singular, pivoting, NaN and extreme cases, and 400 random ones follow from a
 * fixed seed. generalInverse converts to DMatrix and back to get the reference, and expectSameBits
 * compares the two element by element.
 */
#include "base/DMatrix.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace qwk {
namespace {

Matrix4D generalInverse(const Matrix4D& m)
{
    DMatrix a;
    a.setFromMatrix4D(m);
    DMatrix out;
    out.resize(4, 4);
    a.invert(out);
    Matrix4D r;
    r.setFromDMatrix(out);
    return r;
}

// Bit for bit, so NaN elements compare too.
void expectSameBits(const Matrix4D& a, const Matrix4D& b)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(std::memcmp(&a.m[i], &b.m[i], sizeof(double)), 0)
            << i << ": " << a.m[i] << " vs " << b.m[i];
}

// Fills the elements in storage order from index 0. The list must hold no more than 16 values,
// since the index is not checked.
Matrix4D fromRows(std::initializer_list<double> values)
{
    Matrix4D m;
    int i = 0;
    for (const double v : values)
        m.m[i++] = v;
    return m;
}

TEST(Matrix4DInverse, MatchesTheGeneralSolverExactly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Matrix4D> cases = {
        fromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
        // Row of zeros: the zero matrix.
        fromRows({1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 0, 0, 0, 1}),
        // Rank 3 without a zero row: tiny pivot, huge elements.
        fromRows({1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
        // Pivoting needed: zero on the diagonal.
        fromRows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}),
        // Equal scaled pivots: the last candidate row wins.
        fromRows({1, 1, 0, 0, 1, -1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2}),
        fromRows({nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
        fromRows({1e300, 0, 0, 0, 0, 1e-300, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
    };
    // The fixed seed gives the same matrices on each run, so a failing index can be looked at
    // again.
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> unit(-10.0, 10.0);
    for (int k = 0; k < 200; ++k) {
        Matrix4D m;
        for (double& e : m.m)
            e = unit(rng);
        cases.push_back(m);
        Matrix4D affine;
        affine.setIdentity();
        affine.translate(Point3D(unit(rng), unit(rng), unit(rng)));
        affine.rotate(Rotation3D(Point3D(unit(rng), unit(rng), unit(rng)), unit(rng)));
        affine.scale(Point3D(unit(rng), unit(rng), unit(rng)));
        cases.push_back(affine);
    }
    for (size_t k = 0; k < cases.size(); ++k) {
        // The index tells the kind: 0 to 6 are the hand-made cases, then odd ones are fully random
        // and even ones are built from translation, rotation and scale.
        SCOPED_TRACE(k);
        Matrix4D inv;
        inv.setInverse(cases[k]);
        expectSameBits(inv, generalInverse(cases[k]));
    }
}

TEST(Matrix4DInverse, SingularWithZeroRowGivesZeroMatrix)
{
    Matrix4D m;
    // A zero x factor leaves the first row all zeros, so no inverse exists.
    m.setScale(Point3D(0, 1, 1));
    Matrix4D inv;
    inv.setInverse(m);
    EXPECT_EQ(inv, Matrix4D());
}

} // namespace
} // namespace qwk
