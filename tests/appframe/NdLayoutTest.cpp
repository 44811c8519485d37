/*
 * Checks the arithmetic that places one to four controls side by side in a row, by comparing their
 * edges with a table of worked positions. A mode number decides both how many controls take part
 * and how they are aligned, and the table-driven test sends each entry to the matching place call.
 * Further tests cover bounds narrower than the control, controls with an offset, and modes handed
 * to the wrong call. The boxes make no widgets, so their rectangles are the whole result.
 */
#include "appframe/NdLayout.h"
#include "appframe/ACtrl.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A control of a given width whose top and bottom are checked to stay.
class Box : public ACtrl {
  public:
    // The left edge doubles as an offset that placement adds, so boxes start at 0 unless a test is
    // about offsets.
    Box(int left, int width) : ACtrl(1, {left, 7, left + width, 27}) {}
    int getHeight() const override { return 20; }
    bool create(QWidget*) override { return false; }
};

struct Span {
    int left;
    int right;
};

// Entries past the mode's control count stay zero and are not compared.
struct Case {
    int mode;
    std::array<Span, 4> expected; // for A, B, C, D as far as the mode places them
};

// Row L 10, S 100, R 300; widths A 50, B 40, C 30, D 20; gap 3.
const Case kCases[] = {
    {0, {{{10, 300}}}},
    {1, {{{10, 60}}}},
    {2, {{{250, 300}}}},
    {3, {{{130, 180}}}},
    {4, {{{100, 150}}}},
    {5, {{{250, 300}}}},
    {6, {{{175, 225}}}},
    {7, {{{100, 300}}}},
    {8, {{{10, 60}, {63, 103}}}},
    {9, {{{10, 60}, {260, 300}}}},
    {10, {{{10, 60}, {161, 201}}}},
    {11, {{{207, 257}, {260, 300}}}},
    {12, {{{108, 158}, {161, 201}}}},
    {13, {{{10, 257}, {260, 300}}}},
    {14, {{{153, 203}, {206, 246}}}},
    {15, {{{10, 97}, {100, 300}}}},
    {16, {{{10, 97}, {100, 140}}}},
    {17, {{{10, 97}, {180, 220}}}},
    {18, {{{10, 60}, {63, 103}, {106, 136}}}},
    {19, {{{10, 60}, {63, 103}, {270, 300}}}},
    {20, {{{92, 142}, {145, 185}, {188, 218}}}},
    {21, {{{10, 224}, {227, 267}, {270, 300}}}},
    {22, {{{137, 187}, {190, 230}, {233, 263}}}},
    {23, {{{10, 97}, {100, 140}, {143, 173}}}},
    {24, {{{10, 97}, {100, 140}, {270, 300}}}},
    {25, {{{10, 97}, {100, 140}, {206, 236}}}},
    {26, {{{10, 97}, {100, 140}, {143, 300}}}},
    {27, {{{10, 97}, {100, 267}, {270, 300}}}},
    {28, {{{10, 60}, {63, 103}, {106, 136}, {139, 159}}}},
    {29, {{{10, 60}, {63, 103}, {106, 136}, {280, 300}}}},
    {30, {{{80, 130}, {133, 173}, {176, 206}, {209, 229}}}},
    {31, {{{10, 201}, {204, 244}, {247, 277}, {280, 300}}}},
    {32, {{{125, 175}, {178, 218}, {221, 251}, {254, 274}}}},
    {33, {{{10, 97}, {100, 140}, {143, 173}, {176, 196}}}},
    {34, {{{10, 97}, {100, 140}, {143, 173}, {280, 300}}}},
    {35, {{{10, 97}, {100, 140}, {143, 173}, {176, 300}}}},
    {36, {{{10, 97}, {152, 192}, {195, 225}, {228, 248}}}},
};

// These bounds have to agree with kCases: a mode counted wrongly goes to a place call that ignores
// it, and the boxes stay where they were.
int controlsOfMode(int mode)
{
    return mode <= 7 ? 1 : mode <= 17 ? 2 : mode <= 27 ? 3 : 4;
}

void place(const NdLayout& row, int mode, int count, Box& a, Box& b, Box& c, Box& d)
{
    switch (count) {
    case 1:
        row.placeOne(mode, a);
        break;
    case 2:
        row.placeTwo(mode, a, b);
        break;
    case 3:
        row.placeThree(mode, a, b, c);
        break;
    default:
        row.placeFour(mode, a, b, c, d);
        break;
    }
}

TEST(NdLayout, EveryModePlacesItsControlsAndKeepsTopsAndBottoms)
{
    const NdLayout row(10, 100, 300);
    // In mode 10, for example, B is centred in what A leaves: 63 to 300 is 237 wide, less 40 is
    // 197, and half of that, rounded down to 98, puts B at 161.
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.mode);
        Box a(0, 50), b(0, 40), c(0, 30), d(0, 20);
        const int count = controlsOfMode(test.mode);
        place(row, test.mode, count, a, b, c, d);
        Box* boxes[] = {&a, &b, &c, &d};
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(boxes[i]->rect().left, test.expected[i].left);
            EXPECT_EQ(boxes[i]->rect().right, test.expected[i].right);
            EXPECT_EQ(boxes[i]->rect().top, 7);
            EXPECT_EQ(boxes[i]->rect().bottom, 27);
        }
    }
}

// Centring 50 between 10 and 40 would start at 0, so the left edge is held at 10 and the right cut
// to 40, which leaves the box 30 wide.
TEST(NdLayout, CentringBetweenNarrowerBoundsStartsAtTheLowerAndCutsAtTheUpper)
{
    Box a(0, 50);
    NdLayout(10, 10, 40).placeOne(3, a);
    EXPECT_EQ(a.rect().left, 10);
    EXPECT_EQ(a.rect().right, 40);
}

TEST(NdLayout, AControlsOffsetStaysAdded)
{
    // A's offset of 5 shifts B too, since B starts 3 after A's actual right edge: 65 + 3 = 68.
    Box a(5, 50), b(0, 40);
    NdLayout(10, 100, 300).placeTwo(8, a, b);
    EXPECT_EQ(a.rect().left, 15);
    EXPECT_EQ(a.rect().right, 65);
    EXPECT_EQ(b.rect().left, 68);
    Box flush(4, 50);
    NdLayout(10, 100, 300).placeOne(2, flush);
    // Flush right moves the right edge to R + offset.
    EXPECT_EQ(flush.rect().left, 254);
    EXPECT_EQ(flush.rect().right, 304);
}

// 37 is one past the last mode and -1 is below the first; the other modes exist but are for a
// different number of controls.
TEST(NdLayout, AModeOfAnotherOperationChangesNothing)
{
    const NdLayout row(10, 100, 300);
    Box a(0, 50), b(0, 40), c(0, 30), d(0, 20);
    row.placeOne(8, a);
    row.placeTwo(3, a, b);
    row.placeThree(28, a, b, c);
    row.placeFour(37, a, b, c, d);
    row.placeFour(-1, a, b, c, d);
    for (Box* box : {&a, &b, &c, &d})
        EXPECT_EQ(box->rect().left, 0);
    EXPECT_EQ(a.rect().right, 50);
}

// The size is kept: 12 + 50 gives the right edge 62 and 30 + 20 the bottom 50.
TEST(ACtrl, MoveToTakesYThenX)
{
    Box a(0, 50);
    a.moveTo(30, 12);
    EXPECT_EQ(a.rect().left, 12);
    EXPECT_EQ(a.rect().top, 30);
    EXPECT_EQ(a.rect().right, 62);
    EXPECT_EQ(a.rect().bottom, 50);
}

} // namespace
