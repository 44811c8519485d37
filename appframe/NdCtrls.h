// The node-field controls: composites of run-time controls (label and value,
// button rows, colour swatch, edit with spin, angle, radio pair) that keep the
// edit text, the spin position and the cached value in step.
#pragma once

#include "appframe/ACtrlControls.h"
#include "appframe/ColorControls.h"
#include "base/StringList.h"

#include <cstdint>
#include <string>

class NdLayout;

class NdCtrlSStaticString : public ACtrlSet {
  public:
    explicit NdCtrlSStaticString(const std::wstring& label, const std::wstring& value = L"");
    ACtrlStatic& label() { return label_; }
    ACtrlStatic& value() { return value_; }

  private:
    ACtrlStatic label_;
    ACtrlStatic value_;
};

class NdCtrlButton2 : public ACtrlSet {
  public:
    NdCtrlButton2(int id1, int id2, const std::wstring& caption1, const std::wstring& caption2);
    ACtrlButton& first() { return first_; }
    ACtrlButton& second() { return second_; }

  private:
    ACtrlButton first_;
    ACtrlButton second_;
};

class NdCtrlButton3 : public ACtrlSet {
  public:
    NdCtrlButton3(int id1, int id2, int id3, const std::wstring& caption1, const std::wstring& caption2,
                  const std::wstring& caption3);
    ACtrlButton& first() { return first_; }
    ACtrlButton& second() { return second_; }
    ACtrlButton& third() { return third_; }

  private:
    ACtrlButton first_;
    ACtrlButton second_;
    ACtrlButton third_;
};

class NdCtrlSButton : public ACtrlSet {
  public:
    NdCtrlSButton(int buttonId, const std::wstring& label, const std::wstring& caption);
    ACtrlStatic& label() { return label_; }
    ACtrlButton& button() { return button_; }

  private:
    ACtrlStatic label_;
    ACtrlButton button_;
};

class NdCtrlSSButton : public ACtrlSet {
  public:
    NdCtrlSSButton(int buttonId, const std::wstring& label1, const std::wstring& label2,
                   const std::wstring& caption);
    ACtrlStatic& label() { return label1_; }
    ACtrlStatic& secondLabel() { return label2_; }
    ACtrlButton& button() { return button_; }

  private:
    ACtrlStatic label1_;
    ACtrlStatic label2_;
    ACtrlButton button_;
};

class NdCtrlStringList : public NdCtrlSSButton {
  public:
    NdCtrlStringList(int buttonId, const std::wstring& label, const std::wstring& caption);
    // Copies the list; the second label holds them as quoted lines.
    void setStrings(const qwk::StringList& strings);
    const qwk::StringList& strings() const { return strings_; }

  private:
    qwk::StringList strings_;
};

class NdCtrlSButton2 : public ACtrlSet {
  public:
    NdCtrlSButton2(int id1, int id2, const std::wstring& label, const std::wstring& caption1,
                   const std::wstring& caption2);
    ACtrlButton& first() { return first_; }
    ACtrlButton& second() { return second_; }
    ACtrlStatic& label() { return label_; }

  private:
    ACtrlButton first_;
    ACtrlButton second_;
    ACtrlStatic label_;
};

class NdCtrlSButton3 : public ACtrlSet {
  public:
    NdCtrlSButton3(int id1, int id2, int id3, const std::wstring& label, const std::wstring& caption1,
                   const std::wstring& caption2, const std::wstring& caption3);
    ACtrlButton& first() { return first_; }
    ACtrlButton& second() { return second_; }
    ACtrlButton& third() { return third_; }
    ACtrlStatic& label() { return label_; }

  private:
    ACtrlButton first_;
    ACtrlButton second_;
    ACtrlButton third_;
    ACtrlStatic label_;
};

class NdCtrlColor : public ACtrlSet {
  public:
    NdCtrlColor(int buttonId, const std::wstring& label);
    // Stores the colour in the swatch and repaints it.
    void setColor(const qwk::Color3F& color);
    const qwk::Color3F& getColor() const { return swatch_.swatch().color(); }
    // The colour dialog on the swatch's colour; the swatch changes only on OK.
    bool editColor(const std::wstring& title);

    ACtrlStatic& label() { return label_; }
    ACtrlColorStatic& swatch() { return swatch_; }
    ACtrlButton& button() { return button_; }

  private:
    ACtrlStatic label_;
    ACtrlColorStatic swatch_;
    ACtrlButton button_;
};

class NdCtrlSListB : public ACtrlSet {
  public:
    NdCtrlSListB(int listId, int buttonId, const std::wstring& label, const std::wstring& caption);
    ACtrlStatic& label() { return label_; }
    ACtrlListBox& list() { return list_; }
    ACtrlButton& button() { return button_; }

  private:
    ACtrlStatic label_;
    ACtrlListBox list_;
    ACtrlButton button_;
};

class NdCtrlSString : public ACtrlSet {
  public:
    NdCtrlSString(int editId, const std::wstring& label);
    ACtrlStatic& label() { return label_; }
    ACtrlEditString& edit() { return edit_; }

  private:
    ACtrlStatic label_;
    ACtrlEditString edit_;
};

class NdCtrlSVec2d : public ACtrlSet {
  public:
    NdCtrlSVec2d(int xId, int yId, const std::wstring& label);
    ACtrlStatic& label() { return label_; }
    ACtrlEditDouble& x() { return x_; }
    ACtrlEditDouble& y() { return y_; }

  private:
    ACtrlStatic label_;
    ACtrlEditDouble x_;
    ACtrlEditDouble y_;
};

class NdCtrlSVec3d : public ACtrlSet {
  public:
    NdCtrlSVec3d(int xId, int yId, int zId, const std::wstring& label);
    ACtrlStatic& label() { return label_; }
    ACtrlEditDouble& x() { return x_; }
    ACtrlEditDouble& y() { return y_; }
    ACtrlEditDouble& z() { return z_; }

  private:
    ACtrlStatic label_;
    ACtrlEditDouble x_;
    ACtrlEditDouble y_;
    ACtrlEditDouble z_;
};

// Automatic range growth of the spin composites: 0 none, 1 the maximum, 2 the
// minimum, 3 both.
enum NdGrowth { kGrowNone = 0, kGrowMax = 1, kGrowMin = 2, kGrowBoth = 3 };

// Steps and bounds stay within this, so that typed numbers of any size
// neither overflow nor leave the spin's 32-bit range.
constexpr int64_t kNdSpinLimit = 1000000000;

// The bounds grown for the value v (steps); true when either changed.
bool growSpinRange(int64_t v, int growth, int32_t& minimum, int32_t& maximum);
// v x 10^decimals rounded half away from zero, clamped to +-kNdSpinLimit (a
// non-finite value to the nearer bound).
int32_t valueToSpinSteps(double v, int decimals);
double spinStepsToValue(int64_t steps, int decimals);

// An integer edit with its spin; range 0 to 100, no growth.
class NdCtrlLongSpin : public ACtrlSet {
  public:
    NdCtrlLongSpin(int editId, int spinId);

    // A maximum below the minimum becomes the minimum.
    void setRange(int32_t minimum, int32_t maximum);
    void setGrowth(int growth) { growth_ = growth; }
    // Grows the range for v, clamps v into it and shows it in edit and spin.
    void setValue(int32_t v);
    // True when the window is this composite's spin.
    bool onScroll(int code, int position, QWidget* scrollWindow);
    // After the edit lost the focus: its number grown, clamped and shown.
    void applyEditText();

    int32_t minimum() const { return minimum_; }
    int32_t maximum() const { return maximum_; }
    ACtrlEditLong& edit() { return edit_; }
    ACtrlSpin& spin() { return spin_; }

  protected:
    // Shows v (grown and clamped) in the edit and the spin.
    void show(int64_t v);

  private:
    int32_t minimum_ = 0;
    int32_t maximum_ = 100;
    int growth_ = kGrowNone;
    ACtrlEditLong edit_;
    ACtrlSpin spin_;
};

class NdCtrlSLongSpin : public NdCtrlLongSpin {
  public:
    NdCtrlSLongSpin(int editId, int spinId, const std::wstring& label);
    ACtrlStatic& label() { return label_; }

  private:
    ACtrlStatic label_;
};

// The second label shows a range.
class NdCtrlSLongSpinS : public NdCtrlSLongSpin {
  public:
    NdCtrlSLongSpinS(int editId, int spinId, const std::wstring& label, const std::wstring& secondLabel);
    ACtrlStatic& secondLabel() { return label2_; }
    // Label to split - 3; edit, spin and second label from the split; moved
    // down by y. Answers the largest height.
    int layout(int y, const NdLayout& row);
    // The same with the second label reaching the right x.
    int layoutStretched(int y, const NdLayout& row);

  private:
    ACtrlStatic label2_;
};

class NdCtrlSLongSpinB : public NdCtrlSLongSpin {
  public:
    NdCtrlSLongSpinB(int editId, int spinId, int buttonId, const std::wstring& label,
                     const std::wstring& caption);
    ACtrlButton& button() { return button_; }

  private:
    ACtrlButton button_;
};

// A real-number edit with its spin counting steps of 0.1^decimals; one
// decimal, 0 to 100 steps, no growth.
class NdCtrlDoubleSpin : public ACtrlSet {
  public:
    NdCtrlDoubleSpin(int editId, int spinId);

    // The bounds in steps of the decimals; a reversed range is kept.
    void setRange(double minimum, double maximum, int decimals);
    void setGrowth(int growth) { growth_ = growth; }
    // Grows for v's steps; the edit shows v itself, the spin its steps clamped.
    void setValue(double v);
    bool onScroll(int code, int position, QWidget* scrollWindow);
    void applyEditText();

    int decimals() const { return decimals_; }
    int32_t minSteps() const { return minSteps_; }
    int32_t maxSteps() const { return maxSteps_; }
    ACtrlEditDouble& edit() { return edit_; }
    ACtrlSpin& spin() { return spin_; }

  private:
    void grow(int64_t steps);

    int decimals_ = 1;
    int32_t minSteps_ = 0;
    int32_t maxSteps_ = 100;
    int growth_ = kGrowNone;
    ACtrlEditDouble edit_;
    ACtrlSpin spin_;
};

class NdCtrlSDoubleSpin : public NdCtrlDoubleSpin {
  public:
    NdCtrlSDoubleSpin(int editId, int spinId, const std::wstring& label);
    ACtrlStatic& label() { return label_; }

  private:
    ACtrlStatic label_;
};

class NdCtrlSDoubleSpinS : public NdCtrlSDoubleSpin {
  public:
    NdCtrlSDoubleSpinS(int editId, int spinId, const std::wstring& label, const std::wstring& secondLabel);
    ACtrlStatic& secondLabel() { return label2_; }
    int layout(int y, const NdLayout& row);
    int layoutStretched(int y, const NdLayout& row);

  private:
    ACtrlStatic label2_;
};

class NdCtrlRadio2 : public ACtrlSet {
  public:
    NdCtrlRadio2(int id1, int id2, const std::wstring& groupCaption, const std::wstring& caption1,
                 const std::wstring& caption2);
    // 0 or 1 for the checked button (the first tested first), -1 for neither.
    int getSelection();
    void selectFirst();
    void selectSecond();
    // Other indices than 0 and 1 do nothing.
    void setSelection(int index);
    // The group around both buttons; answers the group's height.
    int layout(int y, const NdLayout& row);

    ACtrlGroupBox& group() { return group_; }
    ACtrlRadioButton& first() { return first_; }
    ACtrlRadioButton& second() { return second_; }

  private:
    ACtrlGroupBox group_;
    ACtrlRadioButton first_;
    ACtrlRadioButton second_;
};

// A label and its value on one line, two buttons below, in a frame.
class NdCtrlSSButton2 : public ACtrlSet {
  public:
    NdCtrlSSButton2(int id1, int id2, const std::wstring& label, const std::wstring& caption1,
                    const std::wstring& caption2);
    // The x where the value begins, instead of the row's split; -1 for none.
    void setLabelSplit(int x) { labelSplit_ = x; }
    int layout(int y, const NdLayout& row);

    ACtrlGroupBox& group() { return group_; }
    ACtrlStatic& label() { return label_; }
    ACtrlStatic& value() { return value_; }
    ACtrlButton& first() { return first_; }
    ACtrlButton& second() { return second_; }

  private:
    ACtrlGroupBox group_;
    ACtrlStatic label_;
    ACtrlStatic value_;
    ACtrlButton first_;
    ACtrlButton second_;
    int labelSplit_ = -1;
};

// An angle given in radians, shown in degrees (0 to 180, one decimal) or radians.
class NdCtrlAngle : public NdCtrlSDoubleSpinS {
  public:
    NdCtrlAngle(int editId, int spinId, const std::wstring& label);
    void setValue(double radians);
    void showDegrees();
    void showRadians();
    // Switches the unit, with the button's caption when there is the button.
    void toggleUnit();
    bool degreesShown() const { return degrees_; }
    int layout(int y, const NdLayout& row);

  protected:
    void setUnitButton(ACtrlButton* button) { unitButton_ = button; }

  private:
    bool degrees_ = true;
    float minDegrees_ = 0.0f;
    float maxDegrees_ = 180.0f;
    ACtrlButton* unitButton_ = nullptr;
};

class NdCtrlAngleB : public NdCtrlAngle {
  public:
    NdCtrlAngleB(int editId, int spinId, int buttonId, const std::wstring& label);
    // The button flush right; the spin row stretched up to it.
    int layout(int y, const NdLayout& row);
    ACtrlButton& button() { return button_; }

  private:
    ACtrlButton button_;
};
