// The colour dialog of SFColor and SFColorRGBA values: the components as
// numbers in the 0..1 or the 0..255 range, and the colour chooser.
#pragma once

#include "editui/FieldDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class FdDlgSFColor3if : public FieldDialog {
  public:
    // Every opening starts in the 0..1 range; alpha is 1 for a colour without.
    FdDlgSFColor3if(float red, float green, float blue, float alpha, bool hasAlpha);

    float red() const { return m_rgba[0]; }
    float green() const { return m_rgba[1]; }
    float blue() const { return m_rgba[2]; }
    float alpha() const { return m_rgba[3]; }

    void accept() override;

  private:
    void readControls();
    void writeControls();
    void showRange();
    void onRange();
    void onColorChart();

    float m_rgba[4];
    bool m_range255 = false;
    bool m_hasAlpha;
    QLabel* m_labels[4];
    QLineEdit* m_edits[4];
    QPushButton* m_rangeButton;
};
