// An editable grid whose columns, rows and values come from a derived class
// through fixed model hooks; it draws every cell itself and edits one cell in
// place. The field pane and the value-grid dialog are built on it.
#pragma once

#include "appframe/CtrlEditorParents.h"
#include "appframe/GridCellColors.h"
#include "appframe/GridTextStore.h"
#include "appframe/QwkGridItemData.h"

#include <QPixmap>
#include <QPoint>
#include <QTableView>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CtrlComboBox;
class CtrlEdit;
class CtrlHeader;
class CtrlVec2D;
class CtrlVec3D;
class QPainter;
class QStyleOptionViewItem;
namespace qwk {
class StringList;
struct Color3F;
} // namespace qwk

class CtrlQwkGrid : public QTableView,
                    public CtrlComboBoxParent,
                    public CtrlEditParent,
                    public CtrlVec2DParent,
                    public CtrlVec3DParent {
    Q_OBJECT

  public:
    // Editor kinds, the model's answer per row.
    enum EditorKind {
        kNoEditor = 0,
        kEditBox,
        kComboList,
        kColorDialog,
        kOtherDialog,
        kVec2Popup,
        kVec3Popup,
        kFourComponents
    };

    explicit CtrlQwkGrid(QWidget* parent = nullptr);
    ~CtrlQwkGrid() override;

    // ---- Model hooks
    // Closes all editors, forgets the editing cell and deletes every row's data.
    virtual void clearGrid();
    // True: Tab, Up and Down in the edit box store its text and move the editing cell.
    virtual bool allowsCellNavigation() = 0;
    // key: a virtual-key code. True when the key was handled.
    virtual bool onNavigationKey(int key, bool closeEditorsFirst) = 0;
    virtual void getColumns(std::vector<std::wstring>& titles, std::vector<int>& widths) = 0;
    virtual void getEmptyText(std::wstring& text) = 0;
    // rowCount x columnCount texts row by row, and one user value per row.
    virtual void getRows(GridTextStore& texts, int& rowCount, int& columnCount,
                         std::vector<int>& userValues) = 0;
    virtual bool afterCellEdit() = 0;
    virtual void getCellText(int row, int column, std::wstring& text) = 0;
    virtual int getEditorKind(int row) = 0;
    // The field-type code the edit box filters by; 90 is hexadecimal digits.
    virtual int getFieldType(int row, int column) = 0;
    virtual void editInDialog(int row, int column) = 0;
    virtual void getComboValues(int row, int column, qwk::StringList& values) = 0;
    virtual void setFromComboText(int row, int column, const std::wstring& text) = 0;
    virtual void setFromEditText(int row, int column, const std::wstring& text) = 0;
    // alpha is 1 on entry; true when the alpha is to be shown.
    virtual bool getCellColor(int row, qwk::Color3F& color, float& alpha) = 0;
    virtual bool getVec2Value(int row, qwk::Point2D& value) = 0;
    virtual bool getVec3Value(int row, qwk::Point3D& value) = 0;
    virtual void setVec2Value(int row, const qwk::Point2D& value) = 0;
    virtual void setVec3Value(int row, const qwk::Point3D& value) = 0;

    // ---- Operations
    void rebuild();
    // The result of afterCellEdit; false for an invalid cell.
    bool redrawCell(int row, int column);
    // Selects, focuses and shows the row; true when the row exists.
    bool selectRow(int row);
    QwkGridItemData* getRowData(int row);
    void openEditBox(int row, int column);
    void closeEditors();
    void commitEditors();
    int getHorzScroll() const;
    int getVertScroll() const;
    void setHorzScroll(int position);
    void setVertScroll(int position);

    // ---- State the owner and the drawing read
    int editingRow() const { return m_editRow; }
    int editingColumn() const { return m_editColumn; }
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return static_cast<int>(m_widths.size()); }
    // The text the grid holds for a cell (what it draws), "" outside.
    std::wstring cellText(int row, int column) const;
    CtrlEdit* openEdit() const { return m_edit; }
    CtrlComboBox* openCombo() const { return m_combo; }
    CtrlVec2D* openVec2() const { return m_vec2; }
    CtrlVec3D* openVec3() const { return m_vec3; }
    CtrlHeader* header() const { return m_header; }
    const GridColors& colors() const { return m_colors; }
    // Whether an unfocused grid still marks its selected rows.
    void setShowSelectionAlways(bool on) { m_showSelectionAlways = on; }
    // The small images rows and header items may show.
    void setRowImages(std::vector<QPixmap> images);
    // Draws one cell (the delegate's paint).
    void paintCell(QPainter& painter, const QStyleOptionViewItem& option, int row, int column);

    // ---- Editor results
    void onComboBoxDone() override;
    void onComboBoxCancel() override;
    void onEditDone() override;
    void onEditCancel() override;
    void onEditNavigate(int key) override;
    void onVec2DDone(const qwk::Point2D& value) override;
    void onVec2DCancel() override;
    void onVec3DDone(const qwk::Point3D& value) override;
    void onVec3DCancel() override;

  protected:
    // Moves the editing cell (the first cells of the old and new rows redraw).
    void setEditingCell(int row, int column);
    bool isValidCell(int row, int column) const;

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    class Model;
    class Delegate;

    void takeColumns();
    void makeRowData(int row, int userValue);
    void openCellEditor(int row, int column);
    void openComboList(int row, int column);
    void openVec2Popup(int row, int column);
    void openVec3Popup(int row, int column);
    // The cell's rectangle in viewport coordinates, bottom and right exclusive.
    QRect cellRect(int row, int column) const;
    QRect cellScreenRect(int row, int column) const;
    void setCellText(int row, int column, const std::wstring& text);
    void closePopupsWhoseCellMoved();
    void followCurrentItem();
    void paintColorCell(QPainter& painter, const QRect& rect, int row);
    void paintComboCell(QPainter& painter, const QRect& rect, const std::wstring& text, bool enabled);

    Model* m_model;
    CtrlHeader* m_header;
    bool m_columnsTaken = false;
    std::vector<int> m_widths;
    int m_rowCount = 0;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_customDraw = true;
    bool m_destroying = false;
    bool m_showSelectionAlways = false;
    GridTextStore m_texts;
    // Cell texts set after the rebuild, by cell index (row x columns + column).
    std::unordered_map<std::size_t, std::string> m_changedTexts;
    std::vector<QwkGridItemData> m_rowData;
    std::vector<QPixmap> m_rowImages;
    GridColors m_colors;
    CtrlComboBox* m_combo = nullptr;
    CtrlEdit* m_edit = nullptr;
    CtrlVec2D* m_vec2 = nullptr;
    CtrlVec3D* m_vec3 = nullptr;
};
