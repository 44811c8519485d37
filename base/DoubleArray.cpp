/*
 * Implements an array of doubles that can share its buffer and copies it only before a change,
 * plus a table that adds a row width. releaseBuffer hands a buffer back with a byte size computed
 * from m_capacity, so a method must release the old buffer before it stores a new capacity.
 * insertColumns and removeColumns build their result in a fresh buffer and leave the old one
 * unchanged for other readers. DoubleTable tests its arguments with the same helpers as its base,
 * so that values and row width change together.
 */
#include "base/DoubleArray.h"

#include "base/HeapPages.h"
#include "base/SliceWorkers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qwk {

namespace {

int checkedCount(int64_t n)
{
    // With 8-byte doubles the limit is 2,147,483,647 / 8 = 268,435,455 values, which keeps the
    // byte size within an int too.
    if (n > INT_MAX / int(sizeof(double)))
        throw std::length_error("double array too large");
    return static_cast<int>(n);
}

// Large zeroed buffers are zeroed in slices of at least this many doubles.
constexpr int kZeroSliceDoubles = 256 * 1024;

// Buffers come from takeBuffer (HeapPages.h), and a small zeroed one from
// calloc, which leaves fresh pages untouched instead of writing zeros. A
// large zeroed one (a mesh's vertex table, written whole right after) is
// zeroed by several threads at once: the first write to fresh memory is what
// costs, and the threads take their page faults side by side.
double* allocateDoubles(int n, bool zeroed = false)
{
    const size_t bytes = size_t(n) * sizeof(double);
    const bool fromCalloc = zeroed && bytes < kMappedBufferBytes && !cutsIntoSlices(n, kZeroSliceDoubles);
    void* buffer = fromCalloc ? std::calloc(size_t(n), sizeof(double)) : takeBuffer(bytes);
    if (!buffer)
        throw std::bad_alloc();
    auto* values = static_cast<double*>(buffer);
    // Memory from calloc already reads as zero, so only buffers from takeBuffer are filled, each
    // call clearing its own range.
    if (zeroed && !fromCalloc)
        runSlices(n, kZeroSliceDoubles, 512, [values](int64_t from, int64_t to) {
            std::memset(values + from, 0, size_t(to - from) * sizeof(double));
        });
    return values;
}

void copyValues(double* to, const double* from, int n)
{
    // The test also keeps the null pointers of empty arrays away from memcpy.
    if (n > 0)
        std::memcpy(to, from, n * sizeof(double));
}

bool canInsertColumns(int column, int n, int rowWidth)
{
    // A column equal to rowWidth is allowed and adds the new columns at the end of each row.
    return n >= 0 && rowWidth >= 0 && column >= 0 && column <= rowWidth;
}

bool canRemoveColumns(int column, int n, int rowWidth)
{
    // Removing the whole width is accepted whatever column is. A width of 0 passes only with n =
    // 0, which is that same case, so removeColumns returns before it would divide by 0.
    return n == rowWidth || (n >= 0 && column >= 0 && int64_t(column) + n <= rowWidth);
}

} // namespace

DoubleArray::DoubleArray(int count)
{
    if (count > 0) {
        m_data = allocateDoubles(checkedCount(count));
        m_count = m_capacity = count;
    }
}

DoubleArray::DoubleArray(const DoubleArray& other)
{
    assign(other);
}

DoubleArray::DoubleArray(DoubleArray&& other) noexcept
    : m_count(std::exchange(other.m_count, 0)), m_capacity(std::exchange(other.m_capacity, 0)),
      m_data(std::exchange(other.m_data, nullptr)), m_sharers(std::move(other.m_sharers))
{
}

DoubleArray& DoubleArray::operator=(const DoubleArray& other)
{
    assign(other);
    return *this;
}

DoubleArray& DoubleArray::operator=(DoubleArray&& other) noexcept
{
    if (this != &other) {
        // The old buffer goes back while m_capacity still holds its size and before m_sharers is
        // overwritten.
        releaseBuffer();
        m_count = std::exchange(other.m_count, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_data = std::exchange(other.m_data, nullptr);
        m_sharers = std::move(other.m_sharers);
    }
    return *this;
}

DoubleArray::~DoubleArray()
{
    releaseBuffer();
}

void DoubleArray::releaseBuffer()
{
    if (m_sharers.leave())
        giveBuffer(m_data, size_t(m_capacity) * sizeof(double));
    m_data = nullptr;
}

void DoubleArray::unshare()
{
    if (!shared())
        return;
    // The new buffer has the same capacity, so m_capacity is right both for the release and
    // afterwards.
    double* buffer = m_capacity > 0 ? allocateDoubles(m_capacity) : nullptr;
    copyValues(buffer, m_data, m_count);
    releaseBuffer();
    m_data = buffer;
}

void DoubleArray::reallocate(int newCapacity, int keep)
{
    // keep must not exceed m_count or newCapacity.
    double* buffer = newCapacity > 0 ? allocateDoubles(checkedCount(newCapacity)) : nullptr;
    copyValues(buffer, m_data, keep);
    releaseBuffer();
    m_data = buffer;
    m_capacity = newCapacity;
}

void DoubleArray::shareFrom(const DoubleArray& other)
{
    if (this == &other)
        return;
    // Already on the same buffer: only the count in use may differ (this one
    // emptied or cut short since).
    if (m_data == other.m_data && m_data) {
        m_count = other.m_count;
        return;
    }
    releaseBuffer();
    m_count = other.m_count;
    m_capacity = other.m_capacity;
    if (!other.m_data)
        return;
    m_sharers.join(other.m_sharers);
    m_data = other.m_data;
}

int DoubleArray::assign(const DoubleArray& other)
{
    if (this == &other)
        return m_count;
    // If both arrays read one buffer, shared() is true: this array moves to a buffer of its own,
    // and the old one lives on in other to be copied from.
    if (shared())
        reallocate(std::max(m_capacity, other.m_count), 0);
    else if (m_capacity < other.m_count)
        reallocate(other.m_count, 0);
    copyValues(m_data, other.m_data, other.m_count);
    m_count = other.m_count;
    return m_count;
}

void DoubleArray::setCapacity(int capacity, bool keepContents)
{
    capacity = std::max(capacity, 0);
    if (capacity == m_capacity)
        return;
    // Count 10 cut to capacity 6 keeps 6 values; without keepContents the count becomes 0.
    int kept = keepContents ? std::min(m_count, capacity) : 0;
    reallocate(capacity, kept);
    m_count = kept;
}

void DoubleArray::setSize(int count)
{
    count = std::max(count, 0);
    if (m_capacity < count)
        setCapacity(count, true);
    m_count = count;
}

void DoubleArray::setSizeZeroed(int count)
{
    count = std::max(count, 0);
    const int old = m_count;
    if (old == 0 && count > m_capacity) {
        // Nothing to keep: a zeroed buffer straight from the allocator.
        double* buffer = allocateDoubles(checkedCount(count), true);
        releaseBuffer();
        m_data = buffer;
        m_capacity = count;
        m_count = count;
        return;
    }
    // setSize does not clear: after a cut from 10 to 4 values, growing to 8 would bring back old
    // ones at 4 to 7, so zeros are written over them.
    setSize(count);
    if (count > old)
        std::fill(data() + old, data() + count, 0.0);
}

void DoubleArray::append(const double* values, int n)
{
    if (n <= 0)
        return;
    int needed = checkedCount(int64_t(m_count) + n);
    // A shared buffer stays alive for the values that may lie in it.
    unshare();
    if (needed <= m_capacity) {
        std::memmove(m_data + m_count, values, n * sizeof(double));
    } else {
        // The values are copied before the old buffer is freed, so they may
        // come from this array itself.
        int newCapacity = checkedCount(std::max<int64_t>(2 * int64_t(m_capacity), needed));
        // Capacity 100, count 95 and 10 more values: needed is 105 and the new capacity 200.
        double* buffer = allocateDoubles(newCapacity);
        copyValues(buffer, m_data, m_count);
        copyValues(buffer + m_count, values, n);
        releaseBuffer();
        m_data = buffer;
        m_capacity = newCapacity;
    }
    m_count = needed;
}

void DoubleArray::insertColumns(int column, int n, int rowWidth)
{
    if (!canInsertColumns(column, n, rowWidth))
        return;
    // Without a width there are no rows to widen, and the division below needs a nonzero one.
    if (rowWidth == 0) {
        m_count = 0;
        return;
    }
    // Count 7, width 3, 2 columns inserted: 2 whole rows grow to 5 values each and the 1 value
    // behind them follows, giving 11.
    int rows = m_count / rowWidth;
    int newCount = checkedCount(m_count + int64_t(n) * rows);
    double* buffer = newCount > 0 ? allocateDoubles(newCount) : nullptr;
    const double* from = m_data;
    double* to = buffer;
    for (int r = 0; r < rows; ++r) {
        copyValues(to, from, column);
        std::fill_n(to + column, n, 0.0);
        copyValues(to + column + n, from + column, rowWidth - column);
        from += rowWidth;
        to += rowWidth + n;
    }
    // Values behind the last whole row stay as they are.
    copyValues(to, from, m_count - rows * rowWidth);
    releaseBuffer();
    m_data = buffer;
    m_count = m_capacity = newCount;
}

void DoubleArray::removeColumns(int column, int n, int rowWidth)
{
    if (!canRemoveColumns(column, n, rowWidth))
        return;
    if (n == rowWidth) {
        m_count = 0;
        return;
    }
    int rows = m_count / rowWidth;
    // n is below rowWidth here, so n * rows cannot exceed m_count or overflow. Count 7, width 3
    // and 1 column removed gives 7 - 2 = 5.
    int newCount = m_count - n * rows;
    double* buffer = newCount > 0 ? allocateDoubles(newCount) : nullptr;
    const double* from = m_data;
    double* to = buffer;
    for (int r = 0; r < rows; ++r) {
        copyValues(to, from, column);
        copyValues(to + column, from + column + n, rowWidth - column - n);
        from += rowWidth;
        to += rowWidth - n;
    }
    copyValues(to, from, m_count - rows * rowWidth);
    releaseBuffer();
    m_data = buffer;
    m_count = m_capacity = newCount;
}

void DoubleTable::insertColumns(int column, int n)
{
    // The base method returns silently on arguments it refuses, so the test is repeated here;
    // otherwise the width would change without the values.
    if (!canInsertColumns(column, n, m_rowWidth))
        return;
    // The base needs the old width, so m_rowWidth follows afterwards and stays as it was if the
    // base throws.
    DoubleArray::insertColumns(column, n, m_rowWidth);
    m_rowWidth += n;
}

void DoubleTable::removeColumns(int column, int n)
{
    if (!canRemoveColumns(column, n, m_rowWidth))
        return;
    // Removing the full width empties the array and leaves a width of 0.
    DoubleArray::removeColumns(column, n, m_rowWidth);
    m_rowWidth -= n;
}

int DoubleTable::appendRowFrom(int row, const DoubleTable& src)
{
    if (m_rowWidth != src.m_rowWidth || m_rowWidth <= 0 || row < 0)
        return 0;
    int rows = src.rowCount();
    if (row >= rows)
        return rows;
    // Row 2 of a table 3 values wide starts at value 6.
    const double* values = src.data() + int64_t(row) * m_rowWidth;
    if (&src == this) {
        // The append may move the buffer the row lies in.
        std::vector<double> copy(values, values + m_rowWidth);
        append(copy.data(), m_rowWidth);
    } else {
        // src may read the same buffer as this table; append then leaves that buffer to src, so
        // the source values stay valid.
        append(values, m_rowWidth);
    }
    return rowCount();
}

} // namespace qwk
