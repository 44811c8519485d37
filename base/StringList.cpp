/*
 * Keeps an ordered list of wide strings whose index-taking methods check their range instead of
 * throwing. Sorting leaves the list as it is and delivers indexes, which it carries through the
 * sort as digits at the end of temporary keys.
 */
#include "base/StringList.h"

#include "base/ItemLists.h"
#include "base/WideText.h"

#include <algorithm>

namespace qwk {

StringList* StringList::create()
{
    return new StringList();
}

void StringList::destroySelf(StringList* list)
{
    delete list;
}

void StringList::clear()
{
    // Swapping with an empty vector also releases the storage, which clear() on the vector would
    // keep.
    std::vector<std::wstring>().swap(strings_);
}

void StringList::add(const std::wstring& s)
{
    strings_.push_back(s);
}

std::wstring StringList::get(int index) const
{
    if (index < 0 || index >= count())
        return std::wstring();
    return strings_[static_cast<size_t>(index)];
}

int StringList::setAt(int index, const std::wstring& s)
{
    if (index >= 0 && index < count())
        strings_[static_cast<size_t>(index)] = s;
    return count();
}

void StringList::insertAt(int index, const std::wstring& s)
{
    if (index < 0 || index > count())
        return;
    strings_.insert(strings_.begin() + index, s);
}

void StringList::removeAt(int index)
{
    // The empty test is needed because a negative index passes the second one and would then erase
    // from an empty vector.
    if (strings_.empty() || index >= count())
        return;
    strings_.erase(strings_.begin() + std::max(index, 0));
}

void StringList::swap(int i, int j)
{
    if (i == j || i < 0 || j < 0 || i >= count() || j >= count())
        return;
    strings_[static_cast<size_t>(i)].swap(strings_[static_cast<size_t>(j)]);
}

bool StringList::equals(const StringList& other) const
{
    return strings_ == other.strings_;
}

bool StringList::contains(const std::wstring& s) const
{
    return std::find(strings_.begin(), strings_.end(), s) != strings_.end();
}

void StringList::replaceInAll(const std::wstring& from, const std::wstring& to)
{
    for (std::wstring& s : strings_)
        s = replaceAll(s, from, to);
}

// "a\r\n\nb" appends "a", "" and "b"; text ending in a line feed adds no extra empty line.
void StringList::addLines(const std::wstring& text)
{
    std::wstring line;
    for (wchar_t c : text) {
        if (c == L'\r')
            continue;
        if (c == L'\n') {
            strings_.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        strings_.push_back(line);
}

void StringList::sortedIndexes(LongList& out) const
{
    // Each string is sorted with its index appended, all indexes with the same
    // number of digits (at least four): equal strings keep list order, and a
    // string compares with its own extensions through the digits.
    const size_t n = strings_.size();
    size_t width = 4;
    // Counts the digits of the largest index: 10001 strings have 10000 as the last index, so width
    // becomes 5.
    for (size_t largest = n > 0 ? n - 1 : 0, digits = 1; largest >= 10; largest /= 10)
        width = std::max(width, ++digits);
    std::vector<std::wstring> keys;
    keys.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        std::wstring key = strings_[i];
        key.resize(key.size() + width, L'0');
        // Fills the digits from the right over the zeros: with width 4, index 12 ends the key as
        // 0012.
        for (size_t v = i, pos = key.size(); v > 0; v /= 10)
            key[--pos] = static_cast<wchar_t>(L'0' + v % 10);
        keys.push_back(std::move(key));
    }
    std::stable_sort(keys.begin(), keys.end(), lessNoCase);
    for (const std::wstring& key : keys) {
        int32_t index = 0;
        // The last width characters are the index, even when the string itself ends in digits.
        for (size_t pos = key.size() - width; pos < key.size(); ++pos)
            index = index * 10 + (key[pos] - L'0');
        out.add(index);
    }
}

void StringListList::addCopy(const StringList& list)
{
    // The stored list is a copy, so later changes to the argument do not reach it.
    lists_.push_back(std::make_unique<StringList>(list));
}

} // namespace qwk
