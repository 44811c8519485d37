/*
 * Places controls horizontally within a row. The static primitives change one control's left and
 * right x, and placeAt and placeBefore answer the x where the next control may begin or end. The
 * place methods pick a mode and nest these calls, so the innermost control is placed first and its
 * answer becomes the start or limit of the next. That order decides which control is cut when the
 * row is too narrow.
 */
#include "appframe/NdLayout.h"

#include "appframe/ACtrl.h"

#include <algorithm>

// With x 10, width 50, gap 5 and limit 200 the control spans 10 to 60 and the answer is 65. A
// control that starts at or past the limit ends with no width there, and the answer stays at the
// limit, so chained calls never run beyond it.
int NdLayout::placeAt(ACtrl& c, int x, int limit)
{
    CtrlRect& r = c.rect();
    const int offset = r.left;
    // Offset and width are read before either edge is written, since both come from the rectangle
    // being changed.
    const int width = r.width();
    r.left = std::min(x + offset, limit);
    r.right = std::min(x + offset + width, limit);
    return std::min(limit, r.right + c.gap());
}

// The mirror of placeAt, working leftwards: x 200, width 50, gap 5 and limit 0 give 150 to 200 and
// the answer 145.
int NdLayout::placeBefore(ACtrl& c, int x, int limit)
{
    CtrlRect& r = c.rect();
    const int offset = r.left;
    const int width = r.width();
    r.right = std::max(x + offset, limit);
    r.left = std::max(x + offset - width, limit);
    return std::max(limit, r.left - c.gap());
}

void NdLayout::centre(ACtrl& c, int a, int b)
{
    CtrlRect& r = c.rect();
    const int width = r.width();
    // A control wider than the space gets 0 here, so it starts at a and is cut at b instead of
    // sticking out on the left. Width 40 between 100 and 200 gives 30, hence 130 to 170.
    const int space = std::max(0, (b - a - width) / 2);
    r.left = a + space;
    r.right = std::min(r.left + width, b);
}

// Drops the former width and offset; the edges are taken as given and not put in order.
void NdLayout::stretch(ACtrl& c, int a, int b)
{
    c.rect().left = a;
    c.rect().right = b;
}

// Widths 40 and 60 with gaps of 5 make a total of 105; between 0 and 205 that leaves 50 on each
// side, so the controls span 50 to 90 and 95 to 155. A group that is too wide starts at a, and its
// last controls are cut first.
void NdLayout::centreGroup(std::initializer_list<ACtrl*> ctrls, int a, int b)
{
    int total = 0;
    const ACtrl* last = nullptr;
    for (const ACtrl* c : ctrls) {
        total += c->rect().width() + c->gap();
        last = c;
    }
    // An empty list leaves last null, and nothing is placed.
    if (last)
        total -= last->gap();
    const int space = std::max(0, (b - a - total) / 2);
    int x = a + space;
    for (ACtrl* c : ctrls)
        x = placeAt(*c, x, b - space);
}

int NdLayout::after(const ACtrl& c, int limit)
{
    return std::min(limit, c.rect().right + c.gap());
}

void NdLayout::label(ACtrl& c) const
{
    stretch(c, left, split - 3);
}

// Modes 0 to 3 use the whole row and 4 to 7 the value column, but in a different order: stretching
// is 0 in the first set and 7 in the second.
void NdLayout::placeOne(int mode, ACtrl& a) const
{
    switch (mode) {
    case 0:
        stretch(a, left, right);
        break;
    case 1:
        placeAt(a, left, right);
        break;
    case 2:
        placeBefore(a, right, left);
        break;
    case 3:
        centre(a, left, right);
        break;
    case 4:
        placeAt(a, split, right);
        break;
    case 5:
        placeBefore(a, right, split);
        break;
    case 6:
        centre(a, split, right);
        break;
    case 7:
        stretch(a, split, right);
        break;
    default:
        break;
    }
}

void NdLayout::placeTwo(int mode, ACtrl& a, ACtrl& b) const
{
    switch (mode) {
    case 8:
        placeAt(b, placeAt(a, left, right), right);
        break;
    case 9:
        placeBefore(b, right, placeAt(a, left, right));
        break;
    case 10:
        centre(b, placeAt(a, left, right), right);
        break;
    case 11:
        placeBefore(a, placeBefore(b, right, left), left);
        break;
    case 12:
        centreGroup({&a, &b}, left, right);
        break;
    case 13:
        // b keeps its width at the right and a fills the rest: in a row from 0 to 200, b of width
        // 50 and gap 5 takes 150 to 200 and a 0 to 145.
        stretch(a, left, placeBefore(b, right, left));
        break;
    case 14:
        centreGroup({&a, &b}, split, right);
        break;
    case 15:
        label(a);
        stretch(b, split, right);
        break;
    case 16:
        label(a);
        placeAt(b, split, right);
        break;
    case 17:
        label(a);
        centre(b, split, right);
        break;
    default:
        break;
    }
}

void NdLayout::placeThree(int mode, ACtrl& a, ACtrl& b, ACtrl& c) const
{
    switch (mode) {
    case 18:
        placeAt(c, placeAt(b, placeAt(a, left, right), right), right);
        break;
    case 19:
        // a and b are placed first, so c is the one cut when space runs short.
        placeBefore(c, right, placeAt(b, placeAt(a, left, right), right));
        break;
    case 20:
        centreGroup({&a, &b, &c}, left, right);
        break;
    case 21:
        stretch(a, left, placeBefore(b, placeBefore(c, right, left), left));
        break;
    case 22:
        centreGroup({&a, &b, &c}, split, right);
        break;
    case 23:
        label(a);
        placeAt(c, placeAt(b, split, right), right);
        break;
    case 24:
        label(a);
        placeBefore(c, right, placeAt(b, split, right));
        break;
    case 25:
        label(a);
        centre(c, placeAt(b, split, right), right);
        break;
    case 26:
        label(a);
        stretch(c, placeAt(b, split, right), right);
        break;
    case 27:
        label(a);
        // The limit is the split, not the left x, so a wide c cannot reach into the label.
        stretch(b, split, placeBefore(c, right, split));
        break;
    default:
        break;
    }
}

void NdLayout::placeFour(int mode, ACtrl& a, ACtrl& b, ACtrl& c, ACtrl& d) const
{
    switch (mode) {
    case 28:
        placeAt(d, placeAt(c, placeAt(b, placeAt(a, left, right), right), right), right);
        break;
    case 29:
        placeBefore(d, right, placeAt(c, placeAt(b, placeAt(a, left, right), right), right));
        break;
    case 30:
        centreGroup({&a, &b, &c, &d}, left, right);
        break;
    case 31:
        // Read from the inside out: d, c and b are lined up from the right, then a is stretched to
        // what remains.
        stretch(a, left, placeBefore(b, placeBefore(c, placeBefore(d, right, left), left), left));
        break;
    case 32:
        centreGroup({&a, &b, &c, &d}, split, right);
        break;
    case 33:
        label(a);
        placeAt(d, placeAt(c, placeAt(b, split, right), right), right);
        break;
    case 34:
        label(a);
        placeBefore(d, right, placeAt(c, placeAt(b, split, right), right));
        break;
    case 35:
        label(a);
        stretch(d, placeAt(c, placeAt(b, split, right), right), right);
        break;
    case 36:
        label(a);
        centreGroup({&b, &c, &d}, split, right);
        break;
    default:
        break;
    }
}
