/*
 * Checks dialog controls made of several parts: how numbers are clamped, rounded and shown, how
 * ranges grow, and where a layout puts the parts. Controls are used both before and after
 * createAll makes their Qt widgets, because a value set early has to be kept without a window and
 * then appear in the widget. Tests that read or type text use two helpers that need that widget.
 * The layout tests make no widgets and compare rectangles.
 */
#include "appframe/NdCtrls.h"
#include "appframe/NdLayout.h"
#include "appframe/QtText.h"
#include "base/NumberText.h"
#include "docmodel/QuotedStrings.h"
#include "editui/FieldEditScript.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Needs an edit whose QLineEdit exists, so callers run createAll first; the cast result is used
// without a null test.
QString shown(ACtrl& edit)
{
    return qobject_cast<QLineEdit*>(edit.window())->text();
}

// Replaces the widget's text; callers then run applyEditText, which brings the typed number into
// the control and can grow its range.
void type(ACtrl& edit, const char* text)
{
    qobject_cast<QLineEdit*>(edit.window())->setText(text);
}

// No window is made, so the edit and spin parts answer from stored state. Growth starts before the
// value reaches the bound: in 0 to 100, a value of 80 leaves the maximum alone while 85 raises it
// to 300. Without growth, 150 is cut to 100. With kGrowBoth, 500 moves the maximum to 800 and the
// minimum remains -100.
TEST(NdCtrlLongSpin, GrowsItsRangeAndClampsTheValue)
{
    struct Case {
        int32_t minimum, maximum;
        int growth;
        int32_t value;
        int32_t newMinimum, newMaximum, shown;
    };
    const Case cases[] = {
        {0, 100, kGrowMax, 85, 0, 300, 85},
        {0, 100, kGrowMax, 80, 0, 100, 80},
        {0, 100, kGrowMax, 79, 0, 100, 79},
        {0, 100, kGrowNone, 150, 0, 100, 100},
        {-100, 100, kGrowMin, -85, -300, 100, -85},
        {-100, 100, kGrowMin, -80, -100, 100, -80},
        {-100, 100, kGrowBoth, 500, -100, 800, 500},
        // Values near the top of 32 bits grow to the limit instead of overflowing.
        {0, 100, kGrowMax, 2147483647, 0, 1000000000, 1000000000},
        {-100, 100, kGrowMin, -2147483647 - 1, -1000000000, 100, -1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        NdCtrlLongSpin spin(9250, 5610);
        spin.setRange(c.minimum, c.maximum);
        spin.setGrowth(c.growth);
        spin.setValue(c.value);
        EXPECT_EQ(spin.minimum(), c.newMinimum);
        EXPECT_EQ(spin.maximum(), c.newMaximum);
        EXPECT_EQ(spin.edit().getValue(), c.shown);
        EXPECT_EQ(spin.spin().getPos(), c.shown);
        EXPECT_EQ(spin.spin().getMax(), c.newMaximum);
    }
}

TEST(NdCtrlLongSpin, TypedHugeNumberGrowsToTheLimit)
{
    QWidget parent;
    NdCtrlLongSpin spin(9250, 5610);
    spin.setGrowth(kGrowMax);
    ASSERT_TRUE(spin.createAll(&parent));
    type(spin.edit(), "2147483647");
    spin.applyEditText();
    EXPECT_EQ(spin.maximum(), 1000000000);
    EXPECT_EQ(shown(spin.edit()), QString("1000000000"));
    // A maximum below the minimum is raised to it, so 10 to 5 gives a maximum of 10.
    spin.setRange(10, 5);
    EXPECT_EQ(spin.maximum(), 10);
}

// The steps are the value times ten to the power of decimals: 2.25 with one decimal is 22.5,
// rounded to 23. Negative decimals make a step larger than one, so 150 with -1 is 15.
TEST(NdCtrlDoubleSpin, ValuesBecomeStepsRoundedAwayFromZeroAndClamped)
{
    struct Case {
        double value;
        int decimals;
        int32_t steps;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {2.25, 1, 23},        {-2.25, 1, -23},        {0.5, 0, 1}, {150.0, -1, 15}, {1e12, 1, 1000000000},
        {inf, 1, 1000000000}, {-inf, 2, -1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(valueToSpinSteps(c.value, c.decimals), c.steps);
    }
}

// One step is 0.1 here, so 150 would need 1500 steps; the spin stops at 100 while the edit keeps
// 150. Scrolling goes the other way, and position 37 is written to the edit as 3.7.
TEST(NdCtrlDoubleSpin, ShowsTheValueUnclampedWithTheSpinAtItsBound)
{
    QWidget parent;
    NdCtrlDoubleSpin spin(9250, 5610);
    ASSERT_TRUE(spin.createAll(&parent));
    spin.setValue(150.0);
    EXPECT_EQ(shown(spin.edit()), QString("150"));
    EXPECT_EQ(spin.spin().getPos(), 100);
    EXPECT_TRUE(spin.onScroll(4, 37, spin.spin().window()));
    EXPECT_EQ(shown(spin.edit()), QString("3.7"));
    EXPECT_FALSE(spin.onScroll(4, 37, nullptr));
}

TEST(NdCtrlDoubleSpin, TypedHugeOrInfiniteValuesGrowWithinTheLimit)
{
    const struct {
        const char* typed;
        // 1e400 is beyond the range of a double, so the expected reading is infinity.
        double value;
    } cases[] = {{"1e12", 1e12}, {"1e400", std::numeric_limits<double>::infinity()}};
    for (const auto& [typed, value] : cases) {
        SCOPED_TRACE(typed);
        QWidget parent;
        NdCtrlDoubleSpin spin(9250, 5610);
        spin.setGrowth(kGrowMax);
        ASSERT_TRUE(spin.createAll(&parent));
        type(spin.edit(), typed);
        spin.applyEditText();
        EXPECT_EQ(spin.maxSteps(), 1000000000);
        EXPECT_EQ(spin.spin().getPos(), 1000000000);
        // The edit still shows the value typed.
        EXPECT_EQ(shown(spin.edit()), toQString(qwk::doubleToText(value)));
    }
}

// The value is held in radians, so pi / 2 shows as 90 in degrees. The step bounds follow the unit:
// 314 for radians, 1800 for degrees.
TEST(NdCtrlAngle, ShowsDegreesOrRadiansAndTogglesBack)
{
    QWidget parent;
    NdCtrlAngleB angle(9250, 5610, 8050, L"Angle:");
    ASSERT_TRUE(angle.createAll(&parent));
    angle.setValue(M_PI / 2);
    EXPECT_EQ(shown(angle.edit()), QString("90"));
    angle.showRadians();
    EXPECT_EQ(shown(angle.edit()), QString("1.5708"));
    EXPECT_EQ(angle.minSteps(), 0);
    EXPECT_EQ(angle.maxSteps(), 314);
    // The spaces count: showRadians sets this text with two leading spaces, toggleUnit sets its
    // own with three.
    EXPECT_EQ(angle.secondLabel().getText(), L"  (radians)");
    angle.showDegrees();
    auto* button = qobject_cast<QPushButton*>(angle.button().window());
    // The button names the unit that a press would switch to, so it reads Deg while radians are
    // shown.
    angle.toggleUnit();
    EXPECT_EQ(button->text(), QString("Deg"));
    EXPECT_EQ(angle.secondLabel().getText(), L"   (radians)");
    angle.toggleUnit();
    EXPECT_EQ(button->text(), QString("Rad"));
    EXPECT_EQ(angle.secondLabel().getText(), L"   (degrees)");
    EXPECT_EQ(angle.maxSteps(), 1800);
}

TEST(NdCtrlRadio2, SelectionFromTheChecksWithAndWithoutWindows)
{
    NdCtrlRadio2 pair(8050, 8051, L"Group", L"One", L"Two");
    // -1 means that neither button is checked. Indices start at 0, so 2 is out of range and leaves
    // the selection at 1.
    EXPECT_EQ(pair.getSelection(), -1);
    pair.setSelection(1);
    pair.setSelection(2);
    EXPECT_EQ(pair.getSelection(), 1);
    QWidget parent;
    ASSERT_TRUE(pair.createAll(&parent));
    EXPECT_EQ(pair.getSelection(), 1) << "made with the cached checks";
    pair.selectFirst();
    auto* first = qobject_cast<QRadioButton*>(pair.first().window());
    first->click();
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(pair.getSelection(), 0);
}

TEST(NdCtrlColor, EditColorChangesTheSwatchOnlyOnOk)
{
    FieldEditScript script;
    FieldEditScript* saved = setFieldEditScript(&script);
    NdCtrlColor color(8050, L"Color:");
    color.setColor(qwk::Color3F(0.1f, 0.2f, 0.3f));
    // Scripted answers are used in the order they were added, first the cancel and then the new
    // color.
    script.addCancel();
    EXPECT_FALSE(color.editColor(L"Color"));
    EXPECT_EQ(color.getColor(), qwk::Color3F(0.1f, 0.2f, 0.3f));
    script.addAnswer(qwk::Color3F(1.0f, 0.5f, 0.0f));
    EXPECT_TRUE(color.editColor(L"Color"));
    EXPECT_EQ(color.getColor(), qwk::Color3F(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(script.titles(), (std::vector<std::wstring>{L"Color", L"Color"}));
    // The script is a local, so the previous one is put back before it is destroyed.
    setFieldEditScript(saved);
}

// Before createAll the label part keeps the quoted lines itself; afterwards setStrings has to
// update the QLabel as well, which the third string makes visible.
TEST(NdCtrlStringList, StoresTheQuotedLinesWithAndWithoutAWindow)
{
    qwk::StringList strings;
    strings.add(L"a");
    strings.add(L"b c");
    NdCtrlStringList list(8050, L"Info:", L"Edit");
    list.setStrings(strings);
    EXPECT_EQ(list.secondLabel().getText(), qwk::formatQuotedLines(strings));
    QWidget parent;
    ASSERT_TRUE(list.createAll(&parent));
    strings.add(L"d");
    list.setStrings(strings);
    EXPECT_TRUE(list.strings().equals(strings));
    EXPECT_EQ(qobject_cast<QLabel*>(list.secondLabel().window())->text(),
              toQString(qwk::formatQuotedLines(strings)));
}

// The order is left, right, top; the bottom is left out.
std::vector<int> spanOf(const ACtrl& c)
{
    return {c.rect().left, c.rect().right, c.rect().top};
}

TEST(NdCtrlLayouts, RowsPlaceTheirMembers)
{
    const NdLayout row(10, 100, 400);
    {
        NdCtrlSLongSpinS spin(9250, 5610, L"Key:", L"   0 to 5");
        // layout returns the height it used. Labels end 3 before the split at 100 and sit 4 below
        // the row's top, hence 54 in a row at 50.
        EXPECT_EQ(spin.layout(50, row), 23);
        EXPECT_EQ(spanOf(spin.label()), (std::vector<int>{10, 97, 54}));
        EXPECT_EQ(spanOf(spin.edit()), (std::vector<int>{100, 180, 50}));
        EXPECT_EQ(spanOf(spin.spin()), (std::vector<int>{183, 197, 50}));
        EXPECT_EQ(spanOf(spin.secondLabel()), (std::vector<int>{200, 320, 54}));
    }
    {
        NdCtrlSLongSpinS spin(9250, 5610, L"Key:", L"   0 to 5");
        spin.layoutStretched(0, row);
        EXPECT_EQ(spanOf(spin.secondLabel()), (std::vector<int>{200, 400, 4}));
    }
    {
        NdCtrlRadio2 pair(8050, 8051, L"Group", L"One", L"Two");
        // Two button rows of 23 and 26 for the frame make 72. The buttons are inset by 10 on both
        // sides and begin 20 below the group's top.
        EXPECT_EQ(pair.layout(20, row), 23 + 23 + 26);
        EXPECT_EQ(spanOf(pair.group()), (std::vector<int>{10, 400, 20}));
        EXPECT_EQ(pair.group().rect().height(), 72);
        EXPECT_EQ(spanOf(pair.first()), (std::vector<int>{20, 390, 40}));
        EXPECT_EQ(spanOf(pair.second()), (std::vector<int>{20, 390, 63}));
    }
    {
        NdCtrlAngleB angle(9250, 5610, 8050, L"Angle:");
        // The button takes the last 30 of the row, so the second label ends at 270 instead of its
        // usual 320.
        EXPECT_EQ(angle.layout(10, NdLayout(10, 100, 300)), 23);
        EXPECT_EQ(spanOf(angle.button()), (std::vector<int>{270, 300, 10}));
        EXPECT_EQ(spanOf(angle.edit()), (std::vector<int>{100, 180, 10}));
        EXPECT_EQ(spanOf(angle.secondLabel()), (std::vector<int>{200, 270, 14}));
    }
}

// A label split of -1 falls back to the row's split of 100. The buttons ignore the label's own
// split: two of 70 with a gap of 3 take 143 of the 190 between 100 and the inner edge 290, and
// half of the 47 left, rounded down, starts the first at 123.
TEST(NdCtrlLayouts, LabelAndButtonsInAFrameWithOrWithoutTheirOwnSplit)
{
    struct Case {
        int labelSplit;
        std::vector<int> label, value;
    };
    const Case cases[] = {
        {-1, {20, 97, 16}, {100, 290, 16}},
        {150, {20, 147, 16}, {150, 290, 16}},
    };
    for (const Case& c : cases) {
        NdCtrlSSButton2 ctrl(8050, 8051, L"Size:", L"Bigger", L"Smaller");
        ctrl.setLabelSplit(c.labelSplit);
        EXPECT_EQ(ctrl.layout(0, NdLayout(10, 100, 300)), 18 + 23 + 23);
        EXPECT_EQ(spanOf(ctrl.label()), c.label);
        EXPECT_EQ(spanOf(ctrl.value()), c.value);
        EXPECT_EQ(spanOf(ctrl.first()), (std::vector<int>{123, 193, 35}));
        EXPECT_EQ(spanOf(ctrl.second()), (std::vector<int>{196, 266, 35}));
    }
}

} // namespace
