// A layout row of the run-time dialogs (left x, split x where the value column
// begins, right x) and its 37 modes of placing one to four controls in it.
#pragma once

#include <initializer_list>

class ACtrl;

struct LayoutBase {
    int left = 0;
    int split = 0;
    int right = 0;
};

// Placement sets only the left and right x of controls, never top or bottom.
// A mode that does not belong to the operation does nothing.
class NdLayout : public LayoutBase {
  public:
    NdLayout() = default;
    NdLayout(int leftX, int splitX, int rightX) : LayoutBase{leftX, splitX, rightX} {}

    void placeOne(int mode, ACtrl& a) const;
    void placeTwo(int mode, ACtrl& a, ACtrl& b) const;
    void placeThree(int mode, ACtrl& a, ACtrl& b, ACtrl& c) const;
    void placeFour(int mode, ACtrl& a, ACtrl& b, ACtrl& c, ACtrl& d) const;

    // The primitives. A control keeps its width, and its left x before placing
    // (its offset, normally 0) stays added.
    // Places at x + offset, both edges cut to limit; answers the next free x.
    static int placeAt(ACtrl& c, int x, int limit);
    // Puts the right edge at x + offset, both edges at least limit; answers
    // the free x before it.
    static int placeBefore(ACtrl& c, int x, int limit);
    // Centres between a and b (no offset); the right edge cut to b.
    static void centre(ACtrl& c, int a, int b);
    static void stretch(ACtrl& c, int a, int b);
    // Centres the controls together, their gaps included but the last one's.
    static void centreGroup(std::initializer_list<ACtrl*> ctrls, int a, int b);
    // The next free x behind a placed control: its right edge plus its gap, cut to limit.
    static int after(const ACtrl& c, int limit);

  private:
    // From the left x to 3 pixels before the split.
    void label(ACtrl& c) const;
};
