// The About box of Help > About OrvelX3D, and the application icon it shows,
// which is also the main window's icon.
#pragma once

#include <QDialog>

class QIcon;

class CAboutDlg : public QDialog {
  public:
    static constexpr int kIcon = 128;
    static constexpr int kVersionText = 1001;
    static constexpr int kDescriptionText = 1002;
    static constexpr int kOk = 1;

    explicit CAboutDlg(QWidget* parent = nullptr);
};

// A shaded cube painted at 16, 32 and 64 pixels.
QIcon applicationIcon();
// Runs the About box modally.
void runAboutBox(QWidget* parent);
