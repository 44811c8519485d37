// Growable byte buffer at the root of every list value: field values, vertex
// and index tables and scratch lists keep their items in one contiguous block.
#pragma once

#include "base/BufferSharers.h"

#include <string>

namespace qwk {

// Holds size bytes in use out of capacity allocated (0 <= size <= capacity);
// bytes beyond size are undefined. Copies always copy the bytes; shareFrom
// lets two arrays read one buffer: the first of them to change its bytes (or
// to ask for them writable) gets a copy of its own first. Assigning an array
// the buffer it already reads keeps the sharing.
// Growth: append and insertBytes take the larger of twice the capacity and the
// room needed; every other operation allocates exactly what it needs.
class CharArray {
  public:
    explicit CharArray(int byteCount = 0);
    CharArray(const CharArray& other);
    CharArray(CharArray&& other) noexcept;
    CharArray& operator=(const CharArray& other);
    CharArray& operator=(CharArray&& other) noexcept;
    virtual ~CharArray();

    int size() const { return m_size; }
    int capacity() const { return m_capacity; }
    // Writable bytes: a shared buffer is copied first.
    unsigned char* data()
    {
        unshare();
        return m_data;
    }
    const unsigned char* data() const { return m_data; }

    int assign(const CharArray& other);
    // Takes other's bytes, size and capacity without copying them.
    void shareFrom(const CharArray& other);
    // Whether this array reads the same buffer as other.
    bool sharesWith(const CharArray& other) const { return m_data && m_data == other.m_data; }
    void assignRange(const CharArray& src, int byteOffset, int byteCount);
    void assignBytes(const unsigned char* bytes, int byteCount);
    // One 16-bit unit per character, then a 0 unit; returns 2 * length.
    int assignWideString(const std::wstring& s);
    // Compares all bytes in use, reserved words and padding of records included.
    bool equals(const CharArray& other) const;

    void setCapacity(int byteCapacity, bool keepContents);
    void setSize(int byteCount);
    void append(const void* bytes, int byteCount);
    void insertBytes(int byteOffset, const void* bytes, int byteCount);
    int removeBytes(int byteOffset, int byteCount);
    int shrinkBy(int byteCount);
    void swapBytes(int offsetA, int offsetB, int byteCount);

  private:
    // Makes room for size + byteCount bytes by the append rule.
    void growFor(int byteCount);
    // Replaces the buffer by one of exactly newCapacity bytes keeping the
    // first keepBytes bytes; the old buffer is freed last.
    void reallocate(int newCapacity, int keepBytes);
    bool shared() const { return m_sharers.shared(); }
    // A buffer of its own, of the same capacity, for a shared one.
    void unshare();
    // Frees the buffer, or leaves it to the arrays that share it.
    void releaseBuffer();

    int m_size = 0;
    int m_capacity = 0;
    unsigned char* m_data = nullptr;
    BufferSharers m_sharers;
};

} // namespace qwk
