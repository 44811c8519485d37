// Appends items to a value list in place: one resize for a known number of
// items instead of one append call per item, for the generators' inner loops.
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

namespace qwk {

// Items are copied whole, reserved words included, exactly as List::add does.
// Writing more than announced grows the list; the destructor trims it to what
// was written.
template <class List, class Item> class ListFiller {
  public:
    ListFiller(List& list, int64_t expected) : m_list(list), m_written(list.count()) { reserve(expected); }
    ~ListFiller() { m_list.setSize(written() * List::kItemSize); }
    ListFiller(const ListFiller&) = delete;
    ListFiller& operator=(const ListFiller&) = delete;

    void add(const Item& item)
    {
        next();
        std::memcpy(m_cursor, &item, sizeof(Item));
        m_cursor += sizeof(Item);
    }

    // Constructs the item in place: no copy through a temporary.
    template <class... Args> void emplace(Args... args)
    {
        next();
        ::new (static_cast<void*>(m_cursor)) Item(args...);
        m_cursor += sizeof(Item);
    }

  private:
    static_assert(sizeof(Item) == List::kItemSize);

    void next()
    {
        if (m_cursor == m_limit)
            reserve(written() + 16);
    }

    int written() const
    {
        return m_cursor ? static_cast<int>((m_cursor - m_list.data()) / List::kItemSize) : m_written;
    }

    // Makes room for more items after the ones written; past the list's
    // limit it fails as the list's own append does.
    void reserve(int64_t more)
    {
        const int done = written();
        const int64_t items = static_cast<int64_t>(done) + (more > 0 ? more : 0);
        if (items * List::kItemSize > INT_MAX) {
            m_list.setSize(done * List::kItemSize);
            m_cursor = nullptr;
            m_written = done;
            throw std::length_error("byte list larger than 2 GB");
        }
        m_list.setSize(static_cast<int>(items) * List::kItemSize);
        m_cursor = m_list.data() + static_cast<int64_t>(done) * List::kItemSize;
        m_limit = m_list.data() + items * List::kItemSize;
    }

    List& m_list;
    int m_written;
    unsigned char* m_cursor = nullptr;
    unsigned char* m_limit = nullptr;
};

} // namespace qwk
