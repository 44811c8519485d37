// The translation tool that moves one point of a Coordinate or
// CoordinateDouble node: every move of the tool is written into the point.
#pragma once

#include "runtime/ZNode.h"
#include "view3d/Mover3DBModeWorker.h"

class NdMoverModeWorker : public Mover3DBModeWorker {
  public:
    NdMoverModeWorker() = default;

    // Stores the node and the index of the point that follows the tool;
    // when that point exists the tool is placed on it.
    void setEditedPoint(const vrml::ZNode& node, int index);
    // Writes the position into the edited point; nothing without a point
    // index, for a node that is no Coordinate or CoordinateDouble, or for an
    // index past its points.
    void applyTranslation(const qwk::Point3D& position);

    const vrml::ZNode& editedNode() const { return edited_; }
    int pointIndex() const { return index_; }

  protected:
    void onMoveEnd(const qwk::Point3D& position) override { onMoved(position); }
    void onMoveCancel(const qwk::Point3D& startPosition) override { onMoved(startPosition); }
    void onMove(const qwk::Point3D& position) override { onMoved(position); }
    bool onOtherNodePicked(const vrml::ZNode&) override { return false; }

  private:
    // The point takes the position, and the listener hears a value change.
    void onMoved(const qwk::Point3D& position);
    // The edited point, when it exists.
    bool readPoint(qwk::Point3D& point) const;

    vrml::ZNode edited_;
    int index_ = -1;
};
