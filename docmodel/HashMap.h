// The system's own chained hash map: lazy deletion, growth by a fixed factor
// and iteration in first-insertion order. Readers and writers visit their
// name tables in that order, so the growth points and order are part of the
// observable behaviour; std::unordered_map would not keep them.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace qwk {

template <class K, class V> class hash_map {
  public:
    using HashFn = unsigned (*)(const K& key, unsigned bucketCount);
    using EqualFn = bool (*)(const K& a, const K& b);

    struct Entry {
        K key{};
        V value{};
        bool deleted = false;
        Entry* next = nullptr;
    };

    // Visits the live entries in array order; at the end entry is null and
    // index -1.
    class iterator {
      public:
        iterator(const hash_map* map, int index) : map_(map), index_(index) { settle(); }
        bool atEnd() const { return index_ < 0; }
        void next()
        {
            ++index_;
            settle();
        }
        K key() const { return map_->items_[index_].key; }
        V value() const { return map_->items_[index_].value; }
        Entry* entry() const { return index_ < 0 ? nullptr : &map_->items_[index_]; }
        bool operator==(const iterator& o) const { return index_ == o.index_; }
        bool operator!=(const iterator& o) const { return index_ != o.index_; }

      private:
        void settle()
        {
            while (index_ >= 0 && index_ < map_->count_ && map_->items_[index_].deleted)
                ++index_;
            if (index_ >= map_->count_)
                index_ = -1;
        }
        const hash_map* map_;
        int index_;
    };

    hash_map(V defaultValue, int bucketCount, HashFn hashFn, EqualFn equalFn)
        : hashFn_(hashFn), equalFn_(equalFn), defaultValue_(std::move(defaultValue)),
          buckets_(bucketCount > 0 ? bucketCount : 1, nullptr)
    {
        capacity_ = slotsFor(buckets_.size());
        items_.reset(new Entry[capacity_ > 0 ? capacity_ : 1]);
    }
    virtual ~hash_map() = default;

    hash_map(const hash_map&) = delete;
    hash_map& operator=(const hash_map&) = delete;

    void insert(const K& key, const V& value) { exchange(key, value); }

    // insert, returning the live value it replaced (the default when the key
    // was absent or erased): one hash where find and insert take two.
    V exchange(const K& key, const V& value)
    {
        unsigned b = bucketOf(key, buckets_.size());
        for (Entry* e = buckets_[b]; e; e = e->next) {
            if (equalFn_(e->key, key)) {
                V old = defaultValue_;
                if (e->deleted) {
                    e->deleted = false;
                    --deletedCount_;
                } else {
                    old = std::move(e->value);
                }
                e->value = value;
                return old;
            }
        }
        const double n = static_cast<double>(buckets_.size());
        if (count_ + 1 >= n * static_cast<double>(kMaxLoad) || count_ + 1 >= capacity_) {
            rebuild(static_cast<size_t>(n * static_cast<double>(kGrowth)));
            b = bucketOf(key, buckets_.size());
        }
        Entry& slot = items_[count_++];
        slot.key = key;
        slot.value = value;
        slot.deleted = false;
        slot.next = buckets_[b];
        buckets_[b] = &slot;
        return defaultValue_;
    }

    // Grows at once to hold n live entries without growing on the way; the
    // entries keep their order. For tables whose size is known in advance.
    void reserve(int n)
    {
        size_t buckets = static_cast<size_t>(static_cast<double>(n) / static_cast<double>(kMaxLoad)) + 1;
        // The first count at which insert grows, computed as insert does.
        while (static_cast<double>(n) >= static_cast<double>(buckets) * static_cast<double>(kMaxLoad) ||
               n >= slotsFor(buckets))
            ++buckets;
        if (buckets > buckets_.size())
            rebuild(buckets);
    }

    iterator find(const K& key) const
    {
        Entry* e = findEntry(key);
        return iterator(this, e ? static_cast<int>(e - items_.get()) : -1);
    }

    void erase(const K& key)
    {
        if (Entry* e = findEntry(key)) {
            e->deleted = true;
            ++deletedCount_;
        }
    }

    V lookup(const K& key, const V& fallback) const
    {
        Entry* e = findEntry(key);
        return e ? e->value : fallback;
    }
    V lookup(const K& key) const { return lookup(key, defaultValue_); }

    // Empties the map; the arrays stay allocated.
    void clear()
    {
        for (int i = 0; i < count_; ++i)
            items_[i] = Entry{};
        count_ = 0;
        deletedCount_ = 0;
        for (Entry*& head : buckets_)
            head = nullptr;
    }

    // For maps that own their pointer values: deletes the value of every live
    // entry, then empties the map as clear() does. Values of erased entries
    // are left alone; whoever erased them already released them.
    void clearAndDelete()
    {
        static_assert(std::is_pointer_v<V>, "clearAndDelete needs pointer values");
        for (int i = 0; i < count_; ++i) {
            if (items_[i].deleted)
                continue;
            V value = items_[i].value;
            items_[i].value = nullptr;
            delete value;
        }
        clear();
    }

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, -1); }

    int size() const { return count_ - deletedCount_; }
    int bucketCount() const { return static_cast<int>(buckets_.size()); }
    int capacity() const { return capacity_; }
    const V& defaultValue() const { return defaultValue_; }

  private:
    static constexpr float kMaxLoad = 0.7f;
    static constexpr float kGrowth = 1.6f;

    static int slotsFor(size_t buckets)
    {
        return static_cast<int>(static_cast<double>(buckets) * static_cast<double>(kMaxLoad));
    }

    unsigned bucketOf(const K& key, size_t n) const
    {
        return hashFn_(key, static_cast<unsigned>(n)) % static_cast<unsigned>(n);
    }

    Entry* findEntry(const K& key) const
    {
        for (Entry* e = buckets_[bucketOf(key, buckets_.size())]; e; e = e->next)
            if (!e->deleted && equalFn_(e->key, key))
                return e;
        return nullptr;
    }

    // Compacts the live entries to the front in their order, then rechains
    // them into m buckets; within a chain later entries come first.
    void rebuild(size_t m)
    {
        if (m < 1)
            m = 1;
        const int newCapacity = slotsFor(m);
        std::unique_ptr<Entry[]> fresh(new Entry[newCapacity > 0 ? newCapacity : 1]);
        int kept = 0;
        for (int i = 0; i < count_ && kept < newCapacity; ++i) {
            if (items_[i].deleted)
                continue;
            fresh[kept].key = std::move(items_[i].key);
            fresh[kept].value = std::move(items_[i].value);
            ++kept;
        }
        items_ = std::move(fresh);
        capacity_ = newCapacity;
        count_ = kept;
        deletedCount_ = 0;
        buckets_.assign(m, nullptr);
        for (int i = 0; i < count_; ++i) {
            unsigned b = bucketOf(items_[i].key, m);
            items_[i].next = buckets_[b];
            buckets_[b] = &items_[i];
        }
    }

    HashFn hashFn_;
    EqualFn equalFn_;
    V defaultValue_;
    std::unique_ptr<Entry[]> items_;
    int deletedCount_ = 0;
    int count_ = 0;
    int capacity_ = 0;
    std::vector<Entry*> buckets_;
};

} // namespace qwk
