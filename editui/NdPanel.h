// The base of every panel (tab page) of the node dialogs: it knows the node of
// the dialog's copy it edits and that node's counterpart in the preview.
#pragma once

#include "appframe/APanelDlg.h"
#include "runtime/ZNode.h"

#include <string>

class DlgNd;

namespace qwk {
class GenElem;
}

class NdPanel : public APanel {
  public:
    NdPanel(DlgNd* dialog, qwk::GenElem* editedNode, const vrml::ZNode& previewNode,
            const std::wstring& title, const std::wstring& key);
    // Forgets both nodes; the controls go with the members.
    ~NdPanel() override;

    void destroy() override { delete this; }
    // Panels that fill themselves on activation read nothing here.
    void readValues() override {}
    bool deactivate() override;
    bool canShow() override { return true; }
    // The help topic of the edited node's type.
    void showHelp() override;
    void onScroll(int /*code*/, int /*position*/, QWidget* /*scrollWindow*/) override {}
    void onSelChange(int /*id*/) override {}

    // Registers a new panel with this panel's open dialog: laid out, its
    // controls created hidden and filled.
    void insertIntoDialog(NdPanel* panel);
    // Repaints the preview after a value went into the preview node.
    void invalidatePreview();

    DlgNd* nodeDialog() const;
    qwk::GenElem* editedNode() const { return editedNode_; }
    void setEditedNode(qwk::GenElem* node) { editedNode_ = node; }
    const vrml::ZNode& previewNode() const { return previewNode_; }
    void setPreviewNode(const vrml::ZNode& node) { previewNode_ = node; }

  private:
    qwk::GenElem* editedNode_;
    vrml::ZNode previewNode_;
};
