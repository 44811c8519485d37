#include "docmodel/AttrSlots.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenValue.h"
#include "docmodel/UntouchedSlots.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace qwk;

namespace {

// A definition's block of n untouched places, named a0, a1, ...
struct Defaults {
    explicit Defaults(int n)
    {
        for (int i = 0; i < n; ++i) {
            owned.push_back(std::make_unique<GenAttrDef>(kTypeSFInt32, L"a" + std::to_wstring(i), 7, 0, 0));
            defs.push_back(owned.back().get());
        }
        block = untouchedSlots(defs);
    }
    std::vector<std::unique_ptr<GenAttrDef>> owned;
    std::vector<GenAttrDef*> defs;
    CompactVector<GenAttrSlot> block;
};

// The attribute made at index, holding value.
GenAttr* makeAt(AttrSlots& slots, size_t index, int value)
{
    GenAttr* attr = slots.writable(index).make(nullptr);
    attr->setInt(value);
    return attr;
}

// Every place reads its own attribute where one was made (with the value
// given) and the block's untouched default elsewhere.
void expectPlaces(const AttrSlots& slots, const Defaults& d, const std::vector<int>& values)
{
    ASSERT_EQ(slots.size(), values.size());
    size_t i = 0;
    for (const GenAttrSlot& slot : slots) {
        SCOPED_TRACE(i);
        EXPECT_EQ(&slots[i], &slot);
        if (values[i] < 0) {
            EXPECT_EQ(slot.untouchedDef(), d.defs[i]);
        } else {
            ASSERT_NE(slot.made(), nullptr);
            EXPECT_EQ(slot.made()->value().getInt(), values[i]);
        }
        EXPECT_EQ(slot.name(), L"a" + std::to_wstring(i));
        ++i;
    }
}

} // namespace

// Places changed in any order read back where they stand, the others show
// the borrowed block, which stays as it was for its other borrowers; past
// the point where a list of its own is no larger, the element keeps one, and
// every place keeps its attribute through the change.
TEST(AttrSlots, ChangedPlacesOverTheBorrowedBlockInAnyOrder)
{
    const Defaults d(12);
    AttrSlots slots = AttrSlots::borrowing(d.block);
    EXPECT_EQ(slots.borrowedBlock(), &d.block);
    std::vector<int> values(12, -1);
    std::vector<GenAttr*> made(12, nullptr);
    for (size_t index : {7u, 2u, 11u, 0u, 5u, 9u, 3u, 1u, 10u}) {
        made[index] = makeAt(slots, index, static_cast<int>(index) * 10);
        values[index] = static_cast<int>(index) * 10;
        EXPECT_EQ(slots.borrowedBlock(), nullptr);
        expectPlaces(slots, d, values);
        // Asked again, the place is the same attribute.
        EXPECT_EQ(slots.writable(index).make(nullptr), made[index]);
    }
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(d.block[i].untouchedDef(), d.defs[i]);

    // Inserting and removing works on the element's own list.
    AttrSlots::Block& own = slots.full();
    own.erase(own.begin() + 4);
    EXPECT_EQ(slots.size(), 11u);
    EXPECT_EQ(slots[4].made(), made[5]);
    EXPECT_EQ(slots[10].made(), made[11]);
}

// A block of few places is copied whole rather than overlaid; a moved list
// leaves the source empty, and clearing destroys the attributes made.
TEST(AttrSlots, SmallBlocksMovesAndClearing)
{
    const Defaults d(2);
    AttrSlots slots = AttrSlots::borrowing(d.block);
    makeAt(slots, 1, 5);
    expectPlaces(slots, d, {-1, 5});
    AttrSlots moved = std::move(slots);
    EXPECT_TRUE(slots.empty());
    expectPlaces(moved, d, {-1, 5});
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(AttrSlots::borrowing(CompactVector<GenAttrSlot>()).empty());
}
