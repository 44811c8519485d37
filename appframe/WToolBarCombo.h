// A drop-down list that sits in a toolbar and belongs to a frame; a user's
// choice reaches onTextChosen, a selection made by the program does not.
#pragma once

#include <QComboBox>

class QMainWindow;

class WToolBarCombo : public QComboBox {
  public:
    explicit WToolBarCombo(QWidget* parent = nullptr);

    QMainWindow* frame() const { return frame_; }
    void setFrame(QMainWindow* frame) { frame_ = frame; }

    // The text of the item the user chose.
    virtual void onTextChosen(const QString& text);

  private:
    QMainWindow* frame_ = nullptr;
};
