/*
 * Stores integer and double vectors and a matrix with guarded element access, and hands the
 * solving to the functions in lu. decomposeLU overwrites the matrix and fills the pivots, and
 * backSubstitute needs both, so they are called in that order. invert starts from a matrix not yet
 * decomposed and makes its own working storage.
 */
#include "base/DMatrix.h"

#include "base/LuSteps.h"
#include "base/Matrix4D.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace qwk {

IVector::IVector(int n) : n_(n)
{
    // A negative n leaves the storage empty while size() still returns n, so the accessors test
    // against data_.size().
    if (n > 0)
        data_.assign(static_cast<size_t>(n), 0);
}

int IVector::get(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= data_.size())
        return 0;
    return data_[static_cast<size_t>(i)];
}

void IVector::set(int i, int value)
{
    if (i < 0 || static_cast<size_t>(i) >= data_.size())
        return;
    data_[static_cast<size_t>(i)] = value;
}

DVector::DVector(int n) : n_(n)
{
    if (n > 0)
        data_.assign(static_cast<size_t>(n), 0.0);
}

double DVector::get(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= data_.size())
        return 0.0;
    return data_[static_cast<size_t>(i)];
}

void DVector::set(int i, double value)
{
    if (i < 0 || static_cast<size_t>(i) >= data_.size())
        return;
    data_[static_cast<size_t>(i)] = value;
}

std::unique_ptr<DMatrix> DMatrix::create()
{
    return std::make_unique<DMatrix>();
}

double DMatrix::get(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= columns_ || data_.empty())
        return 0.0;
    // Row 2, column 1 of a 4×4 matrix is element 2 * 4 + 1 = 9.
    return data_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col)];
}

void DMatrix::set(int row, int col, double value)
{
    if (row < 0 || row >= rows_ || col < 0 || col >= columns_ || data_.empty())
        return;
    data_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col)] = value;
}

void DMatrix::setAllZero()
{
    for (double& e : data_)
        e = 0.0;
}

void DMatrix::resize(int rows, int cols)
{
    if (rows == rows_ && cols == columns_) {
        setAllZero();
        return;
    }
    rows_ = rows;
    columns_ = cols;
    // Negative dimensions hold no elements, like a zero one.
    if (rows > 0 && cols > 0)
        data_ = std::vector<double>(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0.0);
    else
        data_ = std::vector<double>();
}

void DMatrix::setFromMatrix4D(const Matrix4D& m)
{
    // After this there are exactly 16 elements, so the unguarded writes stay in range; m.m[4]
    // becomes row 1, column 0.
    resize(4, 4);
    for (int i = 0; i < 16; ++i)
        data_[static_cast<size_t>(i)] = m.m[i];
}

bool DMatrix::decomposeLU(IVector& pivots)
{
    // One working value per row. A negative row count must become 0 first, since the cast to
    // size_t would turn it into a huge size.
    std::vector<double> scale(rows_ > 0 ? static_cast<size_t>(rows_) : 0);
    return lu::decompose(*this, rows_, pivots, scale);
}

bool DMatrix::backSubstitute(const IVector& pivots, DVector& b) const
{
    return lu::backSubstitute(*this, rows_, pivots, b);
}

bool DMatrix::invert(DMatrix& out)
{
    const int n = rows_;
    IVector pivots(n);
    DVector column(n);
    std::vector<double> scale(n > 0 ? static_cast<size_t>(n) : 0);
    return lu::invert(*this, n, pivots, scale, column, out);
}

} // namespace qwk
