/*
 * Picks an interval between two keys and scales it or evens out its spacing. The keys belong to
 * the dialog's keys panel; this one holds only the interval's ends and the factor, and without
 * that panel activate and onButtonClicked do nothing. A button changes the keys through that
 * panel's editor and then updates both scales, while a change of an end only needs showInterval.
 */
#include "editui/PnColorInterpV.h"

#include "appframe/NdLayout.h"
#include "editui/DlgX3D_ColorInterp.h"
#include "editui/PnColorInterp.h"
#include "runtime/ZField.h"

#include <algorithm>

namespace {

constexpr int kScaleButton = 8050;
constexpr int kSpacingButton = 8051;
constexpr int kFirstEdit = 9250;
constexpr int kLastEdit = 9251;

NdLayout innerRow(const NdLayout& row)
{
    return NdLayout(row.left + 10, row.split, row.right - 10);
}

} // namespace

PnColorInterpV::PnColorInterpV(DlgX3D_ColorInterp* dialog)
    : NdPanel(dialog, dialog->copy(), vrml::ZNode(), L"Key Intervals", L"PnColorInterpV"),
      selector_(kFirstEdit, 5610, kLastEdit, 5611), scalingGroup_(L"Scaling"),
      factorRow_(9252, 5612, L"Scale Factor:"), scaleRow_(kScaleButton, L"Scale selected interval", L"Scale"),
      spacingGroup_(L""),
      spacingRow_(kSpacingButton, L"Space keys in selected interval evenly", L"Adjust spacing")
{
    ctrls().addAll(selector_);
    ctrls().add(scalingGroup_);
    ctrls().addAll(factorRow_);
    ctrls().addAll(scaleRow_);
    ctrls().add(spacingGroup_);
    ctrls().addAll(spacingRow_);
}

DlgX3D_ColorInterp* PnColorInterpV::colorDialog() const
{
    return dynamic_cast<DlgX3D_ColorInterp*>(dialog());
}

void PnColorInterpV::layout()
{
    selector_.layout(200, NdLayout(15, 130, 340));

    const NdLayout right(345, 490, 670);
    const NdLayout inner = innerRow(right);
    const int rows = factorRow_.maxHeight() + scaleRow_.maxHeight() + 8;
    scalingGroup_.setSize(scalingGroup_.rect().width(), scalingGroup_.groupFrameHeight() + rows);
    int top = 200 + scalingGroup_.layoutAsGroup(200, right);
    inner.placeThree(23, factorRow_.label(), factorRow_.edit(), factorRow_.spin());
    factorRow_.moveBy(top);
    top += factorRow_.maxHeight() + 4;
    inner.placeTwo(16, scaleRow_.label(), scaleRow_.button());
    scaleRow_.moveBy(top);

    const int y = scalingGroup_.rect().bottom + 5;
    spacingGroup_.setSize(spacingGroup_.rect().width(),
                          spacingGroup_.groupFrameHeight() + spacingRow_.maxHeight() + 4);
    top = y + spacingGroup_.layoutAsGroup(y, right);
    inner.placeTwo(16, spacingRow_.label(), spacingRow_.button());
    spacingRow_.moveBy(top);
    // Every layout puts the factor back to 1, so a factor typed before another layout call is
    // lost.
    factorRow_.setValue(1.0);
}

void PnColorInterpV::activate()
{
    DlgX3D_ColorInterp* dlg = colorDialog();
    PnColorInterp* keys = dlg ? dlg->keysPanel() : nullptr;
    if (!keys)
        return;
    dlg->intervalsSwitch().field(L"whichChoice").setInt(0);
    // An empty list counts as one key, so the selector gets a count of at least 1. One key gives
    // the interval 0 to 0, on which the buttons do nothing; two or more give 0 to 1.
    const int n = std::max(1, keys->keys().count());
    selector_.setKeyCount(n);
    selector_.setInterval(0, n == 1 ? 0 : 1);
    // The keys may have been edited on the keys panel in the meantime, so the interval scale takes
    // them again at each activation.
    dlg->intervalScale().setKeys(keys->keys(), keys->colours());
    showInterval();
    ctrls().showAll(true);
    dlg->setNavigationMode(L"ColorInterpV");
}

bool PnColorInterpV::deactivate()
{
    // whichChoice -1 shows no child of the Switch, which takes the interval scale out of the
    // preview.
    if (DlgX3D_ColorInterp* dlg = colorDialog())
        dlg->intervalsSwitch().field(L"whichChoice").setInt(-1);
    return NdPanel::deactivate();
}

void PnColorInterpV::showInterval()
{
    DlgX3D_ColorInterp* dlg = colorDialog();
    if (!dlg)
        return;
    const int f = first();
    const int l = last();
    dlg->intervalScale().placePointers(f);
    dlg->intervalScale().placeSecondPointers(l);
    // The band needs a key at both ends, so a negative index skips it, while the markers are still
    // given the index.
    if (f >= 0 && l >= 0)
        dlg->updateIntervalBand();
    dlg->repaintPreview();
}

void PnColorInterpV::refreshInterval()
{
    DlgX3D_ColorInterp* dlg = colorDialog();
    PnColorInterp* keys = dlg ? dlg->keysPanel() : nullptr;
    if (!keys)
        return;
    dlg->intervalScale().setKeys(keys->keys(), keys->colours());
    showInterval();
}

void PnColorInterpV::onScroll(int code, int position, QWidget* scrollWindow)
{
    if (selector_.onScroll(code, position, scrollWindow))
        showInterval();
    // The factor is read only when "Scale" is pressed, so a change of its spin needs no redraw.
    factorRow_.onScroll(code, position, scrollWindow);
}

void PnColorInterpV::onButtonClicked(int id)
{
    DlgX3D_ColorInterp* dlg = colorDialog();
    PnColorInterp* keys = dlg ? dlg->keysPanel() : nullptr;
    const int f = first();
    const int l = last();
    // An interval needs two different keys: with first and last both 2 there is nothing to scale
    // or space.
    if (!keys || f >= l)
        return;
    if (id == kScaleButton) {
        const double factor = factorRow_.edit().getValue();
        // A factor of 0 would collapse the interval and a negative one would reverse it, so both
        // are refused and the keys stay as they are.
        if (factor <= 0)
            return;
        keys->keyEditor().scaleInterval(f, l, factor);
    } else if (id == kSpacingButton) {
        keys->keyEditor().spaceIntervalEvenly(f, l);
    } else {
        return;
    }
    // The key scale on the other panel shows the moved keys as well.
    dlg->keyScale().setKeys(keys->keys(), keys->colours());
    refreshInterval();
}

void PnColorInterpV::onEditKillFocus(int id)
{
    // Leaving another edit, such as the scale factor's, returns without a redraw because the
    // interval has not changed.
    if (id == kFirstEdit)
        selector_.onFirstEdited();
    else if (id == kLastEdit)
        selector_.onLastEdited();
    else
        return;
    showInterval();
}
