#include "appframe/DockBarCF.h"

#include "appframe/DockBarCaption.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMainWindow>

DockBarCF::DockBarCF(QWidget* parent) : DockBarSZ(parent), caption_(new DockBarCaption(this))
{
    setTitleBarWidget(caption_);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { onFocusChanged(now); });
    connect(this, &QWidget::windowTitleChanged, caption_, [this] { caption_->update(); });
}

DockBarCF::~DockBarCF()
{
    // The widget's own destruction moves the focus, and this part of the bar
    // is gone by then.
    disconnect(focusWatch_);
}

QString DockBarCF::captionFontFamily(const QStringList& families)
{
    // Asked by the exact name: font matching would answer any name with some font.
    return families.contains(QStringLiteral("Tahoma")) ? QStringLiteral("Tahoma") : QStringLiteral("Arial");
}

bool DockBarCF::hasGripper() const
{
    return dockPosition() != kDockFloating;
}

void DockBarCF::onSituationChanged()
{
    // At the top or bottom the caption runs down the bar's left side.
    const int position = dockPosition();
    QDockWidget::DockWidgetFeatures now = features() & ~QDockWidget::DockWidgetVerticalTitleBar;
    if (position == kDockTop || position == kDockBottom)
        now |= QDockWidget::DockWidgetVerticalTitleBar;
    setFeatures(now);
    caption_->relayout();
    caption_->update();
    DockBarSZ::onSituationChanged();
}

void DockBarCF::onFocusChanged(QWidget* now)
{
    const bool inside = now && (now == this || isAncestorOf(now));
    if (inside != active_) {
        active_ = inside;
        caption_->update();
    }
}
