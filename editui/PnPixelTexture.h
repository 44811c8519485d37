// The PixelTexture panel of the Shape dialog: the image painted cell by cell
// on a colour grid of at most 32 x 32 cells in a current colour, with an
// alpha value for two- and four-component images, and the repeat flags.
#pragma once

#include "appframe/ColorControls.h"
#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"
#include "editui/PnImageTexture.h"

#include <array>

class DlgNd;

namespace qwk {
class GenElem;
}

class PnPixelTexture : public NdPanel, public ColorGridCButtonListener {
  public:
    static constexpr const wchar_t* kKey = L"PnPixelTexture";
    static constexpr const wchar_t* kTitle = L"Pixel Texture";
    // The grid's largest width and height in cells.
    static constexpr int kMaxSide = 32;

    PnPixelTexture(DlgNd* dialog, qwk::GenElem* node, const vrml::ZNode& previewNode);

    // The cell size in pixels for the larger side of the image, so that the
    // grid never exceeds 160 pixels.
    static int cellSizeFor(int largerSide);

    void layout() override;
    // The image spins' fixed ranges and first values, then the grid's size.
    void readValues() override;
    bool deactivate() override;
    void activate() override;
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;
    void colorPicked(int row, int column, const qwk::Color3F& color) override;

    // The image's size into the spins and its pixels into the cells (those
    // inside both the image and the grid), the repeat flags into the boxes.
    // An image wider or taller than the grid is shown read-only.
    void loadFromNode(qwk::GenElem* node);
    // The grid takes the width and height spins' size.
    void updateGridSize();
    // The cells as an image of the spins' size and components, written into
    // "image" of both nodes; never for a read-only image.
    void applyImage();
    // The cell takes the current colour and, for two or four components,
    // the alpha value; then the image is written.
    void onCellClicked(int column, int row);

    // True while the image is larger than the grid: its cells are shown but
    // not editable, and the image is never rewritten.
    bool isReadOnly() const { return readOnly_; }
    float alphaAt(int column, int row) const { return alpha_[column + kMaxSide * row]; }
    int cellSize() const { return cellSize_; }
    int gridWidth() const { return width_; }
    int gridHeight() const { return height_; }

    RepeatFlagBoxes& repeatFlags() { return repeat_; }
    NdCtrlSLongSpinS& widthSpin() { return widthSpin_; }
    NdCtrlSLongSpinS& heightSpin() { return heightSpin_; }
    NdCtrlSLongSpinS& componentsSpin() { return componentsSpin_; }
    ACtrlColorGridButton& grid() { return grid_; }
    NdCtrlColor& currentColor() { return current_; }
    NdCtrlSDoubleSpin& alphaSpin() { return alphaSpin_; }

  private:
    // The alpha controls take two or four components; the image controls
    // follow the read-only state.
    void enableControls();

    RepeatFlagBoxes repeat_;
    ACtrlGroupBox imageGroup_;
    NdCtrlSLongSpinS widthSpin_;
    NdCtrlSLongSpinS heightSpin_;
    NdCtrlSLongSpinS componentsSpin_;
    ACtrlColorGridButton grid_;
    NdCtrlColor current_;
    NdCtrlSDoubleSpin alphaSpin_;
    ACtrlStatic hint_;
    std::array<float, kMaxSide * kMaxSide> alpha_{};
    int cellSize_ = 5;
    int width_ = kMaxSide;
    int height_ = kMaxSide;
    bool readOnly_ = false;
};
