// "Change Node Name": renames a node (or removes its name) or renames a
// prototype declaration, with runRenameNode and runRenameProto.
#pragma once

#include "editui/FieldDialog.h"

class QLineEdit;

namespace qwk {
class GenElem;
}

class EditDlgNodeName : public FieldDialog {
  public:
    // Exactly one of the node and the declaration is given.
    EditDlgNodeName(qwk::GenElem* scope, qwk::GenElem* node, qwk::GenElem* protoDeclare);

    // OK: refusals keep the dialog open with the text; otherwise the change
    // is made as one undo step and the dialog closes.
    void accept() override;

  private:
    bool renameNode(const std::wstring& name);
    bool renameProto(const std::wstring& name);

    qwk::GenElem* m_scope;
    qwk::GenElem* m_node;
    qwk::GenElem* m_protoDeclare;
    QLineEdit* m_newName;
};

// False at once without a node or declaration; true when the dialog closed with OK.
bool runRenameNode(qwk::GenElem* node, qwk::GenElem* scope);
bool runRenameProto(qwk::GenElem* protoDeclare, qwk::GenElem* scope);
