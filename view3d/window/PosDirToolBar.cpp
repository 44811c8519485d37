/*
 * Shows the observer's position and view direction as six editable numbers and applies them
 * through two commands. createBar registers the commands and places the controls from left to
 * right; attach then connects a view, whose attribute events rewrite the edits. Typed numbers take
 * effect only when a command runs, and they go to the frame's active view, not to the attached
 * one. Input that is not finite is replaced by that view's current values.
 */
#include "view3d/window/PosDirToolBar.h"

#include "appframe/CommandRegistry.h"
#include "appframe/QtText.h"
#include "appframe/ToolBarHelpers.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "docmodel/GenEvent.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/FrameCommandIds.h"
#include "view3d/window/WnMainFrame3D.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include <cmath>

namespace {

// x ranges of the controls inside the toolbar, in device-independent pixels.
struct Range {
    int left;
    int right;
};
constexpr Range kPositionLabel{3, 50};
// Each edit is 46 wide with 4 between neighbours. The move action and the separator come between
// the last edit, ending at 196, and the direction label at 246.
constexpr Range kPositionEdits[3] = {{50, 96}, {100, 146}, {150, 196}};
constexpr Range kDirectionLabel{246, 293};
constexpr Range kDirectionEdits[3] = {{293, 339}, {343, 389}, {393, 439}};
constexpr int kPositionIds[3] = {5503, 5504, 5505};
constexpr int kDirectionIds[3] = {5508, 5509, 5510};
constexpr int kPositionLabelId = 5502;
constexpr int kDirectionLabelId = 5507;

// The widest number the edits are meant to show in full.
const char* const kWidestNumber = "-100.0000";

// Places an edit, widened when the font needs more room than the layout gives.
bool placeEdit(QToolBar* toolbar, QLineEdit* edit, Range range, int id)
{
    // If the widest number measures 60, 68 are needed and the range 50 to 96 becomes 50 to 118.
    // With a smaller font the layout's own right edge stands.
    const int needed = QFontMetrics(edit->font()).horizontalAdvance(kWidestNumber) + 8;
    const int right = std::max(range.right, range.left + needed);
    return createToolBarEdit(toolbar, edit, range.left, right, id);
}

} // namespace

PosDirToolBar::PosDirToolBar(int style, WnMainFrame3D* frame) : style_(style), frame_(frame) {}

PosDirToolBar::~PosDirToolBar() = default;

bool PosDirToolBar::createBar(WnMainFrame3D* frame)
{
    frame_ = frame;
    if (!frame_)
        return false;
    CommandRegistry& commands = frame_->commands();
    // Both handlers capture this, so the object has to live for as long as the commands can be
    // triggered. The returned actions are kept because they are added to the toolbar further down,
    // each behind its edits.
    QAction* move = commands.add(frame3d::kMoveObserver, "Move Observer", [this] { onMoveObserver(); });
    move->setToolTip("Move observer to this position");
    QAction* turn = commands.add(frame3d::kTurnObserver, "Turn Observer", [this] { onTurnObserver(); });
    turn->setToolTip("Turn the observer to look in this direction");

    auto* toolbar = new QToolBar("Position", frame_);
    const int resource = style_ == 2 ? frame3d::kPositionToolBarWide : frame3d::kPositionToolBar;
    if (!createToolBar(frame_, toolbar, {resource, {}}, commands)) {
        delete toolbar;
        return false;
    }
    // Set before the controls are placed, so toolBar_ stays set even when a later placement makes
    // createBar return false.
    toolBar_ = toolbar;
    if (!createToolBarStatic(toolbar, new QLabel, "Position", kPositionLabel.left, kPositionLabel.right,
                             kPositionLabelId))
        return false;
    for (int i = 0; i < 3; ++i) {
        position_[i] = new QLineEdit;
        if (!placeEdit(toolbar, position_[i], kPositionEdits[i], kPositionIds[i]))
            return false;
    }
    // addAction appends, so the call has to stand between the position edits and the direction
    // label to put the button there.
    toolbar->addAction(move);
    toolbar->addSeparator();
    if (!createToolBarStatic(toolbar, new QLabel, "Direction", kDirectionLabel.left, kDirectionLabel.right,
                             kDirectionLabelId))
        return false;
    for (int i = 0; i < 3; ++i) {
        direction_[i] = new QLineEdit;
        if (!placeEdit(toolbar, direction_[i], kDirectionEdits[i], kDirectionIds[i]))
            return false;
    }
    toolbar->addAction(turn);
    return true;
}

void PosDirToolBar::attach(vrml::View3D* view)
{
    // Old subscriptions go first, so attaching again does not double them; a null view simply
    // leaves the bar unconnected.
    detachAll();
    view_ = view;
    if (!view_)
        return;
    view_->addViewListener(this, L"activeLayerUserNavPos");
    view_->addViewListener(this, L"activeLayerCurZAxis");
    // Both values are read before either is written back, so the direction is the one the view had
    // before the setters ran.
    const qwk::Point3D position = view_->getUserNavPosition();
    const qwk::Point3D direction = view_->getViewDirection();
    view_->setUserNavPosition(position);
    // lookAtPoint takes a target, not a direction: position (1, 2, 3) with direction (0, 0, -1)
    // gives the target (1, 2, 2).
    view_->lookAtPoint(
        qwk::Point3D(position.x + direction.x, position.y + direction.y, position.z + direction.z));
    showPosition(position);
    showDirection(direction);
}

// Collects the numbers in a local array first, so point changes only when all three are finite. An
// edit that is null counts as 0.
bool PosDirToolBar::readPoint(const std::array<QLineEdit*, 3>& edits, qwk::Point3D& point)
{
    double value[3];
    for (int i = 0; i < 3; ++i) {
        value[i] = edits[i] ? qwk::textToDouble(fromQString(edits[i]->text())) : 0.0;
        if (!std::isfinite(value[i]))
            return false;
    }
    point = qwk::Point3D(value[0], value[1], value[2]);
    return true;
}

void PosDirToolBar::onMoveObserver()
{
    App3DView* view = frame_ ? frame_->getActiveApp3DView() : nullptr;
    if (!view || !view->view3d())
        return;
    qwk::Point3D position;
    // An infinite coordinate would fill the viewer's matrices with NaN for good.
    if (!readPoint(position_, position)) {
        // The rejected text is overwritten with the view's real position, and the observer stays
        // where it is.
        showPosition(view->view3d()->getUserNavPosition());
        return;
    }
    view->setUserNavPosition(position);
    frame_->updateActiveViews();
}

void PosDirToolBar::onTurnObserver()
{
    App3DView* view = frame_ ? frame_->getActiveApp3DView() : nullptr;
    if (!view || !view->view3d())
        return;
    qwk::Point3D direction;
    if (!readPoint(direction_, direction)) {
        showDirection(view->view3d()->getViewDirection());
        return;
    }
    // The numbers are passed on as typed, without scaling to unit length here. Unlike lookAtPoint
    // in attach, this call takes the direction itself.
    view->turnObserverTo(direction);
    frame_->updateActiveViews();
}

void PosDirToolBar::showPoint(const std::array<QLineEdit*, 3>& edits, const qwk::Point3D& point)
{
    const double values[3] = {point.x, point.y, point.z};
    for (int i = 0; i < 3; ++i) {
        if (!edits[i])
            continue;
        // The value is narrowed to float and written with four decimals, so 0.5 appears as 0.5000.
        // Further digits are lost to a command that later reads the edit.
        edits[i]->setText(toQString(qwk::floatToFixedText(static_cast<float>(values[i]), 4)));
        // Draws the edit at once; setText alone would leave that to the next pass of the event
        // loop.
        edits[i]->repaint();
    }
}

void PosDirToolBar::showPosition(const qwk::Point3D& position)
{
    showPoint(position_, position);
}

void PosDirToolBar::showDirection(const qwk::Point3D& direction)
{
    showPoint(direction_, direction);
}

void PosDirToolBar::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    // The pointer is cleared together with the subscriptions, so later events stop at the null
    // test below until attach supplies another view.
    if (event.kind == 3) {
        detachAll();
        view_ = nullptr;
        return;
    }
    if (!view_ || event.kind != 1)
        return;
    // The event only says which attribute changed; the numbers are read from the view.
    if (event.attrName == L"activeLayerUserNavPos")
        showPosition(view_->getUserNavPosition());
    else if (event.attrName == L"activeLayerCurZAxis")
        showDirection(view_->getViewDirection());
}
