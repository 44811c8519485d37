// The rotation dialog: axis and angle as four single-precision numbers; a
// zero axis cannot be confirmed.
#pragma once

#include "editui/FieldDialog.h"

class QLineEdit;

class FdDlgSFRotation : public FieldDialog {
  public:
    // The caption reads "SFRotation - " + title, the labels title + ": Axis X" ...
    FdDlgSFRotation(const std::wstring& title, const float values[4]);

    // Axis x, y, z and the angle in radians.
    const float* values() const { return m_values; }

    void accept() override;

  private:
    float m_values[4];
    QLineEdit* m_edits[4];
};
