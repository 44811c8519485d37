// The SFInt32 dialog: the title as its label and one integer edit.
#pragma once

#include "editui/FieldDialog.h"

#include <cstdint>

class QLineEdit;

class FdDlgSFInt32 : public FieldDialog {
  public:
    FdDlgSFInt32(const std::wstring& label, int32_t value);

    int32_t value() const { return m_value; }

    void accept() override;

  private:
    int32_t m_value;
    QLineEdit* m_edit;
};
