/*
 * Edits the width, height and component count of an image and opens its pixels in a grid. m_layout
 * and m_pixels describe the same image and change together in applyLayout(). OK and Edit Pixels
 * both go through readTyped() first and then applyLayout(), so neither works with numbers that
 * were not accepted. A layout applied for Edit Pixels stays in the dialog even when the grid is
 * cancelled.
 */
#include "editui/FdDlgSFImage.h"

#include "appframe/QtText.h"
#include "editui/FieldGridDialogs.h"
#include "editui/NumberExchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FdDlgSFImage::FdDlgSFImage(const std::wstring& title, const ImageLayout& layout, std::vector<uint8_t> pixels)
    : m_layout(layout), m_pixels(std::move(pixels))
{
    setWindowTitle(toQString(L"SFImage - " + title));
    auto* layoutBox = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const struct {
        int labelId;
        const wchar_t* label;
        int editId;
        int32_t value;
    } rows[3] = {{5111, L"Width", 5119, layout.width},
                 {5113, L"Height", 5121, layout.height},
                 {5115, L"Number of components", 5123, layout.components}};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(makeLabel(rows[i].labelId, rows[i].label), i, 0);
        m_edits[i] = makeEdit(rows[i].editId);
        m_edits[i]->setText(toQString(intFieldText(rows[i].value)));
        grid->addWidget(m_edits[i], i, 1);
    }
    grid->addWidget(makeLabel(5117, L"Pixels"), 3, 0);
    QPushButton* editPixels = makeButton(5109, L"Edit Pixels");
    connect(editPixels, &QPushButton::clicked, this, [this] { onEditPixels(); });
    grid->addWidget(editPixels, 3, 1);
    layoutBox->addLayout(grid);
    addOkCancel(layoutBox);
}

bool FdDlgSFImage::readTyped(ImageLayout& typed)
{
    int32_t* numbers[3] = {&typed.width, &typed.height, &typed.components};
    for (int i = 0; i < 3; ++i)
        if (!readIntField(m_edits[i], *numbers[i]))
            return false;
    std::wstring message;
    // The result doubles as the index of the edit to focus, so m_edits must keep the order width,
    // height, components. A negative result means there is no fault.
    const int fault = imageLayoutFault(typed, message);
    if (fault < 0)
        return true;
    warn(message);
    m_edits[fault]->setFocus();
    m_edits[fault]->selectAll();
    return false;
}

// One shrinking number is enough to ask, even if another grows: going from 4 x 4 to 8 x 2 asks
// because the height drops.
bool FdDlgSFImage::applyLayout(const ImageLayout& typed)
{
    if ((typed.width < m_layout.width || typed.height < m_layout.height ||
         typed.components < m_layout.components) &&
        !confirm(L"Some data will be lost when the image is reduced.\nDo you want to continue?"))
        return false;
    // relayPixels() needs the old layout to interpret the old bytes, so m_layout is replaced only
    // afterwards.
    m_pixels = relayPixels(m_pixels, m_layout, typed);
    m_layout = typed;
    return true;
}

void FdDlgSFImage::onEditPixels()
{
    ImageLayout typed;
    // The byte count is tested last because it must be that of the layout just applied. An image
    // without bytes opens no grid.
    if (!readTyped(typed) || !applyLayout(typed) || pixelByteCount(m_layout) == 0)
        return;
    // The grid works on a copy, kept only when it ends with OK.
    std::vector<uint8_t> copy = m_pixels;
    if (editSFImagePixels(copy.data(), m_layout.width, m_layout.height, m_layout.components))
        m_pixels = std::move(copy);
}

void FdDlgSFImage::accept()
{
    ImageLayout typed;
    if (readTyped(typed) && applyLayout(typed))
        QDialog::accept();
}
