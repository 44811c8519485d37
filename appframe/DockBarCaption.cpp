#include "appframe/DockBarCaption.h"

#include "appframe/DockBarCF.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// The caption font, chosen once: the family list does not change while the program runs.
QFont captionFont()
{
    static const QString family = DockBarCF::captionFontFamily(QFontDatabase::families());
    QFont font(family);
    font.setPointSizeF(DockBarCF::kCaptionPointSize);
    return font;
}

} // namespace

DockBarCaption::DockBarCaption(DockBarCF* bar) : QWidget(bar), bar_(bar)
{
    setFont(captionFont());
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    close_ = button;
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    close_->setIconSize(QSize(DockBarCF::kCloseButtonSize, DockBarCF::kCloseButtonSize));
    close_->setFixedSize(DockBarCF::kCloseButtonSize, DockBarCF::kCloseButtonSize);
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setToolTip(QStringLiteral("Close"));
    connect(close_, &QToolButton::clicked, bar, [bar] { bar->hideBar(); });
}

QColor DockBarCaption::stripColor() const
{
    if (!bar_->hasGripper())
        return palette().color(QPalette::Window);
    return palette().color(bar_->isActive() ? QPalette::Highlight : QPalette::Mid);
}

QColor DockBarCaption::textColor() const
{
    if (bar_->hasGripper() && bar_->isActive())
        return palette().color(QPalette::HighlightedText);
    return palette().color(QPalette::WindowText);
}

int DockBarCaption::thickness() const
{
    const int text = fontMetrics().height();
    // Floating, the row is a plain title row: room for the text and a margin.
    if (!bar_->hasGripper())
        return std::max(text + 4, DockBarCF::kCloseButtonSize + 4);
    return std::max(DockBarCF::kGripperSize, text);
}

bool DockBarCaption::vertical() const
{
    return bar_->hasGripper() && bar_->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar);
}

QSize DockBarCaption::sizeHint() const
{
    // A vertical title bar is laid out by its width, a horizontal one by its height.
    return vertical() ? QSize(thickness(), 40) : QSize(40, thickness());
}

QSize DockBarCaption::minimumSizeHint() const
{
    // Along the strip only the close button needs room, so the caption
    // never holds the bar above its own minimum.
    const int along = DockBarCF::kCloseButtonSize + 4;
    return vertical() ? QSize(thickness(), along) : QSize(along, thickness());
}

void DockBarCaption::relayout()
{
    updateGeometry();
    const int s = DockBarCF::kCloseButtonSize;
    if (vertical())
        close_->move((width() - s) / 2, 1);
    else
        close_->move(width() - s - 2, (height() - s) / 2);
}

void DockBarCaption::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DockBarCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), stripColor());
    painter.setPen(textColor());
    painter.setFont(font());
    const int s = DockBarCF::kCloseButtonSize;
    if (vertical()) {
        // The title reads upward from the bottom, below the close button.
        const QRect strip(0, s + 3, width(), height() - s - 3);
        painter.save();
        painter.setClipRect(strip);
        painter.translate(strip.left(), strip.bottom());
        painter.rotate(-90);
        painter.drawText(QRect(3, 0, strip.height() - 3, strip.width()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bar_->windowTitle());
        painter.restore();
    } else {
        const QRect strip(3, 0, width() - s - 6, height());
        painter.setClipRect(strip);
        painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bar_->windowTitle());
    }
}
