// The grid's drop-down list: a frameless tool window under a cell holding one
// list of values; a click, an arrow key, Enter or a double click chooses at once.
#pragma once

#include <QPoint>
#include <QWidget>
#include <memory>
#include <string>

class CtrlComboBoxParent;
class QListWidget;
class QRect;
namespace qwk {
class StringList;
}

class CtrlComboBox : public QWidget {
    Q_OBJECT

  public:
    // Owns values from here on.
    CtrlComboBox(CtrlComboBoxParent* parent, const std::wstring& currentText,
                 std::unique_ptr<qwk::StringList> values, QWidget* grid);
    ~CtrlComboBox() override;

    // The popup goes to rect (screen coordinates), its list to the popup's
    // area inset by 1 pixel on every side.
    void placeList(const QRect& rect);
    const std::wstring& currentText() const { return m_currentText; }
    // The screen position of the cell's top-left corner when the list opened.
    QPoint cellTopLeft() const { return m_cellTopLeft; }
    QListWidget* listBox() const { return m_list; }
    void detachParent() { m_parent = nullptr; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    friend CtrlComboBox* createCellComboBox(QWidget*, CtrlComboBoxParent*, const std::wstring&,
                                            std::unique_ptr<qwk::StringList>, const QRect&);
    void choose();

    CtrlComboBoxParent* m_parent;
    std::wstring m_currentText;
    std::unique_ptr<qwk::StringList> m_values;
    QPoint m_cellTopLeft;
    QListWidget* m_list;
};

// Opens the list under cellRect (screen coordinates, right and bottom edges
// exclusive): one row per value, at least 1 and at most 10.
CtrlComboBox* createCellComboBox(QWidget* grid, CtrlComboBoxParent* parent, const std::wstring& currentText,
                                 std::unique_ptr<qwk::StringList> values, const QRect& cellRect);
