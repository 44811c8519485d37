/*
 * Lets the user edit a list of colour keys and try them out as an animation. The key editor holds
 * the keys and colours; loadKeys and storeKeys carry them between it and a node. Input goes to the
 * editor first, and then one of three methods brings the dialog up to date: showCurrentKey for
 * another current key, showKeysOnScale for a changed key value, refreshKeys for everything
 * including the spins. loadKeys redraws nothing itself; activate calls refreshKeys.
 */
#include "editui/PnColorInterp.h"

#include "appframe/NdLayout.h"
#include "base/Prompter.h"
#include "docmodel/GenValue.h"
#include "editui/DlgX3D_ColorInterp.h"
#include "runtime/ZField.h"

#include <algorithm>

namespace {

constexpr int kColorButton = 8050;
constexpr int kAddButton = 8051;
constexpr int kDeleteButton = 8052;
constexpr int kStartButton = 8053;
constexpr int kStopButton = 8054;
constexpr int kKeyNumberEdit = 9250;
constexpr int kKeyValueEdit = 9251;

// Insets a row by 10 on both sides to fit inside a group's frame. The split stays where it is: a
// row of 15 to 340 split at 130 becomes 25 to 330, still split at 130.
NdLayout innerRow(const NdLayout& row)
{
    return NdLayout(row.left + 10, row.split, row.right - 10);
}

// A captioned group around rows of the given height, from y; answers the
// top of its content.
int placeGroup(ACtrlGroupBox& group, int y, int contentHeight, const NdLayout& row)
{
    group.setSize(group.rect().width(), group.groupFrameHeight() + contentHeight);
    return y + group.layoutAsGroup(y, row);
}

} // namespace

PnColorInterp::PnColorInterp(DlgX3D_ColorInterp* dialog)
    : NdPanel(dialog, dialog->copy(), vrml::ZNode(), L"Color Interpolator", L"PnColorInterp"),
      keyEditor_(kKeyNumberEdit, 5610, kKeyValueEdit, 5611, kColorButton), insertGroup_(L"Insert New Key"),
      addRow_(9252, 5612, kAddButton, L"Number of keys to add", L"Add"),
      addNote_(L"The new keys will be added after the current key"), deleteGroup_(L"Delete Key"),
      deleteRow_(kDeleteButton, L"Delete the current key", L"Delete"), animationGroup_(L"Test Animation"),
      durationRow_(9253, 5613, L"Duration:", L"seconds"), startRow_(9254, 5614, L"Start at key number"),
      startStop_(kStartButton, kStopButton, L"Start", L"Stop")
{
    ctrls().addAll(keyEditor_);
    ctrls().add(insertGroup_);
    ctrls().addAll(addRow_);
    ctrls().add(addNote_);
    ctrls().add(deleteGroup_);
    ctrls().addAll(deleteRow_);
    ctrls().add(animationGroup_);
    ctrls().addAll(durationRow_);
    ctrls().addAll(startRow_);
    ctrls().addAll(startStop_);
}

DlgX3D_ColorInterp* PnColorInterp::colorDialog() const
{
    return dynamic_cast<DlgX3D_ColorInterp*>(dialog());
}

void PnColorInterp::layout()
{
    // The key editor and Delete on the left, Add and the test animation on
    // the right, both below the preview strip.
    const NdLayout left(15, 130, 340);
    const NdLayout right(345, 490, 670);
    int y = 200;
    y += keyEditor_.layout(y, left) + 5;
    int top = placeGroup(deleteGroup_, y, deleteRow_.maxHeight() + 4, left);
    innerRow(left).placeTwo(16, deleteRow_.label(), deleteRow_.button());
    deleteRow_.moveBy(top);

    y = 200;
    top = placeGroup(insertGroup_, y, addRow_.maxHeight() + addNote_.getHeight() + 8, right);
    const NdLayout insertRow = innerRow(right);
    insertRow.placeFour(33, addRow_.label(), addRow_.edit(), addRow_.spin(), addRow_.button());
    addRow_.moveBy(top);
    insertRow.placeOne(0, addNote_);
    // The note goes below the add row; the gap of 2 comes out of the 8 spare units counted into
    // the group's height.
    addNote_.moveTo(addNote_.rect().top + top + addRow_.maxHeight() + 2, addNote_.rect().left);
    y = insertGroup_.rect().bottom + 5;

    const int rows = durationRow_.maxHeight() + startRow_.maxHeight() + startStop_.maxHeight() + 8;
    top = placeGroup(animationGroup_, y, rows, right);
    const NdLayout animationRow = innerRow(right);
    top += durationRow_.layout(top, animationRow);
    animationRow.placeThree(23, startRow_.label(), startRow_.edit(), startRow_.spin());
    startRow_.moveBy(top);
    top += startRow_.maxHeight() + 4;
    animationRow.placeTwo(14, startStop_.first(), startStop_.second());
    startStop_.moveBy(top);
}

void PnColorInterp::readValues()
{
    durationRow_.setValue(5);
}

void PnColorInterp::activate()
{
    keyEditor_.initRange();
    if (DlgX3D_ColorInterp* dlg = colorDialog())
        dlg->keysSwitch().field(L"whichChoice").setInt(0);
    // The start key's range of 0 to 5 lasts only until refreshKeys below sets it from the key
    // count.
    addRow_.setRange(1, 5);
    durationRow_.setRange(1, 5);
    startRow_.setRange(0, 5);
    addRow_.setGrowth(kGrowMax);
    durationRow_.setGrowth(kGrowMax);
    refreshKeys();
    ctrls().showAll(true);
    if (DlgX3D_ColorInterp* dlg = colorDialog())
        dlg->setNavigationMode(L"ColorInterp");
}

bool PnColorInterp::deactivate()
{
    // whichChoice -1 shows no child of the Switch, so the key scale leaves the preview with this
    // panel; activate selects child 0 again.
    if (DlgX3D_ColorInterp* dlg = colorDialog())
        dlg->keysSwitch().field(L"whichChoice").setInt(-1);
    return NdPanel::deactivate();
}

void PnColorInterp::loadKeys(qwk::GenElem* node)
{
    const vrml::ZNode handle(node);
    // Both lists start empty, so a missing field or one of another type loads as no entries and
    // cannot leave the former node's keys in the editor.
    qwk::DoubleList keyList;
    qwk::Color3FList colourList;
    if (const qwk::GenValue* value = handle.field(L"key").value())
        if (const qwk::DoubleList* list = value->getDoubleList())
            keyList.assign(*list);
    if (const qwk::GenValue* value = handle.field(L"keyValue").value())
        if (const qwk::Color3FList* list = value->getColor3FList())
            colourList.assign(*list);
    keyEditor_.setKeys(keyList, colourList);
}

void PnColorInterp::storeKeys(qwk::GenElem* node)
{
    const vrml::ZNode handle(node);
    handle.field(L"key").setDoubleList(keys());
    handle.field(L"keyValue").setColorList(colours());
}

// Unlike showCurrentKey, this sends the whole key list to the scale again, which a changed key
// value needs; the colour sample is left as it is.
void PnColorInterp::showKeysOnScale()
{
    if (DlgX3D_ColorInterp* dlg = colorDialog()) {
        dlg->keyScale().setKeys(keys(), colours());
        dlg->keyScale().placePointers(keyEditor_.currentIndex());
        dlg->repaintPreview();
    }
}

void PnColorInterp::showCurrentKey()
{
    DlgX3D_ColorInterp* dlg = colorDialog();
    if (!dlg)
        return;
    const int current = keyEditor_.currentIndex();
    // Also gives the keys worker the current key's drag range, so that a drag
    // after a key was chosen by its number stays between its neighbours.
    dlg->selectKeyMarker(current);
    dlg->sampleRect().setColor(x3d::model2d::keyColourOrBlack(colours(), current));
    dlg->repaintPreview();
}

void PnColorInterp::setCurrentKeyValue(double value)
{
    // The value passes through the editor first and showKeysOnScale reads the keys back from it,
    // so the scale shows the value as the editor took it, not as it was asked for.
    keyEditor_.setCurrentKeyValue(value);
    keyEditor_.invalidateAll();
    showKeysOnScale();
}

void PnColorInterp::refreshKeys()
{
    const int n = keys().count();
    // With 5 keys the range is 0 to 3, so the chosen start key has another key after it to run
    // towards. With two keys or fewer only 0 is left, and the max keeps the limit from going
    // negative.
    startRow_.setRange(0, std::max(0, n - 2));
    addRow_.setValue(1);
    startRow_.setValue(0);
    if (DlgX3D_ColorInterp* dlg = colorDialog())
        dlg->keyScale().setKeys(keys(), colours());
    showCurrentKey();
}

void PnColorInterp::onScroll(int code, int position, QWidget* scrollWindow)
{
    // A result of 1 is handled as a change of the current key and 2 as a change of its value. The
    // three rows below get the event whatever the result.
    switch (keyEditor_.onScroll(code, position, scrollWindow)) {
    case 1:
        showCurrentKey();
        break;
    case 2:
        showKeysOnScale();
        break;
    default:
        break;
    }
    addRow_.onScroll(code, position, scrollWindow);
    durationRow_.onScroll(code, position, scrollWindow);
    startRow_.onScroll(code, position, scrollWindow);
}

void PnColorInterp::onButtonClicked(int id)
{
    DlgX3D_ColorInterp* dlg = colorDialog();
    switch (id) {
    case kColorButton:
        keyEditor_.editCurrentColor();
        // A new colour leaves the number of keys alone, so refreshKeys is not used here: it would
        // put the add count back to 1 and the start key back to 0.
        showCurrentKey();
        if (dlg)
            dlg->keyScale().setKeys(keys(), colours());
        break;
    case kAddButton: {
        // Without a current key there is nothing to insert after, so Add does nothing then and
        // shows no message.
        if (keyEditor_.currentIndex() < 0)
            break;
        const int32_t count = addRow_.edit().getValue();
        // A count of 10000 is still accepted; 0, a negative count or 10001 brings up the warning
        // and leaves the keys unchanged.
        if (count > 0 && count <= kMaxKeysToAdd) {
            keyEditor_.insertKeys(count);
            refreshKeys();
        } else {
            qwk::prompter().messageBox(L"Enter the number of keys to insert", L"OrvelX3D",
                                       qwk::Prompter::Buttons::Ok, qwk::Prompter::Icon::Warning);
        }
        break;
    }
    case kDeleteButton:
        keyEditor_.deleteCurrentKey();
        refreshKeys();
        break;
    case kStartButton:
        if (dlg) {
            dlg->startTestAnimation(startRow_.edit().getValue(), durationRow_.edit().getValue());
            dlg->repaintPreview();
        }
        break;
    case kStopButton:
        if (dlg) {
            dlg->stopTestAnimation();
            dlg->repaintPreview();
        }
        break;
    default:
        break;
    }
}

void PnColorInterp::onEditKillFocus(int id)
{
    if (id == kKeyNumberEdit) {
        keyEditor_.onIndexEdited();
        showCurrentKey();
    } else if (id == kKeyValueEdit) {
        keyEditor_.onKeyValueEdited();
        // The full refresh also resets the add count to 1 and the start key to 0.
        refreshKeys();
    }
}
