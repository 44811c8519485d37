/*
 * Registers the embedded preview control with the dialog and passes scroll, button, focus and
 * selection callbacks on to the inherited dispatchers.
 */
#include "view3d/window/AX3DPanelDlg.h"

AX3DPanelDlg::AX3DPanelDlg(int firstValue, int secondValue, const std::wstring& title, int kind)
    : APanelDlg(title), preview_(kPreviewId, kind, secondValue), firstValue_(firstValue),
      secondValue_(secondValue)
{
    // The list is handed a member of this dialog, not a separately allocated control.
    ctrls().add(preview_);
}

void AX3DPanelDlg::onScroll(int code, int position, QWidget* scrollWindow)
{
    broadcastScroll(code, position, scrollWindow);
}

void AX3DPanelDlg::onButtonClicked(int id)
{
    dispatchButton(id);
}

void AX3DPanelDlg::onEditKillFocus(int id)
{
    forwardEditKillFocus(id);
}

void AX3DPanelDlg::onSelChange(int id)
{
    forwardSelChange(id);
}
