// A matrix of any size packed into one byte buffer: the storage of the
// document model's general matrix values.
#pragma once

#include "base/CharArray.h"

namespace qwk {

class DMatrix;

// Little-endian layout: int32 rows at 0, int32 columns at 4, then
// rows * columns doubles row by row from 8. A new one holds 0 x 0 (8 bytes).
class GDMatrix : public CharArray {
  public:
    GDMatrix();

    // Size 8 + 8 * rows * columns; reallocated to exactly that size only when too small.
    void setMatrix(const DMatrix& m);
    int rows() const;
    int columns() const;
    // Row by row; 0 outside the matrix.
    double element(int row, int column) const;
};

} // namespace qwk
