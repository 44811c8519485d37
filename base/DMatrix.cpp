#include "base/DMatrix.h"

#include "base/Matrix4D.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace qwk {

IVector::IVector(int n) : n_(n)
{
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
    resize(4, 4);
    for (int i = 0; i < 16; ++i)
        data_[static_cast<size_t>(i)] = m.m[i];
}

bool DMatrix::decomposeLU(IVector& pivots)
{
    const int n = rows_;
    for (int i = 0; i < n; ++i)
        pivots.set(i, i);

    // Implicit pivoting: each row is weighed by the inverse of its largest element.
    std::vector<double> scale(n > 0 ? static_cast<size_t>(n) : 0);
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j) {
            const double v = std::fabs(get(i, j));
            if (v > big)
                big = v;
        }
        if (big == 0.0)
            return false;
        scale[static_cast<size_t>(i)] = 1.0 / big;
    }

    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = get(i, j);
            for (int k = 0; k < i; ++k)
                sum -= get(i, k) * get(k, j);
            set(i, j, sum);
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i < n; ++i) {
            double sum = get(i, j);
            for (int k = 0; k < j; ++k)
                sum -= get(i, k) * get(k, j);
            set(i, j, sum);
            // >= so that among equal candidates the last row wins.
            const double v = scale[static_cast<size_t>(i)] * std::fabs(sum);
            if (v >= big) {
                big = v;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 0; k < n; ++k) {
                const double t = get(imax, k);
                set(imax, k, get(j, k));
                set(j, k, t);
            }
            scale[static_cast<size_t>(imax)] = scale[static_cast<size_t>(j)];
        }
        pivots.set(j, imax);
        if (get(j, j) == 0.0)
            set(j, j, 1e-20);
        if (j + 1 < n) {
            const double f = 1.0 / get(j, j);
            for (int i = j + 1; i < n; ++i)
                set(i, j, get(i, j) * f);
        }
    }
    return true;
}

bool DMatrix::backSubstitute(const IVector& pivots, DVector& b) const
{
    const int n = rows_;
    int first = -1; // first row with a non-zero right-hand side, skipping leading zeros
    for (int i = 0; i < n; ++i) {
        const int ip = pivots.get(i);
        double sum = b.get(ip);
        b.set(ip, b.get(i));
        if (first >= 0) {
            for (int j = first; j < i; ++j)
                sum -= get(i, j) * b.get(j);
        } else if (sum != 0.0) {
            first = i;
        }
        b.set(i, sum);
    }
    bool ok = true;
    for (int i = n - 1; i >= 0; --i) {
        double sum = b.get(i);
        for (int j = i + 1; j < n; ++j)
            sum -= get(i, j) * b.get(j);
        const double d = get(i, i);
        if (d != 0.0) {
            b.set(i, sum / d);
        } else {
            b.set(i, 0.0);
            ok = false;
        }
    }
    return ok;
}

bool DMatrix::invert(DMatrix& out)
{
    const int n = rows_;
    IVector pivots(n);
    DVector column(n);
    if (!decomposeLU(pivots)) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                out.set(j, i, 0.0);
        return false;
    }
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            column.set(j, j == i ? 1.0 : 0.0);
        if (!backSubstitute(pivots, column))
            ok = false;
        for (int j = 0; j < n; ++j)
            out.set(j, i, column.get(j));
    }
    return ok;
}

} // namespace qwk
