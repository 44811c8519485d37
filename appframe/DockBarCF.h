// A sizing dock bar with a caption: docked, a 12-pixel strip with the title
// and a close button, in the active colours while the focus is inside the
// bar; floating, a plain title row. The frame's three panes are such bars.
#pragma once

#include "appframe/DockBarSZ.h"

#include <QStringList>

class DockBarCaption;

class DockBarCF : public DockBarSZ {
  public:
    // The caption's thickness when docked, unless the font needs more.
    static constexpr int kGripperSize = 12;
    static constexpr int kCloseButtonSize = 11;
    static constexpr double kCaptionPointSize = 8.5;

    explicit DockBarCF(QWidget* parent = nullptr);
    ~DockBarCF() override;

    // "Tahoma" when the families hold it, else "Arial".
    static QString captionFontFamily(const QStringList& families);

    // Docked on one of the frame's four sides.
    bool hasGripper() const;
    // The keyboard focus lies in the bar.
    bool isActive() const { return active_; }
    DockBarCaption* caption() const { return caption_; }

  protected:
    void onSituationChanged() override;

  private:
    void onFocusChanged(QWidget* now);

    DockBarCaption* caption_;
    QMetaObject::Connection focusWatch_;
    bool active_ = false;
};
