// The common frame of the field-value dialogs: modal over the active window,
// controls named by their ids, sizes in dialog units, OK and Cancel.
#pragma once

#include <QDialog>
#include <string>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class FieldDialog : public QDialog {
  public:
    // The parent is the application's active window; with none the dialog is
    // centred on the screen.
    FieldDialog();

    // A message box with an OK button and a warning icon, titled "OrvelX3D".
    static void warn(const std::wstring& text);
    // The same box with OK and Cancel; true for OK.
    static bool confirm(const std::wstring& text);

  protected:
    // The minimum size of a template in dialog units, converted with the
    // dialog's font (x: average character width / 4, y: height / 8).
    void setMinimumDialogUnits(int width, int height);
    // A row of the buttons 1 "OK" and 2 "Cancel" at the right; OK is the
    // default button unless Enter belongs to a multi-line edit.
    void addOkCancel(QBoxLayout* layout, bool okIsDefault = true);

    QLabel* makeLabel(int id, const std::wstring& text);
    QLineEdit* makeEdit(int id);
    QPushButton* makeButton(int id, const std::wstring& text);
};

// Runs a dialog modally: true when it ended with OK.
bool runFieldDialog(QDialog& dialog);
