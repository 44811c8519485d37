/*
 * Edits one gradient of a Background, in which colour i lies at angle entry i - 1 and colour 0 has
 * no entry. A flag set at construction picks the sky's or the ground's fields, texts and dialog
 * calls. An edit reads the lists from the dialog's copy, writes them back with writeLists and
 * calls refresh, which carries them to the preview and the scale. The current index ties the
 * controls to the lists. Since selectColor ignores an unchanged index, code that needs the
 * controls filled again sets it to -1 first.
 */
#include "editui/PnBackgroundGnd.h"

#include "appframe/NdLayout.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "editui/DlgX3D_Background.h"
#include "editui/NumberExchange.h"
#include "runtime/ZField.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kNumberEdit = 9250;
constexpr int kAngleEdit = 9251;
constexpr int kUnitButton = 8050;
constexpr int kColorButton = 8051;
constexpr int kAddButton = 8052;
constexpr int kDeleteButton = 8053;
constexpr int kNoColorsButton = 8054;
constexpr int kOneColorButton = 8055;
constexpr int kThreeColorsButton = 8056;

// A group around rows of the given height from y; answers the top of its content.
int placeGroup(ACtrlGroupBox& group, int y, int contentHeight, const NdLayout& row)
{
    // The frame's height is added here, so callers pass only the height of their rows.
    group.setSize(group.rect().width(), group.groupFrameHeight() + contentHeight);
    return y + group.layoutAsGroup(y, row);
}

} // namespace

PnBackgroundGnd::PnBackgroundGnd(DlgX3D_Background* dialog) : PnBackgroundGnd(dialog, false) {}

// The panel edits the dialog's copy, so the dialog must not be null. NdPanel gets a
// default-constructed preview node, because the preview is updated through the dialog's own
// functions.
PnBackgroundGnd::PnBackgroundGnd(DlgX3D_Background* dialog, bool sky)
    : NdPanel(dialog, dialog->copy(), vrml::ZNode(), sky ? L"Sky Colors" : L"Ground Colors",
              sky ? L"PnBackgroundSky" : L"PnBackgroundGnd"),
      sky_(sky), note_(sky ? L"Color number 0 is directy overhead" : L"Color number 0 is directy below"),
      presets_(kNoColorsButton, kOneColorButton, kThreeColorsButton,
               sky ? L"No Sky Colors" : L"No Ground Colors", sky ? L"One Sky Color" : L"One Ground Color",
               sky ? L"Three Sky Colors" : L"Three Colors"),
      currentGroup_(L"Current Color"), number_(kNumberEdit, 5610, L"Color Number:"),
      angle_(kAngleEdit, 5611, kUnitButton, L"Angle:"), color_(kColorButton, L"Color"),
      addGroup_(L"Add Color"), add_(kAddButton, L"Add color after the current color", L"Add"),
      deleteGroup_(L"Delete Color"), delete_(kDeleteButton, L"Delete the current color", L"Delete")
{
    ctrls().add(note_);
    ctrls().addAll(presets_);
    ctrls().add(currentGroup_);
    ctrls().addAll(number_);
    ctrls().addAll(angle_);
    ctrls().addAll(color_);
    ctrls().add(addGroup_);
    ctrls().addAll(add_);
    ctrls().add(deleteGroup_);
    ctrls().addAll(delete_);
}

DlgX3D_Background* PnBackgroundGnd::backgroundDialog() const
{
    return dynamic_cast<DlgX3D_Background*>(dialog());
}

void PnBackgroundGnd::layout()
{
    const NdLayout outer(15, 110, 310);
    const NdLayout inner(25, 110, 300);
    int y = 35;
    outer.placeOne(0, note_);
    note_.moveTo(note_.rect().top + y, note_.rect().left);
    y += note_.getHeight() + 6;

    // This sum must match the way top advances below: three rows, each with a gap of 4. A further
    // row has to be added in both places.
    const int rows = number_.maxHeight() + 4 + angle_.maxHeight() + 4 + color_.maxHeight() + 4;
    int top = placeGroup(currentGroup_, y, rows, outer);
    inner.placeThree(23, number_.label(), number_.edit(), number_.spin());
    number_.moveBy(top);
    top += number_.maxHeight() + 4;
    top += angle_.layout(top, inner) + 4;
    inner.placeThree(23, color_.label(), color_.swatch(), color_.button());
    color_.moveBy(top);
    y = currentGroup_.rect().bottom + 6;

    for (auto [group, row] : {std::pair{&addGroup_, &add_}, std::pair{&deleteGroup_, &delete_}}) {
        row->button().setSize(60, row->button().rect().height());
        top = placeGroup(*group, y, row->maxHeight() + 4, outer);
        inner.placeTwo(13, row->label(), row->button());
        row->moveBy(top);
        y = group->rect().bottom + 6;
    }

    for (ACtrlButton* button : {&presets_.first(), &presets_.second(), &presets_.third()})
        button->setSize(95, button->rect().height());
    outer.placeThree(20, presets_.first(), presets_.second(), presets_.third());
    presets_.moveBy(y);
}

// A field without a value or without a colour list gives an empty vector, the same as a gradient
// with no colours.
std::vector<qwk::Color3F> PnBackgroundGnd::colours() const
{
    std::vector<qwk::Color3F> out;
    if (const qwk::GenValue* value = vrml::ZNode(editedNode()).field(colourField()).value())
        if (const qwk::Color3FList* list = value->getColor3FList())
            for (int i = 0; i < list->count(); ++i)
                out.push_back(list->get(i));
    return out;
}

std::vector<double> PnBackgroundGnd::angles() const
{
    std::vector<double> out;
    if (const qwk::GenValue* value = vrml::ZNode(editedNode()).field(angleField()).value())
        if (const qwk::DoubleList* list = value->getDoubleList())
            for (int i = 0; i < list->count(); ++i)
                out.push_back(list->get(i));
    return out;
}

// Both fields are replaced whole, so a caller that changes one list has to pass the other along
// too.
void PnBackgroundGnd::writeLists(const std::vector<qwk::Color3F>& colours, const std::vector<double>& angles)
{
    qwk::Color3FList colourList;
    for (const qwk::Color3F& c : colours)
        colourList.add(c);
    qwk::DoubleList angleList;
    for (double a : angles)
        angleList.add(a);
    const vrml::ZNode node(editedNode());
    node.field(colourField()).setColorList(colourList);
    node.field(angleField()).setDoubleList(angleList);
}

void PnBackgroundGnd::makeListsConsistent()
{
    const std::vector<qwk::Color3F> c = colours();
    std::vector<double> a = angles();
    // The test for an empty list keeps the unsigned size() - 1 from wrapping to a huge number.
    // Three colours with the single angle 1.4 end up with {1.4, pi}.
    const size_t wanted = c.empty() ? 0 : c.size() - 1;
    if (a.size() == wanted)
        return;
    a.resize(wanted, kPi);
    writeLists(c, a);
}

void PnBackgroundGnd::copyListsToPreview()
{
    DlgX3D_Background* dlg = backgroundDialog();
    if (!dlg)
        return;
    if (sky_) {
        dlg->copySkyAngleToPreview();
        dlg->copySkyColorToPreview();
    } else {
        dlg->copyGroundAngleToPreview();
        dlg->copyGroundColorToPreview();
    }
}

void PnBackgroundGnd::refreshScale()
{
    if (DlgX3D_Background* dlg = backgroundDialog())
        sky_ ? dlg->refreshSkyScale() : dlg->refreshGroundScale();
}

void PnBackgroundGnd::showMarker(int index)
{
    if (DlgX3D_Background* dlg = backgroundDialog())
        sky_ ? dlg->showSkyMarker(index) : dlg->showGroundMarker(index);
}

// For colour 0 the control is left alone, as there is no angle to show. A missing entry shows as
// pi, the value makeListsConsistent would fill in.
void PnBackgroundGnd::showCurrentAngle()
{
    const std::vector<double> a = angles();
    if (current_ >= 1)
        angle_.setValue(current_ - 1 < static_cast<int>(a.size()) ? a[current_ - 1] : kPi);
}

void PnBackgroundGnd::selectColor(int index)
{
    const std::vector<qwk::Color3F> c = colours();
    const int n = static_cast<int>(c.size());
    // Tested first, so that with no colours whatever number is asked for becomes -1.
    if (n == 0) {
        index = -1;
    } else if (index > n - 1) {
        return;
    } else if (index < 0) {
        // A negative number is never an index: it stands for colour 0.
        index = 0;
        // Done before the comparison with current_, so a typed -3 turns into 0 in the edit even
        // when colour 0 is already current.
        number_.setValue(0);
    }
    if (index == current_)
        return;
    current_ = index;
    if (index < 0) {
        number_.setValue(0);
        for (ACtrlSet* set : {static_cast<ACtrlSet*>(&angle_), static_cast<ACtrlSet*>(&color_),
                              static_cast<ACtrlSet*>(&add_), static_cast<ACtrlSet*>(&delete_)})
            set->enableAll(false);
        addGroup_.enable(false);
        deleteGroup_.enable(false);
    } else {
        color_.enableAll(true);
        addGroup_.enable(true);
        add_.enableAll(true);
        number_.setValue(index);
        // Colour 0 is fixed at angle 0: it can be recoloured and added after, but neither moved
        // nor deleted.
        const bool movable = index >= 1;
        angle_.enableAll(movable);
        deleteGroup_.enable(movable);
        delete_.enableAll(movable);
        showCurrentAngle();
        color_.setColor(c[index]);
    }
    showMarker(index);
}

void PnBackgroundGnd::refresh()
{
    const int n = static_cast<int>(colours().size());
    // Taking at least 1 gives an empty list the range 0 to 0 rather than 0 to -1.
    const int m = std::max(1, n);
    number_.setRange(0, m - 1);
    copyListsToPreview();
    refreshScale();
    // An index still in range gets just its marker shown again; the controls keep their values.
    // One past a shortened list falls back to colour 0: when three colours become two, index 2 is
    // no longer below 2.
    if (current_ < m)
        showMarker(current_);
    else
        selectColor(0);
}

void PnBackgroundGnd::setCurrentAngle(double x)
{
    const int i = current_;
    if (i < 1)
        return;
    makeListsConsistent();
    std::vector<double> a = angles();
    const int n = static_cast<int>(a.size());
    if (i - 1 >= n)
        return;
    const double old = a[i - 1];
    // The neighbours' angles are the limits, which keeps the list from decreasing. With {1.4,
    // 1.5}, colour 1 may lie from 0 to 1.5 and colour 2 from 1.4 to pi, so 1.7 entered for colour
    // 1 is held at 1.5.
    const double lower = i == 1 ? 0.0 : a[i - 2];
    const double upper = i < n ? a[i] : kPi;
    double held = x;
    if (x < lower)
        held = lower;
    else if (x > upper)
        held = upper;
    if (held != x)
        angle_.setValue(held);
    // The held angle is compared, so pushing a colour further against its limit causes no write
    // and no refresh.
    if (held == old)
        return;
    a[i - 1] = held;
    writeLists(colours(), a);
    refresh();
}

void PnBackgroundGnd::addColor()
{
    const int i = current_;
    if (i < 0)
        return;
    makeListsConsistent();
    std::vector<qwk::Color3F> c = colours();
    std::vector<double> a = angles();
    const int n = static_cast<int>(c.size());
    if (i >= n)
        return;
    const qwk::Color3F c1 = c[i];
    // With angles {1.4, 1.5} and colour 1 current, 1.45 goes in at angle index 1 and the blend at
    // colour index 2. For colour 2, the last, a1 stays pi, which gives about 2.32, and the colour
    // is blended with itself.
    const double a0 = i == 0 ? 0.0 : a[i - 1];
    qwk::Color3F c2 = c1;
    double a1 = kPi;
    if (i + 1 < n) {
        c2 = c[i + 1];
        a1 = a[i];
    }
    qwk::Color3F blend;
    blend.interpolateHsv(c1, c2, 0.5f);
    c.insert(c.begin() + i + 1, blend);
    a.insert(a.begin() + i, (a0 + a1) * 0.5);
    writeLists(c, a);
    // The colour that was current stays current, since the new one comes in behind it.
    refresh();
}

void PnBackgroundGnd::deleteColor()
{
    const int i = current_;
    if (i < 1)
        return;
    makeListsConsistent();
    std::vector<qwk::Color3F> c = colours();
    std::vector<double> a = angles();
    if (i >= static_cast<int>(c.size()))
        return;
    c.erase(c.begin() + i);
    // The angle of colour i is entry i - 1. Deleting colour 1 from {1.4, 1.5} leaves {1.5}, and
    // the former colour 2 becomes colour 1 at its old angle.
    a.erase(a.begin() + i - 1);
    writeLists(c, a);
    refresh();
    // The colour that followed is current now: its values are shown, not
    // the deleted colour's.
    if (current_ == i) {
        // After the last colour is deleted, refresh has already selected colour 0 and this branch
        // is skipped. Otherwise the index is unchanged, and without the reset selectColor would
        // return at once.
        current_ = -1;
        selectColor(i);
    }
}

void PnBackgroundGnd::setPreset(const std::vector<qwk::Color3F>& colours, const std::vector<double>& angles)
{
    writeLists(colours, angles);
    refresh();
    // Without the reset, a preset chosen while colour 0 was current would leave the former
    // gradient's colour in the swatch.
    current_ = -1;
    selectColor(0);
    invalidatePreview();
}

void PnBackgroundGnd::setNoColors()
{
    setPreset({}, {});
}

void PnBackgroundGnd::setOneColor()
{
    // One sky colour fills the whole sphere and needs no angle. An X3D ground ends at its last
    // groundAngle, so the ground takes two equal colours to get an end at 1.5 radians, just short
    // of the horizon at pi / 2.
    if (sky_)
        setPreset({qwk::Color3F(0.2f, 0.2f, 1.0f)}, {});
    else
        setPreset({qwk::Color3F(0.0f, 0.44f, 0.0f), qwk::Color3F(0.0f, 0.44f, 0.0f)}, {1.5});
}

void PnBackgroundGnd::setThreeColors()
{
    if (sky_)
        setPreset(
            {qwk::Color3F(0.2f, 0.2f, 1.0f), qwk::Color3F(0.5f, 0.5f, 1.0f), qwk::Color3F(0.9f, 0.9f, 1.0f)},
            {1.4, 1.5});
    else
        setPreset({qwk::Color3F(0.0f, 0.44f, 0.0f), qwk::Color3F(0.0f, 0.33f, 0.0f),
                   qwk::Color3F(0.0f, 0.22f, 0.0f)},
                  {1.4, 1.5});
}

void PnBackgroundGnd::readValues()
{
    if (!angle_.degreesShown())
        angle_.toggleUnit();
    angle_.showDegrees();
    angle_.setRange(0, 180, 1);
    refresh();
    selectColor(0);
}

void PnBackgroundGnd::activate()
{
    if (!angle_.degreesShown())
        angle_.toggleUnit();
    angle_.showDegrees();
    refresh();
    // Forces colour 0 to be shown again from the lists, even if it was current when the tab was
    // last seen.
    current_ = -1;
    selectColor(0);
    if (DlgX3D_Background* dlg = backgroundDialog()) {
        // A Switch shows its first child for whichChoice 0 and nothing for -1, so this tab's scale
        // replaces the other's.
        const vrml::ZNode& shown = sky_ ? dlg->skySwitch() : dlg->groundSwitch();
        const vrml::ZNode& hidden = sky_ ? dlg->groundSwitch() : dlg->skySwitch();
        shown.field(L"whichChoice").setInt(0);
        hidden.field(L"whichChoice").setInt(-1);
    }
    invalidatePreview();
    ctrls().showAll(true);
    if (DlgX3D_Background* dlg = backgroundDialog())
        dlg->setNavigationMode(sky_ ? L"BkgndSky" : L"BkgndGnd");
}

double PnBackgroundGnd::typedAngle()
{
    // The edit holds whichever unit is shown, while the lists are in radians: 90 with degrees
    // shown gives about 1.571.
    const double v = angle_.edit().getValue();
    return angle_.degreesShown() ? v * kPi * (1.0 / 180) : v;
}

void PnBackgroundGnd::onScroll(int code, int position, QWidget* scrollWindow)
{
    if (number_.onScroll(code, position, scrollWindow)) {
        selectColor(number_.edit().getValue());
    } else if (angle_.onScroll(code, position, scrollWindow)) {
        setCurrentAngle(typedAngle());
        // setCurrentAngle returns without a refresh when the held angle equals the stored one, so
        // the preview, scale and marker are brought up to date here in either case.
        copyListsToPreview();
        refreshScale();
        showMarker(current_);
        invalidatePreview();
    }
}

void PnBackgroundGnd::onButtonClicked(int id)
{
    switch (id) {
    case kUnitButton:
        // Switching the unit writes no list, as the stored angles are always in radians.
        angle_.toggleUnit();
        if (angle_.degreesShown())
            angle_.showDegrees();
        else
            angle_.showRadians();
        break;
    case kColorButton:
        // The colour is edited first and current_ tested afterwards, so an accepted colour reaches
        // the lists only while some colour is current.
        if (color_.editColor(sky_ ? L"Sky Color" : L"Ground Color") && current_ >= 0) {
            makeListsConsistent();
            std::vector<qwk::Color3F> c = colours();
            if (current_ < static_cast<int>(c.size())) {
                c[current_] = color_.getColor();
                writeLists(c, angles());
                refresh();
            }
        }
        break;
    case kAddButton:
        addColor();
        break;
    case kDeleteButton:
        deleteColor();
        break;
    case kNoColorsButton:
        setNoColors();
        break;
    case kOneColorButton:
        setOneColor();
        break;
    case kThreeColorsButton:
        setThreeColors();
        break;
    default:
        break;
    }
}

void PnBackgroundGnd::onEditKillFocus(int id)
{
    if (id == kNumberEdit) {
        selectColor(number_.edit().getValue());
    } else if (id == kAngleEdit) {
        // A number no field can hold is not taken: the current angle shows again.
        if (!fitsFloatField(angle_.edit().getValue())) {
            showCurrentAngle();
            return;
        }
        // The control takes the text over only after the check above. setCurrentAngle then applies
        // the neighbours' limits, so 200 degrees for the last of several colours ends at pi.
        angle_.applyEditText();
        setCurrentAngle(typedAngle());
    }
}
