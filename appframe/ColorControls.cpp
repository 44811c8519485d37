/*
 * Paints a colour swatch and a grid of colour cells, and turns clicks on the grid into picked
 * colours. The colour objects own the state, while their Qt windows merely call back into them to
 * paint or report a click. Each window is held by a QPointer, since its Qt parent may delete it
 * first. The ACtrl classes host these objects and keep the object's enabled flag and the control's
 * in step.
 */
#include "appframe/ColorControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

const QColor kDisabledGrey(204, 204, 204);
const QColor kStripGrey(224, 224, 224);

QColor toQColor(const qwk::Color3F& c)
{
    return QColor(colorComponentByte(c.r), colorComponentByte(c.g), colorComponentByte(c.b));
}

// A window that paints and takes left clicks through its owner.
class OwnerPaintedWindow : public QWidget {
  public:
    OwnerPaintedWindow(QWidget* parent, std::function<void(QPainter&, int, int)> paint,
                       std::function<void(int, int)> click)
        : QWidget(parent), paint_(std::move(paint)), click_(std::move(click))
    {
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paint_(painter, width(), height());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The swatch passes no click function, so the empty case has to be tested before the call.
        if (click_ && event->button() == Qt::LeftButton) {
            const QPoint at = event->position().toPoint();
            click_(at.x(), at.y());
        }
    }

  private:
    std::function<void(QPainter&, int, int)> paint_;
    std::function<void(int, int)> click_;
};

} // namespace

int colorComponentByte(float c)
{
    // For example, 0.5 gives 127.99 and becomes 127, while 1.0 gives 255.49 and is capped at 255.
    const float scaled = c * 255.0f + 0.49f;
    // Written as a negation so that NaN, which fails every comparison, also ends up as 0.
    if (!(scaled > 0.0f))
        return 0;
    // The cap is applied while the value is still a float, because converting one too large for an
    // int is undefined.
    return std::min(255, static_cast<int>(std::min(scaled, 255.0f)));
}

ColorCStatic::~ColorCStatic()
{
    // The window's paint function captures this object, so the window must not outlive it. If Qt
    // has already deleted the window, the pointer is null and nothing happens.
    delete window_.data();
}

QWidget* ColorCStatic::makeWindow(QWidget* parent)
{
    window_ = new OwnerPaintedWindow(
        parent, [this](QPainter& painter, int width, int height) { paint(painter, width, height); }, {});
    return window_;
}

void ColorCStatic::paint(QPainter& painter, int width, int height) const
{
    painter.fillRect(0, 0, width, height, enabled_ ? toQColor(color_) : kDisabledGrey);
}

// Negative storage sizes become 0 before they are multiplied, as they would otherwise turn into
// huge unsigned counts. The colour vector is sized from the two clamped members, so they must stay
// declared before it.
ColorGridCButton::ColorGridCButton(int width, int height, int columns, int rows, int cellWidth,
                                   int cellHeight, int storageColumns, int storageRows)
    : width_(width), height_(height), columns_(columns), rows_(rows), cellWidth_(cellWidth),
      cellHeight_(cellHeight), storageColumns_(std::max(0, storageColumns)),
      storageRows_(std::max(0, storageRows)),
      colors_(static_cast<size_t>(storageColumns_) * static_cast<size_t>(storageRows_),
              qwk::Color3F(1.0f, 1.0f, 1.0f))
{
}

ColorGridCButton::~ColorGridCButton()
{
    delete window_.data();
}

QWidget* ColorGridCButton::makeWindow(QWidget* parent)
{
    window_ = new OwnerPaintedWindow(
        parent, [this](QPainter& painter, int, int) { paint(painter); },
        [this](int x, int y) { click(x, y); });
    return window_;
}

// Changes only the division shown: the stored colours and their row stride stay as they were, and
// no repaint is requested.
void ColorGridCButton::setGrid(int columns, int rows, int cellWidth, int cellHeight)
{
    columns_ = columns;
    rows_ = rows;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
}

int ColorGridCButton::index(int row, int column) const
{
    // The column needs its own check, or it would run into the next row: with 4 storage columns,
    // (0, 4) would address the same colour as (1, 0).
    if (row < 0 || column < 0 || row >= storageRows_ || column >= storageColumns_)
        return -1;
    return column + row * storageColumns_;
}

void ColorGridCButton::setColorAt(int row, int column, const qwk::Color3F& color)
{
    const int i = index(row, column);
    if (i >= 0)
        colors_[static_cast<size_t>(i)] = color;
}

qwk::Color3F ColorGridCButton::colorAt(int row, int column) const
{
    const int i = index(row, column);
    return i >= 0 ? colors_[static_cast<size_t>(i)] : qwk::Color3F(1.0f, 1.0f, 1.0f);
}

void ColorGridCButton::paint(QPainter& painter) const
{
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const int right = (c + 1) * cellWidth_;
            const int bottom = (r + 1) * cellHeight_;
            // A cell that would be cut off is skipped whole: with a width of 100 and cells of 30,
            // column 3 would end at 120 and is not painted.
            if (right > width_ || bottom > height_)
                continue;
            painter.fillRect(c * cellWidth_, r * cellHeight_, cellWidth_, cellHeight_,
                             toQColor(colorAt(r, c)));
        }
    }
    // Three columns of 30 in a width of 100 leave a grey strip of 10 at x = 90. The right strip
    // stops at the grid's bottom and the lower one spans the full width, so they do not overlap.
    const int gridRight = columns_ * cellWidth_;
    const int gridBottom = rows_ * cellHeight_;
    if (gridRight < width_)
        painter.fillRect(gridRight, 0, width_ - gridRight, gridBottom, kStripGrey);
    if (gridBottom < height_)
        painter.fillRect(0, gridBottom, width_, height_ - gridBottom, kStripGrey);
}

void ColorGridCButton::click(int x, int y)
{
    if (!enabled_)
        return;
    // Negative positions are excluded because integer division rounds towards zero: -5 / 30 would
    // count as column 0. The size checks prevent a division by zero.
    if (cellWidth_ > 0 && cellHeight_ > 0 && x >= 0 && y >= 0) {
        const int row = y / cellHeight_;
        const int column = x / cellWidth_;
        if (row < rows_ && column < columns_) {
            lastPicked_ = colorAt(row, column);
            if (listener_)
                listener_->colorPicked(row, column, lastPicked_);
        }
    }
    // Repainting after the listener has run lets colours it changed in the grid show at once.
    if (window_)
        window_->update();
}

bool ACtrlColorStatic::create(QWidget* parent)
{
    return createWindow(
        parent, [this](QWidget* p) { return swatch_.makeWindow(p); }, false);
}

void ACtrlColorStatic::enable(bool on)
{
    swatch_.setEnabledFlag(on);
    ACtrl::enable(on);
    // The swatch switches between its colour and grey with the flag, so it has to be painted
    // again.
    ACtrl::invalidate();
}

ACtrlColorGridButton::ACtrlColorGridButton(int id, int width, int height, int columns, int rows,
                                           int cellWidth, int cellHeight, int storageColumns, int storageRows)
    : ACtrl(id, {0, 0, width, height}),
      grid_(width, height, columns, rows, cellWidth, cellHeight, storageColumns, storageRows)
{
}

bool ACtrlColorGridButton::create(QWidget* parent)
{
    const bool made = createWindow(
        parent, [this](QWidget* p) { return grid_.makeWindow(p); }, false);
    // The flag may have been cleared before there was a window to disable, so it is applied now.
    if (made && !grid_.enabledFlag())
        ACtrl::enable(false);
    return made;
}

void ACtrlColorGridButton::enable(bool on)
{
    grid_.setEnabledFlag(on);
    ACtrl::enable(on);
}
