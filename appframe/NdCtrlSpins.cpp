/*
 * Pairs an edit field with a spin that counts in 32-bit steps, for whole numbers, decimals and
 * angles. A value set from outside or typed is turned into steps, may move the range through
 * growSpinRange, and is then given to both controls; a scroll goes the other way, from spin
 * position to field. The angle controls build on the decimal one, keep their bounds in degrees and
 * convert the field's number when the unit changes.
 */
#include "appframe/NdCtrls.h"

#include "appframe/NdLayout.h"

#include <algorithm>
#include <cmath>

namespace {

int64_t clampToLimit(int64_t v)
{
    return std::clamp(v, -kNdSpinLimit, kNdSpinLimit);
}

// Truncation of a double, done where the value fits a 64-bit integer.
int64_t truncated(double v)
{
    return static_cast<int64_t>(std::clamp(v, -4.0e18, 4.0e18));
}

} // namespace

// A bound moves when v comes close to it or passes it. With a maximum of 100 the threshold is 80,
// so 85 sets the maximum to (385 / 100) * 100 = 300. When nothing changes the answer is false and
// both bounds are untouched.
bool growSpinRange(int64_t v, int growth, int32_t& minimum, int32_t& maximum)
{
    // Sums near the top of 32 bits and typed values far beyond them are
    // worked in 64 bits and the new bounds held within the spin's limit.
    int64_t newMin = minimum;
    int64_t newMax = maximum;
    if (growth == kGrowMax || growth == kGrowBoth) {
        const int64_t max = maximum;
        int64_t threshold = truncated(static_cast<double>(max) * (max >= 0 ? 0.8 : 1.2));
        // Small ranges use the fixed margin: a maximum of 20 gives a threshold of 10, not 16. A
        // negative maximum takes the factor 1.2 so that its threshold lies below it.
        threshold = std::min(threshold, max - 10);
        if (v > threshold)
            newMax = clampToLimit(((v + 300) / 100) * 100);
    }
    if (growth == kGrowMin || growth == kGrowBoth) {
        const int64_t min = minimum;
        int64_t threshold = truncated(static_cast<double>(min) * (min >= 0 ? 1.2 : 0.8));
        threshold = std::max(threshold, min + 10);
        // Integer division cuts towards zero: with a minimum of 0, a value of 5 gives -295 / 100 =
        // -2 and a new minimum of -200.
        if (v < threshold)
            newMin = clampToLimit(((v - 300) / 100) * 100);
    }
    if (newMin == minimum && newMax == maximum)
        return false;
    minimum = static_cast<int32_t>(newMin);
    maximum = static_cast<int32_t>(newMax);
    return true;
}

// Half a step is added away from zero and the cast cuts the rest: 1.25 at one decimal is 13 steps,
// -1.25 is -13. NaN and values beyond the limit are dealt with before the cast, which is undefined
// for them.
int32_t valueToSpinSteps(double v, int decimals)
{
    if (std::isnan(v))
        return 0;
    for (int i = 0; i < decimals; ++i)
        v *= 10.0;
    for (int i = 0; i > decimals; --i)
        v *= 0.1;
    v += v < 0.0 ? -0.5 : 0.5;
    const double limit = static_cast<double>(kNdSpinLimit);
    return static_cast<int32_t>(std::clamp(v, -limit, limit));
}

double spinStepsToValue(int64_t steps, int decimals)
{
    double factor = 1.0;
    for (int i = 0; i < decimals; ++i)
        factor *= 0.1;
    for (int i = 0; i > decimals; --i)
        factor *= 10.0;
    return static_cast<double>(steps) * factor;
}

NdCtrlLongSpin::NdCtrlLongSpin(int editId, int spinId) : edit_(editId), spin_(spinId)
{
    edit_.setSize(80, edit_.rect().height());
    spin_.setRange(minimum_, maximum_);
    add(edit_);
    add(spin_);
}

void NdCtrlLongSpin::setRange(int32_t minimum, int32_t maximum)
{
    minimum_ = minimum;
    // Keeps the bounds in order, as std::clamp in show requires.
    maximum_ = std::max(maximum, minimum);
    spin_.setRange(minimum_, maximum_);
}

// The range may move before the value is clamped to it, so a growing spin can show a number past
// its old bound. The field and the spin receive the same number.
void NdCtrlLongSpin::show(int64_t v)
{
    int32_t minimum = minimum_;
    int32_t maximum = maximum_;
    if (growSpinRange(v, growth_, minimum, maximum))
        setRange(minimum, maximum);
    const int32_t shown = static_cast<int32_t>(std::clamp<int64_t>(v, minimum_, maximum_));
    edit_.setValue(shown);
    spin_.setPos(shown);
}

void NdCtrlLongSpin::setValue(int32_t v)
{
    show(v);
}

bool NdCtrlLongSpin::onScroll(int, int position, QWidget* scrollWindow)
{
    // A panel offers a scroll to its rows in turn, so anything but this spin's own window is
    // declined.
    if (!scrollWindow || scrollWindow != spin_.window())
        return false;
    show(position);
    return true;
}

void NdCtrlLongSpin::applyEditText()
{
    show(edit_.getValue());
}

NdCtrlSLongSpin::NdCtrlSLongSpin(int editId, int spinId, const std::wstring& label)
    : NdCtrlLongSpin(editId, spinId), label_(label)
{
    add(label_);
}

NdCtrlSLongSpinS::NdCtrlSLongSpinS(int editId, int spinId, const std::wstring& label,
                                   const std::wstring& secondLabel)
    : NdCtrlSLongSpin(editId, spinId, label), label2_(secondLabel)
{
    add(label2_);
}

int NdCtrlSLongSpinS::layout(int y, const NdLayout& row)
{
    row.placeFour(33, label(), edit(), spin(), label2_);
    moveBy(y);
    return maxHeight();
}

int NdCtrlSLongSpinS::layoutStretched(int y, const NdLayout& row)
{
    row.placeFour(35, label(), edit(), spin(), label2_);
    moveBy(y);
    return maxHeight();
}

NdCtrlSLongSpinB::NdCtrlSLongSpinB(int editId, int spinId, int buttonId, const std::wstring& label,
                                   const std::wstring& caption)
    : NdCtrlSLongSpin(editId, spinId, label), button_(buttonId, caption)
{
    add(button_);
}

NdCtrlDoubleSpin::NdCtrlDoubleSpin(int editId, int spinId) : edit_(editId), spin_(spinId)
{
    edit_.setSize(80, edit_.rect().height());
    spin_.setRange(minSteps_, maxSteps_);
    add(edit_);
    add(spin_);
}

// Bounds are held in steps of the last decimal: 0 to 1 at two decimals is 0 to 100. They are not
// put in order here, so the clamps on them sort the two first.
void NdCtrlDoubleSpin::setRange(double minimum, double maximum, int decimals)
{
    decimals_ = decimals;
    minSteps_ = valueToSpinSteps(minimum, decimals);
    maxSteps_ = valueToSpinSteps(maximum, decimals);
    spin_.setRange(minSteps_, maxSteps_);
}

void NdCtrlDoubleSpin::grow(int64_t steps)
{
    int32_t minimum = minSteps_;
    int32_t maximum = maxSteps_;
    if (growSpinRange(steps, growth_, minimum, maximum))
        setRange(spinStepsToValue(minimum, decimals_), spinStepsToValue(maximum, decimals_), decimals_);
}

void NdCtrlDoubleSpin::setValue(double v)
{
    const int32_t steps = valueToSpinSteps(v, decimals_);
    grow(steps);
    edit_.setValue(v);
    spin_.setPos(std::clamp(steps, std::min(minSteps_, maxSteps_), std::max(minSteps_, maxSteps_)));
}

bool NdCtrlDoubleSpin::onScroll(int, int position, QWidget* scrollWindow)
{
    if (!scrollWindow || scrollWindow != spin_.window())
        return false;
    grow(position);
    const int32_t steps =
        std::clamp(position, std::min(minSteps_, maxSteps_), std::max(minSteps_, maxSteps_));
    edit_.setValue(spinStepsToValue(steps, decimals_));
    return true;
}

void NdCtrlDoubleSpin::applyEditText()
{
    setValue(edit_.getValue());
}

NdCtrlSDoubleSpin::NdCtrlSDoubleSpin(int editId, int spinId, const std::wstring& label)
    : NdCtrlDoubleSpin(editId, spinId), label_(label)
{
    add(label_);
}

NdCtrlSDoubleSpinS::NdCtrlSDoubleSpinS(int editId, int spinId, const std::wstring& label,
                                       const std::wstring& secondLabel)
    : NdCtrlSDoubleSpin(editId, spinId, label), label2_(secondLabel)
{
    add(label2_);
}

int NdCtrlSDoubleSpinS::layout(int y, const NdLayout& row)
{
    row.placeFour(33, label(), edit(), spin(), label2_);
    moveBy(y);
    return maxHeight();
}

int NdCtrlSDoubleSpinS::layoutStretched(int y, const NdLayout& row)
{
    row.placeFour(35, label(), edit(), spin(), label2_);
    moveBy(y);
    return maxHeight();
}

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kInversePi = 0.3183098861837907;
constexpr double kInverse180 = 0.005555555555555556;
} // namespace

NdCtrlAngle::NdCtrlAngle(int editId, int spinId, const std::wstring& label)
    : NdCtrlSDoubleSpinS(editId, spinId, label, L"  (degrees)")
{
    setRange(minDegrees_, maxDegrees_, 1);
}

// Takes radians whichever unit is showing; 1.5708 appears as about 90 in degrees.
void NdCtrlAngle::setValue(double radians)
{
    NdCtrlDoubleSpin::setValue(degrees_ ? radians * 180.0 * kInversePi : radians);
}

void NdCtrlAngle::showDegrees()
{
    // The angle is taken from the field, so it has to be converted from the old unit before
    // degrees_ changes.
    double v = edit().getValue();
    if (!degrees_)
        v = v * 180.0 * kInversePi;
    degrees_ = true;
    setRange(minDegrees_, maxDegrees_, 1);
    secondLabel().setText(L"  (degrees)");
    // The base setValue is named because this class's own would take the number for radians and
    // convert it again.
    NdCtrlDoubleSpin::setValue(v);
}

void NdCtrlAngle::showRadians()
{
    double v = edit().getValue();
    if (degrees_)
        v = v * kPi * kInverse180;
    // The degree bounds are converted and held in hundredths of a radian, so a bound of 180
    // degrees becomes 314 steps.
    setRange(minDegrees_ * kPi / 180.0, maxDegrees_ * kPi / 180.0, 2);
    degrees_ = false;
    secondLabel().setText(L"  (radians)");
    NdCtrlDoubleSpin::setValue(v);
}

// The button's caption names the unit that the next press switches to; without a button only the
// field, range and label change.
void NdCtrlAngle::toggleUnit()
{
    if (degrees_) {
        showRadians();
        if (unitButton_)
            unitButton_->setWindowCaption(L"Deg");
        secondLabel().setText(L"   (radians)");
    } else {
        showDegrees();
        if (unitButton_)
            unitButton_->setWindowCaption(L"Rad");
        secondLabel().setText(L"   (degrees)");
    }
}

int NdCtrlAngle::layout(int y, const NdLayout& row)
{
    return NdCtrlSDoubleSpinS::layout(y, row);
}

NdCtrlAngleB::NdCtrlAngleB(int editId, int spinId, int buttonId, const std::wstring& label)
    : NdCtrlAngle(editId, spinId, label), button_(buttonId, L"Rad")
{
    button_.setSize(30, button_.rect().height());
    add(button_);
    setUnitButton(&button_);
}

int NdCtrlAngleB::layout(int y, const NdLayout& row)
{
    // The button is placed first because its left edge bounds the row for the other controls; that
    // bound is kept from falling left of the split.
    NdLayout::placeBefore(button_, row.right, row.left);
    button_.moveTo(button_.rect().top + y, button_.rect().left);
    const NdLayout spinRow(row.left, row.split, std::max(button_.rect().left, row.split));
    spinRow.placeFour(35, label(), edit(), spin(), secondLabel());
    int height = 0;
    // These are moved one by one, since the button already has its offset and moving the whole set
    // would shift it twice. The height leaves the button out.
    for (ACtrl* c : {static_cast<ACtrl*>(&label()), static_cast<ACtrl*>(&edit()),
                     static_cast<ACtrl*>(&spin()), static_cast<ACtrl*>(&secondLabel())}) {
        c->moveTo(c->rect().top + y, c->rect().left);
        height = std::max(height, c->getHeight());
    }
    return height;
}
