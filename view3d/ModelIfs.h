// Fills one IndexedFaceSet through a node handle: its coordinates, normals,
// texture coordinates and index lists, on a document or a runtime node.
#pragma once

#include "runtime/ZNode.h"

namespace qwk {
class LongList;
class Point2DList;
class Point3DList;
} // namespace qwk

namespace x3d {

// Holds the face set's handle, not the node: the node belongs to its
// document or world and must outlive the builder.
class ModelIfs {
  public:
    explicit ModelIfs(const vrml::ZNode& faceSet) : faceSet_(faceSet) {}
    virtual ~ModelIfs() = default;

    // Each gets or creates its child (Coordinate, Normal, TextureCoordinate)
    // and sets its list; the child, or an empty handle when refused.
    vrml::ZNode setCoordPoints(const qwk::Point3DList& points) const;
    vrml::ZNode setNormalVectors(const qwk::Point3DList& vectors) const;
    vrml::ZNode setTexCoordPoints(const qwk::Point2DList& points) const;

    // The texture pair and the normal pair are each set only when both of
    // their lists are given.
    void setGeometry(const qwk::Point3DList& points, const qwk::LongList& coordIndex,
                     const qwk::Point2DList* texPoints, const qwk::LongList* texCoordIndex,
                     const qwk::Point3DList* normals, const qwk::LongList* normalIndex,
                     bool normalPerVertex) const;

  private:
    vrml::ZNode faceSet_;
};

} // namespace x3d
