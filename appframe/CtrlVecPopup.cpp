/*
 * Lets the user type the two or three numbers of a grid cell in a small window under it. The
 * shared base builds one line edit per component and filters their keys: Enter runs done(), which
 * passes the value to the parent only if readValues() accepts every box, and Escape runs cancel().
 * Nothing here closes a popup; that is left to the parent, and after detachParent() no result is
 * reported.
 */
#include "appframe/CtrlVecPopup.h"

#include "appframe/CtrlEditorParents.h"
#include "appframe/QtText.h"
#include "base/NumberText.h"
#include "base/Prompter.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <array>

namespace {

constexpr const wchar_t* kComponentNames[] = {L"X", L"Y", L"Z"};

// One whole number, blanks around it allowed; an empty text is none.
bool parseWholeNumber(const std::wstring& text, double& value)
{
    const wchar_t* begin = text.data();
    const wchar_t* end = begin + text.size();
    // The scan returns where it stopped, and stopping at the start means no number was found.
    // value may be written even if the trailing text then fails the check.
    const wchar_t* stop = qwk::scanReal(begin, end, value);
    if (stop == begin)
        return false;
    // Whole means that nothing else is in the text, not that the number is an integer: "2.5 "
    // passes, "2.5 3" does not.
    for (; stop != end; ++stop)
        if (*stop != L' ' && *stop != L'\t')
            return false;
    return true;
}

} // namespace

// count must not exceed 3, the length of kComponentNames. The values are only turned into box
// texts here, so the pointer need not outlive the call.
CtrlVecPopup::CtrlVecPopup(const double* values, int count, int firstControlId, QWidget* grid)
    : QWidget(grid, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(toQString(qwk::intToText(count == 2 ? 9300 : 9301)));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);
    for (int i = 0; i < count; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(toQString(qwk::intToText(firstControlId + i)));
        // The exact shortest form, so an untouched component reads back unchanged.
        box->setText(toQString(qwk::exactDoubleToText(values[i])));
        box->setMinimumWidth(90);
        box->installEventFilter(this);
        layout->addWidget(new QLabel(toQString(kComponentNames[i]), this), i, 0);
        layout->addWidget(box, i, 1);
        m_boxes.push_back(box);
    }
    // The size is fixed only after all rows are in the layout, as the hint depends on them.
    setFixedSize(sizeHint());
}

void CtrlVecPopup::placeAt(const QPoint& screenTopLeft)
{
    // The requested position is kept, not the one the window system grants, because the grid
    // compares it with the cell's corner.
    m_topLeft = screenTopLeft;
    move(screenTopLeft);
    show();
    activateWindow();
    m_boxes.front()->setFocus(Qt::OtherFocusReason);
    m_boxes.front()->selectAll();
}

bool CtrlVecPopup::readValues(double* values)
{
    // The numbers are gathered apart and copied at the end, so a failure leaves values untouched.
    // The caller provides room for one double per box.
    std::vector<double> read(m_boxes.size());
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (!parseWholeNumber(fromQString(m_boxes[i]->text()), read[i])) {
            // Storing the components before the bad one would leave a
            // half-edited value; the user corrects the box or cancels.
            qwk::prompter().messageBox(std::wstring(kComponentNames[i]) + L" is not a number.", L"",
                                       qwk::Prompter::Buttons::Ok, qwk::Prompter::Icon::Warning);
            m_boxes[i]->setFocus(Qt::OtherFocusReason);
            m_boxes[i]->selectAll();
            return false;
        }
    }
    std::copy(read.begin(), read.end(), values);
    return true;
}

bool CtrlVecPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the keypad. Returning true keeps the key
        // from the line edit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            done();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancel();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The temporary array lives until the base constructor has returned, which is as long as it is
// needed.
CtrlVec2D::CtrlVec2D(CtrlVec2DParent* parent, const qwk::Point2D& value, QWidget* grid)
    : CtrlVecPopup(std::array<double, 2>{value.x, value.y}.data(), 2, 9312, grid), m_parent(parent),
      m_value(value)
{
}

// If a box is refused, m_value keeps its old numbers and the popup stays open for a correction.
void CtrlVec2D::done()
{
    double v[2];
    if (!readValues(v))
        return;
    m_value.x = v[0];
    m_value.y = v[1];
    if (CtrlVec2DParent* parent = m_parent)
        parent->onVec2DDone(m_value);
}

void CtrlVec2D::cancel()
{
    if (CtrlVec2DParent* parent = m_parent)
        parent->onVec2DCancel();
}

CtrlVec3D::CtrlVec3D(CtrlVec3DParent* parent, const qwk::Point3D& value, QWidget* grid)
    : CtrlVecPopup(std::array<double, 3>{value.x, value.y, value.z}.data(), 3, 9314, grid), m_parent(parent),
      m_value(value)
{
}

void CtrlVec3D::done()
{
    double v[3];
    if (!readValues(v))
        return;
    m_value.x = v[0];
    m_value.y = v[1];
    m_value.z = v[2];
    if (CtrlVec3DParent* parent = m_parent)
        parent->onVec3DDone(m_value);
}

void CtrlVec3D::cancel()
{
    if (CtrlVec3DParent* parent = m_parent)
        parent->onVec3DCancel();
}

CtrlVec2D* createCellVec2D(QWidget* grid, CtrlVec2DParent* parent, const qwk::Point2D& value,
                           const QRect& cellRect)
{
    auto* popup = new CtrlVec2D(parent, value, grid);
    // The grid recomputes this same point to see whether the cell has moved, so both places must
    // change together.
    popup->placeAt(QPoint(cellRect.left(), cellRect.top() + cellRect.height()));
    return popup;
}

CtrlVec3D* createCellVec3D(QWidget* grid, CtrlVec3DParent* parent, const qwk::Point3D& value,
                           const QRect& cellRect)
{
    auto* popup = new CtrlVec3D(parent, value, grid);
    popup->placeAt(QPoint(cellRect.left(), cellRect.top() + cellRect.height()));
    return popup;
}
