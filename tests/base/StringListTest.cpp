/*
 * Tests the string list, its sorting and the list of string lists. listOf() builds both the inputs
 * and the expected lists. sorted() turns the positions that sortedIndexes() appends into a plain
 * vector, which names old positions in their new order.
 */
#include "base/StringList.h"
#include "base/ItemLists.h"

#include <gtest/gtest.h>

using namespace qwk;

namespace {

StringList listOf(std::initializer_list<const wchar_t*> items)
{
    StringList list;
    for (const wchar_t* s : items)
        list.add(s);
    return list;
}

std::vector<int32_t> sorted(const StringList& list)
{
    LongList out;
    out.add(99); // sortedIndexes appends
    list.sortedIndexes(out);
    std::vector<int32_t> v;
    for (int i = 1; i < out.count(); ++i)
        v.push_back(out.get(i));
    // The 99 put in first must survive the sort, which is why the loop above starts at 1.
    EXPECT_EQ(out.get(0), 99);
    return v;
}

} // namespace

TEST(StringList, IndexesOutsideTheListAreHarmless)
{
    StringList list = listOf({L"a", L"b", L"c"});
    EXPECT_EQ(list.get(-1), L"");
    EXPECT_EQ(list.get(3), L"");
    // Index 3 is one past the end and adds nothing; setAt gives 3 for the refused index and the
    // good one alike.
    EXPECT_EQ(list.setAt(3, L"x"), 3);
    EXPECT_EQ(list.setAt(1, L"B"), 3);
    list.removeAt(3);
    EXPECT_TRUE(list.equals(listOf({L"a", L"B", L"c"})));
    list.removeAt(-3); // at or below 0 removes the first
    EXPECT_TRUE(list.equals(listOf({L"B", L"c"})));
    // With two strings in the list, 5 and -1 do nothing, while 2 equals the count and appends.
    list.insertAt(5, L"never");
    list.insertAt(-1, L"never");
    list.insertAt(2, L"end");
    list.insertAt(0, L"start");
    EXPECT_TRUE(list.equals(listOf({L"start", L"B", L"c", L"end"})));
    list.swap(0, 3);
    list.swap(0, 4);
    list.swap(-1, 2);
    EXPECT_TRUE(list.equals(listOf({L"end", L"B", L"c", L"start"})));

    StringList empty;
    empty.removeAt(0);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.count(), 0);
}

TEST(StringList, EqualsContainsReplaceAndClear)
{
    StringList list = listOf({L"say &quot;hi&quot;", L"it&apos;s"});
    EXPECT_FALSE(list.equals(listOf({L"say &quot;hi&quot;"})));
    EXPECT_TRUE(list.contains(L"it&apos;s"));
    EXPECT_FALSE(list.contains(L"IT&apos;S"));
    list.replaceInAll(L"&quot;", L"\"");
    list.replaceInAll(L"&apos;", L"'");
    EXPECT_TRUE(list.equals(listOf({L"say \"hi\"", L"it's"})));
    // Taken before the clear, so its two strings must outlive those of the original.
    StringList copy = list;
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    list.add(L"again");
    EXPECT_EQ(list.get(0), L"again");
    EXPECT_EQ(copy.count(), 2);

    StringList* heap = StringList::create();
    heap->add(L"x");
    StringList::destroySelf(heap);
    StringList::destroySelf(nullptr);
}

TEST(StringList, AddLines)
{
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> lines;
    };
    // A line feed ends a line instead of starting another, so one alone gives a single empty line
    // and an empty text gives none. Carriage returns are dropped wherever they stand.
    const Case cases[] = {
        {L"a\n\nb", {L"a", L"", L"b"}}, {L"a\n", {L"a"}},   {L"\n", {L""}},     {L"", {}},
        {L"a\r\nb\r\n", {L"a", L"b"}},  {L"x\ry", {L"xy"}}, {L"abc", {L"abc"}},
    };
    for (const Case& c : cases) {
        StringList list = listOf({L"first"});
        list.addLines(c.text);
        // The 1 stands for "first", which must stay in front of the added lines.
        ASSERT_EQ(list.count(), static_cast<int>(c.lines.size()) + 1) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(list.get(static_cast<int>(i) + 1), c.lines[i]) << c.text;
    }
}

TEST(StringList, SortedIndexes)
{
    EXPECT_EQ(sorted(listOf({L"b", L"", L"A"})), (std::vector<int32_t>{1, 2, 0}));
    // Equal strings, also ignoring case, keep list order.
    EXPECT_EQ(sorted(listOf({L"x", L"X", L"x"})), (std::vector<int32_t>{0, 1, 2}));
    // A string sorts after an extension going on below "0" and before one going on with a letter.
    EXPECT_EQ(sorted(listOf({L"ab", L"ab!", L"abc", L"ab5"})), (std::vector<int32_t>{1, 0, 3, 2}));
    EXPECT_TRUE(sorted(StringList()).empty());
}

TEST(StringList, SortedIndexesBeyondTenThousandStrings)
{
    StringList same;
    for (int i = 0; i < 12000; ++i)
        same.add(L"s");
    const std::vector<int32_t> order = sorted(same);
    ASSERT_EQ(order.size(), 12000u);
    for (int32_t i = 0; i < 12000; ++i)
        ASSERT_EQ(order[static_cast<size_t>(i)], i);

    // Even positions hold "c" and odd ones "b", 5002 of each, and the only "a" comes last at
    // 10004. Sorted, "a" takes place 0, the "b"s places 1 to 5002 and the "c"s the rest, from old
    // position 0 to 10002.
    StringList mixed;
    for (int i = 0; i < 10004; ++i)
        mixed.add(i % 2 ? L"b" : L"c");
    mixed.add(L"a");
    const std::vector<int32_t> m = sorted(mixed);
    EXPECT_EQ(m[0], 10004);
    EXPECT_EQ(m[1], 1);
    EXPECT_EQ(m[5003], 0);
    EXPECT_EQ(m.back(), 10002);
}

TEST(StringListList, HoldsCopies)
{
    StringListList lists;
    EXPECT_EQ(lists.count(), 0);
    StringList one = listOf({L"a"});
    lists.addCopy(one);
    lists.addCopy(StringList());
    // Changing the original after it was added must not reach the stored copy.
    one.add(L"b");
    ASSERT_EQ(lists.count(), 2);
    EXPECT_TRUE(lists.lists()[0]->equals(listOf({L"a"})));
    EXPECT_TRUE(lists.lists()[1]->isEmpty());
}
