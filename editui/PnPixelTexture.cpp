/*
 * Paints a small image cell by cell and keeps the edited node and the preview node in step with
 * it. Colours live in the grid control and alphas in alpha_, a separate array. Activation loads
 * the node's image into both stores; a cell click, or a new size or component count, makes
 * applyImage build a whole image from them and write it into both nodes. An image larger than the
 * grid sets readOnly_, which stops painting and writing, because rebuilding it from the cells
 * would cut it down to 32 x 32.
 */
#include "editui/PnPixelTexture.h"

#include "appframe/NdLayout.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "docmodel/GenValue.h"
#include "editui/AppearancePanelHost.h"
#include "runtime/ZField.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kCurrentColorButton = 8052;
constexpr int kGridButton = 8053;
constexpr int kWidthEdit = 9250;
constexpr int kHeightEdit = 9251;
constexpr int kComponentsEdit = 9252;
constexpr int kAlphaEdit = 9253;
// Room for the full 32 cells a side at the smallest cell size: 32 * 5 = 160.
constexpr int kGridPixels = 160;

const qwk::Color3F kWhite(1.0f, 1.0f, 1.0f);

bool hasAlpha(int components)
{
    return components == 2 || components == 4;
}

// Maps 0 .. 255 onto 0 .. 1, so 255 gives 1.0 and 51 gives 0.2.
float byteValue(uint8_t b)
{
    return static_cast<float>(b) / 255.0f;
}

} // namespace

PnPixelTexture::PnPixelTexture(DlgNd* dialog, qwk::GenElem* node, const vrml::ZNode& previewNode)
    : NdPanel(dialog, node, previewNode, kTitle, kKey), imageGroup_(L"Image"),
      widthSpin_(kWidthEdit, 5610, L"Width", L""), heightSpin_(kHeightEdit, 5611, L"Height", L""),
      componentsSpin_(kComponentsEdit, 5612, L"Number of Components", L" (1-4)"),
      grid_(kGridButton, kGridPixels, kGridPixels, kMaxSide, kMaxSide, 5, 5, kMaxSide, kMaxSide),
      current_(kCurrentColorButton, L"Current Color"), alphaSpin_(kAlphaEdit, 5613, L"Transparency"),
      hint_(L"Click on color to change")
{
    repeat_.addTo(ctrls());
    ctrls().add(imageGroup_);
    ctrls().addAll(widthSpin_);
    ctrls().addAll(heightSpin_);
    ctrls().addAll(componentsSpin_);
    ctrls().add(grid_);
    ctrls().addAll(current_);
    ctrls().addAll(alphaSpin_);
    ctrls().add(hint_);
    current_.setColor(kWhite);
}

// The widest grid of each band stays within 160 pixels: 32 * 5, 20 * 8, 16 * 10 and 10 * 16 give
// exactly 160, 24 * 6 gives 144 and 13 * 12 gives 156. The first matching test decides, so they
// must run from the largest side down. A side above 32 would not fit, which is why updateGridSize
// clamps before it asks.
int PnPixelTexture::cellSizeFor(int largerSide)
{
    if (largerSide >= 25)
        return 5;
    if (largerSide >= 21)
        return 6;
    if (largerSide >= 17)
        return 8;
    if (largerSide >= 14)
        return 10;
    if (largerSide >= 11)
        return 12;
    return 16;
}

// Works downwards with y as the next free position: the row layout places controls across, then
// moveTo or moveBy brings them down to y. The group box gets its height last, because that is the
// distance from groupTop to the end of the hint.
void PnPixelTexture::layout()
{
    int y = repeat_.layout(35, 15, 310) + 40;
    const NdLayout row(30, 170, 295);
    const int groupTop = y;
    y += imageGroup_.groupFrameHeight() - 8;
    for (NdCtrlSLongSpinS* spin : {&widthSpin_, &heightSpin_, &componentsSpin_})
        y += spin->layout(y, row) + 2;
    row.placeOne(3, grid_);
    grid_.moveTo(y + 4, grid_.rect().left);
    y = grid_.rect().bottom + 8;
    row.placeThree(23, current_.label(), current_.swatch(), current_.button());
    current_.moveBy(y);
    y += current_.maxHeight() + 4;
    row.placeThree(23, alphaSpin_.label(), alphaSpin_.edit(), alphaSpin_.spin());
    alphaSpin_.moveBy(y);
    y += alphaSpin_.maxHeight() + 4;
    row.placeOne(0, hint_);
    hint_.moveTo(y, hint_.rect().left);
    y += hint_.getHeight();
    imageGroup_.setSize(imageGroup_.rect().width(), y - groupTop + 6);
    imageGroup_.layoutAsGroup(groupTop, NdLayout(20, 170, 305));
}

void PnPixelTexture::readValues()
{
    for (NdCtrlSLongSpinS* spin : {&widthSpin_, &heightSpin_}) {
        spin->setRange(1, kMaxSide);
        spin->setGrowth(kGrowNone);
        spin->setValue(kMaxSide);
    }
    componentsSpin_.setRange(1, 4);
    componentsSpin_.setGrowth(kGrowNone);
    componentsSpin_.setValue(4);
    alphaSpin_.setRange(0, 1, 2);
    alphaSpin_.setGrowth(kGrowNone);
    alphaSpin_.setValue(0);
    updateGridSize();
}

// Clamps to 1 .. 32, so that a value of 0 still gives one cell. The larger side sets one size for
// both directions, which keeps the cells square: 20 x 12 gives cells of 8 pixels and a grid of 160
// x 96. An unchanged size skips setGrid but still redraws, since the colours may have changed.
void PnPixelTexture::updateGridSize()
{
    const int w = widthSpin_.edit().getValue();
    const int h = heightSpin_.edit().getValue();
    if (w != width_ || h != height_) {
        width_ = std::clamp(w, 1, kMaxSide);
        height_ = std::clamp(h, 1, kMaxSide);
        cellSize_ = cellSizeFor(std::max(width_, height_));
        grid_.grid().setGrid(width_, height_, cellSize_, cellSize_);
    }
    grid_.invalidate();
}

// Both nodes receive the same new image. The spin values are clamped again here because
// loadFromNode passes 0 to the spins for a node without an image. If no image can be created, both
// nodes keep what they had.
void PnPixelTexture::applyImage()
{
    if (readOnly_)
        return;
    const int w = std::clamp(static_cast<int>(widthSpin_.edit().getValue()), 1, kMaxSide);
    const int h = std::clamp(static_cast<int>(heightSpin_.edit().getValue()), 1, kMaxSide);
    const int c = std::clamp(static_cast<int>(componentsSpin_.edit().getValue()), 1, 4);
    qwk::ImageHandle* handle = qwk::ImageMan::instance()->createImage(w, h, c);
    if (!handle)
        return;
    qwk::Image* image = handle->image();
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            // The grid takes row before column, while the image and alphaAt take column before
            // row.
            const qwk::Color3F colour = grid_.grid().colorAt(i, j);
            // Every byte is clamped to 0 .. 255, so that an alpha typed
            // outside 0 .. 1 cannot wrap around.
            const uint8_t r = static_cast<uint8_t>(colorComponentByte(colour.r));
            const uint8_t g = static_cast<uint8_t>(colorComponentByte(colour.g));
            const uint8_t b = static_cast<uint8_t>(colorComponentByte(colour.b));
            const uint8_t a = static_cast<uint8_t>(colorComponentByte(alphaAt(j, i)));
            // Red comes first and so doubles as the grey value for one or two components, matching
            // loadFromNode, which reads byte 0 as grey. With two components byte 1 must be alpha,
            // so it replaces green.
            uint8_t pixel[4] = {r, g, b, a};
            if (c == 2)
                pixel[1] = a;
            if (image)
                image->setPixel(j, i, pixel);
        }
    }
    writeBothNodes(*this, L"image", [handle](const vrml::ZField& field) { field.setImage(handle); });
    // Released only after both writes, because the lambda still uses the handle.
    handle->release();
}

void PnPixelTexture::loadFromNode(qwk::GenElem* node)
{
    const vrml::ZNode handle(node);
    const qwk::GenValue* value = handle.field(L"image").value();
    const qwk::ImageHandle* imageHandle = value ? value->getImage() : nullptr;
    const qwk::Image* image = imageHandle ? imageHandle->image() : nullptr;
    const int w = image ? image->width() : 0;
    const int h = image ? image->height() : 0;
    const int c = image ? image->components() : 0;
    widthSpin_.setValue(w);
    heightSpin_.setValue(h);
    componentsSpin_.setValue(c);
    // Judged by the image's own size and not by the spins, whose range ends at 32. It must be set
    // before enableControls reads it.
    readOnly_ = w > kMaxSide || h > kMaxSide;
    ColorGridCButton& cells = grid_.grid();
    // Alphas and colours are reset over the full 32 x 32, so that nothing of a previously loaded
    // image remains in cells the new one does not cover.
    alpha_.fill(0.0f);
    for (int i = 0; i < kMaxSide; ++i)
        for (int j = 0; j < kMaxSide; ++j)
            cells.setColorAt(i, j, kWhite);
    // Only the cells inside both the image and the grid.
    for (int i = 0; i < std::min(h, kMaxSide); ++i) {
        for (int j = 0; j < std::min(w, kMaxSide); ++j) {
            const uint8_t* p = image->pixelAt(j, i);
            if (!p)
                continue;
            // One or two components hold grey first, shown as equal red, green and blue. The alpha
            // index steps 32 per row whatever the image's width: column 3 of row 2 is 3 + 32 * 2 =
            // 67.
            if (c <= 2) {
                const float grey = byteValue(p[0]);
                cells.setColorAt(i, j, qwk::Color3F(grey, grey, grey));
                if (c == 2)
                    alpha_[j + kMaxSide * i] = byteValue(p[1]);
            } else {
                cells.setColorAt(i, j, qwk::Color3F(byteValue(p[0]), byteValue(p[1]), byteValue(p[2])));
                if (c == 4)
                    alpha_[j + kMaxSide * i] = byteValue(p[3]);
            }
        }
    }
    repeat_.loadFromNode(handle);
    enableControls();
}

void PnPixelTexture::enableControls()
{
    const bool editable = !readOnly_;
    for (NdCtrlSLongSpinS* spin : {&widthSpin_, &heightSpin_, &componentsSpin_})
        spin->enableAll(editable);
    grid_.enable(editable);
    current_.enableAll(editable);
    alphaSpin_.enableAll(editable && hasAlpha(componentsSpin_.edit().getValue()));
}

// Loading comes before updateGridSize, which takes the new size from the spins that loadFromNode
// fills.
void PnPixelTexture::activate()
{
    loadFromNode(editedNode());
    grid_.grid().setListener(this);
    ctrls().showAll(true);
    enableControls();
    updateGridSize();
    showAppearancePreview(nodeDialog());
}

bool PnPixelTexture::deactivate()
{
    grid_.grid().setListener(nullptr);
    return NdPanel::deactivate();
}

void PnPixelTexture::colorPicked(int row, int column, const qwk::Color3F&)
{
    onCellClicked(column, row);
}

// The bounds are those of alpha_, not of the current image, so the index below stays inside the
// array.
void PnPixelTexture::onCellClicked(int column, int row)
{
    if (readOnly_ || column < 0 || row < 0 || column >= kMaxSide || row >= kMaxSide)
        return;
    // The grid only picks: the panel paints the cell in the current colour.
    grid_.grid().setColorAt(row, column, current_.getColor());
    grid_.invalidate();
    // Without an alpha component the stored alpha is left alone. Cell and alpha must both be set
    // before applyImage, which reads them back.
    if (hasAlpha(componentsSpin_.edit().getValue()))
        alpha_[column + kMaxSide * row] = static_cast<float>(alphaSpin_.edit().getValue());
    applyImage();
    invalidatePreview();
}

// The tests stop at the first spin that takes the scroll. A new component count also has to switch
// the alpha controls, which a new size does not.
void PnPixelTexture::onScroll(int code, int position, QWidget* scrollWindow)
{
    if (widthSpin_.onScroll(code, position, scrollWindow) ||
        heightSpin_.onScroll(code, position, scrollWindow)) {
        updateGridSize();
        applyImage();
        invalidatePreview();
    } else if (componentsSpin_.onScroll(code, position, scrollWindow)) {
        enableControls();
        updateGridSize();
        applyImage();
        invalidatePreview();
    } else if (alphaSpin_.onScroll(code, position, scrollWindow)) {
        applyImage();
    }
}

void PnPixelTexture::onEditKillFocus(int id)
{
    switch (id) {
    case kWidthEdit:
    case kHeightEdit:
    case kComponentsEdit: {
        NdCtrlSLongSpinS& spin = id == kWidthEdit    ? widthSpin_
                                 : id == kHeightEdit ? heightSpin_
                                                     : componentsSpin_;
        // The typed text has to reach the spin first, because the calls below read the spin's
        // value.
        spin.applyEditText();
        if (id == kComponentsEdit)
            enableControls();
        updateGridSize();
        applyImage();
        invalidatePreview();
        break;
    }
    // The alpha value only applies to cells painted from now on, so no image is written.
    case kAlphaEdit:
        alphaSpin_.applyEditText();
        break;
    default:
        break;
    }
}

void PnPixelTexture::onButtonClicked(int id)
{
    // The repeat flags get the click first; if they handle it, the colour button is not
    // considered.
    if (repeat_.onButtonClicked(*this, id) || id != kCurrentColorButton)
        return;
    current_.editColor(L"Current Color");
    current_.swatch().invalidate();
}
