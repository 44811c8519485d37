// The SFBool dialog: the title as its label and the radio buttons "true"
// and "false".
#pragma once

#include "editui/FieldDialog.h"

class QRadioButton;

class FdDlgSFBool : public FieldDialog {
  public:
    FdDlgSFBool(const std::wstring& label, bool value);

    bool value() const { return m_value; }

    void accept() override;

  private:
    bool m_value;
    QRadioButton* m_true;
};
