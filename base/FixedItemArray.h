// Byte lists of fixed-size items and the templates that give them typed access.
// The concrete lists (numbers, points, colours, rotations, matrices) are in ItemLists.h.
#pragma once

#include "base/CharArray.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace qwk {

// Item i occupies bytes i * itemSize .. (i + 1) * itemSize - 1.
class FixedItemArray : public CharArray {
  public:
    FixedItemArray(int count, int itemSize);

    int itemSize() const { return m_itemSize; }
    int count() const { return size() / m_itemSize; }

  private:
    int m_itemSize;
};

// Items are stored whole, so a list can be copied, compared and written as one
// block. get, set and swap do not check the index: callers keep 0 <= i < count().
template <class T> class TFixedItemArrayBase : public FixedItemArray {
    static_assert(std::is_trivially_copyable_v<T>, "items are moved as plain bytes");

  public:
    static constexpr int kItemSize = static_cast<int>(sizeof(T));

    explicit TFixedItemArrayBase(int count = 0) : FixedItemArray(count, kItemSize) {}

    void add(const T& item) { append(&item, kItemSize); }
    void insertAt(int i, const T& item) { insertBytes(offsetOf(i), &item, kItemSize); }
    void removeAt(int i) { removeBytes(offsetOf(i), kItemSize); }
    void removeLast() { shrinkBy(kItemSize); }
    void clear() { setSize(0); }
    void swap(int i, int j) { swapBytes(i * kItemSize, j * kItemSize, kItemSize); }

  protected:
    // Reads the record in place. The buffer's bytes were written by memcpy
    // (which begins the lifetime of trivially copyable records there) and its
    // storage is aligned for any record, so only the members the caller uses
    // are loaded. Copying the whole record into a local first made the
    // compiler write it in wide stores and read the members back at other
    // offsets, which stalls every read on store-to-load forwarding.
    T load(int i) const { return *std::launder(reinterpret_cast<const T*>(data() + i * kItemSize)); }
    void store(int i, const T& item) { std::memcpy(data() + i * kItemSize, &item, sizeof(T)); }

  private:
    // An index beyond the list maps to an offset the byte operations ignore
    // (and that cannot overflow).
    int offsetOf(int i) const { return i >= 0 && i <= count() ? i * kItemSize : -1; }
};

// Lists of built-in values, stored as their plain little-endian bytes.
template <class T> class TFixedItemArrayBI : public TFixedItemArrayBase<T> {
  public:
    using TFixedItemArrayBase<T>::TFixedItemArrayBase;

    T get(int i) const
    {
        if constexpr (std::is_same_v<T, bool>)
            return this->data()[i] != 0; // any stored byte other than 0 is true
        else
            return this->load(i);
    }
    void set(int i, T value) { this->store(i, value); }
};

// Lists of value records. get builds a fresh record from the stored data
// members; set overwrites only the data members, so the stored reserved words
// and padding stay. Each record type supplies itemFromStored and setItemMembers.
template <class T> class TFixedItemArrayCA : public TFixedItemArrayBase<T> {
  public:
    using TFixedItemArrayBase<T>::TFixedItemArrayBase;

    T get(int i) const { return itemFromStored(this->load(i)); }
    void set(int i, const T& value)
    {
        T stored = this->load(i);
        setItemMembers(stored, value);
        this->store(i, stored);
    }
};

} // namespace qwk
