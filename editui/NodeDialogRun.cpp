#include "editui/NodeDialogRun.h"

#include "editui/DlgNd.h"
#include "editui/NodeCopyBack.h"

bool runNodeDialogOnCopy(DlgNd& dialog, qwk::GenElem* node, const std::function<void()>& beforeCopyBack)
{
    if (!node || !dialog.copy())
        return false;
    dialog.copyIn(node);
    if (dialog.doModal() != ADialogBase::kResultOk)
        return false;
    if (beforeCopyBack)
        beforeCopyBack();
    return copyBackAsOneStep(node, dialog.copy());
}
