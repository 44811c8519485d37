// "Add Import" / "Edit Import": an IMPORT of a node exported by a named
// Inline's scene, added or renamed as one undo step; and the scan for the
// Inlines of a scope that offer something to import.
#pragma once

#include "editui/FieldDialog.h"

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace qwk {
class GenElem;
}

// A named Inline of the scope with its loaded scene.
struct ImportableInline {
    qwk::GenElem* node = nullptr;
    qwk::GenElem* scene = nullptr;
};

// The scope's named Inlines in the order of its named nodes, up to and
// including the first whose scene has an EXPORT; Inlines after it are not
// loaded. False, after a message box saying why, when there is nothing to
// import from.
bool collectImportableInlines(std::vector<ImportableInline>& out, qwk::GenElem* scope);
bool hasImportableInlines(qwk::GenElem* scope);

class EditDlgImport : public FieldDialog {
  public:
    // Edit mode for an index of an IMPORT of the scope, add mode for -1.
    EditDlgImport(qwk::GenElem* scope, std::vector<ImportableInline> inlines, int index);

    // Refills the exported names for the chosen Inline: each EXPORT's AS, or
    // its localDEF where the AS is empty.
    void fillExportedNames();

  protected:
    // OK: the checks first; a refusal keeps the dialog open.
    void accept() override;

  private:
    void onInlineChosen();
    // Refuses, with a message box, what may not be written; empty when it may.
    std::wstring refusal(const std::wstring& inlineName, const std::wstring& exportedName,
                         const std::wstring& importedName) const;

    qwk::GenElem* m_scope;
    std::vector<ImportableInline> m_inlines;
    int m_index;
    QComboBox* m_inlineList;
    QComboBox* m_exportedList;
    QLineEdit* m_importedName;
};

// The editor in add mode; false for a null scope, a failed scan or Cancel.
bool runAddImport(qwk::GenElem* scope);
// The editor in edit mode for the IMPORT at the index; false likewise and
// for an index out of range.
bool runEditImport(int index, qwk::GenElem* scope);
