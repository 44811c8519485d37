// "Add Export": an EXPORT of a local named node (or imported node) under an
// exported name, added or renamed as one undo step.
#pragma once

#include "editui/FieldDialog.h"

#include <string>

class QComboBox;
class QLineEdit;

namespace qwk {
class GenElem;
}

class EditDlgExport : public FieldDialog {
  public:
    // Change mode for an index of an EXPORT of the scope, add mode for -1.
    EditDlgExport(qwk::GenElem* scope, int index);

  protected:
    // OK: the checks first; a refusal keeps the dialog open.
    void accept() override;

  private:
    // Why the names may not be written; empty when they may.
    std::wstring refusal(const std::wstring& localName, const std::wstring& exportedName) const;

    qwk::GenElem* m_scope;
    int m_index;
    QComboBox* m_localList;
    QLineEdit* m_exportedName;
};

// Whether the scope has named nodes or imports to export, counted with the
// named-node table brought up to date.
bool hasExportableNodes(qwk::GenElem* scope);
// The editor in add mode; false without a scope, with nothing to export
// (after a message box) or after Cancel.
bool runAddExport(qwk::GenElem* scope);
// The editor in change mode for the EXPORT at the index; false likewise and
// for an index out of range.
bool runEditExport(int index, qwk::GenElem* scope);
