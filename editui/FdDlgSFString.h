// The string dialogs: a multi-line edit in which Enter adds a line break,
// and a one-line edit.
#pragma once

#include "editui/FieldDialog.h"

class QLineEdit;
class QPlainTextEdit;

// Caption "SFString", the title in label 5140; the text is kept with CR LF
// breaks, as the edit shows them.
class FdDlgSFString : public FieldDialog {
  public:
    FdDlgSFString(const std::wstring& label, const std::wstring& text);

    const std::wstring& text() const { return m_text; }

    void accept() override;

  private:
    std::wstring m_text;
    QPlainTextEdit* m_edit;
};

// Caption "SFString", the title in label 5143; the text as typed.
class FdDlgSFString_1Line : public FieldDialog {
  public:
    FdDlgSFString_1Line(const std::wstring& label, const std::wstring& text);

    const std::wstring& text() const { return m_text; }

    void accept() override;

  private:
    std::wstring m_text;
    QLineEdit* m_edit;
};
