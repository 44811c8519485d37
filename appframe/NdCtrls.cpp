/*
 * Builds composite controls from simpler ones and places those that carry a frame. Each
 * constructor makes the member controls, narrows some of them, and registers them with the
 * ACtrlSet base through add. Values are held where they are shown: the radio pair reads its choice
 * from its buttons and the colour control reads its colour from the swatch, while the string list
 * keeps its strings and derives the label text from them. The two layout methods size the group
 * box first, then place the inner controls by the margin it answers.
 */
#include "appframe/NdCtrls.h"

#include "appframe/NdLayout.h"
#include "appframe/ValueDialogs.h"
#include "docmodel/QuotedStrings.h"

#include <algorithm>

NdCtrlSStaticString::NdCtrlSStaticString(const std::wstring& label, const std::wstring& value)
    : label_(label), value_(value)
{
    add(label_);
    add(value_);
}

NdCtrlButton2::NdCtrlButton2(int id1, int id2, const std::wstring& caption1, const std::wstring& caption2)
    : first_(id1, caption1), second_(id2, caption2)
{
    add(first_);
    add(second_);
}

NdCtrlButton3::NdCtrlButton3(int id1, int id2, int id3, const std::wstring& caption1,
                             const std::wstring& caption2, const std::wstring& caption3)
    : first_(id1, caption1), second_(id2, caption2), third_(id3, caption3)
{
    add(first_);
    add(second_);
    add(third_);
}

NdCtrlSButton::NdCtrlSButton(int buttonId, const std::wstring& label, const std::wstring& caption)
    : label_(label), button_(buttonId, caption)
{
    add(label_);
    add(button_);
}

NdCtrlSSButton::NdCtrlSSButton(int buttonId, const std::wstring& label1, const std::wstring& label2,
                               const std::wstring& caption)
    : label1_(label1), label2_(label2), button_(buttonId, caption)
{
    add(label1_);
    add(label2_);
    add(button_);
}

// The second label starts empty and gets its text from setStrings.
NdCtrlStringList::NdCtrlStringList(int buttonId, const std::wstring& label, const std::wstring& caption)
    : NdCtrlSSButton(buttonId, label, L"", caption)
{
}

void NdCtrlStringList::setStrings(const qwk::StringList& strings)
{
    strings_ = strings;
    // The text is built from the stored copy, so strings() and the label agree after each call.
    // Changing one without the other would break that.
    secondLabel().setText(qwk::formatQuotedLines(strings_));
}

// The buttons are registered before the label, the reverse of NdCtrlSButton; whatever depends on
// the order of the add calls meets them that way.
NdCtrlSButton2::NdCtrlSButton2(int id1, int id2, const std::wstring& label, const std::wstring& caption1,
                               const std::wstring& caption2)
    : first_(id1, caption1), second_(id2, caption2), label_(label)
{
    add(first_);
    add(second_);
    add(label_);
}

NdCtrlSButton3::NdCtrlSButton3(int id1, int id2, int id3, const std::wstring& label,
                               const std::wstring& caption1, const std::wstring& caption2,
                               const std::wstring& caption3)
    : first_(id1, caption1), second_(id2, caption2), third_(id3, caption3), label_(label)
{
    add(first_);
    add(second_);
    add(third_);
    add(label_);
}

NdCtrlColor::NdCtrlColor(int buttonId, const std::wstring& label)
    : label_(label), button_(buttonId, L"Change Color")
{
    add(label_);
    add(swatch_);
    add(button_);
}

void NdCtrlColor::setColor(const qwk::Color3F& color)
{
    swatch_.swatch().setColor(color);
    swatch_.invalidate();
}

bool NdCtrlColor::editColor(const std::wstring& title)
{
    // A copy, not a reference: the dialog edits this local colour, so a cancelled dialog leaves
    // the swatch as it was.
    qwk::Color3F color = getColor();
    if (!valueDialogs().editColor(title, color))
        return false;
    setColor(color);
    return true;
}

NdCtrlSListB::NdCtrlSListB(int listId, int buttonId, const std::wstring& label, const std::wstring& caption)
    : label_(label), list_(listId), button_(buttonId, caption)
{
    // Only the width is fixed here; the height the button already has is passed back unchanged.
    button_.setSize(40, button_.rect().height());
    add(label_);
    add(list_);
    add(button_);
}

NdCtrlSString::NdCtrlSString(int editId, const std::wstring& label) : label_(label), edit_(editId)
{
    add(label_);
    add(edit_);
}

NdCtrlSVec2d::NdCtrlSVec2d(int xId, int yId, const std::wstring& label) : label_(label), x_(xId), y_(yId)
{
    for (ACtrlEditDouble* edit : {&x_, &y_})
        edit->setSize(80, edit->rect().height());
    add(label_);
    add(x_);
    add(y_);
}

NdCtrlSVec3d::NdCtrlSVec3d(int xId, int yId, int zId, const std::wstring& label)
    : label_(label), x_(xId), y_(yId), z_(zId)
{
    for (ACtrlEditDouble* edit : {&x_, &y_, &z_})
        edit->setSize(80, edit->rect().height());
    add(label_);
    add(x_);
    add(y_);
    add(z_);
}

NdCtrlRadio2::NdCtrlRadio2(int id1, int id2, const std::wstring& groupCaption, const std::wstring& caption1,
                           const std::wstring& caption2)
    : group_(groupCaption), first_(id1, caption1), second_(id2, caption2)
{
    add(group_);
    add(first_);
    add(second_);
}

int NdCtrlRadio2::getSelection()
{
    if (first_.isChecked())
        return 0;
    if (second_.isChecked())
        return 1;
    return -1;
}

void NdCtrlRadio2::selectFirst()
{
    // Both buttons are set explicitly, so the earlier choice is cleared here and getSelection
    // finds just one checked.
    first_.setChecked(true);
    second_.setChecked(false);
}

void NdCtrlRadio2::selectSecond()
{
    first_.setChecked(false);
    second_.setChecked(true);
}

void NdCtrlRadio2::setSelection(int index)
{
    if (index == 0)
        selectFirst();
    else if (index == 1)
        selectSecond();
}

// Stacks the two buttons inside the frame. With y 50, a margin of 12 and buttons 16 high, their
// tops are 62 and 78. The answer is a height, not a bottom y, so the caller adds it to y itself.
int NdCtrlRadio2::layout(int y, const NdLayout& row)
{
    const int height = first_.getHeight() + second_.getHeight() + group_.groupFrameHeight();
    group_.setSize(group_.rect().width(), height);
    const int margin = group_.layoutAsGroup(y, row);
    int top = y + margin;
    for (ACtrlRadioButton* radio : {&first_, &second_}) {
        NdLayout::stretch(*radio, row.left + 10, row.right - 10);
        // moveTo takes the top first, then the left; the left that stretch has just set is handed
        // back unchanged.
        radio->moveTo(top, radio->rect().left);
        top += radio->getHeight();
    }
    return height;
}

NdCtrlSSButton2::NdCtrlSSButton2(int id1, int id2, const std::wstring& label, const std::wstring& caption1,
                                 const std::wstring& caption2)
    : group_(L""), label_(label), value_(L""), first_(id1, caption1), second_(id2, caption2)
{
    for (ACtrlButton* button : {&first_, &second_})
        button->setSize(70, button->rect().height());
    add(group_);
    add(label_);
    add(value_);
    add(first_);
    add(second_);
}

// Two lines in a frame: label and value, then the buttons. The tops and the buttons' left x found
// on entry stay added as offsets, so the controls must come in unplaced; a second run on placed
// controls would shift them again.
int NdCtrlSSButton2::layout(int y, const NdLayout& row)
{
    // The frame takes 10 pixels on each side, and the split may not fall left of the inner edge: a
    // row of 0, 4, 200 becomes 10, 10, 190.
    const NdLayout inner(row.left + 10, std::max(row.split, row.left + 10), row.right - 10);
    const int lineHeight = std::max(label_.getHeight(), value_.getHeight());
    const int buttonHeight = std::max(first_.getHeight(), second_.getHeight());
    const int height = group_.groupFrameHeight() + lineHeight + buttonHeight;
    group_.setSize(group_.rect().width(), height);
    const int margin = group_.layoutAsGroup(y, row);
    // labelSplit_ is an absolute x like row.split, and 0 counts as set. It moves only the border
    // between label and value; the buttons below are still centred from inner.split.
    const int split = labelSplit_ >= 0 ? labelSplit_ : inner.split;
    NdLayout::stretch(label_, inner.left, split - 3);
    NdLayout::stretch(value_, split, inner.right);
    for (ACtrl* c : {static_cast<ACtrl*>(&label_), static_cast<ACtrl*>(&value_)})
        c->moveTo(c->rect().top + y + margin, c->rect().left);
    NdLayout::centreGroup({&first_, &second_}, inner.split, inner.right);
    // The buttons drop by the taller of label and value: with y 50, margin 12 and line height 14,
    // a top of 0 becomes 76.
    for (ACtrl* c : {static_cast<ACtrl*>(&first_), static_cast<ACtrl*>(&second_)})
        c->moveTo(c->rect().top + y + margin + lineHeight, c->rect().left);
    return height;
}
