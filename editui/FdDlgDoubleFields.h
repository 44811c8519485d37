// The dialogs of double-valued fields, one edit per component: SFDouble
// (also SFFloat and SFTime), SFVec2d and SFVec3d.
#pragma once

#include "editui/FieldDialog.h"

#include <vector>

class QLineEdit;

// One labelled edit per value; OK reads every edit as a finite double.
class FdDlgDoubleFields : public FieldDialog {
  public:
    struct Row {
        int labelId;
        std::wstring label;
        int editId;
        double value;
    };
    FdDlgDoubleFields(const std::wstring& caption, const std::vector<Row>& rows);

    double value(int row) const { return m_values[row]; }

    void accept() override;

  private:
    std::vector<double> m_values;
    std::vector<QLineEdit*> m_edits;
};

// Caption "SFDouble", the title in label 5090, edit 5091.
class FdDlgSFDouble : public FdDlgDoubleFields {
  public:
    FdDlgSFDouble(const std::wstring& label, double value);
};

// Caption "SFVec2d - " + title, labels "X", "Y", edits 5152 and 5153.
class FdDlgSFVec2d : public FdDlgDoubleFields {
  public:
    FdDlgSFVec2d(const std::wstring& title, double x, double y);
};

// Caption "SFVec3d - " + title, labels "X", "Y", "Z", edits 5173 to 5175.
class FdDlgSFVec3d : public FdDlgDoubleFields {
  public:
    FdDlgSFVec3d(const std::wstring& title, double x, double y, double z);
};
