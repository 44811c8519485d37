// The two owner-painted colour windows of the run-time dialogs (a swatch and a
// grid of colour cells) and the controls that host them. The colours live in
// the objects, so they answer before the windows exist and after they are gone.
#pragma once

#include "appframe/ACtrl.h"
#include "base/Colors.h"

#include <vector>

class QPainter;

// A colour component in 0..1 as a byte: c * 255 + 0.49 truncated, clamped to 0..255.
int colorComponentByte(float c);

// A swatch filled with its colour, or with grey (204, 204, 204) while disabled.
class ColorCStatic {
  public:
    ColorCStatic() = default;
    ColorCStatic(const ColorCStatic&) = delete;
    ColorCStatic& operator=(const ColorCStatic&) = delete;
    ~ColorCStatic();

    // The window under parent (sized as the rectangle by its control).
    QWidget* makeWindow(QWidget* parent);
    void setColor(const qwk::Color3F& color) { color_ = color; }
    const qwk::Color3F& color() const { return color_; }
    void setEnabledFlag(bool on) { enabled_ = on; }
    bool enabledFlag() const { return enabled_; }
    void paint(QPainter& painter, int width, int height) const;

  private:
    qwk::Color3F color_;
    bool enabled_ = true;
    QPointer<QWidget> window_;
};

// Told when a cell of a colour grid is picked.
class ColorGridCButtonListener {
  public:
    virtual void colorPicked(int row, int column, const qwk::Color3F& color) = 0;

  protected:
    ~ColorGridCButtonListener() = default;
};

// A grid of colour cells, cell (row, column) being colour column + row x
// storage columns; cells that do not fit the drawing area are not painted.
class ColorGridCButton {
  public:
    ColorGridCButton(int width, int height, int columns, int rows, int cellWidth, int cellHeight,
                     int storageColumns, int storageRows);
    ColorGridCButton(const ColorGridCButton&) = delete;
    ColorGridCButton& operator=(const ColorGridCButton&) = delete;
    ~ColorGridCButton();

    QWidget* makeWindow(QWidget* parent);
    void setGrid(int columns, int rows, int cellWidth, int cellHeight);
    // Cells outside the storage are ignored; they read as white.
    void setColorAt(int row, int column, const qwk::Color3F& color);
    qwk::Color3F colorAt(int row, int column) const;
    const qwk::Color3F& lastPicked() const { return lastPicked_; }
    void setListener(ColorGridCButtonListener* listener) { listener_ = listener; }
    // Kept here, so that the state holds before the window exists.
    void setEnabledFlag(bool on) { enabled_ = on; }
    bool enabledFlag() const { return enabled_; }

    void paint(QPainter& painter) const;
    // A left click: a cell of the shown grid becomes the last picked colour and
    // the listener hears of it; the window is repainted in every case. A
    // disabled grid ignores it.
    void click(int x, int y);

  private:
    int index(int row, int column) const;

    int width_;
    int height_;
    int columns_;
    int rows_;
    int cellWidth_;
    int cellHeight_;
    int storageColumns_;
    int storageRows_;
    std::vector<qwk::Color3F> colors_;
    qwk::Color3F lastPicked_{1.0f, 1.0f, 1.0f};
    ColorGridCButtonListener* listener_ = nullptr;
    bool enabled_ = true;
    QPointer<QWidget> window_;
};

class ACtrlColorStatic : public ACtrl {
  public:
    ACtrlColorStatic() : ACtrl(kStaticId, {0, 0, 30, 20}) {}
    int getHeight() const override { return rect().height(); }
    bool create(QWidget* parent) override;
    // Also sets the swatch's enabled flag, and repaints.
    void enable(bool on) override;

    ColorCStatic& swatch() { return swatch_; }
    const ColorCStatic& swatch() const { return swatch_; }

  private:
    ColorCStatic swatch_;
};

class ACtrlColorGridButton : public ACtrl {
  public:
    ACtrlColorGridButton(int id, int width, int height, int columns, int rows, int cellWidth, int cellHeight,
                         int storageColumns, int storageRows);
    int getHeight() const override { return rect().height(); }
    // The window takes the grid's enabled state.
    bool create(QWidget* parent) override;
    // Also sets the grid's enabled flag, so that it holds before the window exists.
    void enable(bool on) override;

    ColorGridCButton& grid() { return grid_; }

  private:
    ColorGridCButton grid_;
};
