// The file-name dialog: one line for a file name or URL and a
// "Browse ..." button that fills it from an open-file chooser.
#pragma once

#include "editui/FieldDialog.h"
#include "editui/FileChoosers.h"

class QLineEdit;

class FdDlgSFString_File : public FieldDialog {
  public:
    FdDlgSFString_File(const std::wstring& title, const std::wstring& text, FileFilterKind kind);

    const std::wstring& text() const { return m_text; }

    void accept() override;

  private:
    void onBrowse();

    FileFilterKind m_kind;
    std::wstring m_text;
    QLineEdit* m_edit;
};
