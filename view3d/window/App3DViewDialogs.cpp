// The App3DView operations that open the navigation dialogs.
#include "view3d/window/App3DView.h"

#include "base/GStringList.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "runtime/Locale.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "view3d/View3D.h"
#include "view3d/window/NavigationDialogs.h"

#include <cfloat>
#include <cmath>

void App3DView::showMovementHelp()
{
    if (!view3d_)
        return;
    DlgMovementHowTo dialog(view3d_->getCurrentScreenNavMode());
    dialog.setTitle(L"About Movement");
    dialog.doModal();
}

bool App3DView::showStepSizeDialog()
{
    if (!view3d_)
        return false;
    DlgStepSize dialog(view3d_->getForwardStepSize());
    dialog.setTitle(L"Step Size");
    if (dialog.doModal() != ADialogBase::kResultOk)
        return false;
    // The step is kept in single precision: a value beyond it (or infinite)
    // would send the viewer to infinity on the next step, so it changes nothing.
    const double step = dialog.stepValue();
    if (!std::isfinite(step) || std::fabs(step) > FLT_MAX)
        return false;
    view3d_->setForwardStepSize(static_cast<float>(step));
    return true;
}

bool App3DView::showWorldInfo()
{
    if (!view3d_ || !locale_)
        return false;
    vrml::ZScope scope;
    locale_->topZScope(scope);
    const vrml::ZNode node = scope.findWorldInfo();
    std::wstring title;
    qwk::StringList info;
    if (!node.isEmpty()) {
        if (const qwk::GenValue* value = node.field(L"title").value())
            title = value->getString();
        if (const qwk::GenValue* value = node.field(L"info").value())
            if (const qwk::GStringList* strings = value->getStringList())
                strings->appendTo(info, L"");
    }
    DlgShowWorldInfo dialog(title, info);
    dialog.setTitle(L"World Info");
    return dialog.doModal() == ADialogBase::kResultOk;
}
