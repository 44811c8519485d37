// Growable arrays of doubles, and the same array seen as rows of a fixed
// width: the base of the geometry builder's interleaved vertex tables.
#pragma once

#include "base/BufferSharers.h"

namespace qwk {

// Holds count doubles in use out of capacity allocated. append doubles the
// capacity or takes what it needs; every other operation allocates exactly.
// shareFrom lets two arrays read one buffer: the first of them to change its
// values (or to ask for them writable) gets a copy of its own first.
class DoubleArray {
  public:
    explicit DoubleArray(int count = 0);
    DoubleArray(const DoubleArray& other);
    DoubleArray(DoubleArray&& other) noexcept;
    DoubleArray& operator=(const DoubleArray& other);
    DoubleArray& operator=(DoubleArray&& other) noexcept;
    virtual ~DoubleArray();

    int count() const { return m_count; }
    int capacity() const { return m_capacity; }
    // Writable values: a shared buffer is copied first.
    double* data()
    {
        unshare();
        return m_data;
    }
    const double* data() const { return m_data; }

    int assign(const DoubleArray& other);
    // Takes other's values, count and capacity without copying them.
    void shareFrom(const DoubleArray& other);
    void setCapacity(int capacity, bool keepContents);
    void setSize(int count);
    // The same, with every value past the old count zero.
    void setSizeZeroed(int count);
    void append(const double* values, int n);

    // Seen as rows of rowWidth doubles: every row gets n zeros before position
    // column, or loses its n values from column, in a buffer of exactly the
    // new count. Arguments outside the row leave the array unchanged.
    void insertColumns(int column, int n, int rowWidth);
    void removeColumns(int column, int n, int rowWidth);

  private:
    // Replaces the buffer by one of exactly newCapacity doubles keeping the
    // first keep values; the old buffer is let go last.
    void reallocate(int newCapacity, int keep);
    bool shared() const { return m_sharers.shared(); }
    // A buffer of its own, of the same capacity, for a shared one.
    void unshare();
    // Frees the buffer, or leaves it to the arrays that share it.
    void releaseBuffer();

    int m_count = 0;
    int m_capacity = 0;
    double* m_data = nullptr;
    BufferSharers m_sharers;
};

// The owner sets the row width and keeps count a multiple of it.
class DoubleTable : public DoubleArray {
  public:
    explicit DoubleTable(int count = 0) : DoubleArray(count) {}

    int rowWidth() const { return m_rowWidth; }
    void setRowWidth(int rowWidth) { m_rowWidth = rowWidth; }
    int rowCount() const { return m_rowWidth > 0 ? count() / m_rowWidth : 0; }

    void insertColumns(int column, int n);
    void removeColumns(int column, int n);
    // Appends src's row; src may be this table. Returns 0 when the widths
    // differ or are 0 or row < 0, src's row count when row is beyond it, and
    // the own new row count after appending.
    int appendRowFrom(int row, const DoubleTable& src);

  private:
    int m_rowWidth = 0;
};

} // namespace qwk
