// The title bar a captioned dock bar sets on itself: the coloured caption
// strip with title and close button while docked, a plain row while floating.
#pragma once

#include <QWidget>

class DockBarCF;
class QAbstractButton;

class DockBarCaption : public QWidget {
  public:
    explicit DockBarCaption(DockBarCF* bar);

    QAbstractButton* closeButton() const { return close_; }
    // The strip's background and text colours in the bar's present state.
    QColor stripColor() const;
    QColor textColor() const;
    // Places the close button for the bar's situation.
    void relayout();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Thickness of the strip: the gripper size, or the font's height when larger.
    int thickness() const;
    bool vertical() const;

    DockBarCF* bar_;
    QAbstractButton* close_ = nullptr;
};
