/*
 * Shows a table whose contents a derived class supplies through virtual calls, and edits its cells
 * in place. rebuild pulls the texts from getRows into a private store, which the Qt model reads
 * through cellText; later changes go into a separate map laid over that store. Clicks, keys and
 * selection changes move the editing cell, m_editRow and m_editColumn. An editor reports back to a
 * done or cancel handler, which works on whatever cell is recorded there when it runs and passes
 * the value to the derived class.
 */
#include "appframe/CtrlQwkGrid.h"

#include "appframe/CtrlComboBox.h"
#include "appframe/CtrlEdit.h"
#include "appframe/CtrlHeader.h"
#include "appframe/CtrlVecPopup.h"
#include "appframe/KeyTranslation.h"
#include "appframe/QtText.h"
#include "base/StringList.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr int kMaxTitleChars = 29;
constexpr int kMaxFirstColumnChars = 99;
// Longer than any cell can show: a text is cut here before it is measured or drawn.
constexpr int kMaxCellChars = 260;
constexpr int kEditControlId = 9311;
constexpr int kSFColor = 3;
constexpr int kSFColorRGBA = 5;

} // namespace

// The list's texts as Qt sees them: titles, cell texts and the row count.
class CtrlQwkGrid::Model : public QAbstractTableModel {
  public:
    explicit Model(CtrlQwkGrid& grid) : QAbstractTableModel(&grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent) const override
    {
        // The count is the grid's own, not a copy, so m_rowCount may change only between
        // beginReset and endReset.
        return parent.isValid() ? 0 : m_grid.m_rowCount;
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return toQString(m_grid.cellText(index.row(), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(m_titles.size()))
            return {};
        return m_titles[section];
    }

    void setTitles(QStringList titles)
    {
        beginResetModel();
        m_titles = std::move(titles);
        endResetModel();
    }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

  private:
    CtrlQwkGrid& m_grid;
    QStringList m_titles;
};

// Hands every cell to the grid's own drawing.
class CtrlQwkGrid::Delegate : public QStyledItemDelegate {
  public:
    explicit Delegate(CtrlQwkGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // While rebuild runs the row data is incomplete, so cells fall back to Qt's drawing until
        // m_customDraw is set again.
        if (!m_grid.m_customDraw) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        m_grid.paintCell(*painter, option, index.row(), index.column());
    }

  private:
    CtrlQwkGrid& m_grid;
};

CtrlQwkGrid::CtrlQwkGrid(QWidget* parent)
    : QTableView(parent), m_model(new Model(*this)), m_header(new CtrlHeader(this))
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new Delegate(*this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    // Tab moves the focus, as in a dialog's list.
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(false);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_colors = readGridColors(palette());
    // setModel has created the selection model by now, so this cannot move up. Both signals are
    // needed because the current index and the selection change separately, and followCurrentItem
    // acts only once a row is both.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { followCurrentItem(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { followCurrentItem(); });
}

CtrlQwkGrid::~CtrlQwkGrid()
{
    // The derived model is gone by now: closing asks it nothing more.
    m_destroying = true;
    // m_destroying makes redrawCell return before it calls getCellText or afterCellEdit, which
    // closing a vector popup would otherwise reach.
    CtrlQwkGrid::clearGrid();
}

void CtrlQwkGrid::takeColumns()
{
    // The titles come from a virtual call, which the constructor could not pass on to the derived
    // class, so they are fetched once, at the first show or rebuild, whichever is earlier.
    if (m_columnsTaken)
        return;
    m_columnsTaken = true;
    std::vector<std::wstring> titles;
    std::vector<int> widths;
    getColumns(titles, widths);
    QStringList shown;
    const std::size_t n = std::min(titles.size(), widths.size());
    for (std::size_t i = 0; i < n; ++i)
        shown.push_back(toQString(cutToCharacters(titles[i], kMaxTitleChars)));
    m_widths.assign(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(n));
    m_model->setTitles(shown);
    // Widths go in after setTitles, since a header ignores a width for a section the model does
    // not have yet.
    for (std::size_t i = 0; i < n; ++i)
        setColumnWidth(static_cast<int>(i), m_widths[i]);
}

void CtrlQwkGrid::showEvent(QShowEvent* event)
{
    takeColumns();
    QTableView::showEvent(event);
}

void CtrlQwkGrid::clearGrid()
{
    // Editors are closed while m_editRow and m_editColumn still name their cell, which the cancel
    // handlers redraw.
    closeEditors();
    m_editRow = -1;
    m_editColumn = -1;
    m_rowData.clear();
}

void CtrlQwkGrid::rebuild()
{
    takeColumns();
    m_customDraw = false;
    closeEditors();
    m_rowData.clear();
    clearGrid();
    // The row count and the texts change from here on, so the work is bracketed as a model reset,
    // which also makes the view drop its old indexes and selection.
    m_model->beginReset();
    m_texts.clear();
    m_changedTexts.clear();
    m_rowCount = 0;
    m_editRow = -1;
    m_editColumn = -1;

    GridTextStore texts;
    int n = 0;
    int c = 0;
    std::vector<int> userValues;
    // n and c are what the derived class claims, texts is what it really added: n = 5 and c = 3
    // with only 12 texts give 4 rows, and a c of 0 gives none.
    getRows(texts, n, c, userValues);
    // A model that breaks its promise of n x c texts gets the rows it filled.
    if (n < 0 || c <= 0)
        n = 0;
    else
        n = std::min(n, texts.count() / c);

    const std::size_t columns = m_widths.size();
    m_texts.reserve(static_cast<std::size_t>(n) * columns, texts.byteSize());
    m_rowData.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const bool swatch = [&] {
            const int type = getFieldType(i, 1);
            return type == kSFColor || type == kSFColorRGBA;
        }();
        for (std::size_t j = 0; j < columns; ++j) {
            const int j32 = static_cast<int>(j);
            // Each row gets one text per shown column, empty where needed, because cellText finds
            // a cell by row times columns. With c = 2 and 3 columns, column 2 is stored empty; a
            // colour row keeps only its column 0 text.
            if (j32 >= c || (j > 0 && swatch)) {
                m_texts.add(std::string_view());
                continue;
            }
            const std::string_view text = texts.at(i * c + j32);
            m_texts.add(
                text.substr(0, utf8PrefixLength(text, j == 0 ? kMaxFirstColumnChars : kMaxCellChars)));
        }
        // Raised row by row so that, during afterCellEdit, cellText and isValidCell already accept
        // this row and still refuse later ones.
        m_rowCount = i + 1;
        // The observable step of the row's insertion: the model hears of each row once.
        afterCellEdit();
        makeRowData(i, i);
    }
    m_rowCount = n;
    m_model->endReset();
    m_customDraw = true;
    viewport()->update();
}

void CtrlQwkGrid::makeRowData(int row, int userValue)
{
    if (row < 0 || row >= static_cast<int>(m_rowData.size()))
        return;
    QwkGridItemData data;
    data.textColor = m_colors.windowText;
    data.backgroundColor = m_colors.window;
    data.userValue = userValue;
    // The kind is stored, and openCellEditor goes by the stored one, so a change of kind takes
    // effect only when makeRowData runs again for the row.
    data.editorKind = getEditorKind(row);
    m_rowData[row] = data;
}

QwkGridItemData* CtrlQwkGrid::getRowData(int row)
{
    // clearGrid empties m_rowData but leaves m_rowCount, so both limits are checked. The pointer
    // lasts only until the next clearGrid or rebuild.
    if (row < 0 || row >= m_rowCount || row >= static_cast<int>(m_rowData.size()))
        return nullptr;
    return &m_rowData[row];
}

std::wstring CtrlQwkGrid::cellText(int row, int column) const
{
    const int columns = columnCount();
    if (row < 0 || row >= m_rowCount || column < 0 || column >= columns)
        return {};
    // Row 2, column 1 of a 3-column grid is cell 7. setCellText builds its key in the same way.
    const std::size_t cell = static_cast<std::size_t>(row) * columns + column;
    if (!m_changedTexts.empty()) {
        const auto found = m_changedTexts.find(cell);
        if (found != m_changedTexts.end()) {
            std::wstring wide(found->second.size(), L'\0');
            for (std::size_t i = 0; i < wide.size(); ++i)
                wide[i] = static_cast<unsigned char>(found->second[i]);
            return wide;
        }
    }
    return m_texts.wideAt(static_cast<int>(cell));
}

void CtrlQwkGrid::setCellText(int row, int column, const std::wstring& text)
{
    // Only the displayed text changes here: the value itself is untouched and nothing is
    // repainted. The next rebuild drops the text again.
    if (!isValidCell(row, column))
        return;
    const std::wstring cut = cutToCharacters(text, column == 0 ? kMaxFirstColumnChars : kMaxCellChars);
    std::string bytes(cut.size(), '\0');
    for (std::size_t i = 0; i < cut.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(cut[i]));
    m_changedTexts[static_cast<std::size_t>(row) * columnCount() + column] = std::move(bytes);
}

bool CtrlQwkGrid::isValidCell(int row, int column) const
{
    return row >= 0 && row < m_rowCount && column >= 0 && column < columnCount();
}

QRect CtrlQwkGrid::cellRect(int row, int column) const
{
    // The whole cell, grid line included (a view's visual rectangle leaves it out).
    if (!isValidCell(row, column))
        return QRect(0, 0, 10, 10);
    return QRect(columnViewportPosition(column), rowViewportPosition(row), columnWidth(column),
                 rowHeight(row));
}

QRect CtrlQwkGrid::cellScreenRect(int row, int column) const
{
    QRect r = cellRect(row, column);
    // Limited to the client area, and at least 1 pixel wide.
    r.setRight(std::min(r.right(), viewport()->width() - 1));
    // In a viewport 200 wide, a cell at 180 with width 100 is cut to 20; one at 250 would come out
    // at -50 and becomes 1.
    if (r.width() < 1)
        r.setWidth(1);
    return QRect(viewport()->mapToGlobal(r.topLeft()), r.size());
}

bool CtrlQwkGrid::redrawCell(int row, int column)
{
    if (m_destroying)
        return false;
    // For the editing row the text is fetched afresh from the derived class, so after an edit the
    // cell shows the value as stored, not as typed. Other rows repaint the text they have.
    if (row == m_editRow && column >= 0 && row >= 0) {
        std::wstring text;
        getCellText(row, column, text);
        setCellText(row, column, text);
    }
    if (!(row >= 0 && row < m_rowCount && column >= -1 && column < columnCount()))
        return false;
    if (column == -1) {
        viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
    } else {
        viewport()->update(cellRect(row, column));
        if (column > 0)
            viewport()->update(cellRect(row, 0));
    }
    return afterCellEdit();
}

bool CtrlQwkGrid::selectRow(int row)
{
    if (row < 0 || row >= m_rowCount)
        return false;
    const QModelIndex index = m_model->index(row, 0);
    // This fires the selection signals, through which followCurrentItem moves the editing cell to
    // column 0 of a newly selected row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::EnsureVisible);
    return true;
}

void CtrlQwkGrid::followCurrentItem()
{
    // A row that is both selected and current becomes the editing row, as
    // the list's own selection moves (keys, selectRow).
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return;
    if (current.row() != m_editRow)
        setEditingCell(current.row(), 0);
}

void CtrlQwkGrid::setEditingCell(int row, int column)
{
    if (m_editRow >= 0 && m_editRow < m_rowCount)
        viewport()->update(cellRect(m_editRow, 0));
    m_editRow = row;
    m_editColumn = column;
    if (row >= 0 && row < m_rowCount)
        viewport()->update(cellRect(row, 0));
}

int CtrlQwkGrid::getHorzScroll() const
{
    return horizontalScrollBar()->value();
}

int CtrlQwkGrid::getVertScroll() const
{
    // Counts rows, since the vertical mode is ScrollPerItem; getHorzScroll counts pixels.
    return verticalScrollBar()->value();
}

void CtrlQwkGrid::setHorzScroll(int position)
{
    horizontalScrollBar()->setValue(position);
    viewport()->update();
}

void CtrlQwkGrid::setVertScroll(int position)
{
    verticalScrollBar()->setValue(position);
    viewport()->update();
}

void CtrlQwkGrid::setRowImages(std::vector<QPixmap> images)
{
    m_rowImages = std::move(images);
    viewport()->update();
}

// ---- Editors

void CtrlQwkGrid::closeEditors()
{
    if (m_combo)
        onComboBoxCancel();
    if (m_edit)
        onEditCancel();
    if (m_vec2)
        onVec2DCancel();
    if (m_vec3)
        onVec3DCancel();
}

void CtrlQwkGrid::commitEditors()
{
    // Unlike closeEditors, this stores the choice of an open list and the text of an open edit
    // box. Vector popups are dropped here too; their values arrive through onVec2DDone and
    // onVec3DDone.
    if (m_combo)
        onComboBoxDone();
    if (m_edit)
        onEditDone();
    if (m_vec2)
        onVec2DCancel();
    if (m_vec3)
        onVec3DCancel();
}

void CtrlQwkGrid::openCellEditor(int row, int column)
{
    // data serves only to choose the branch and must not be used after it: a dialog may lead to a
    // rebuild, which would leave the pointer dangling.
    const QwkGridItemData* data = getRowData(row);
    switch (data ? data->editorKind : kNoEditor) {
    case kEditBox:
        openEditBox(row, column);
        break;
    case kComboList:
        openComboList(row, column);
        break;
    case kColorDialog:
    case kOtherDialog:
        editInDialog(row, column);
        break;
    case kVec2Popup:
        openVec2Popup(row, column);
        break;
    case kVec3Popup:
        openVec3Popup(row, column);
        break;
    default:
        break;
    }
    m_editRow = row;
    m_editColumn = column;
}

void CtrlQwkGrid::openEditBox(int row, int column)
{
    // An edit box already open stays, even for another cell, so a caller that moves on must close
    // it first, as onEditNavigate does.
    if (m_edit)
        return;
    closeEditors();
    setEditingCell(row, column);
    if (row < 0 || row >= m_rowCount)
        return;
    scrollTo(m_model->index(row, column < 0 ? 0 : column), QAbstractItemView::EnsureVisible);
    if (column < 0 || column >= columnCount() || columnWidth(column) <= 4)
        return;
    int left = columnViewportPosition(column);
    if (left < 0 || left > viewport()->width()) {
        // left is relative to the viewport, so adding it to the scroll position brings the column
        // to the left edge: position 100 and left -30 give 70. It is read again because the scroll
        // bar stops at its limits.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left);
        left = columnViewportPosition(column);
    }
    const int right = std::min(left + columnWidth(column), viewport()->width());
    const QRect rect(left, rowViewportPosition(row), right - left, rowHeight(row));
    m_edit = createCellEdit(viewport(), this, cellText(row, column), rect, kEditControlId, true, false,
                            getFieldType(row, column), allowsCellNavigation());
}

void CtrlQwkGrid::openComboList(int row, int column)
{
    if (m_combo)
        return;
    closeEditors();
    setEditingCell(row, column);
    auto values = std::make_unique<qwk::StringList>();
    getComboValues(row, column, *values);
    m_combo =
        createCellComboBox(this, this, cellText(row, column), std::move(values), cellScreenRect(row, column));
    viewport()->update(cellRect(row, column));
}

void CtrlQwkGrid::openVec2Popup(int row, int column)
{
    if (m_vec2)
        return;
    closeEditors();
    setEditingCell(row, column);
    qwk::Point2D value;
    if (getVec2Value(row, value))
        m_vec2 = createCellVec2D(this, this, value, cellScreenRect(row, column));
}

void CtrlQwkGrid::openVec3Popup(int row, int column)
{
    if (m_vec3)
        return;
    closeEditors();
    setEditingCell(row, column);
    qwk::Point3D value;
    if (getVec3Value(row, value))
        m_vec3 = createCellVec3D(this, this, value, cellScreenRect(row, column));
}

namespace {

// Forgets the grid's open popup and has Qt delete it once its own
// events are done; false when none was open.
template <class Popup> bool takeDownPopup(Popup*& slot)
{
    Popup* popup = slot;
    if (!popup)
        return false;
    // The slot is emptied first, so a cancel arriving while the popup hides finds nothing left to
    // take down.
    slot = nullptr;
    popup->detachParent();
    popup->hide();
    popup->deleteLater();
    return true;
}

} // namespace

void CtrlQwkGrid::onComboBoxDone()
{
    if (!m_combo)
        return;
    if (isValidCell(m_editRow, m_editColumn)) {
        const std::wstring chosen = m_combo->currentText();
        // The derived class gets the value first, because redrawCell reads it back through
        // getCellText and replaces what setCellText stored.
        setFromComboText(m_editRow, m_editColumn, chosen);
        setCellText(m_editRow, m_editColumn, chosen);
        redrawCell(m_editRow, m_editColumn);
    }
    onComboBoxCancel();
}

void CtrlQwkGrid::onComboBoxCancel()
{
    // The list may be reporting from inside its own event handler.
    if (takeDownPopup(m_combo) && isValidCell(m_editRow, m_editColumn))
        viewport()->update(cellRect(m_editRow, m_editColumn));
}

void CtrlQwkGrid::onEditDone()
{
    if (!m_edit)
        return;
    const std::wstring text = m_edit->getText();
    // The text is already copied, so the box can go, and a rebuild started by setFromEditText
    // finds no open editor. The editing cell is left in place and still names the cell to write.
    onEditCancel();
    const int row = m_editRow;
    const int column = m_editColumn;
    setFromEditText(row, column, text);
    if (isValidCell(row, column)) {
        setCellText(row, column, text);
        redrawCell(row, column);
    }
    afterCellEdit();
}

void CtrlQwkGrid::onEditCancel()
{
    CtrlEdit* edit = m_edit;
    if (!edit)
        return;
    // Cleared before destroyOnce, so a handler called back while the box goes finds no open
    // editor. The focus is asked for first because it is lost with the box.
    m_edit = nullptr;
    const bool hadFocus = edit->hasFocus();
    edit->destroyOnce();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    if (isValidCell(m_editRow, m_editColumn))
        viewport()->update(cellRect(m_editRow, m_editColumn));
}

void CtrlQwkGrid::onEditNavigate(int key)
{
    if (!m_edit)
        return;
    const std::wstring text = m_edit->getText();
    const int row = m_editRow;
    const int column = m_editColumn;
    // The value is stored with the box still open. If the key then moves the editing cell, the box
    // is replaced by one at the new cell; if not, the same box stays.
    setFromEditText(row, column, text);
    if (isValidCell(row, column)) {
        setCellText(row, column, text);
        redrawCell(row, column);
    }
    onNavigationKey(key, false);
    if (m_editRow != row || m_editColumn != column) {
        onEditCancel();
        openEditBox(m_editRow, m_editColumn);
    }
}

void CtrlQwkGrid::onVec2DDone(const qwk::Point2D& value)
{
    // Cancelling takes the popup down and redraws the old value; the second redraw shows the new
    // one. value stays readable even if it belongs to the popup, as the deletion is deferred.
    onVec2DCancel();
    setVec2Value(m_editRow, value);
    redrawCell(m_editRow, 1);
}

void CtrlQwkGrid::onVec2DCancel()
{
    if (takeDownPopup(m_vec2))
        redrawCell(m_editRow, 1);
}

void CtrlQwkGrid::onVec3DDone(const qwk::Point3D& value)
{
    onVec3DCancel();
    setVec3Value(m_editRow, value);
    redrawCell(m_editRow, 1);
}

void CtrlQwkGrid::onVec3DCancel()
{
    if (takeDownPopup(m_vec3))
        redrawCell(m_editRow, 1);
}

// ---- Events

bool CtrlQwkGrid::event(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        m_colors = readGridColors(palette());
    return QTableView::event(event);
}

void CtrlQwkGrid::mousePressEvent(QMouseEvent* event)
{
    // The click never reaches the list, so the mouse never moves its selection.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    event->accept();
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click outside the cells gives -1 for both: it still ends an open editor and leaves no
    // editing cell.
    const int row = index.isValid() ? index.row() : -1;
    const int column = index.isValid() ? index.column() : -1;
    if (row >= 0 && row == m_editRow && column == m_editColumn) {
        // A second click on the cell closes its open list or popup.
        if (m_combo) {
            onComboBoxCancel();
            return;
        }
        if (m_vec2) {
            onVec2DCancel();
            return;
        }
        if (m_vec3) {
            onVec3DCancel();
            return;
        }
    }
    if (m_edit)
        onEditDone();
    closeEditors();
    setEditingCell(row, column);
    // Looked up only after the commit above, since setFromEditText may have rebuilt the grid and
    // replaced the row data. Column 0 opens no editor.
    const QwkGridItemData* data = getRowData(row);
    if (data && data->enabled && column > 0)
        openCellEditor(row, column);
}

void CtrlQwkGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click opens or closes nothing more.
    event->accept();
}

void CtrlQwkGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = virtualKeyOf(event->key());
    // A key that virtualKeyOf maps to 0, or that onNavigationKey declines, goes on to the table's
    // own handling.
    if (key != 0 && onNavigationKey(key, true)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CtrlQwkGrid::moveEvent(QMoveEvent* event)
{
    // Lists and popups were placed in screen coordinates when they opened, so a moved grid would
    // leave them behind. Input not yet committed is discarded.
    closeEditors();
    QTableView::moveEvent(event);
}

void CtrlQwkGrid::resizeEvent(QResizeEvent* event)
{
    // An edit box was cut to the old viewport width when it opened, so it is closed rather than
    // adjusted.
    closeEditors();
    QTableView::resizeEvent(event);
}
