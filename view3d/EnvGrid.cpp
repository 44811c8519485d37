/*
 * Builds a reference grid out of scene nodes: a Switch with two line-set shapes, one parallel to
 * the XY plane and one in the XZ plane with a vertical axis. The attach call supplies the scope in
 * which the nodes are made; until then the setters only store values. A new centre, spacing or
 * line count regenerates both line sets, while visibility and dimension only move the Switch's
 * whichChoice. Fitting derives the spacing from a bounding box, and a pending fit waits for an
 * event on the view's "drawing" attribute.
 */
#include "view3d/EnvGrid.h"

#include "base/BoundingBox.h"
#include "base/Colors.h"
#include "base/ItemLists.h"
#include "docmodel/GenEvent.h"
#include "runtime/PLayer.h"
#include "runtime/ZField.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"
#include "x3dcatalog/NodeTypes.h"

#include <algorithm>
#include <cmath>

namespace vrml {

namespace {

// Indices into the grid's Color node: white, red, green.
constexpr int kWhite = 0;
constexpr int kRed = 1;
constexpr int kGreen = 2;

// The test for ten comes first because multiples of ten are also multiples of five: 20 is red, 15
// green, 7 white. Negative indices follow the same pattern, since -10 % 10 is 0 too, so the
// colours mirror around the red centre line.
int lineColor(int i)
{
    if (i % 10 == 0)
        return kRed;
    return i % 5 == 0 ? kGreen : kWhite;
}

// The polylines of one grid: two points each, collected before they are
// handed to the nodes in one assignment per field.
struct GridLines {
    qwk::Point3DList points;
    qwk::LongList coordIndex;
    qwk::LongList colorIndex;

    void add(const qwk::Point3D& a, const qwk::Point3D& b, int color)
    {
        // Taken before the points go in, so it is the index of the first one. The second line
        // added gets k = 2 and appends 2, 3, -1, where -1 ends the polyline.
        const int k = points.count();
        points.add(a);
        points.add(b);
        coordIndex.add(k);
        coordIndex.add(k + 1);
        coordIndex.add(-1);
        colorIndex.add(color);
    }
    void store(const ZNode& lineSet, const ZNode& coord, const qwk::Point3D& center)
    {
        // Moves the collected points in place, so a GridLines may be stored only once; a second
        // call would add the centre again.
        for (int i = 0; i < points.count(); ++i)
            points.set(i, points.get(i) + center);
        lineSet.field(L"coordIndex").setIntList(coordIndex);
        lineSet.field(L"colorIndex").setIntList(colorIndex);
        coord.field(L"point").setVec3List(points);
    }
};

qwk::GenElem* navElement(PLayer* layer)
{
    return layer ? layer->g3dUserNav() : nullptr;
}

} // namespace

bool fitGridSpacing(const qwk::Point3D& boxMin, const qwk::Point3D& boxMax, double& spacing, int& lineCount)
{
    const int n = lineCount >= 1 ? lineCount : 10;
    // Negating the minimum turns it into a distance on the negative side, and the leading 0.0
    // keeps the result from going below zero for a box that lies wholly on one side.
    double e = std::max({0.0, boxMax.x, boxMax.y, boxMax.z, -boxMin.x, -boxMin.y, -boxMin.z});
    // A box reaching infinity (a coordinate read as 1e400) would never scale
    // below 20: it counts as no size, like the box at the origin.
    if (!std::isfinite(e) || std::fabs(e) <= qwk::kGeomTolerance)
        e = 10.0;
    // The half width m grows as e shrinks. A distance of 35 becomes 3.5 with m = 100, so 10 lines
    // give a spacing of 10; a distance of 0.5 becomes 5 with m = 1, spacing 0.1. Distances from 1
    // to 20 keep m at 10.
    double m = 10.0;
    while (e < 1.0) {
        e *= 10.0;
        m *= 0.1;
    }
    while (e > 20.0) {
        e *= 0.1;
        m *= 10.0;
    }
    const double fitted = m / n;
    // Exact comparison is enough here: the same box and count repeat the same arithmetic and give
    // the same double.
    if (fitted == spacing && n == lineCount)
        return false;
    spacing = fitted;
    lineCount = n;
    return true;
}

EnvGrid::EnvGrid(PLayer* owner) : qwk::GenViewStateItem(navElement(owner)), owner_(owner) {}

EnvGrid::~EnvGrid()
{
    detachAll();
}

void EnvGrid::attach(View3D* view, PLayer* owner, const ZScope& environment, Locale* world)
{
    view_ = view;
    owner_ = owner;
    scope_ = environment;
    world_ = world;
    if (G3dView* element = view ? view->getViewElem() : nullptr) {
        attachToAttr(element, L"isPreviewMode");
        attachToAttr(element, L"drawing");
    }
    buildScene();
}

void EnvGrid::buildScene()
{
    // A scope that already has a node named "Grid" is left alone, so attaching again to the same
    // scope adds no second grid.
    if (scope_.isEmpty() || !scope_.findNamedNode(L"Grid").isEmpty())
        return;
    switch_ = scope_.createNode(typeIdOf(NodeType::Switch));
    if (switch_.isEmpty())
        return;
    scope_.setNodeName(switch_, L"Grid");
    // Nothing is shown while the children are still being filled; updateSwitch sets the real
    // choice below.
    switch_.field(L"whichChoice").setInt(-1);
    // The order of the two shapes matters: updateSwitch picks child 0 for dimension 2 and child 1
    // for dimension 3.
    shape2D_ = switch_.addNewChild(L"children", typeIdOf(NodeType::Shape));
    shape3D_ = switch_.addNewChild(L"children", typeIdOf(NodeType::Shape));
    scope_.setNodeName(shape2D_, L"Grid2D");
    scope_.setNodeName(shape3D_, L"Grid3D");
    // Same order as kWhite, kRed and kGreen, which index this list.
    qwk::Color3FList colors;
    colors.add(qwk::Color3F(1.0f, 1.0f, 1.0f));
    colors.add(qwk::Color3F(1.0f, 0.0f, 0.0f));
    colors.add(qwk::Color3F(0.0f, 1.0f, 0.0f));
    auto makeLineSet = [&](const ZNode& shape, ZNode& lineSet, ZNode& coord) {
        lineSet = shape.newGeometryNode(typeIdOf(NodeType::IndexedLineSet));
        coord = lineSet.newCoordNode(typeIdOf(NodeType::Coordinate));
        lineSet.newColorNode(typeIdOf(NodeType::Color)).field(L"color").setColorList(colors);
        // Makes each colorIndex entry apply to a whole polyline, matching the single colour that
        // GridLines::add records per line.
        lineSet.field(L"colorPerVertex").setBool(false);
    };
    makeLineSet(shape2D_, lines2D_, coord2D_);
    makeLineSet(shape3D_, lines3D_, coord3D_);
    updateSwitch();
    rebuildLines();
}

void EnvGrid::buildGrid2DLines()
{
    if (lines2D_.isEmpty())
        return;
    const double s = spacing_;
    const int n = lineCount_;
    // A tenth of a spacing behind the centre's z, so the lines do not coincide with geometry lying
    // exactly in that plane.
    const double z0 = -0.1 * s;
    const double half = n * s;
    GridLines lines;
    // The centre lines are red and twice as long, so they stand out.
    for (int i = -n; i <= n; ++i) {
        const double reach = i == 0 ? 2 * half : half;
        lines.add(qwk::Point3D(i * s, reach, z0), qwk::Point3D(i * s, -reach, z0), lineColor(i));
    }
    for (int i = -n; i <= n; ++i) {
        const double reach = i == 0 ? 2 * half : half;
        lines.add(qwk::Point3D(reach, i * s, z0), qwk::Point3D(-reach, i * s, z0), lineColor(i));
    }
    lines.store(lines2D_, coord2D_, center_);
}

void EnvGrid::buildGrid3DLines()
{
    if (lines3D_.isEmpty())
        return;
    const double s = spacing_;
    const int n = lineCount_;
    const double half = n * s;
    GridLines lines;
    // Points are laid out around the origin, and store shifts them to the centre. With 10 lines to
    // a side this makes 21 lines each way, the vertical axis, and 42 ticks: 85 polylines.
    for (int i = -n; i <= n; ++i)
        lines.add(qwk::Point3D(i * s, 0, half), qwk::Point3D(i * s, 0, -half), lineColor(i));
    for (int i = -n; i <= n; ++i)
        lines.add(qwk::Point3D(half, 0, i * s), qwk::Point3D(-half, 0, i * s), lineColor(i));
    lines.add(qwk::Point3D(0, -half, 0), qwk::Point3D(0, half, 0), kRed);
    // Every height gets a cross of two ticks, one spacing long, along x and z, so the scale can be
    // read from either side.
    for (int i = -n; i <= n; ++i) {
        const double y = i * s;
        lines.add(qwk::Point3D(-0.5 * s, y, 0), qwk::Point3D(0.5 * s, y, 0), lineColor(i));
        lines.add(qwk::Point3D(0, y, -0.5 * s), qwk::Point3D(0, y, 0.5 * s), lineColor(i));
    }
    lines.store(lines3D_, coord3D_, center_);
}

void EnvGrid::rebuildLines()
{
    // Both sets are kept current although the Switch shows at most one, so a change of dimension
    // needs no rebuild. On a grid without nodes each builder returns at once.
    buildGrid2DLines();
    buildGrid3DLines();
}

void EnvGrid::setVisible(bool on)
{
    on_ = on;
    updateSwitch();
}

void EnvGrid::updateSwitch()
{
    if (switch_.isEmpty())
        return;
    if (!on_)
        switch_.field(L"whichChoice").setInt(-1);
    else if (dimension_ == 2 || dimension_ == 3)
        switch_.field(L"whichChoice").setInt(dimension_ - 2);
}

void EnvGrid::setGridCenter(const qwk::Point3D& center)
{
    center_ = center;
    rebuildLines();
}

void EnvGrid::setGridSpacing(double spacing)
{
    spacing_ = spacing;
    rebuildLines();
}

void EnvGrid::setGridLineCount(int count)
{
    lineCount_ = count;
    rebuildLines();
}

bool EnvGrid::fitToBox(const qwk::Point3D& boxMin, const qwk::Point3D& boxMax, int dimension)
{
    // Spacing and count are updated in place. When they stay the same, the centre and the
    // requested dimension are not applied either: after a fit to distance 35, a box of 60 again
    // gives 100 / 10 and returns false.
    if (!fitGridSpacing(boxMin, boxMax, spacing_, lineCount_))
        return false;
    // The fit measures distances from the origin, so the grid has to be centred there to match.
    center_ = qwk::Point3D();
    dimension_ = dimension;
    rebuildLines();
    updateSwitch();
    return true;
}

bool EnvGrid::fitToScene()
{
    qwk::DBoundingBox box;
    if (view_)
        view_->getActiveLayerBounds(box);
    // An unbounded box measures nothing; it fits as the box at the origin.
    if (box.infinite || !box.valid || box.empty)
        box.min = box.max = qwk::Point3D();
    return fitToBox(box.min, box.max, dimension_);
}

void EnvGrid::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    if (event.kind == 3) {
        detachAll();
        return;
    }
    if (event.kind != 1)
        return;
    // Only the name is used; updateSwitch and rebuildLines work from the members, not from the
    // event's value.
    const std::wstring& name = event.attrName;
    if (name == L"gridOn" || name == L"dim") {
        updateSwitch();
    } else if (name == L"gridSpacing" || name == L"gridNLines" || name == L"gridCenter") {
        rebuildLines();
    } else if (name == L"drawing" && refitPending_) {
        // Cleared before fitting, so one request gives one fit even if another "drawing" event
        // arrives meanwhile.
        refitPending_ = false;
        fitToScene();
    }
}

qwk::GenViewStateItem* EnvGrid::clone() const
{
    // The copy has no view, scope or nodes, and a pending refit is not carried over. The caller
    // releases it through destroy.
    auto* copy = new EnvGrid(owner_);
    copy->on_ = on_;
    copy->center_ = center_;
    copy->spacing_ = spacing_;
    copy->lineCount_ = lineCount_;
    copy->dimension_ = dimension_;
    return copy;
}

void EnvGrid::assignFrom(const qwk::GenViewStateItem& other)
{
    const auto* grid = dynamic_cast<const EnvGrid*>(&other);
    if (!grid || grid == this)
        return;
    // Has to be worked out before the assignments below, which would make both sides equal.
    const bool linesDiffer =
        !(grid->center_ == center_) || grid->spacing_ != spacing_ || grid->lineCount_ != lineCount_;
    on_ = grid->on_;
    center_ = grid->center_;
    spacing_ = grid->spacing_;
    lineCount_ = grid->lineCount_;
    dimension_ = grid->dimension_;
    if (linesDiffer)
        rebuildLines();
    updateSwitch();
}

} // namespace vrml
