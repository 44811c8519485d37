// Vectors and a dense matrix of any size with an LU solver: the inverse of
// Matrix4D and the document model's matrices of any size are built on them.
#pragma once

#include <memory>
#include <vector>

namespace qwk {

struct Matrix4D;

// Element access of these classes is guarded: reading outside the bounds
// gives 0, writing there does nothing.
class IVector {
  public:
    explicit IVector(int n);

    int size() const { return n_; }
    int get(int i) const;
    void set(int i, int value);

  private:
    int n_;
    std::vector<int> data_;
};

class DVector {
  public:
    explicit DVector(int n);

    int size() const { return n_; }
    double get(int i) const;
    void set(int i, double value);

  private:
    int n_;
    std::vector<double> data_;
};

// Elements are stored row by row. The solver operations treat the matrix as
// n×n with n = rows; reads and writes beyond the real size fall on the
// guarded access above.
class DMatrix {
  public:
    DMatrix() = default;

    static std::unique_ptr<DMatrix> create();

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    double get(int row, int col) const;
    void set(int row, int col, double value);
    // Null when the matrix holds no elements.
    const double* data() const { return data_.empty() ? nullptr : data_.data(); }

    void setAllZero();
    // Same dimensions: zeroes in place; otherwise a new zeroed array.
    void resize(int rows, int cols);
    void setFromMatrix4D(const Matrix4D& m);

    // Crout's method with implicit partial pivoting, in place; false (and the
    // matrix unchanged) when a row is all zeros. A zero pivot is replaced by
    // 1e-20, so other singular matrices decompose.
    bool decomposeLU(IVector& pivots);
    // Solves A·x = b for the decomposed matrix, b receiving x; false when a
    // diagonal element of U is 0 (that component becomes 0).
    bool backSubstitute(const IVector& pivots, DVector& b) const;
    // Decomposes this matrix in place and writes its inverse into out (sized
    // n×n by the caller). When decomposition fails, out receives zeros and
    // the result is false.
    bool invert(DMatrix& out);

  private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<double> data_;
};

} // namespace qwk
