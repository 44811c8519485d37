/*
 * Implements a byte list whose buffer can be read by several lists at once and is copied only when
 * one of them changes the bytes. Operations that write make sure the buffer is their own first,
 * while those that only cut the size leave it alone, because each list keeps its own size.
 * reallocate and append fill a new buffer before releaseBuffer gives up the old one, so a failed
 * allocation leaves the old bytes in place.
 */
#include "base/CharArray.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace qwk {

namespace {

// Sizes are ints; a request beyond INT_MAX bytes cannot be represented.
int checkedSize(int64_t bytes)
{
    // The count arrives in 64 bits so that a sum cannot wrap before the test: 2,000,000,000 bytes
    // in use plus 200,000,000 more exceeds INT_MAX and throws before the list changes.
    if (bytes > INT_MAX)
        throw std::length_error("byte list larger than 2 GB");
    return static_cast<int>(bytes);
}

} // namespace

CharArray::CharArray(int byteCount)
{
    if (byteCount > 0) {
        m_data = new unsigned char[byteCount];
        m_size = m_capacity = byteCount;
    }
}

CharArray::CharArray(const CharArray& other)
{
    // The list is still empty here, so assign allocates exactly other's size, not its capacity,
    // and the copy does not share.
    assign(other);
}

CharArray::CharArray(CharArray&& other) noexcept
    : m_size(std::exchange(other.m_size, 0)), m_capacity(std::exchange(other.m_capacity, 0)),
      m_data(std::exchange(other.m_data, nullptr)), m_sharers(std::move(other.m_sharers))
{
}

CharArray& CharArray::operator=(const CharArray& other)
{
    assign(other);
    return *this;
}

CharArray& CharArray::operator=(CharArray&& other) noexcept
{
    if (this != &other) {
        // The old buffer must be left first: moving m_sharers in overwrites the old count without
        // decrementing it.
        releaseBuffer();
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_data = std::exchange(other.m_data, nullptr);
        m_sharers = std::move(other.m_sharers);
    }
    return *this;
}

CharArray::~CharArray()
{
    releaseBuffer();
}

void CharArray::releaseBuffer()
{
    // leave() is true both for a buffer never shared and for its last reader. Size and capacity
    // stay as they were, so callers set them where they change.
    if (m_sharers.leave())
        delete[] m_data;
    m_data = nullptr;
}

void CharArray::unshare()
{
    if (!shared())
        return;
    // The copy gets the full capacity, so m_capacity stays valid, but only the bytes in use are
    // copied.
    unsigned char* buffer = m_capacity > 0 ? new unsigned char[m_capacity] : nullptr;
    if (m_size > 0)
        std::memcpy(buffer, m_data, m_size);
    releaseBuffer();
    m_data = buffer;
}

void CharArray::shareFrom(const CharArray& other)
{
    if (this == &other)
        return;
    // Already on the same buffer: only the size in use may differ (this one
    // emptied or cut short since).
    if (sharesWith(other)) {
        m_size = other.m_size;
        return;
    }
    releaseBuffer();
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    if (!other.m_data)
        return;
    m_sharers.join(other.m_sharers);
    m_data = other.m_data;
}

void CharArray::reallocate(int newCapacity, int keepBytes)
{
    unsigned char* buffer = newCapacity > 0 ? new unsigned char[newCapacity] : nullptr;
    if (keepBytes > 0)
        std::memcpy(buffer, m_data, keepBytes);
    releaseBuffer();
    m_data = buffer;
    m_capacity = newCapacity;
}

void CharArray::growFor(int byteCount)
{
    int needed = checkedSize(int64_t(m_size) + byteCount);
    unshare();
    if (needed <= m_capacity)
        return;
    // Doubling is done in 64 bits and capped at INT_MAX. With capacity 100, size 90 and 20 more
    // bytes, needed is 110 and the new capacity 200.
    int doubled = static_cast<int>(std::min<int64_t>(2 * int64_t(m_capacity), INT_MAX));
    reallocate(std::max(doubled, needed), m_size);
}

int CharArray::assign(const CharArray& other)
{
    if (this == &other)
        return m_size;
    // Both read one buffer already: its bytes are other's, nothing to copy.
    if (sharesWith(other)) {
        m_size = other.m_size;
        return m_size;
    }
    // The old bytes are about to be replaced, so a shared buffer is left with nothing kept, which
    // saves the copy unshare would make.
    if (shared())
        reallocate(std::max(m_capacity, other.m_size), 0);
    else if (m_capacity < other.m_size)
        reallocate(other.m_size, 0);
    if (other.m_size > 0)
        std::memcpy(m_data, other.m_data, other.m_size);
    m_size = other.m_size;
    return m_size;
}

void CharArray::assignRange(const CharArray& src, int byteOffset, int byteCount)
{
    // A range outside src would read foreign memory; leave the list as it is.
    if (byteOffset < 0 || byteCount < 0 || int64_t(byteOffset) + byteCount > src.m_size)
        return;
    if (byteCount == 0) {
        m_size = 0;
        return;
    }
    // When src is this list, byteCount is at most its size, so the capacity suffices and no
    // reallocation drops the source bytes.
    unshare();
    if (m_capacity < byteCount)
        reallocate(byteCount, 0);
    // src may be this list, so the bytes may overlap.
    std::memmove(m_data, src.m_data + byteOffset, byteCount);
    m_size = byteCount;
}

void CharArray::assignBytes(const unsigned char* bytes, int byteCount)
{
    // With the size at 0, unshare takes a new buffer without copying the old bytes.
    m_size = 0;
    if (byteCount <= 0)
        return;
    // The bytes may lie in this array's own buffer, which stays until the copy.
    unshare();
    if (m_capacity < byteCount)
        reallocate(byteCount, 0);
    std::memmove(m_data, bytes, byteCount);
    m_size = byteCount;
}

int CharArray::assignWideString(const std::wstring& s)
{
    // Two bytes per character plus two for the closing 0: a text of 2 characters needs 6 bytes,
    // and the result is 4.
    int bytes = checkedSize((int64_t(s.size()) + 1) * 2);
    int length = bytes / 2 - 1;
    unshare();
    if (m_capacity < bytes)
        reallocate(bytes, 0);
    // Little-endian 16-bit units, one per character of the text model.
    for (int i = 0; i < length; ++i) {
        // A unit of 0x20AC is stored as 0xAC, then 0x20, whatever the byte order of the machine.
        auto unit = static_cast<uint16_t>(s[i]);
        m_data[2 * i] = static_cast<unsigned char>(unit & 0xFF);
        m_data[2 * i + 1] = static_cast<unsigned char>(unit >> 8);
    }
    m_data[2 * length] = 0;
    m_data[2 * length + 1] = 0;
    m_size = bytes;
    return 2 * length;
}

bool CharArray::equals(const CharArray& other) const
{
    if (m_size != other.m_size)
        return false;
    return m_size == 0 || std::memcmp(m_data, other.m_data, m_size) == 0;
}

void CharArray::setCapacity(int byteCapacity, bool keepContents)
{
    byteCapacity = std::max(byteCapacity, 0);
    // An equal capacity changes nothing, so the contents stay even when keepContents is false.
    if (byteCapacity == m_capacity)
        return;
    if (byteCapacity == 0) {
        reallocate(0, 0);
        m_size = 0;
        return;
    }
    int kept = keepContents ? std::min(m_size, byteCapacity) : 0;
    reallocate(byteCapacity, kept);
    m_size = kept;
}

void CharArray::setSize(int byteCount)
{
    byteCount = std::max(byteCount, 0);
    if (m_capacity < byteCount)
        setCapacity(byteCount, true);
    // Bytes gained by a larger size are not cleared. A smaller size needs no unshare, since other
    // readers have their own size.
    m_size = byteCount;
}

void CharArray::append(const void* bytes, int byteCount)
{
    if (byteCount <= 0)
        return;
    int needed = checkedSize(int64_t(m_size) + byteCount);
    unshare();
    if (needed <= m_capacity) {
        // The source may still lie in the buffer just left by unshare, which its other readers
        // keep alive.
        std::memmove(m_data + m_size, bytes, byteCount);
    } else {
        // The new bytes are copied before the old buffer is freed, so they may
        // come from this list itself.
        int doubled = static_cast<int>(std::min<int64_t>(2 * int64_t(m_capacity), INT_MAX));
        int newCapacity = std::max(doubled, needed);
        auto* buffer = new unsigned char[newCapacity];
        if (m_size > 0)
            std::memcpy(buffer, m_data, m_size);
        std::memcpy(buffer + m_size, bytes, byteCount);
        releaseBuffer();
        m_data = buffer;
        m_capacity = newCapacity;
    }
    m_size = needed;
}

void CharArray::insertBytes(int byteOffset, const void* bytes, int byteCount)
{
    // An offset equal to the size is refused too; append adds at the end. The source must lie
    // outside this list, since growth can free the buffer and the shift moves its bytes.
    if (byteOffset < 0 || byteOffset >= m_size || byteCount <= 0)
        return;
    growFor(byteCount);
    // Size 10, offset 4 and 3 new bytes: the 6 bytes from 4 on move to 7, and 4 to 6 are filled.
    std::memmove(m_data + byteOffset + byteCount, m_data + byteOffset, m_size - byteOffset);
    std::memcpy(m_data + byteOffset, bytes, byteCount);
    m_size += byteCount;
}

int CharArray::removeBytes(int byteOffset, int byteCount)
{
    if (byteOffset < 0 || byteCount <= 0 || int64_t(byteOffset) + byteCount > m_size)
        return m_size;
    // Size 10, offset 4 and 3 bytes removed: the 3 bytes from 7 on move down to 4.
    int behind = m_size - byteOffset - byteCount;
    unshare();
    if (behind > 0)
        std::memmove(m_data + byteOffset, m_data + byteOffset + byteCount, behind);
    m_size -= byteCount;
    return m_size;
}

int CharArray::shrinkBy(int byteCount)
{
    if (byteCount > 0)
        m_size = byteCount >= m_size ? 0 : m_size - byteCount;
    return m_size;
}

// Neither offset is checked, so both ranges must lie within the bytes in use. The size stays,
// which leaves the scratch copy among the undefined bytes behind it.
void CharArray::swapBytes(int offsetA, int offsetB, int byteCount)
{
    if (offsetA == offsetB || byteCount <= 0)
        return;
    // The room behind the bytes in use serves as scratch; addresses are taken
    // after the growth.
    growFor(byteCount);
    unsigned char* scratch = m_data + m_size;
    std::memcpy(scratch, m_data + offsetA, byteCount);
    std::memmove(m_data + offsetA, m_data + offsetB, byteCount);
    std::memcpy(m_data + offsetB, scratch, byteCount);
}

} // namespace qwk
