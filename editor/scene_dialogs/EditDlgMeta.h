// "Meta Data" entry: one name and a content of one or more lines, and the
// two operations that add or change an entry of the metadata lists with it.
#pragma once

#include "editui/FieldDialog.h"

#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace qwk {
class StringList;
}

class EditDlgMeta : public FieldDialog {
  public:
    // The content as stored: lines joined by CR LF.
    EditDlgMeta(const std::wstring& name, const std::wstring& content);

    std::wstring name() const;
    // The typed lines joined by CR LF.
    std::wstring content() const;

  protected:
    // OK: the checks first; a refusal keeps the dialog open.
    void accept() override;

  private:
    QLineEdit* m_name;
    QPlainTextEdit* m_content;
};

// Appends the entry of the dialog to the lists after OK with a name and a
// content; false (nothing added, nothing said) otherwise.
bool addMetaEntry(qwk::StringList& names, qwk::StringList& contents);
// Replaces the entry at the index after OK; false for an index outside the
// lists or Cancel.
bool editMetaEntry(int index, qwk::StringList& names, qwk::StringList& contents);
