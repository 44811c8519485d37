// The two writing steps every primitive and background builder shares: a
// fresh vertex table for the bundle, then one index list over it.
#pragma once

namespace qwk {

class BgGeom;
class BgInd;
class Color3FList;
class Color4FList;
class IntegerList;
class Point2DList;
class Point3DList;

// Optional per-vertex or per-index attributes; null entries are not written.
// Texture coordinates go into every set 0 ... setCount - 1 when not empty.
struct BundleAttributes {
    const Point3DList* normals = nullptr;
    const Color3FList* colors = nullptr;
    const Color4FList* colorsRgba = nullptr;
    const Point2DList* texCoords = nullptr;
};

// Resets the bundle with the formats, writes the vertices, resets the
// bounding box and commits.
void writeBundleVertices(BgGeom& geom, const Point3DList& points, int vertexFlags, int indexFlags,
                         int setCount, const BundleAttributes& attributes);
// Gives the list the indices of the input kind with their per-index rows and commits.
void writeBundleIndices(BgInd& list, int inputKind, int indexFlags, int setCount, const IntegerList& indices,
                        const BundleAttributes& attributes);

} // namespace qwk
