/*
 * Packs a matrix into a byte buffer, an 8-byte header of two counts followed by the elements, and
 * reads it back. setMatrix sizes the buffer and fills it front to back; the getters decode the
 * header on each call. They check size() first, so a short buffer gives 0 instead of a read past
 * its end.
 */
#include "docmodel/GDMatrix.h"

#include "base/DMatrix.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace qwk {

namespace {

int32_t readInt32(const unsigned char* p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more cannot overflow a
    // signed int. Bytes 2C 01 00 00 give 300.
    return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                (uint32_t{p[3]} << 24));
}

void writeInt32(unsigned char* p, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

} // namespace

GDMatrix::GDMatrix() : CharArray(8)
{
    std::memset(data(), 0, 8);
}

void GDMatrix::setMatrix(const DMatrix& m)
{
    const int rows = m.rows() > 0 ? m.rows() : 0;
    const int columns = m.columns() > 0 ? m.columns() : 0;
    // Computed in 64 bits so that the limit check sees the real size: 2 x 3 needs 56 bytes, 20000
    // x 20000 needs 3200000008, more than an int holds.
    const int64_t bytes = 8 + 8 * int64_t{rows} * columns;
    if (bytes > INT32_MAX)
        throw std::length_error("matrix larger than 2 GB");
    if (capacity() < bytes)
        setCapacity(static_cast<int>(bytes), false);
    setSize(static_cast<int>(bytes));
    writeInt32(data(), rows);
    writeInt32(data() + 4, columns);
    unsigned char* p = data() + 8;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c, p += 8) {
            const double d = m.get(r, c);
            std::memcpy(p, &d, 8);
        }
}

int GDMatrix::rows() const
{
    return size() >= 8 ? readInt32(data()) : 0;
}

int GDMatrix::columns() const
{
    return size() >= 8 ? readInt32(data() + 4) : 0;
}

double GDMatrix::element(int row, int column) const
{
    const int rowCount = rows();
    const int columnCount = columns();
    if (row < 0 || column < 0 || row >= rowCount || column >= columnCount)
        return 0.0;
    // In a 2 x 3 matrix, element (1, 2) lies at 8 + 8 * (1 * 3 + 2) = 48, the last 8 of 56 bytes.
    const int64_t offset = 8 + 8 * (int64_t{row} * columnCount + column);
    if (offset + 8 > size())
        return 0.0;
    double d;
    std::memcpy(&d, data() + offset, 8);
    return d;
}

} // namespace qwk
