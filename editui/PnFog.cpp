/*
 * Edits a fog's colour, type and visibility range while a preview fog follows the changes.
 * readFromNode fills the controls and the preview, the event methods pass a control's new value on
 * to the preview, and writeToNode copies the controls into a node. lastVisibility_ links these
 * paths as the value to fall back on when the edit holds a number the field cannot take.
 * readValues resets the visibility to 10, so it has to run before readFromNode, not after it.
 */
#include "editui/PnFog.h"

#include "appframe/NdLayout.h"
#include "docmodel/GenValue.h"
#include "editui/DlgX3D_Fog.h"
#include "editui/NumberExchange.h"
#include "runtime/ZField.h"

namespace {

constexpr int kColorButton = 8050;
constexpr int kLinearButton = 8051;
constexpr int kExponentialButton = 8052;
constexpr int kVisibilityEdit = 9250;

} // namespace

PnFog::PnFog(DlgX3D_Fog* dialog)
    : NdPanel(dialog, dialog->copy(), vrml::ZNode(), L"Fog", L"PnFog"), color_(kColorButton, L"Color"),
      type_(kLinearButton, kExponentialButton, L"Type", L"Linear", L"Exponential"),
      visibility_(kVisibilityEdit, 5610, L"Visibility"),
      note_(L"The blocks are set at intervals of 10 meters.")
{
    ctrls().addAll(color_);
    ctrls().addAll(type_);
    ctrls().addAll(visibility_);
    ctrls().add(note_);
}

DlgX3D_Fog* PnFog::fogDialog() const
{
    return dynamic_cast<DlgX3D_Fog*>(dialog());
}

void PnFog::layout()
{
    const NdLayout row(15, 85, 310);
    int y = 35;
    // Each row is first placed across the panel and then moved down to y, which grows by the row's
    // height and a gap.
    row.placeThree(23, color_.label(), color_.swatch(), color_.button());
    color_.moveBy(y);
    y += color_.maxHeight() + 8;
    y += type_.layout(y, row) + 8;
    row.placeThree(23, visibility_.label(), visibility_.edit(), visibility_.spin());
    visibility_.moveBy(y);
    y += visibility_.maxHeight() + 12;
    row.placeOne(0, note_);
    note_.moveTo(note_.rect().top + y, note_.rect().left);
}

void PnFog::readValues()
{
    visibility_.setRange(0, 15, 1);
    lastVisibility_ = 10;
    visibility_.setValue(lastVisibility_);
    visibility_.setGrowth(kGrowMax);
}

void PnFog::activate()
{
    ctrls().showAll(true);
}

void PnFog::readFromNode(qwk::GenElem* node)
{
    const vrml::ZNode handle(node);
    if (const qwk::GenValue* value = handle.field(L"color").value())
        color_.setColor(value->getColor());
    // A node without a fogType value counts as Linear, like one with an unknown type.
    const qwk::GenValue* type = handle.field(L"fogType").value();
    if (type && type->getString() == L"EXPONENTIAL")
        type_.selectSecond();
    else
        type_.selectFirst();
    // A missing range stays 0, which in X3D turns the fog off; a range of -5 becomes 0 below as
    // well.
    double range = 0;
    if (const qwk::GenValue* value = handle.field(L"visibilityRange").value())
        range = value->getDouble();
    lastVisibility_ = range < 0 ? 0.0 : range;
    visibility_.setValue(lastVisibility_);
    // The preview shows the node's fog from the start: its type and range as
    // well as its colour.
    if (DlgX3D_Fog* dlg = fogDialog()) {
        dlg->setPreviewColor(color_.getColor());
        // Selection 1 is Exponential, so the flag passed on is true for Linear.
        dlg->setPreviewFogType(type_.getSelection() != 1);
        dlg->previewFog().field(L"visibilityRange").setDouble(lastVisibility_);
    }
    invalidatePreview();
}

void PnFog::writeToNode(qwk::GenElem* node)
{
    const vrml::ZNode handle(node);
    double v = visibility_.edit().getValue();
    // The edit may hold a number that has not been through onEditKillFocus, so it is checked again
    // before it is written.
    if (!fitsFloatField(v)) {
        v = lastVisibility_;
        visibility_.setValue(v);
    }
    // This comes after the fallback because the last shown value can itself be negative:
    // showVisibilityInPreview stores the spin's value without a lower limit. A value of -3 is
    // written as 0.
    if (v < 0)
        v = 0;
    handle.field(L"color").setColor(color_.getColor());
    handle.field(L"fogType").setString(type_.getSelection() == 1 ? L"EXPONENTIAL" : L"LINEAR");
    handle.field(L"visibilityRange").setDouble(v);
}

void PnFog::showVisibilityInPreview()
{
    lastVisibility_ = visibility_.edit().getValue();
    if (DlgX3D_Fog* dlg = fogDialog())
        dlg->previewFog().field(L"visibilityRange").setDouble(lastVisibility_);
    invalidatePreview();
}

void PnFog::showFogTypeInPreview()
{
    if (DlgX3D_Fog* dlg = fogDialog())
        dlg->setPreviewFogType(type_.getSelection() != 1);
    invalidatePreview();
}

void PnFog::onScroll(int code, int position, QWidget* scrollWindow)
{
    if (visibility_.onScroll(code, position, scrollWindow))
        showVisibilityInPreview();
}

void PnFog::onButtonClicked(int id)
{
    switch (id) {
    case kColorButton:
        color_.editColor(L"Fog Color");
        // The preview takes the row's colour once the chooser has closed, whatever its outcome.
        if (DlgX3D_Fog* dlg = fogDialog())
            dlg->setPreviewColor(color_.getColor());
        invalidatePreview();
        break;
    case kLinearButton:
        // The selection has to change first, because showFogTypeInPreview reads it back from the
        // radio row.
        type_.selectFirst();
        showFogTypeInPreview();
        break;
    case kExponentialButton:
        type_.selectSecond();
        showFogTypeInPreview();
        break;
    default:
        break;
    }
}

void PnFog::onEditKillFocus(int id)
{
    if (id != kVisibilityEdit)
        return;
    // A number the field cannot hold neither grows the spin nor reaches the
    // preview: the edit shows the last good value again.
    if (!fitsFloatField(visibility_.edit().getValue())) {
        visibility_.setValue(lastVisibility_);
        return;
    }
    // The number is known to fit by now. The spin takes the typed text first, and
    // showVisibilityInPreview then reads the value back and keeps it as the new fallback.
    visibility_.applyEditText();
    showVisibilityInPreview();
}
