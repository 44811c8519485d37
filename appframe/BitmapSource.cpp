#include "appframe/BitmapSource.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace {

class DrawnBitmaps : public BitmapSource {
  public:
    QImage bitmap(int id) const override
    {
        if (id < kNodeBitmapFirst || id > kNodeBitmapLast)
            return {};
        // Neighbouring ids get far-apart hues (a step of 137 degrees), so
        // related node types next to each other in the range stay apart.
        const int hue = ((id - kNodeBitmapFirst) * 137) % 360;
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Never pure black inside: black is the transparent colour.
        painter.setPen(QColor(48, 48, 48));
        painter.setBrush(QColor::fromHsv(hue, 150, 230));
        painter.drawRoundedRect(QRectF(1.5, 1.5, 12, 12), 3, 3);
        painter.end();
        return image;
    }
};

} // namespace

const BitmapSource& applicationBitmaps()
{
    static const DrawnBitmaps bitmaps;
    return bitmaps;
}
