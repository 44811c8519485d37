/*
 * Paints a horizontal column header itself instead of leaving it to the style. The paint event
 * first fills the background; then the base class calls paintSection for the sections in view,
 * which gathers title and image into an Item and hands it to drawItem; the outer frame comes last,
 * over the items. Colours are cached from the palette and read again when it changes, and the
 * image setters only store their data and ask for a repaint.
 */
#include "appframe/CtrlHeader.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

CtrlHeader::CtrlHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    readColors();
}

void CtrlHeader::readColors()
{
    // The Active group is used throughout, so the header looks the same in an inactive window.
    const QPalette& p = palette();
    m_light3D = p.color(QPalette::Active, QPalette::Light);
    m_shadow3D = p.color(QPalette::Active, QPalette::Dark);
    m_buttonFace = p.color(QPalette::Active, QPalette::Button);
    m_buttonText = p.color(QPalette::Active, QPalette::ButtonText);
}

bool CtrlHeader::event(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        readColors();
    return QHeaderView::event(event);
}

void CtrlHeader::setImageList(std::vector<QPixmap> images)
{
    m_images = std::move(images);
    m_imageSize = m_images.empty() ? QSize() : m_images.front().deviceIndependentSize().toSize();
    viewport()->update();
}

void CtrlHeader::setItemImage(int section, int image)
{
    if (section < 0)
        return;
    // Sections never given an image stay at 0: setting section 3 first grows the list to 4
    // entries.
    if (static_cast<std::size_t>(section) >= m_itemImages.size())
        m_itemImages.resize(section + 1, 0);
    m_itemImages[section] = image;
    viewport()->update();
}

void CtrlHeader::paintEvent(QPaintEvent* event)
{
    {
        // This painter must end before the base class opens its own on the same viewport, hence
        // the inner block: a widget takes one active painter at a time.
        QPainter painter(viewport());
        painter.fillRect(event->rect(), m_buttonFace);
    }
    QHeaderView::paintEvent(event);
    // An etched frame around the part the items cover.
    int total = 0;
    for (int i = 0; i < count(); ++i)
        total += sectionSize(i);
    if (total > 0) {
        QPainter painter(viewport());
        const int w = std::min(total, viewport()->width()) - offset();
        const int h = viewport()->height();
        painter.setPen(m_light3D);
        painter.drawLine(0, 0, w - 1, 0);
        painter.drawLine(0, 0, 0, h - 1);
        painter.setPen(m_shadow3D);
        painter.drawLine(0, h - 1, w - 1, h - 1);
        painter.drawLine(w - 1, 0, w - 1, h - 1);
    }
}

void CtrlHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    painter->fillRect(rect, m_buttonFace);
    painter->setFont(font());
    Item item;
    if (model()) {
        QString title = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        if (title.size() > kMaxTitleChars)
            title.truncate(kMaxTitleChars);
        item.title = title;
    }
    if (static_cast<std::size_t>(logicalIndex) < m_itemImages.size())
        item.image = m_itemImages[logicalIndex];
    item.format = defaultAlignment();
    drawItem(*painter, rect.adjusted(kSpacing, 0, -kSpacing, 0), item);
    // Etched separator between neighbouring items, none after the last.
    if (visualIndex(logicalIndex) < count() - 1) {
        // With a rect from x 0 to 99 the dark line is at 98, the light one at 99.
        painter->setPen(m_shadow3D);
        painter->drawLine(rect.right() - 1, rect.top(), rect.right() - 1, rect.bottom() - 2);
        painter->setPen(m_light3D);
        painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom() - 2);
    }
    painter->restore();
}

void CtrlHeader::drawItem(QPainter& painter, QRect rect, const Item& item) const
{
    if (item.image > 0 && static_cast<std::size_t>(item.image) < m_images.size() && rect.width() >= 1) {
        const QPixmap& image = m_images[item.image];
        // Sizes are in device-independent pixels: a 32-pixel image with a ratio of 2 counts as 16,
        // matching the painter's coordinates.
        const QSize size = image.deviceIndependentSize().toSize();
        painter.save();
        painter.setClipRect(rect);
        painter.drawPixmap(rect.left(), rect.top() + (rect.height() - size.height()) / 2, image);
        painter.restore();
        // The title gets the space right of the image: with left 6 and an image 16 wide, its area
        // starts at 28.
        rect.setLeft(rect.left() + size.width() + kSpacing);
    }
    if (item.title.isEmpty())
        return;
    painter.setPen(QColor(0, 0, 255));
    const QString shown = painter.fontMetrics().elidedText(item.title, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
}
