/*
 * Puts a yellow box at each point of a list and drags the one that is picked. A press selects a
 * point and stores the depth and grab offset, moves use both to turn the pointer into a new
 * position, and release ends the drag. The list and the four handle vectors share one index, so
 * rebuildHandles refills the vectors together. The listener hears of changes through tell, while a
 * change of the viewer's position resizes the boxes.
 */
#include "view3d/Mover2DModeWorker.h"

#include "base/Colors.h"
#include "docmodel/GenEvent.h"
#include "noderuntime/PNodeLocator.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/ZField.h"
#include "runtime/ZScope.h"
#include "view3d/View3D.h"
#include "x3dcatalog/NodeTypes.h"

#include <memory>

using vrml::NodeType;

namespace {

// Where a pointer is converted when the pick told no depth.
constexpr double kFallbackDepth = -100.0;
// Box size per unit of the viewer's z.
constexpr double kBoxPerViewerZ = 0.02;

const qwk::Color3F kYellow(1.0f, 1.0f, 0.0f);
const qwk::Color3F kRed(1.0f, 0.0f, 0.0f);
const std::wstring kNavPosAttr = L"activeLayerUserNavPos";

} // namespace

Mover2DModeWorker::~Mover2DModeWorker()
{
    // Listening ends before the handles go, since a view event would run resizeBoxes over them.
    detachAll();
    shapes_.clear();
    boxes_.clear();
    transforms_.clear();
    materials_.clear();
}

void Mover2DModeWorker::tell(int kind)
{
    if (listener_)
        listener_->notify(this, kind);
}

void Mover2DModeWorker::cancel()
{
    if (!dragging_)
        return;
    setCurrentPoint(startPoint_);
    currentPoint_ = startPoint_;
    // dragging_ is still true here, so a listener asking isDragging() during the call gets true,
    // and getCurrentPoint() already gives the restored point.
    tell(ModeWorkerListener::kValueChanged);
    dragging_ = false;
    releaseCapture();
    showCursor(L"Inherit");
}

void Mover2DModeWorker::attach(vrml::View3D* view, SysView* sysView)
{
    view_ = view;
    sysView_ = sysView;
    if (view_)
        view_->addViewListener(this, kNavPosAttr);
    dragging_ = false;
    selectPoint(-1);
    // If an earlier build found no layer or scope, switch_ is still empty and the next attach
    // tries again.
    if (switch_.isEmpty())
        buildHandleScene();
}

void Mover2DModeWorker::buildHandleScene()
{
    boxSize_ = 1.0;
    current_ = -1;
    vrml::Locale* locale = view_ ? view_->getLocale() : nullptr;
    vrml::PLayer* layer = locale ? locale->activeLayer() : nullptr;
    vrml::FullPScope* environment = layer ? layer->environScope() : nullptr;
    if (!environment)
        return;
    const vrml::ZScope scope(static_cast<vrml::PScope*>(environment));
    switch_ = scope.createNode(typeIdOf(NodeType::Switch));
    if (switch_.isEmpty())
        return;
    scope.setNodeName(switch_, L"SphSwitch");
    holder_ = switch_.addNewChild(L"children", typeIdOf(NodeType::Transform));
    // Child 0 is the holder; at its default of -1 a Switch would show nothing.
    switch_.field(L"whichChoice").setInt(0);
    rebuildHandles();
}

void Mover2DModeWorker::setPoints2D(const qwk::Point2DList& points)
{
    points_.clear();
    for (int i = 0; i < points.count(); ++i) {
        const qwk::Point2D p = points.get(i);
        points_.add(qwk::Point3D(p.x, p.y, 0.0));
    }
    rebuildHandles();
}

// The old handles are dropped before the holder is tested. Points given before the scene exists
// therefore wait in points_ and get their boxes when buildHandleScene calls this method.
void Mover2DModeWorker::rebuildHandles()
{
    current_ = -1;
    dragging_ = false;
    shapes_.clear();
    boxes_.clear();
    transforms_.clear();
    materials_.clear();
    if (holder_.isEmpty())
        return;
    // Removes the boxes of the previous list from the scene; clearing the vectors alone would
    // leave them on display.
    holder_.clearNodes(L"children");
    const int n = points_.count();
    shapes_.reserve(static_cast<size_t>(n));
    boxes_.reserve(static_cast<size_t>(n));
    transforms_.reserve(static_cast<size_t>(n));
    materials_.reserve(static_cast<size_t>(n));
    const qwk::Point3D size(boxSize_, boxSize_, boxSize_);
    for (int i = 0; i < n; ++i) {
        const vrml::ZNode transform = holder_.addNewChild(L"children", typeIdOf(NodeType::Transform));
        transform.field(L"translation").setVec3(points_.get(i));
        const vrml::ZNode shape = transform.addNewChild(L"children", typeIdOf(NodeType::Shape));
        const vrml::ZNode box = shape.setNewChild(L"geometry", typeIdOf(NodeType::Box));
        box.field(L"size").setVec3(size);
        const vrml::ZNode appearance = shape.setNewChild(L"appearance", typeIdOf(NodeType::Appearance));
        const vrml::ZNode material = appearance.setNewChild(L"material", typeIdOf(NodeType::Material));
        material.field(L"diffuseColor").setColor(kYellow);
        transforms_.push_back(transform);
        boxes_.push_back(box);
        shapes_.push_back(shape);
        materials_.push_back(material);
    }
    resizeBoxes();
}

void Mover2DModeWorker::resizeBoxes()
{
    if (!view_)
        return;
    // With the viewer at z = 10 the edge is 10 * 0.02 = 0.2, at z = 50 it is 1.0. In a perspective
    // view the boxes near z = 0 thus keep about the same size on screen.
    boxSize_ = view_->getUserNavPosition().z * kBoxPerViewerZ;
    const qwk::Point3D size(boxSize_, boxSize_, boxSize_);
    for (const vrml::ZNode& box : boxes_)
        box.field(L"size").setVec3(size);
}

void Mover2DModeWorker::selectPoint(int index)
{
    // The index is checked against the boxes as well as the points, because points() hands out the
    // list for changing and its length may differ from the number of boxes.
    if (current_ >= 0 && current_ < static_cast<int>(materials_.size()))
        materials_[static_cast<size_t>(current_)].field(L"diffuseColor").setColor(kYellow);
    // Selecting ends a drag, which is why onLButtonDown sets dragging_ only after this call.
    dragging_ = false;
    current_ = index;
    if (current_ >= 0 && current_ < points_.count() && current_ < static_cast<int>(materials_.size()))
        materials_[static_cast<size_t>(current_)].field(L"diffuseColor").setColor(kRed);
}

// Changes the list and the box together but tells nobody; cancel and onMouseMove notify the
// listener themselves.
void Mover2DModeWorker::setCurrentPoint(const qwk::Point3D& point)
{
    if (current_ < 0 || current_ >= points_.count())
        return;
    points_.set(current_, point);
    if (current_ < static_cast<int>(transforms_.size()))
        transforms_[static_cast<size_t>(current_)].field(L"translation").setVec3(point);
}

int Mover2DModeWorker::handleIndexOf(const vrml::ZNode& node) const
{
    if (node.isEmpty())
        return -1;
    // The last of several equal handles wins; a pick may report the Shape or its Box.
    for (int i = static_cast<int>(shapes_.size()) - 1; i >= 0; --i)
        if (shapes_[static_cast<size_t>(i)].runtimeNode() == node.runtimeNode() ||
            boxes_[static_cast<size_t>(i)].runtimeNode() == node.runtimeNode())
            return i;
    return -1;
}

qwk::Point3D Mover2DModeWorker::pointerAt(int x, int y) const
{
    qwk::Point3D p(0.0, 0.0, 0.0);
    if (view_)
        view_->screenToWorldAtDepth(p, x, y, dragDepth_);
    return p;
}

bool Mover2DModeWorker::onLButtonDown(const AppModifiers&, int x, int y)
{
    // A drag whose release never arrived is undone first, which puts its point back.
    cancel();
    if (!view_)
        return false;
    vrml::ZNode picked;
    qwk::Point3D eyeToHit(0.0, 0.0, 0.0);
    {
        const std::unique_ptr<vrml::PNodeLocator> locator(view_->createNodeLocator());
        if (!locator || !locator->locateAt(x, y))
            return false;
        locator->getHitZNode(picked);
        locator->getEyeToHit(eyeToHit);
    }
    const int index = handleIndexOf(picked);
    // The pick may have hit other geometry, or a box whose point has since left the list.
    if (index < 0 || index >= points_.count())
        return false;
    selectPoint(index);
    tell(ModeWorkerListener::kElementChanged);
    dragging_ = true;
    // Converting at the box's own depth keeps it under the pointer; a far
    // plane would carry it many times as far as the pointer moves.
    dragDepth_ = eyeToHit.z != 0.0 ? eyeToHit.z : kFallbackDepth;
    // pointerAt reads dragDepth_, so the depth has to be set before this call.
    const qwk::Point3D p = pointerAt(x, y);
    startPoint_ = points_.get(index);
    currentPoint_ = startPoint_;
    // Grabbing a point at x = 3.0 with the pointer at 3.2 stores 0.2; a move to 4.2 then gives
    // 4.0, so the box does not jump to the pointer.
    grabOffset_ = p - startPoint_;
    showCursor(L"Translate");
    takeCapture();
    return true;
}

void Mover2DModeWorker::onLButtonUp(const AppModifiers&, int, int)
{
    if (!view_)
        return;
    releaseCapture();
    showCursor(L"Inherit");
    // In a drag this call comes while dragging_ is still true and the next one after it is
    // cleared, so isDragging() tells the listener the two apart.
    tell(ModeWorkerListener::kValueChanged);
    dragging_ = false;
    tell(ModeWorkerListener::kElementChanged);
}

bool Mover2DModeWorker::onMouseMove(const AppModifiers&, int x, int y, bool)
{
    if (current_ < 0 || !dragging_ || !view_)
        return false;
    const qwk::Point3D p = pointerAt(x, y) - grabOffset_;
    currentPoint_ = p;
    setCurrentPoint(p);
    tell(ModeWorkerListener::kValueChanged);
    view_->setScreenDescriptionPoint(p);
    return true;
}

void Mover2DModeWorker::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    if (event.kind == 3) {
        detachAll();
        return;
    }
    if (event.kind == 1 && event.attrName == kNavPosAttr)
        resizeBoxes();
}
