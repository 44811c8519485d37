/*
 * Shows the elements of a multiple-valued field as grid rows and edits them with the buttons
 * beside the grid. The grid owns the lists; withList picks the one for the kind and passes it,
 * with the value of a new element, to a generic lambda, so one handler body serves all the element
 * types. A handler changes the list first, then calls refreshGrid to rebuild the rows, then
 * selects a row again. In pixel mode several consecutive numbers form one row, which rowCount and
 * onMove take into account.
 */
#include "editui/FdDlgMFGrid.h"

#include "appframe/CtrlGridMF.h"
#include "appframe/QtText.h"
#include "base/ItemLists.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Calls f with the grid's list of the kind and the value of a new element.
template <class F> void withList(CtrlGridMF& grid, int32_t kind, F&& f)
{
    switch (kind) {
    case 1:
        f(grid.boolValues(), true);
        break;
    case 3:
        f(grid.color3Values(), qwk::Color3F());
        break;
    case 5:
        f(grid.color4Values(), qwk::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
        break;
    case 7:
        f(grid.doubleValues(), 0.0);
        break;
    case 13:
        f(grid.longValues(), int32_t(0));
        break;
    case 17:
        f(grid.rotationValues(), qwk::Rotation3D());
        break;
    case 25:
        f(grid.vec2Values(), qwk::Point2D());
        break;
    case 29:
        f(grid.vec3Values(), qwk::Point3D());
        break;
    // For any other kind f is not called, so rowCount gives 0 and the handlers leave the lists
    // alone.
    default:
        break;
    }
}

} // namespace

FdDlgMFGrid::FdDlgMFGrid(const std::wstring& title, int32_t kind) : m_kind(kind)
{
    setWindowTitle(toQString(title));
    setMinimumDialogUnits(310, 230);
    auto* layout = new QHBoxLayout(this);
    m_grid = new CtrlGridMF(kind, this);
    m_grid->setObjectName(QStringLiteral("5041"));
    // The grid's place in the template: (9, 9) to (370, 330) pixels.
    m_grid->setMinimumSize(361, 321);
    layout->addWidget(m_grid, 1);

    auto* column = new QVBoxLayout;
    QPushButton* insert = makeButton(5040, L"Insert");
    QPushButton* addNew = makeButton(5042, L"Add New");
    QPushButton* remove = makeButton(5048, L"Delete");
    QPushButton* up = makeButton(5046, L"Move Up");
    QPushButton* down = makeButton(5047, L"Move Down");
    connect(insert, &QPushButton::clicked, this, [this] { onInsert(); });
    connect(addNew, &QPushButton::clicked, this, [this] { onAddNew(); });
    connect(remove, &QPushButton::clicked, this, [this] { onDelete(); });
    connect(up, &QPushButton::clicked, this, [this] { onMove(-1); });
    connect(down, &QPushButton::clicked, this, [this] { onMove(1); });
    // These three change the number of elements, which is fixed in pixel mode; setPixelMode hides
    // them and leaves the move buttons usable.
    m_countButtons[0] = insert;
    m_countButtons[1] = addNew;
    m_countButtons[2] = remove;
    for (QPushButton* button : {insert, addNew, remove, up, down})
        column->addWidget(button);
    column->addStretch(1);
    addOkCancel(column);
    layout->addLayout(column);
}

void FdDlgMFGrid::setPixelMode(int componentsPerPixel)
{
    // Only stores the mode here; the grid learns of it at the next refreshGrid, which therefore
    // has to follow.
    m_pixelMode = true;
    m_componentsPerPixel = componentsPerPixel;
    for (QWidget* button : m_countButtons)
        button->hide();
}

void FdDlgMFGrid::refreshGrid()
{
    m_grid->setPixelMode(m_pixelMode, m_componentsPerPixel);
    m_grid->rebuild();
}

void FdDlgMFGrid::copyPixelBytes(uint8_t* pixels, int64_t count)
{
    const qwk::LongList& values = m_grid->longValues();
    // The smaller count bounds the loop, so neither the list nor the buffer is overrun; bytes past
    // the end of the list keep their values. The mask below wraps instead of clamping: 300 is
    // stored as 44 and -1 as 255.
    const int64_t n = std::min<int64_t>(count, values.count());
    for (int64_t i = 0; i < n; ++i)
        pixels[i] = static_cast<uint8_t>(values.get(static_cast<int>(i)) & 0xFF);
}

int FdDlgMFGrid::selected() const
{
    return m_grid->editingRow();
}

int FdDlgMFGrid::rowCount() const
{
    int n = 0;
    withList(*m_grid, m_kind, [&n](auto& list, const auto&) { n = list.count(); });
    // Twelve values with three components per pixel make four rows. The test for a positive
    // component count also prevents a division by zero.
    return m_pixelMode && m_componentsPerPixel > 0 ? n / m_componentsPerPixel : n;
}

void FdDlgMFGrid::onInsert()
{
    const int row = selected();
    if (row < 0) {
        warn(L"Please select a position for insertion.");
        return;
    }
    withList(*m_grid, m_kind, [row](auto& list, const auto& element) { list.insertAt(row, element); });
    refreshGrid();
    // The new element took over this index and the old one moved down, so the same row number
    // selects the new element.
    m_grid->selectRow(row);
}

void FdDlgMFGrid::onAddNew()
{
    withList(*m_grid, m_kind, [](auto& list, const auto& element) { list.add(element); });
    refreshGrid();
    m_grid->selectRow(rowCount() - 1);
}

void FdDlgMFGrid::onDelete()
{
    const int row = selected();
    if (row < 0) {
        warn(L"Please select an item to delete.");
        return;
    }
    withList(*m_grid, m_kind, [row](auto& list, const auto&) { list.removeAt(row); });
    refreshGrid();
    const int n = rowCount();
    // Stays on the same row number, or on the new last row when the last was deleted; an empty
    // grid selects nothing.
    if (n > 0)
        m_grid->selectRow(row < n ? row : n - 1);
}

void FdDlgMFGrid::onMove(int step)
{
    const int row = selected();
    if (row < 0) {
        warn(L"Please select a position to move.");
        return;
    }
    const int other = row + step;
    if (other < 0 || other >= rowCount())
        return;
    if (m_pixelMode) {
        // A row is a whole pixel: its bytes move together, so no pixel gets
        // another one's components.
        qwk::LongList& bytes = m_grid->longValues();
        // With three components, moving row 1 down swaps values 3, 4 and 5 with values 6, 7 and 8.
        for (int k = 0; k < m_componentsPerPixel; ++k)
            bytes.swap(row * m_componentsPerPixel + k, other * m_componentsPerPixel + k);
    } else {
        withList(*m_grid, m_kind, [row, other](auto& list, const auto&) { list.swap(row, other); });
    }
    // The scroll offsets are read before the rebuild and, after a move down, set again once the
    // row is selected; a move up leaves the scrolling to selectRow.
    const int horizontal = m_grid->getHorzScroll();
    const int vertical = m_grid->getVertScroll();
    refreshGrid();
    m_grid->selectRow(other);
    if (step > 0) {
        m_grid->setHorzScroll(horizontal);
        m_grid->setVertScroll(vertical);
    }
}

void FdDlgMFGrid::accept()
{
    // Must run before the dialog closes, so that a value still open in a cell editor reaches the
    // lists the caller reads.
    m_grid->commitEditors();
    QDialog::accept();
}

void FdDlgMFGrid::reject()
{
    // Closes open cell editors instead of committing them. Rows already inserted, deleted or moved
    // are not put back, so the grid's lists stand for the field's new value only after OK.
    m_grid->closeEditors();
    QDialog::reject();
}
