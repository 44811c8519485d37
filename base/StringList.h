// Ordered list of wide strings, and the list of such lists. The common
// currency of names, lines and string values throughout the system.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {

class LongList;

class StringList {
  public:
    StringList() = default;
    StringList(const StringList&) = default;
    StringList& operator=(const StringList&) = default;
    virtual ~StringList() = default;

    // Lists handed between modules are made and released through these two.
    static StringList* create();
    static void destroySelf(StringList* list);

    void clear();
    int count() const { return static_cast<int>(strings_.size()); }
    bool isEmpty() const { return strings_.empty(); }

    void add(const std::wstring& s);
    // "" for an index outside the list.
    std::wstring get(int index) const;
    // Replaces the string at a valid index; returns the count.
    int setAt(int index, const std::wstring& s);
    // Inserts before index (0 to count); any other index inserts nothing.
    void insertAt(int index, const std::wstring& s);
    // An index of 0 or below removes the first string, one at or beyond the count nothing.
    void removeAt(int index);
    void swap(int i, int j);

    bool equals(const StringList& other) const;
    bool contains(const std::wstring& s) const;
    void replaceInAll(const std::wstring& from, const std::wstring& to);
    // Appends the lines of text: carriage returns dropped, each line feed ends
    // a line, a non-empty unfinished last line is kept.
    void addLines(const std::wstring& text);
    // Appends to out the indexes of the strings in stable case-insensitive order.
    void sortedIndexes(LongList& out) const;

  private:
    std::vector<std::wstring> strings_;
};

class StringListList {
  public:
    StringListList() = default;
    StringListList(const StringListList&) = delete;
    StringListList& operator=(const StringListList&) = delete;
    virtual ~StringListList() = default;

    void addCopy(const StringList& list);
    int count() const { return static_cast<int>(lists_.size()); }
    const std::vector<std::unique_ptr<StringList>>& lists() const { return lists_; }

  private:
    std::vector<std::unique_ptr<StringList>> lists_;
};

} // namespace qwk
