// The value-kind table and the item traits: every row agrees with the storage
// of its code, numbers go into items and come back unchanged, and the rules
// the readers share (too few numbers, a partial last item, colours narrowed
// to single precision) hold for every kind.
#include "docmodel/ValueKinds.h"
#include "base/Colors.h"
#include "docmodel/GenValue.h"
#include "docmodel/ItemNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace qwk;

namespace {

// Numbers that each kind keeps exactly: halves survive the float narrowing.
std::vector<double> numbersFor(int count)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(0.5 * (i + 1));
    return v;
}

std::vector<double> itemsOf(const GenValue& value)
{
    std::vector<double> out;
    const int arity = valueKind(value.type()).arity;
    items::forEachItem(
        value, [&](int, int, const double* numbers) { out.insert(out.end(), numbers, numbers + arity); });
    return out;
}

} // namespace

TEST(ValueKinds, RowsAgreeWithNamesAndPairs)
{
    for (int code = 1; code < kFieldTypeCount; ++code) {
        SCOPED_TRACE(code);
        const ValueKind& kind = valueKind(code);
        EXPECT_EQ(kind.code, code);
        EXPECT_EQ(fieldTypeCode(kind.name), code);
        const std::wstring name = kind.name;
        EXPECT_EQ(kind.isList, name.rfind(L"MF", 0) == 0);
        // The pair shares its shape and digits; the list type names the MF one.
        const ValueKind& list = valueKind(kind.listType);
        EXPECT_TRUE(list.isList);
        EXPECT_EQ(list.shape, kind.shape);
        EXPECT_EQ(list.digits, kind.digits);
        EXPECT_EQ(list.name + 2, name.substr(2));
        // Double precision: the "d" types, SFDouble and SFTime keep every digit.
        const bool exact = name.back() == L'd' || name.find(L"Double") != std::wstring::npos ||
                           name.find(L"Time") != std::wstring::npos;
        EXPECT_EQ(kind.digits == RealDigits::Exact, exact);
        EXPECT_EQ(kind.arity > 0, kind.scalar != ScalarKind::None);
    }
    for (int code : {-1, 0, 45, 90, 114})
        EXPECT_EQ(valueKind(code).shape, ItemShape::None) << code;
}

TEST(ValueKinds, NumbersMakeItemsAndComeBack)
{
    for (int code = 1; code < kFieldTypeCount; ++code) {
        const ValueKind& kind = valueKind(code);
        if (!hasRealItems(kind))
            continue;
        SCOPED_TRACE(std::wstring(kind.name));
        GenValue value(code);
        // Two whole items and, where an item has several numbers, a partial
        // one: a list keeps the two, an item the first.
        const std::vector<double> numbers = numbersFor(2 * kind.arity + (kind.arity > 1 ? 1 : 0));
        ASSERT_TRUE(items::setFromNumbers(value, numbers.data(), numbers.size()));
        const std::vector<double> expected(numbers.begin(),
                                           numbers.begin() + (kind.isList ? 2 : 1) * kind.arity);
        EXPECT_EQ(itemsOf(value), expected);
        // Too few numbers: an item takes its kind's default, a list is empty.
        ASSERT_TRUE(items::setFromNumbers(value, numbers.data(), static_cast<size_t>(kind.arity - 1)));
        EXPECT_TRUE(value.equals(GenValue(code)));
    }
}

TEST(ValueKinds, OnlyColoursAreNarrowed)
{
    for (int code = 1; code < kFieldTypeCount; ++code) {
        const ValueKind& kind = valueKind(code);
        if (!hasRealItems(kind))
            continue;
        SCOPED_TRACE(std::wstring(kind.name));
        const bool narrowed = kind.scalar == ScalarKind::Float;
        // A number a float cannot hold exactly, and one beyond its range.
        const double cases[][2] = {
            {0.1, narrowed ? static_cast<double>(0.1f) : 0.1},
            {1e300, narrowed ? static_cast<double>(std::numeric_limits<float>::max()) : 1e300},
        };
        for (const auto& c : cases) {
            GenValue value(code);
            const std::vector<double> numbers(static_cast<size_t>(kind.arity), c[0]);
            items::setFromNumbers(value, numbers.data(), numbers.size());
            EXPECT_EQ(itemsOf(value), std::vector<double>(numbers.size(), c[1])) << c[0];
        }
    }
}

TEST(ValueKinds, OtherValuesHaveNoRealItems)
{
    for (int code : {kTypeSFBool, kTypeMFInt32, kTypeSFString, kTypeMFImage, kTypeSFNode, kTypeLength}) {
        GenValue value(code);
        const double numbers[] = {1, 2, 3};
        EXPECT_FALSE(items::setFromNumbers(value, numbers, 3)) << code;
        EXPECT_FALSE(items::forEachItem(value, [](int, int, const double*) {})) << code;
    }
}
