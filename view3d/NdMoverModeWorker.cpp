/*
 * Keeps one stored point of a coordinate node in step with a translation tool. The node and index
 * are checked again on each move, so a point that no longer exists is skipped instead of written.
 */
#include "view3d/NdMoverModeWorker.h"

#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "runtime/ZField.h"
#include "x3dcatalog/NodeTypes.h"

using vrml::NodeType;

namespace {

} // namespace

bool NdMoverModeWorker::readPoint(qwk::Point3D& point) const
{
    if (index_ < 0)
        return false;
    const int type = edited_.typeId();
    if (type != NodeType::Coordinate && type != NodeType::CoordinateDouble)
        return false;
    const qwk::GenValue* value = edited_.field(L"point").value();
    const qwk::Point3DList* points = value ? value->getPoint3DList() : nullptr;
    if (!points || index_ >= points->count())
        return false;
    point = points->get(index_);
    return true;
}

void NdMoverModeWorker::setEditedPoint(const vrml::ZNode& node, int index)
{
    edited_ = node;
    index_ = index;
    qwk::Point3D point;
    if (readPoint(point))
        placeTool(point);
}

void NdMoverModeWorker::applyTranslation(const qwk::Point3D& position)
{
    qwk::Point3D old;
    if (!readPoint(old))
        return;
    qwk::Point3DList points;
    // readPoint has just succeeded, so the value and its list are present and index_ is in range.
    // The whole list is copied because the field is written as a unit; the other points go back
    // unchanged.
    points.assign(*edited_.field(L"point").value()->getPoint3DList());
    points.set(index_, position);
    edited_.field(L"point").setVec3List(points);
}

void NdMoverModeWorker::onMoved(const qwk::Point3D& position)
{
    applyTranslation(position);
    if (listener())
        listener()->notify(this, ModeWorkerListener::kValueChanged);
}
