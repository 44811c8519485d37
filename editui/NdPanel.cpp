/*
 * Ties a panel to its node dialog: hiding controls, showing help, adding panels and repainting the
 * preview.
 */
#include "editui/NdPanel.h"

#include "editui/DlgNd.h"
#include "editui/NodeHelpTopics.h"
#include "x3ddoc/G3dBase.h"

NdPanel::NdPanel(DlgNd* dialog, qwk::GenElem* editedNode, const vrml::ZNode& previewNode,
                 const std::wstring& title, const std::wstring& key)
    : APanel(dialog, title, key), editedNode_(editedNode), previewNode_(previewNode)
{
}

NdPanel::~NdPanel()
{
    editedNode_ = nullptr;
    previewNode_ = vrml::ZNode();
}

bool NdPanel::deactivate()
{
    ctrls().showAll(false);
    return true;
}

void NdPanel::showHelp()
{
    showHelpTopic(vrml::G3dBase::typeId(editedNode_));
}

// Hands the panel over: the dialog receives it, or, with no dialog, it is destroyed here. The
// caller must not delete it afterwards.
void NdPanel::insertIntoDialog(NdPanel* panel)
{
    if (!panel)
        return;
    if (APanelDlg* dlg = dialog())
        dlg->insertPanel(panel);
    else
        panel->destroy();
}

void NdPanel::invalidatePreview()
{
    if (DlgNd* dlg = nodeDialog())
        dlg->preview().invalidate();
}

DlgNd* NdPanel::nodeDialog() const
{
    // Gives null when there is no dialog or it is not a DlgNd, so callers must test the result.
    return dynamic_cast<DlgNd*>(dialog());
}
