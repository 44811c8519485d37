// The program's main window. For now a plain titled frame; the editor's
// panes, menus and 3D view are added to it as they are built.
#pragma once

#include <QMainWindow>

class OvMainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit OvMainWindow(QWidget* parent = nullptr);
};

// Application identity used by QSettings and the window titles.
void setupApplicationIdentity();
