// The "Grid Setting" dialog: the grid's centre, the spacing of its lines and
// their number on each side of the axis; runGridSettings runs it.
#pragma once

#include "editui/FieldDialog.h"

#include <cstdint>

class QLineEdit;

class DlgGridSetting : public FieldDialog {
  public:
    static constexpr int kCenterX = 5541;
    static constexpr int kCenterY = 5542;
    static constexpr int kCenterZ = 5543;
    static constexpr int kSpacing = 5544;
    static constexpr int kLineCount = 5545;
    // A larger count would build more lines than the view can draw.
    static constexpr int32_t kMaxLineCount = 1000;

    DlgGridSetting(float centerX, float centerY, float centerZ, float spacing, int32_t lineCount);

    float centerX() const { return m_center[0]; }
    float centerY() const { return m_center[1]; }
    float centerZ() const { return m_center[2]; }
    float spacing() const { return m_spacing; }
    int32_t lineCount() const { return m_lineCount; }

    // Reads the boxes in order; the first that does not hold a finite number
    // (a line count from 1 to 1000) is refused and keeps the dialog open.
    void accept() override;

  private:
    float m_center[3];
    float m_spacing;
    int32_t m_lineCount;
    QLineEdit* m_centerEdits[3];
    QLineEdit* m_spacingEdit;
    QLineEdit* m_lineCountEdit;
};

// Runs the dialog with the values (as single precision); after OK all five
// are written back and the result is true; Cancel leaves them and answers false.
bool runGridSettings(double& centerX, double& centerY, double& centerZ, int& lineCount, double& spacing);
