/*
 * Lays out and runs three small dialogs whose controls are members: the constructors register
 * them, layoutControls places them, and showControls sizes the dialog and shows them. Rows are
 * mostly placed at the top by an NdLayout and then shifted down by the heights of what stands
 * above them, so the order of placing matters. Buttons close a dialog through endDialog once
 * mayClose agrees. Only the step dialog has a separate result for Cancel.
 */
#include "view3d/window/NavigationDialogs.h"

#include "appframe/NdLayout.h"

namespace {

// The rows of the movement dialog: label, then the value for "FLY" or
// "WALK", for "EXAMINE", for "LOOKAT" and for any other mode.
struct MovementRow {
    // An empty label continues the control of the row above, as the second row does for the left
    // mouse button.
    const wchar_t* label;
    // Indexed by the result of movementColumn, so the order of the four texts must match its
    // values 0 to 3.
    const wchar_t* values[4];
};

// Another row needs a larger kRowCount and one more row(i) in movementRows. With the count raised
// alone, the last entry would hold null texts.
constexpr MovementRow kMovementRows[DlgMovementHowTo::kRowCount] = {
    {L"Left Mouse Button",
     {L"Up/Down ==> move forward and back", L"rotate scene about its center",
      L"rotate selected object about its center", L"no movement"}},
    {L"", {L"Left/Right ==> turn left and right", L"", L"", L""}},
    {L"Mouse Wheel",
     {L"move forward and back", L"move forward and back", L"move forward and back", L"no movement"}},
    {L"Right Mouse Button", {L"menu", L"menu", L"menu", L"menu"}},
    {L"Up/Down Arrow",
     {L"move forward and back", L"rotate up and down", L"rotate up and down", L"no movement"}},
    {L"Left/Right Arrow",
     {L"turn left and right", L"rotate left and right", L"rotate left and right", L"no movement"}},
    {L"Home/End",
     {L"first or last viewpoint", L"first or last viewpoint", L"first or last viewpoint", L"no movement"}},
    {L"PgUp/PgDown",
     {L"previous or next viewpoint", L"previous or next viewpoint", L"previous or next viewpoint",
      L"no movement"}},
    {L"a/z", {L"move forward and back", L"move forward and back", L"move forward and back", L"no movement"}},
};

// The column of the mode: the edit-mode screen names are mapped first
// ("Look At" is not, so it gets the column of any other mode).
int movementColumn(const std::wstring& modeName)
{
    // Comparisons are exact, case included: "Walk" becomes "WALK" and gives 0, while "walk"
    // matches nothing and gives 3.
    std::wstring mode = modeName;
    if (mode == L"Fly")
        mode = L"FLY";
    else if (mode == L"Walk")
        mode = L"WALK";
    else if (mode == L"Examine")
        mode = L"EXAMINE";
    else if (mode == L"LookAt")
        mode = L"LOOKAT";
    if (mode == L"FLY" || mode == L"WALK")
        return 0;
    if (mode == L"EXAMINE")
        return 1;
    if (mode == L"LOOKAT")
        return 2;
    return 3;
}

std::array<NdCtrlSStaticString, DlgMovementHowTo::kRowCount> movementRows(const std::wstring& modeName)
{
    const int column = movementColumn(modeName);
    auto row = [column](int i) {
        return NdCtrlSStaticString(kMovementRows[i].label, kMovementRows[i].values[column]);
    };
    return {row(0), row(1), row(2), row(3), row(4), row(5), row(6), row(7), row(8)};
}

} // namespace

DlgMovementHowTo::DlgMovementHowTo(const std::wstring& modeName)
    : ADialog(L"Movement How To"), modeName_(modeName), modeLine_(L"Current Navigation Mode: " + modeName),
      rows_(movementRows(modeName)), close_(kIdOk, L"Close")
{
    ctrls().add(modeLine_);
    for (NdCtrlSStaticString& row : rows_)
        ctrls().addAll(row);
    ctrls().add(close_);
}

void DlgMovementHowTo::layoutControls()
{
    close_.setSize(70, 23);
    const NdLayout row(15, 130, 330);
    row.placeOne(0, modeLine_);
    // moveTo takes the top before the left, so this lowers the line by 5 and keeps its x.
    modeLine_.moveTo(modeLine_.rect().top + 5, modeLine_.rect().left);
    int offset = modeLine_.getHeight() + 10;
    for (NdCtrlSStaticString& line : rows_) {
        row.placeTwo(15, line.label(), line.value());
        line.moveBy(offset);
        offset += line.maxHeight();
    }
    close_.layoutCentred(offset + 5, row);
}

void DlgMovementHowTo::showControls()
{
    centreOnParent(340, 300);
    ctrls().showAll(true);
    close_.setFocus();
}

void DlgMovementHowTo::onButtonClicked(int id)
{
    // Both ids give the same result, as the dialog only displays text and has nothing to discard.
    if ((id == kIdOk || id == kIdCancel) && mayClose())
        endDialog(kResultOk);
}

DlgStepSize::DlgStepSize(double step)
    : ADialog(L"Step Size"), initial_(step), step_(9250, 5610, L"Forward Step Size"),
      buttons_(kIdOk, kIdCancel, L"OK", L"Cancel")
{
    ctrls().addAll(step_);
    ctrls().addAll(buttons_);
}

void DlgStepSize::layoutControls()
{
    for (ACtrlButton* button : {&buttons_.first(), &buttons_.second()}) {
        button->setSize(70, 23);
        button->setGap(30);
    }
    NdLayout(15, 130, 250).placeThree(23, step_.label(), step_.edit(), step_.spin());
    step_.moveBy(5);
    // The buttons have their own column widths, hence a second layout. They are then lowered by
    // the step row's height plus 15, for example by 37 under a row 22 high.
    NdLayout(10, 85, 250).placeTwo(12, buttons_.first(), buttons_.second());
    buttons_.moveBy(step_.maxHeight() + 15);
}

void DlgStepSize::showControls()
{
    // Range and growth are set before the value, so that an initial step of 80 meets a maximum
    // that may grow rather than a fixed limit of 50.
    step_.setRange(0.0, 50.0, 0);
    step_.setGrowth(kGrowMax);
    step_.setValue(initial_);
    centreOnParent(260, 110);
    ctrls().showAll(true);
    buttons_.first().setFocus();
}

void DlgStepSize::onScroll(int code, int position, QWidget* scrollWindow)
{
    step_.onScroll(code, position, scrollWindow);
}

void DlgStepSize::onButtonClicked(int id)
{
    // The edit is not reset on Cancel, so stepValue() is meaningful to a caller only after
    // kResultOk.
    if (id == kIdOk && mayClose())
        endDialog(kResultOk);
    else if (id == kIdCancel && mayClose())
        endDialog(kResultCancel);
}

void DlgStepSize::onEditKillFocus(int id)
{
    // Typed text is applied when the edit loses the focus; other controls' ids are ignored.
    if (id == step_.edit().id())
        step_.applyEditText();
}

DlgShowWorldInfo::DlgShowWorldInfo(const std::wstring& title, const qwk::StringList& info)
    : ADialog(L"World Info"), titleRow_(L"Title:", title), infoLabel_(L"Info:"), list_(5600),
      close_(kIdOk, L"Close"), info_(info)
{
    ctrls().addAll(titleRow_);
    ctrls().add(infoLabel_);
    ctrls().add(list_);
    ctrls().add(close_);
}

void DlgShowWorldInfo::layoutControls()
{
    close_.setSize(70, 23);
    // The height is fixed before layoutRow places the list, because the "Close" button is
    // positioned from the list's bottom edge.
    list_.setSize(list_.rect().width(), 200);
    const NdLayout row(15, 50, 380);
    row.placeTwo(15, titleRow_.label(), titleRow_.value());
    titleRow_.moveBy(5);
    row.placeOne(0, infoLabel_);
    // Repeats the 5 by which the title row was just lowered: a row 16 high puts the label 21
    // further down, and the list follows below the label's own height.
    const int infoOffset = titleRow_.maxHeight() + 5;
    infoLabel_.moveTo(infoLabel_.rect().top + infoOffset, infoLabel_.rect().left);
    list_.layoutRow(infoOffset + infoLabel_.getHeight(), row);
    close_.layoutCentred(list_.rect().bottom + 5, row);
}

void DlgShowWorldInfo::showControls()
{
    // The strings are written straight into the list's items, so refreshItems has to follow for
    // the rows to appear.
    list_.items() = info_;
    list_.refreshItems();
    centreOnParent(400, 312);
    ctrls().showAll(true);
    close_.setFocus();
}

void DlgShowWorldInfo::onButtonClicked(int id)
{
    if ((id == kIdOk || id == kIdCancel) && mayClose())
        endDialog(kResultOk);
}
