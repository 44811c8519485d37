/*
 * Builds flat drawing elements from X3D nodes: a filled rectangle, an outline, a band of blended
 * colours, a row of tick lines and a triangular marker. Each build creates the nodes and keeps
 * handles to them, and later calls rewrite fields through those handles, so build has to come
 * first. The band and the ticks get their geometry only when their keys are set. Hit tests work on
 * x and y alone and ignore z.
 */
#include "view3d/Model2dShapes.h"

#include "base/Colors.h"
#include "docmodel/GenValue.h"
#include "runtime/ZField.h"
#include "view3d/ModelIfs.h"
#include "view3d/X3dModelBuilder.h"
#include "x3dcatalog/NodeTypes.h"

#include <algorithm>
#include <cmath>

using vrml::NodeType;

namespace x3d::model2d {

namespace {

const qwk::Color3F kBlack(0, 0, 0);

qwk::LongList indexList(std::initializer_list<int32_t> values)
{
    qwk::LongList list;
    for (int32_t v : values)
        list.add(v);
    return list;
}

// The corners in drawing order: c1, then along x, c2, then back along x.
qwk::Point3DList rectCorners(const qwk::Point3D& c1, const qwk::Point3D& c2)
{
    qwk::Point3DList points;
    points.add(c1);
    points.add(qwk::Point3D(c2.x, c1.y, c1.z));
    points.add(c2);
    points.add(qwk::Point3D(c1.x, c2.y, c2.z));
    return points;
}

// The marker's three vertices for a size of 1, by direction.
struct TriVertices {
    double x[3];
    double y[3];
};
// The row number is the direction passed to ATriPointer::build. The third vertex is the tip at the
// origin, so the marker's translation is the point it marks. All four rows run counter-clockwise.
// For direction 0 and size 10 the vertices are (-2.5, -10), (2.5, -10) and (0, 0).
constexpr TriVertices kTriangles[] = {
    {{-0.25, 0.25, 0}, {-1, -1, 0}}, // up: the base below the tip
    {{0.25, -0.25, 0}, {1, 1, 0}},   // down
    {{1, 1, 0}, {-0.25, 0.25, 0}},   // left
    {{-1, -1, 0}, {0.25, -0.25, 0}}, // right
};

// Projects the point onto the line and clamps t to the segment, so beyond an end the distance is
// measured to that end. From (0, 0) to (10, 0), the point (13, 4) gives t = 1.3, clamped to 1, and
// a distance of 5. A segment of zero length uses t = 0, which avoids the division and measures to
// a.
double distanceToSegment(double px, double py, const qwk::Point3D& a, const qwk::Point3D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

} // namespace

// A match on either the document node or the runtime node is enough. Null pointers never match, so
// two empty handles are not the same node.
bool sameNode(const ZNode& a, const ZNode& b)
{
    return (a.docNode() && a.docNode() == b.docNode()) ||
           (a.runtimeNode() && a.runtimeNode() == b.runtimeNode());
}

qwk::Color3F keyColourOrBlack(const qwk::Color3FList& colours, int index)
{
    return index >= 0 && index < colours.count() ? colours.get(index) : kBlack;
}

// ---------------------------------------------------------------- ARect2D

void ARect2D::build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& c1,
                    const qwk::Point3D& c2, const qwk::Color3F& colour)
{
    shape_ = parent.addNewChild(fieldName, typeIdOf(NodeType::Shape));
    const ZNode appearance = shape_.setNewChild(L"appearance", typeIdOf(NodeType::Appearance));
    material_ = appearance.setNewChild(L"material", typeIdOf(NodeType::Material));
    material_.field(L"diffuseColor").setColor(colour);
    faceSet_ = shape_.setNewChild(L"geometry", typeIdOf(NodeType::IndexedFaceSet));
    // One normal for the whole face, as the rectangle is flat.
    faceSet_.field(L"normalPerVertex").setBool(false);
    // The -1 ends the polygon. Coordinates and texture share the indices, so corner i takes
    // texture point i: c1 gets (0, 0) and c2 gets (1, 1).
    const qwk::LongList quad = indexList({0, 1, 2, 3, -1});
    faceSet_.field(L"coordIndex").setIntList(quad);
    faceSet_.field(L"texCoordIndex").setIntList(quad);
    const ModelIfs faces(faceSet_);
    faces.setCoordPoints(rectCorners(c1, c2));
    qwk::Point2DList texPoints;
    texPoints.add(qwk::Point2D(0, 0));
    texPoints.add(qwk::Point2D(1, 0));
    texPoints.add(qwk::Point2D(1, 1));
    texPoints.add(qwk::Point2D(0, 1));
    faces.setTexCoordPoints(texPoints);
}

void ARect2D::setColor(const qwk::Color3F& colour) const
{
    material_.field(L"diffuseColor").setColor(colour);
}

// ---------------------------------------------------------------- ARect2DEdge

void ARect2DEdge::build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& c1,
                        const qwk::Point3D& c2, const qwk::Color3F& colour)
{
    shape_ = parent.addNewChild(fieldName, typeIdOf(NodeType::Shape));
    lineSet_ = shape_.setNewChild(L"geometry", typeIdOf(NodeType::IndexedLineSet));
    const ZNode color = lineSet_.setNewChild(L"color", typeIdOf(NodeType::Color));
    const ZNode coord = lineSet_.setNewChild(L"coord", typeIdOf(NodeType::Coordinate));
    coord.field(L"point").setVec3List(rectCorners(c1, c2));
    // Returning to index 0 closes the outline; without it the fourth side would be missing.
    lineSet_.field(L"coordIndex").setIntList(indexList({0, 1, 2, 3, 0, -1}));
    // With colorPerVertex false, a colour index applies to a whole polyline, so the single outline
    // needs one entry and no -1.
    lineSet_.field(L"colorIndex").setIntList(indexList({0}));
    lineSet_.field(L"colorPerVertex").setBool(false);
    qwk::Color3FList colours;
    colours.add(colour);
    color.field(L"color").setColorList(colours);
}

// ---------------------------------------------------------------- AColoredBand

void AColoredBand::build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
                         const qwk::Point3D& end, const qwk::Point3D& width)
{
    // Kept because setKeys computes its points from them; the face set has no faces until then.
    start_ = start;
    end_ = end;
    width_ = width;
    const ZNode transform = addTransform(parent, fieldName);
    const ZNode shape = transform.addNewChild(L"children", typeIdOf(NodeType::Shape));
    faceSet_ = shape.setNewChild(L"geometry", typeIdOf(NodeType::IndexedFaceSet));
    color_ = faceSet_.setNewChild(L"color", typeIdOf(NodeType::Color));
    coord_ = faceSet_.setNewChild(L"coord", typeIdOf(NodeType::Coordinate));
}

// Each key gives two points, first the one offset by the width and then the one on the base line,
// and each pair of neighbouring keys spans a quad. Three keys give points 0 to 5 and the quads 0,
// 1, 3, 2 and 2, 3, 5, 4. With fewer than two keys there is no quad. Keys are used in the order
// given, and the band reaches only from the first key to the last.
void AColoredBand::setKeys(const qwk::DoubleList& unitKeys, const qwk::Color3FList& colours) const
{
    const int n = unitKeys.count();
    qwk::Point3DList points;
    qwk::Color3FList bandColours;
    for (int i = 0; i < n; ++i) {
        const double t = unitKeys.get(i);
        const qwk::Point3D q = start_ * (1 - t) + end_ * t;
        points.add(q + width_);
        points.add(q);
        // One colour is added per key even when the list is shorter, so the colour indices below
        // stay in range.
        bandColours.add(keyColourOrBlack(colours, i));
    }
    qwk::LongList coordIndex;
    qwk::LongList colorIndex;
    for (int i = 1; i < n; ++i) {
        for (int32_t v : {2 * i - 2, 2 * i - 1, 2 * i + 1, 2 * i, -1})
            coordIndex.add(v);
        // Both points of a key share its colour, so the blend runs along the band and not across
        // its width.
        for (int32_t v : {i - 1, i - 1, i, i, -1})
            colorIndex.add(v);
    }
    faceSet_.field(L"coordIndex").setIntList(coordIndex);
    faceSet_.field(L"colorIndex").setIntList(colorIndex);
    faceSet_.field(L"colorPerVertex").setBool(true);
    color_.field(L"color").setColorList(bandColours);
    coord_.field(L"point").setVec3List(points);
}

// ---------------------------------------------------------------- ATickLines

void ATickLines::build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
                       const qwk::Point3D& end, const qwk::Point3D& tickVector, const qwk::Color3F&)
{
    start_ = start;
    end_ = end;
    tickVector_ = tickVector;
    transform_ = addTransform(parent, fieldName);
    // The transform is new and has no children, so the records of earlier ticks must go too. Ticks
    // appear with the next setTicks.
    unitKeys_.clear();
    shapes_.clear();
    coords_.clear();
}

// Interpolates between the ends: with start x = 0 and end x = 200, a key of 0.25 puts the foot at
// x = 50. The index must be valid for unitKeys_.
qwk::Point3D ATickLines::footOf(int index) const
{
    return start_ + (end_ - start_) * unitKeys_.get(index);
}

// Makes the row match the keys while reusing as many shapes as it can. Afterwards shapes_, coords_
// and the transform's children have one entry per key, in key order, which lets an index from
// indexOf be used in distanceTo.
void ATickLines::setTicks(const qwk::DoubleList& unitKeys)
{
    if (transform_.isEmpty())
        return;
    unitKeys_ = unitKeys;
    const int n = unitKeys_.count();
    const vrml::ZField children = transform_.field(L"children");
    int kept = static_cast<int>(shapes_.size());
    // The ticks made before stay while the row still holds exactly them;
    // otherwise the row is made anew. Removing one node costs a pass over the
    // row, so a row that shrinks by more than half is made anew as well.
    if (children.nodeList().count() != kept || n < kept / 2) {
        // With kept at 0, the last loop creates the whole row.
        children.clearNodes();
        shapes_.clear();
        coords_.clear();
        kept = 0;
    }
    // Removing from the end leaves the indices of the remaining ticks unchanged. Going from 10
    // ticks to 5 removes 9 down to 5; going to 4 would have remade the row above.
    while (kept > n) {
        children.removeNodeAt(--kept);
        shapes_.pop_back();
        coords_.pop_back();
    }
    // Surviving ticks only need new end points, since their keys may have changed.
    for (int i = 0; i < kept; ++i) {
        qwk::Point3DList points;
        const qwk::Point3D foot = footOf(i);
        points.add(foot);
        points.add(foot + tickVector_);
        coords_[i].field(L"point").setVec3List(points);
    }
    for (int i = kept; i < n; ++i) {
        const ZNode shape = transform_.addNewChild(L"children", typeIdOf(NodeType::Shape));
        const qwk::Point3D foot = footOf(i);
        const ZNode lineSet = makeLineSegment(shape, foot, foot + tickVector_, kBlack);
        shapes_.push_back(shape);
        coords_.push_back(coordNodeOf(lineSet));
    }
}

// Searches the transform's actual children, not shapes_, and gives -1 when the node is not one of
// them.
int ATickLines::indexOf(const ZNode& node) const
{
    const vrml::ZNodeList ticks = transform_.field(L"children").nodeList();
    for (int i = 0; i < ticks.count(); ++i)
        if (sameNode(ticks.at(i), node))
            return i;
    return -1;
}

double ATickLines::distanceTo(int index, const qwk::Point3D& point) const
{
    // The -1 marks an invalid index, so callers must rule out negative results before looking for
    // the smallest distance.
    if (index < 0 || index >= unitKeys_.count())
        return -1;
    const qwk::Point3D foot = footOf(index);
    return distanceToSegment(point.x, point.y, foot, foot + tickVector_);
}

// ---------------------------------------------------------------- ATriPointer

void ATriPointer::build(const ZNode& parent, const std::wstring& fieldName, int direction, double size,
                        const qwk::Color3F& colour)
{
    transform_ = addTransform(parent, fieldName);
    shape_ = transform_.addNewChild(L"children", typeIdOf(NodeType::Shape));
    const ZNode triangles = shape_.setNewChild(L"geometry", typeIdOf(NodeType::TriangleSet2D));
    const ZNode appearance = shape_.setNewChild(L"appearance", typeIdOf(NodeType::Appearance));
    material_ = appearance.setNewChild(L"material", typeIdOf(NodeType::Material));
    material_.field(L"diffuseColor").setColor(colour);
    // A size of zero or less falls back to 1.
    const double s = size > 0 ? size : 1.0;
    qwk::Point2DList vertices;
    // An unknown direction puts all three vertices at the origin, so nothing is drawn and contains
    // answers false.
    const bool known = direction >= 0 && direction < static_cast<int>(std::size(kTriangles));
    for (int i = 0; i < 3; ++i) {
        if (known)
            vertices.add(qwk::Point2D(s * kTriangles[direction].x[i], s * kTriangles[direction].y[i]));
        else
            vertices.add(qwk::Point2D(0, 0));
    }
    triangles.field(L"vertices").setVec2List(vertices);
    // Kept without the translation, for the test in contains.
    vertices_ = vertices;
}

bool ATriPointer::contains(const qwk::Point3D& point) const
{
    // Read at each call, so a marker that has been moved is tested where it now stands.
    const qwk::GenValue* value = transform_.field(L"translation").value();
    if (!value || vertices_.count() != 3)
        return false;
    const qwk::Point3D at = value->getPoint3D();
    const double px = point.x - at.x;
    const double py = point.y - at.y;
    // Inside when on the same side of all three edges, either winding.
    int positive = 0;
    // A cross product of zero counts for neither side, so a point on an edge is inside. For an
    // upward marker of size 10, a point 5 below the tip gives 25, 12.5 and 12.5: three positives,
    // no negatives, inside.
    int negative = 0;
    for (int i = 0; i < 3; ++i) {
        const qwk::Point2D a = vertices_.get(i);
        const qwk::Point2D b = vertices_.get((i + 1) % 3);
        const double cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        positive += cross > 0 ? 1 : 0;
        negative += cross < 0 ? 1 : 0;
    }
    // A marker drawn as nothing (all vertices at its tip) covers no point.
    return (positive == 0 || negative == 0) && positive + negative > 0;
}

} // namespace x3d::model2d
