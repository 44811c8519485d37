// CtrlQwkGrid's drawing: every cell by the grid itself, from the texts it
// holds (never the model's, except a colour row's colour), and the empty text.
#include "appframe/CtrlComboBox.h"
#include "appframe/CtrlEdit.h"
#include "appframe/CtrlHeader.h"
#include "appframe/CtrlQwkGrid.h"
#include "appframe/CtrlVecPopup.h"
#include "appframe/GridCellSwatch.h"
#include "appframe/QtText.h"
#include "base/Colors.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

// A popup is a window of its own and stays put when the cell under it scrolls away. The cell's
// present screen position is therefore compared with the one kept when the popup opened, and a
// difference cancels the edit.
void CtrlQwkGrid::closePopupsWhoseCellMoved()
{
    // Without a valid editing cell there is no rectangle to compare, so whichever popup is open is
    // cancelled.
    if (!isValidCell(m_editRow, m_editColumn)) {
        if (m_combo)
            onComboBoxCancel();
        if (m_vec2)
            onVec2DCancel();
        if (m_vec3)
            onVec3DCancel();
        return;
    }
    const QRect cell = cellRect(m_editRow, m_editColumn);
    const QPoint topLeft = viewport()->mapToGlobal(cell.topLeft());
    // The vector popups open at top plus height, one pixel below QRect::bottom(). For a cell at
    // top 40 with height 20 that is 60, while bottom() gives 59; using bottom() here would cancel
    // an unmoved popup at its first check.
    const QPoint bottomLeft = viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height()));
    if (m_combo && m_combo->cellTopLeft() != topLeft)
        onComboBoxCancel();
    if (m_vec2 && m_vec2->recordedTopLeft() != bottomLeft)
        onVec2DCancel();
    if (m_vec3 && m_vec3->recordedTopLeft() != bottomLeft)
        onVec3DCancel();
}

void CtrlQwkGrid::paintEvent(QPaintEvent* event)
{
    // Scrolling repaints the viewport, which makes this a fitting place for the check. The
    // in-place edit box is not part of it.
    if (m_customDraw && (m_combo || m_vec2 || m_vec3))
        closePopupsWhoseCellMoved();
    QTableView::paintEvent(event);
    // With rows present, the base class has already drawn the cells through the delegate. Only an
    // empty grid goes on to cover the viewport and show the model's text.
    if (m_rowCount > 0)
        return;
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, m_colors.window);
    std::wstring text;
    getEmptyText(text);
    if (text.empty())
        return;
    painter.setPen(m_colors.windowText);
    painter.drawText(area.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     toQString(text));
}

void CtrlQwkGrid::paintCell(QPainter& painter, const QStyleOptionViewItem& option, int row, int column)
{
    const QRect rect = option.rect;
    const QwkGridItemData* data = getRowData(row);
    // A row without data keeps the defaults of GridCellState for its colours and flags.
    GridCellState state;
    state.hasRowData = data != nullptr;
    if (data) {
        state.rowText = data->textColor;
        state.rowBackground = data->backgroundColor;
        state.enabled = data->enabled;
        state.bold = data->bold;
    }
    state.editingRowFirstCell = row == m_editRow && column == 0;
    state.selected = (option.state & QStyle::State_Selected) != 0;
    // An open edit box takes the keyboard focus from the grid. Counting its focus as the grid's
    // keeps the focused look of the selection while the user types.
    state.gridHasFocus = hasFocus() || (m_edit && m_edit->hasFocus());
    state.showSelectionAlways = m_showSelectionAlways;
    const GridCellLook look = gridCellLook(state, m_colors);

    const int kind = data ? data->editorKind : kNoEditor;
    // Only the row being edited, and only while its list is open, is drawn as a combo box; other
    // combo rows fall through to plain text.
    if (column > 0 && kind == kComboList && m_combo && row == m_editRow) {
        paintComboCell(painter, rect, cellText(row, column), !data || data->enabled);
        return;
    }
    if (column > 0 && kind == kColorDialog) {
        painter.fillRect(rect, look.background);
        paintColorCell(painter, rect, row);
        return;
    }

    painter.fillRect(rect, look.background);
    QRect textRect = rect.adjusted(2, 0, 0, 0);
    // A negative index means no image, and one past the end of the list is ignored, so such a row
    // shows its text alone.
    if (column == 0 && data && data->image >= 0 &&
        static_cast<std::size_t>(data->image) < m_rowImages.size()) {
        const QPixmap& image = m_rowImages[data->image];
        // The size is in logical pixels: a 32-pixel image with a device ratio of 2 takes 16. In a
        // row 20 high it then starts 2 pixels below the top.
        const QSize size = image.deviceIndependentSize().toSize();
        const int left = rect.left() + m_header->spacing();
        painter.save();
        painter.setClipRect(rect);
        painter.drawPixmap(left, rect.top() + (rect.height() - size.height()) / 2, image);
        painter.restore();
        textRect.setLeft(left + size.width());
    }
    QFont font = painter.font();
    if (look.bold) {
        font.setWeight(QFont::Bold);
        painter.setFont(font);
    }
    painter.setPen(look.text);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     toQString(cellText(row, column)));
    // The painter is the caller's, so the bold weight must not carry over into the next cell drawn
    // with it.
    if (look.bold) {
        font.setWeight(QFont::Normal);
        painter.setFont(font);
    }
}

void CtrlQwkGrid::paintColorCell(QPainter& painter, const QRect& rect, int row)
{
    qwk::Color3F color;
    float alpha = 1.0f;
    const bool showAlpha = getCellColor(row, color, alpha);
    // In a row 20 high the swatch is 18 wide and 19 high, and the text starts at 20, which leaves
    // a gap of 2 pixels.
    const int side = rect.height() - 2;
    const QRect swatch(rect.left(), rect.top() + 1, side, rect.height() - 1);
    painter.fillRect(swatch, swatchFill(color));
    // A sunken edge around the swatch.
    painter.setPen(m_colors.shadow3D);
    painter.drawLine(swatch.topLeft(), swatch.topRight());
    painter.drawLine(swatch.topLeft(), swatch.bottomLeft());
    painter.setPen(m_colors.light3D);
    painter.drawLine(swatch.bottomLeft(), swatch.bottomRight());
    painter.drawLine(swatch.topRight(), swatch.bottomRight());
    painter.setPen(isEnabled() ? QColor(Qt::black) : m_colors.greyText);
    const QRect textRect = rect.adjusted(rect.height(), 0, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     toQString(swatchText(color, alpha, showAlpha)));
}

void CtrlQwkGrid::paintComboCell(QPainter& painter, const QRect& rect, const std::wstring& text, bool enabled)
{
    const QRect box = rect.adjusted(1, 1, -1, -1);
    painter.fillRect(box, Qt::white);
    painter.setPen(m_colors.buttonShadow);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the
    // shrinking that keeps the frame inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const int side = box.height();
    // QRect::right() is the last column inside, so 1 is added. A box at 0, 100 wide and 18 high,
    // puts the button at 82 to 99 and the text at 2 to 81.
    const QRect button(box.right() + 1 - side, box.top(), side, side);
    const QRect textRect(box.left() + 2, box.top(), box.width() - side - 2, box.height());
    painter.setPen(enabled ? m_colors.windowText : m_colors.greyText);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, toQString(text));
    painter.fillRect(button, m_colors.buttonFace);
    painter.setPen(m_colors.shadow3D);
    painter.drawRect(button.adjusted(0, 0, -1, -1));
    // A down-pointing triangle of three lines, 5, 3 and 1 pixels long.
    painter.setPen(m_colors.buttonText);
    const int cx = button.left() + button.width() / 2;
    const int cy = button.top() + button.height() / 2 - 1;
    for (int i = 0; i < 3; ++i)
        painter.drawLine(cx - 2 + i, cy + i, cx + 2 - i, cy + i);
}
