// A node's field table: owns its fields, keeps them in declaration order
// and finds a field under any of its event spellings.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vrml {

class FieldNameIndex;
class PField;
class PFieldDef;
class PNode;

class PFieldList {
  public:
    // Visits the fields in entry order.
    class iterator {
      public:
        iterator(const std::vector<PField*>* entries, size_t at) : entries_(entries), at_(at) {}
        bool atEnd() const { return at_ >= entries_->size(); }
        void next() { ++at_; }
        // The field's shared name (internName).
        const std::wstring* key() const;
        PField* value() const { return (*entries_)[at_]; }

      private:
        const std::vector<PField*>* entries_;
        size_t at_;
    };

    PFieldList();
    PFieldList(const PFieldList&) = delete;
    PFieldList& operator=(const PFieldList&) = delete;
    // Not virtual: no class derives from it, and every node holds one.
    ~PFieldList();

    // Replaces (deleting) a field stored under exactly that name, in its place.
    PField* addField(int access, int type, const std::wstring& name, PNode* owner);
    PField* addField(const PFieldDef& def, PNode* owner);
    // addField for a name no entry has yet (one type's definitions are
    // distinct): appended without looking for an entry to replace.
    PField* appendNewField(const PFieldDef& def, PNode* owner);
    // Room for n fields, so that a table filled from a definition grows once.
    void reserve(int n) { entries_.reserve(static_cast<size_t>(n)); }
    // Lookups of the first entries go through the index when it names them
    // exactly, in order; otherwise the table keeps scanning.
    void useNameIndex(std::shared_ptr<const FieldNameIndex> index);
    // First field, in entry order, named the base name, "set_" + it or it + "_changed".
    PField* getField(std::wstring_view name) const;
    // Entry index of the first field found as getField finds it; -1 when none.
    int indexOf(std::wstring_view name) const;
    iterator begin() const { return iterator(&entries_, 0); }
    int size() const { return static_cast<int>(entries_.size()); }
    void clear();

  private:
    PField* place(PField* field);

    // The entries past the index, found by name once there are many (a
    // Script of thousands of fields): for every name an entry answers to
    // (its own, and that without "set_" or "_changed") the first such entry,
    // and for each shared name its entry. Made when first needed, it takes
    // in the entries appended since at each use; only clear() and a new
    // index drop it (an entry replaced in place keeps its name).
    struct ExtraNames {
        size_t from = 0;
        size_t covered = 0;
        std::unordered_map<std::wstring_view, int> byBase;
        std::unordered_map<const std::wstring*, int> byName;
    };
    static constexpr size_t kScanLimit = 32;
    // The names of the entries from index on, or null while a scan of them is cheaper.
    ExtraNames* extraNames(size_t from) const;
    size_t indexedCount() const;

    // Fields keep their shared names (internName): entries compare names by
    // address, never by text.
    std::vector<PField*> entries_;
    // Describes entries_[0, index_->size()) while set; entries replaced in
    // place keep their names, so only clear() drops it.
    std::shared_ptr<const FieldNameIndex> index_;
    mutable std::unique_ptr<ExtraNames> extra_;
};

} // namespace vrml
