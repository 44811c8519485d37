/*
 * Tests a matrix of doubles that inverts itself and solves linear systems by LU decomposition with
 * row exchanges, together with its vector types and the exchange with Matrix4D. Systems are solved
 * in two steps: decomposeLU overwrites the matrix and records the exchanged rows in pivots, then
 * backSubstitute needs both to turn the right-hand side into the solution. The remaining tests fix
 * the behaviour at the edges: access outside the matrix, resizing, and matrices without an
 * inverse.
 */
#include "base/DMatrix.h"
#include "base/Matrix4D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

using namespace qwk;

namespace {

// Fills the matrix row by row. The side length comes from the number of rows, so each inner list
// should hold as many values as there are rows.
DMatrix square(std::initializer_list<std::initializer_list<double>> rows)
{
    DMatrix m;
    const int n = static_cast<int>(rows.size());
    m.resize(n, n);
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (double v : row)
            m.set(r, c++, v);
        ++r;
    }
    return m;
}

void expectMatrix(const DMatrix& m, std::initializer_list<std::initializer_list<double>> rows)
{
    // A failed ASSERT leaves only this helper, not the calling test. It stops the loops from
    // comparing elements of a matrix with the wrong shape.
    ASSERT_EQ(m.rows(), static_cast<int>(rows.size()));
    int r = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(m.columns(), static_cast<int>(row.size()));
        int c = 0;
        for (double v : row) {
            EXPECT_NEAR(m.get(r, c), v, 1e-12) << "(" << r << ", " << c << ")";
            ++c;
        }
        ++r;
    }
}

// Takes its argument by value, so the caller's matrix is still whole for multiplying with the
// inverse. The result has to be sized before invert is called.
DMatrix inverseOf(DMatrix a)
{
    DMatrix out;
    out.resize(a.rows(), a.rows());
    EXPECT_TRUE(a.invert(out));
    return out;
}

TEST(DMatrix, InvertsIdentityAndDiagonal)
{
    expectMatrix(inverseOf(square({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    expectMatrix(inverseOf(square({{2, 0}, {0, 4}})), {{0.5, 0}, {0, 0.25}});
}

TEST(DMatrix, ExchangesRowsForZeroPivot)
{
    DMatrix a = square({{0, 1}, {1, 0}});
    IVector pivots(2);
    ASSERT_TRUE(a.decomposeLU(pivots));
    // The first column has 0 in row 0, so row 1 must supply the pivot, and its index is recorded.
    // The decomposition has used up a, which is why the next line builds the matrix anew.
    EXPECT_EQ(pivots.get(0), 1);
    expectMatrix(inverseOf(square({{0, 1}, {1, 0}})), {{0, 1}, {1, 0}});
}

TEST(DMatrix, InvertsGeneralMatrix)
{
    const DMatrix a = square({{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}});
    const DMatrix inv = inverseOf(a);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += a.get(i, k) * inv.get(k, j);
            // Multiplying back must give the identity, so no inverse has to be written out by
            // hand.
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12);
        }
    }
}

TEST(DMatrix, SolvesSystems)
{
    struct Case {
        DMatrix a;
        std::vector<double> b;
        std::vector<double> x;
    };
    // The first solution can be checked by rows: 2 + 2 + 3 = 7, 4 - 12 = -8 and -2 + 14 + 6 = 18.
    const Case cases[] = {
        {square({{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}}), {7, -8, 18}, {1, 2, 3}},
        // A right-hand side starting with zeros: the forward pass skips them.
        {square({{1, -1, 0}, {0, 1, 0}, {0, 0, 1}}), {0, 4, 5}, {4, 4, 5}},
    };
    for (const Case& c : cases) {
        DMatrix a = c.a;
        IVector pivots(3);
        DVector b(3);
        for (int i = 0; i < 3; ++i)
            b.set(i, c.b[i]);
        ASSERT_TRUE(a.decomposeLU(pivots));
        // The solution replaces the right-hand side in b.
        ASSERT_TRUE(a.backSubstitute(pivots, b));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(b.get(i), c.x[i], 1e-12) << i;
    }
}

TEST(DMatrix, TranslationInvertsToOppositeTranslation)
{
    Matrix4D t;
    t.setTranslation(Point3D(1, 2, 3));
    Matrix4D inv;
    inv.setInverse(t);
    Matrix4D expected;
    expected.setTranslation(Point3D(-1, -2, -3));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(inv.m[i], expected.m[i], 1e-15) << i;
}

TEST(DMatrix, AccessOutsideIsGuarded)
{
    DMatrix m = square({{1, 2}, {3, 4}});
    EXPECT_EQ(m.get(-1, 0), 0.0);
    EXPECT_EQ(m.get(2, 0), 0.0);
    EXPECT_EQ(m.get(0, 2), 0.0);
    EXPECT_EQ(m.get(0, -1), 0.0);
    // Writes outside are dropped: neither the row past the end nor the negative column may spill
    // into a neighbouring element.
    m.set(2, 0, 9);
    m.set(0, -1, 9);
    expectMatrix(m, {{1, 2}, {3, 4}});

    const auto empty = DMatrix::create();
    EXPECT_EQ(empty->rows(), 0);
    EXPECT_EQ(empty->columns(), 0);
    EXPECT_EQ(empty->data(), nullptr);
    EXPECT_EQ(empty->get(0, 0), 0.0);

    DVector v(2);
    v.set(5, 1);
    EXPECT_EQ(v.get(5), 0.0);
    EXPECT_EQ(IVector(-3).get(0), 0);
}

TEST(DMatrix, ResizeToSameSizeZeroesInPlace)
{
    DMatrix m = square({{1, 2}, {3, 4}});
    // Kept to show that an equal size reuses the buffer, although the values are cleared.
    const double* before = m.data();
    m.resize(2, 2);
    EXPECT_EQ(m.data(), before);
    expectMatrix(m, {{0, 0}, {0, 0}});

    m.resize(1, 3);
    EXPECT_EQ(m.rows(), 1);
    EXPECT_EQ(m.columns(), 3);
    expectMatrix(m, {{0, 0, 0}});
    m.resize(0, 5);
    EXPECT_EQ(m.data(), nullptr);
    m.resize(-2, 3);
    EXPECT_EQ(m.data(), nullptr);
    EXPECT_EQ(m.get(0, 0), 0.0);
}

TEST(DMatrix, ZeroRowFailsAndGivesZeroInverse)
{
    DMatrix a = square({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
    IVector pivots(3);
    // A value no pivot can have, so the later 0 proves that the failed call reset the list. Row i
    // is then paired with itself, and the matrix keeps its values.
    pivots.set(0, 7);
    EXPECT_FALSE(a.decomposeLU(pivots));
    expectMatrix(a, {{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
    EXPECT_EQ(pivots.get(0), 0);
    EXPECT_EQ(pivots.get(2), 2);

    // Starts with sevens so that the zeros afterwards must have been written by the failed invert.
    DMatrix out = square({{7, 7, 7}, {7, 7, 7}, {7, 7, 7}});
    EXPECT_FALSE(a.invert(out));
    expectMatrix(out, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
}

TEST(DMatrix, SingularWithoutZeroRowGivesHugeElements)
{
    // The second row is twice the first, so elimination leaves 4 - 2 * 2 = 0 as the last pivot.
    // invert still returns true, with elements above 1e15, so its result alone does not prove that
    // a matrix has a usable inverse.
    DMatrix a = square({{1, 2}, {2, 4}});
    DMatrix out;
    out.resize(2, 2);
    EXPECT_TRUE(a.invert(out));
    double largest = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            largest = std::fmax(largest, std::fabs(out.get(i, j)));
    EXPECT_GT(largest, 1e15);
}

TEST(DMatrix, CopiesMatrix4DInStorageOrder)
{
    Matrix4D m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = i;
    DMatrix d;
    d.setFromMatrix4D(m);
    // Storage runs row by row with four values each, so (1, 2) is element 1 * 4 + 2 = 6 and (3, 0)
    // is element 12.
    EXPECT_EQ(d.get(1, 2), 6.0);
    EXPECT_EQ(d.get(3, 0), 12.0);
    Matrix4D back;
    back.setFromDMatrix(d);
    EXPECT_EQ(back, m);
}

} // namespace
