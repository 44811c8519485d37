/*
 * Fills a list with a cell's candidate values and turns a pick into a call to the parent.
 * createCellComboBox() sizes, shows and focuses the popup, the constructor fills the list and
 * connects its signals, and eventFilter() catches the keys and clicks those signals miss. Picks
 * end in choose(), which stores the text before it calls onComboBoxDone(), so the parent can read
 * currentText() from there. After detachParent() a pick still updates the text but reports
 * nothing.
 */
#include "appframe/CtrlComboBox.h"

#include "appframe/CtrlEditorParents.h"
#include "appframe/QtText.h"
#include "base/StringList.h"

#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>

CtrlComboBox::CtrlComboBox(CtrlComboBoxParent* parent, const std::wstring& currentText,
                           std::unique_ptr<qwk::StringList> values, QWidget* grid)
    : QWidget(grid, Qt::Tool | Qt::FramelessWindowHint), m_parent(parent), m_currentText(currentText),
      m_values(std::move(values)), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("9302"));
    m_list->setObjectName(QStringLiteral("9310"));
    m_list->setUniformItemSizes(true);
    m_list->installEventFilter(this);
    // Mouse events go to the viewport and key events to the list itself, so the filter has to sit
    // on both.
    m_list->viewport()->installEventFilter(this);

    const QString current = toQString(m_currentText);
    int chosen = -1;
    for (int i = 0; i < m_values->count(); ++i) {
        const std::wstring value = m_values->get(i);
        if (value.empty())
            continue;
        const QString shown = toQString(value);
        // The first match wins, ignoring case. The index counts list rows, not values, because
        // empty values are skipped: with "", "TRUE", "FALSE" and the current text "FALSE" it is 1,
        // not 2.
        if (chosen < 0 && !current.isEmpty() && shown.compare(current, Qt::CaseInsensitive) == 0)
            chosen = m_list->count();
        m_list->addItem(shown);
    }
    // The preselection is the program's, not the user's: it chooses nothing.
    {
        const QSignalBlocker blocker(m_list);
        if (m_list->count() > 0)
            m_list->setCurrentRow(chosen < 0 ? 0 : chosen);
    }
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { choose(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
}

CtrlComboBox::~CtrlComboBox() = default;

void CtrlComboBox::placeList(const QRect& rect)
{
    setGeometry(rect);
    m_list->setGeometry(QRect(0, 0, rect.width(), rect.height()).adjusted(1, 1, -1, -1));
}

void CtrlComboBox::choose()
{
    // An empty list has no current item; the text given at construction then stands.
    if (const QListWidgetItem* item = m_list->currentItem())
        m_currentText = fromQString(item->text());
    if (CtrlComboBoxParent* parent = m_parent)
        parent->onComboBoxDone();
}

bool CtrlComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (CtrlComboBoxParent* parent = m_parent)
                parent->onComboBoxCancel();
            return true;
        }
    }
    // A click on the entry already selected changes no selection, yet chooses it.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QListWidgetItem* item = m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (item && item == m_list->currentItem()) {
            choose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CtrlComboBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    choose();
}

CtrlComboBox* createCellComboBox(QWidget* grid, CtrlComboBoxParent* parent, const std::wstring& currentText,
                                 std::unique_ptr<qwk::StringList> values, const QRect& cellRect)
{
    // The count is read here because values is moved into the box below.
    const int rows = std::clamp(values->count(), 1, 10);
    const int h = cellRect.height();
    auto* box = new CtrlComboBox(parent, currentText, std::move(values), grid);
    box->m_cellTopLeft = cellRect.topLeft();
    const int left = cellRect.left();
    // The popup overlaps the cell's last pixel row: a cell at top 100, 20 high, puts it at 119,
    // and three values make it 3 * 20 + 4 = 64 high.
    const int top = cellRect.top() + h - 1;
    const int right = cellRect.left() + cellRect.width() - 1;
    box->placeList(QRect(left, top, right - left, rows * h + 4));
    box->show();
    box->activateWindow();
    box->m_list->setFocus(Qt::OtherFocusReason);
    return box;
}
