/*
 * Shows a tool of six arrows and moves a position along the axis of the one being dragged. attach
 * builds the tool and scales it; a press finds the arrow by the picked node's name and fixes the
 * axis; each move takes the axis point nearest the pointer's ray, puts the tool there and passes
 * it to onMove. Release ends in onMoveEnd, cancel in onMoveCancel. start_ holds where the drag
 * began, current_ where the tool stands now.
 */
#include "view3d/Mover3DAModeWorker.h"

#include "base/BoundingBox.h"
#include "base/Colors.h"
#include "base/Rotation3D.h"
#include "noderuntime/PNodeLocator.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/ZField.h"
#include "view3d/View3D.h"
#include "x3dcatalog/NodeTypes.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

using vrml::NodeType;

namespace {

// One unit of the tool spans about this many pixels.
constexpr double kPixelsPerToolUnit = 40.0;

// The name is also the stem of the Shape names: TransXp gives TransXp1 for the shaft and TransXp2
// for the tip.
struct ArrowRow {
    const wchar_t* name;
    qwk::Rotation3D rotation;
    qwk::Color3F colour;
};

// The arrows are built along +Y and turned into place, in this order.
const ArrowRow kArrows[] = {
    {L"TransXp", qwk::Rotation3D(qwk::Point3D(0, 0, 1), -std::numbers::pi / 2), qwk::Color3F(1, 0, 0)},
    {L"TransYp", qwk::Rotation3D(qwk::Point3D(0, 0, 1), 0.0), qwk::Color3F(0, 1, 0)},
    {L"TransZp", qwk::Rotation3D(qwk::Point3D(1, 0, 0), std::numbers::pi / 2), qwk::Color3F(0, 0, 1)},
    {L"TransXn", qwk::Rotation3D(qwk::Point3D(0, 0, 1), std::numbers::pi / 2), qwk::Color3F(1, 0, 0)},
    {L"TransYn", qwk::Rotation3D(qwk::Point3D(0, 0, 1), std::numbers::pi), qwk::Color3F(0, 1, 0)},
    {L"TransZn", qwk::Rotation3D(qwk::Point3D(1, 0, 0), -std::numbers::pi / 2), qwk::Color3F(0, 0, 1)},
};

// Ties an arrow to the value kept in grabbed_ and the unit direction of its drag. The arrow name
// must match one in kArrows, or that arrow cannot be grabbed.
struct GrabRow {
    const wchar_t* arrow;
    int grabbed;
    qwk::Point3D axis;
};

const GrabRow kGrabs[] = {
    {L"TransXn", Mover3DAModeWorker::kNegativeX, qwk::Point3D(-1, 0, 0)},
    {L"TransXp", Mover3DAModeWorker::kPositiveX, qwk::Point3D(1, 0, 0)},
    {L"TransYn", Mover3DAModeWorker::kNegativeY, qwk::Point3D(0, -1, 0)},
    {L"TransYp", Mover3DAModeWorker::kPositiveY, qwk::Point3D(0, 1, 0)},
    {L"TransZn", Mover3DAModeWorker::kNegativeZ, qwk::Point3D(0, 0, -1)},
    {L"TransZp", Mover3DAModeWorker::kPositiveZ, qwk::Point3D(0, 0, 1)},
};

// A shaft or tip: a Transform at (0, y, 0) holding a Shape of that name with
// the geometry, coloured by a Material.
vrml::ZNode addArrowPart(const vrml::ZNode& arrow, const vrml::ZScope& scope, const std::wstring& name,
                         double y, int geometryType, const qwk::Color3F& colour)
{
    const vrml::ZNode part = arrow.addNewChild(L"children", typeIdOf(NodeType::Transform));
    part.field(L"translation").setVec3(qwk::Point3D(0, y, 0));
    const vrml::ZNode shape = part.addNewChild(L"children", typeIdOf(NodeType::Shape));
    // The name belongs on the Shape, as onLButtonDown compares it with the name of the picked
    // node.
    scope.setNodeName(shape, name);
    const vrml::ZNode appearance = shape.setNewChild(L"appearance", typeIdOf(NodeType::Appearance));
    appearance.setNewChild(L"material", typeIdOf(NodeType::Material)).field(L"diffuseColor").setColor(colour);
    // Hands back the geometry, not the Shape, so that the caller can set its dimensions.
    return shape.setNewChild(L"geometry", geometryType);
}

} // namespace

void Mover3DAModeWorker::attach(vrml::View3D* view, SysView* sysView)
{
    view_ = view;
    sysView_ = sysView;
    grabbed_ = -1;
    // The new tool stands at the origin until its translation is set, and scaleTool needs the node
    // made here.
    buildTool();
    scaleTool();
}

void Mover3DAModeWorker::buildTool()
{
    vrml::Locale* locale = view_ ? view_->getLocale() : nullptr;
    vrml::PLayer* layer = locale ? locale->activeLayer() : nullptr;
    vrml::FullPScope* environ = layer ? layer->environScope() : nullptr;
    scope_ = environ ? vrml::ZScope(static_cast<vrml::PScope*>(environ)) : vrml::ZScope();
    switch_ = scope_.createNode(typeIdOf(NodeType::Switch));
    // Old handles are dropped before the test, so after a failed build tool_ is empty and
    // scaleTool does nothing.
    holder_ = vrml::ZNode();
    tool_ = vrml::ZNode();
    if (switch_.isEmpty())
        return;
    switch_.setDefName(L"TransToolSwitch");
    holder_ = switch_.addNewChild(L"children", typeIdOf(NodeType::Transform));
    tool_ = holder_.addNewChild(L"children", typeIdOf(NodeType::Transform));
    scope_.setNodeName(tool_, L"TransTool");
    // One third at single precision, as every arrow's scale.
    const double third = static_cast<double>(1.0f / 3.0f);
    for (const ArrowRow& row : kArrows) {
        const vrml::ZNode arrow = tool_.addNewChild(L"children", typeIdOf(NodeType::Transform));
        scope_.setNodeName(arrow, row.name);
        // A turn of -pi/2 about z carries +Y onto +X, as TransXp needs; +pi/2 about x carries it
        // onto +Z.
        arrow.field(L"rotation").setRotation(row.rotation);
        arrow.field(L"scale").setVec3(qwk::Point3D(third, third, third));
        const std::wstring name(row.name);
        const vrml::ZNode shaft =
            addArrowPart(arrow, scope_, name + L"1", 1.0, typeIdOf(NodeType::Cylinder), row.colour);
        shaft.field(L"radius").setDouble(0.25);
        shaft.field(L"height").setDouble(2.0);
        // The shaft, 2 high and centred at y = 1, runs from 0 to 2. The cone keeps its default
        // height of 2, so at 2.5 it runs from 1.5 to 3.5 and covers the shaft's end.
        const vrml::ZNode tip =
            addArrowPart(arrow, scope_, name + L"2", 2.5, typeIdOf(NodeType::Cone), row.colour);
        tip.field(L"bottomRadius").setDouble(0.5);
    }
}

void Mover3DAModeWorker::scaleTool()
{
    if (tool_.isEmpty() || !view_)
        return;
    const double distance = current_.distance(view_->getUserNavPosition());
    const double unitsPerPixel = static_cast<double>(static_cast<float>(view_->getUnitsPerPixel()));
    // The scale grows with the distance, so the tool's size on screen does not depend on it: 10
    // away at 0.002 units per pixel gives 10 * 0.002 * 40 = 0.8.
    const double s = distance * unitsPerPixel * kPixelsPerToolUnit;
    tool_.field(L"scale").setVec3(qwk::Point3D(s, s, s));
}

void Mover3DAModeWorker::setToolVisible(bool on)
{
    // Choice 0 is the holder with the whole tool; -1 shows no child.
    switch_.field(L"whichChoice").setInt(on ? 0 : -1);
}

void Mover3DAModeWorker::moveToolTo(const qwk::Point3D& position)
{
    tool_.field(L"translation").setVec3(position);
}

void Mover3DAModeWorker::placeTool(const qwk::Point3D& position)
{
    // Setting both makes this the place a cancel returns to, even before a first drag.
    start_ = position;
    current_ = position;
    moveToolTo(position);
}

// Needs a view, and start_ and axis_ already set. With the x axis through the origin and a ray
// parallel to z through (3, 2), the result is (3, 0, 0): movement across the axis has no effect.
qwk::Point3D Mover3DAModeWorker::axisPointUnder(int x, int y) const
{
    qwk::Point3D nearPoint = start_;
    qwk::Point3D farPoint = start_ + axis_;
    view_->screenToRay(x, y, nearPoint, farPoint);
    return qwk::Line3D(start_, axis_).closestPointToLineThrough(nearPoint, farPoint);
}

void Mover3DAModeWorker::cancel()
{
    releaseCapture();
    showCursor(L"Inherit");
    current_ = start_;
    moveToolTo(start_);
    // Called whether or not an arrow is held; grabbed_ is cleared afterwards, so the handler can
    // still read it.
    onMoveCancel(start_);
    grabbed_ = -1;
}

bool Mover3DAModeWorker::onLButtonDown(const AppModifiers&, int x, int y)
{
    // Cleared first, so that after an early return no arrow is held and onMouseMove ignores the
    // pointer.
    grabbed_ = -1;
    if (!view_)
        return false;
    vrml::ZNode picked;
    {
        const std::unique_ptr<vrml::PNodeLocator> locator(view_->createNodeLocator());
        if (!locator || !locator->locate(x, y))
            return false;
        locator->getHitZNode(picked);
    }
    if (picked.isEmpty())
        return false;
    const std::wstring name = picked.defName();
    const GrabRow* grab = nullptr;
    for (const GrabRow& row : kGrabs) {
        const std::wstring arrow(row.arrow);
        if (name == arrow + L"1" || name == arrow + L"2")
            grab = &row;
    }
    if (!grab)
        return onOtherNodePicked(picked);
    grabbed_ = grab->grabbed;
    axis_ = grab->axis;
    // The drag measures along the axis through where the tool stands now, so
    // a second drag goes on from the first one's end.
    start_ = current_;
    // Grabbing at x = 5.5 a tool standing at 5 stores 0.5, so a pointer at 7.5 later gives 7.
    // start_ must be set before, as the axis runs through it.
    grabOffset_ = axisPointUnder(x, y) - start_;
    showCursor(L"Translate");
    takeCapture();
    return true;
}

void Mover3DAModeWorker::onLButtonUp(const AppModifiers&, int, int)
{
    releaseCapture();
    showCursor(L"Inherit");
    onMoveEnd(current_);
    grabbed_ = -1;
}

bool Mover3DAModeWorker::onMouseMove(const AppModifiers&, int x, int y, bool)
{
    if (grabbed_ < 0 || !view_)
        return false;
    // start_ stays fixed during the drag, so each position is worked out afresh and rounding does
    // not add up over many moves.
    const qwk::Point3D position = axisPointUnder(x, y) - grabOffset_;
    current_ = position;
    moveToolTo(position);
    onMove(position);
    view_->setScreenDescriptionPoint(position);
    return true;
}
