/*
 * Builds colour scales into a scene, maps key values to places along them and finds ticks and
 * markers again from a node or a point. ScaleBase builds the band, frame and tick rows and works
 * out two anchor points; the derived scales put their markers at these anchors and later slide
 * them along the band. The order is build, then setKeys, then placing markers by key index,
 * because each step uses what the one before has stored. Keys are kept in their own units and
 * turned into a fraction of the range when needed.
 */
#include "view3d/ColorScales.h"

#include "base/Colors.h"
#include "runtime/ZField.h"

#include <algorithm>
#include <cmath>

namespace x3d::model2d {

namespace {

// Ticks start r from the band's far side and stop m short of it; m and the
// tick length are single-precision values.
constexpr double kRowOffset = 0.25;
// Widening the float keeps its rounding: the value is about 0.0500000007, not the double 0.05.
const double kMargin = static_cast<double>(0.05f);
const double kTickLength = static_cast<double>(0.2f);

const qwk::Color3F kBlack(0, 0, 0);
const qwk::Color3F kYellow(1, 1, 0);

// Returns a reference so that callers can write the coordinate. Any axis other than 0 means y.
double& along(qwk::Point3D& p, int axis)
{
    return axis == 0 ? p.x : p.y;
}

double along(const qwk::Point3D& p, int axis)
{
    return axis == 0 ? p.x : p.y;
}

qwk::Point3D moved(qwk::Point3D p, int axis, double d)
{
    along(p, axis) += d;
    return p;
}

// Sets the whole translation rather than adding to it, so repeated calls do not accumulate.
void placeAt(const ATriPointer& marker, const qwk::Point3D& p)
{
    marker.transformNode().field(L"translation").setVec3(p);
}

// Builds the yellow markers of a pair, pointing the given ways, at the scale's two anchors.
void buildMarkerPair(ATriPointer& first, ATriPointer& second, const ZNode& parent,
                     const std::wstring& fieldName, int firstDirection, int secondDirection, double size,
                     const qwk::Point3D& firstAnchor, const qwk::Point3D& secondAnchor)
{
    first.build(parent, fieldName, firstDirection, size, kYellow);
    placeAt(first, firstAnchor);
    second.build(parent, fieldName, secondDirection, size, kYellow);
    placeAt(second, secondAnchor);
}

// Whether the node is the shape of either marker of a pair.
bool isShapeOfPair(const ZNode& node, const ATriPointer& first, const ATriPointer& second)
{
    return sameNode(node, first.shapeNode()) || sameNode(node, second.shapeNode());
}

// The shape of the marker of a pair that holds the point; empty where neither does.
ZNode pairShapeAt(const qwk::Point3D& point, const ATriPointer& first, const ATriPointer& second)
{
    // The first marker wins where both cover the point.
    for (const ATriPointer* marker : {&first, &second})
        if (marker->contains(point))
            return marker->shapeNode();
    return ZNode();
}

} // namespace

// ---------------------------------------------------------------- ScaleBase

void ScaleBase::setGeometry(const qwk::Point3D& start, const qwk::Point3D& end, const qwk::Point3D& width,
                            double minimum, double maximum)
{
    // Only stores the values. Ticks and band colours already set keep their old mapping until
    // setKeys runs again, while unitPositionOf uses the new range at once.
    start_ = start;
    end_ = end;
    width_ = width;
    minimum_ = minimum;
    maximum_ = maximum;
}

qwk::Point3D ScaleBase::minCorner() const
{
    // All four corners are compared because width may be negative or end may lie before start.
    // With start (0, 0), end (0, 10) and width (-2, 0), the low corner is (-2, 0) and the high one
    // (0, 10).
    const qwk::Point3D corners[] = {start_, end_, start_ + width_, end_ + width_};
    qwk::Point3D low = start_;
    for (const qwk::Point3D& c : corners) {
        low.x = std::min(low.x, c.x);
        low.y = std::min(low.y, c.y);
    }
    return low;
}

qwk::Point3D ScaleBase::maxCorner() const
{
    const qwk::Point3D corners[] = {start_, end_, start_ + width_, end_ + width_};
    qwk::Point3D high = start_;
    for (const qwk::Point3D& c : corners) {
        high.x = std::max(high.x, c.x);
        high.y = std::max(high.y, c.y);
    }
    return high;
}

void ScaleBase::neighbourRange(int index, double& low, double& high) const
{
    const int n = keys_.count();
    // The range's ends stand in for a missing neighbour. For keys 2, 5, 9 in a range of 0 to 10,
    // index 0 gives 0 to 5, index 1 gives 2 to 9 and index 2 gives 5 to 10.
    low = minimum_;
    high = maximum_;
    if (index < 0 || index >= n) {
        high = minimum_;
        return;
    }
    if (index > 0)
        low = keys_.get(index - 1);
    if (index + 1 < n)
        high = keys_.get(index + 1);
}

int ScaleBase::tickIndexOf(const ZNode& node) const
{
    const int first = firstRow_.indexOf(node);
    return first >= 0 ? first : secondRow_.indexOf(node);
}

int ScaleBase::tickIndexNear(const qwk::Point3D& point, double tolerance) const
{
    int nearest = -1;
    // The tolerance is the first distance to beat, so a tick exactly that far away still counts.
    double best = tolerance;
    for (const ATickLines* row : {&firstRow_, &secondRow_})
        for (int i = 0; i < row->tickCount(); ++i) {
            const double d = row->distanceTo(i, point);
            // Negative distances are passed over. On a tie the later tick wins, so of two keys at
            // the same place the higher index is found.
            if (d >= 0 && d <= best) {
                best = d;
                nearest = i;
            }
        }
    return nearest;
}

void ScaleBase::setKeys(const qwk::DoubleList& values, const qwk::Color3FList& colours)
{
    keys_ = values;
    // An empty or reversed range gets factor 1, which avoids a division by zero.
    const double f = maximum_ > minimum_ ? 1.0 / (maximum_ - minimum_) : 1.0;
    qwk::DoubleList unit;
    for (int i = 0; i < values.count(); ++i) {
        const double shifted = values.get(i) - minimum_;
        // A range of length 1 skips the multiplication, so its keys are only shifted. Otherwise a
        // key of 2.5 in 0 to 10 becomes 0.25. Nothing is clamped: a key outside the range gives a
        // value outside 0 to 1.
        unit.add(std::abs(f - 1.0) < 1e-5 ? shifted : shifted * f);
    }
    band_.setKeys(unit, colours);
    firstRow_.setTicks(unit);
    secondRow_.setTicks(unit);
}

void ScaleBase::buildBandAndRows(const ZNode& parent, const std::wstring& fieldName,
                                 const qwk::Point3D& start, const qwk::Point3D& end,
                                 const qwk::Point3D& width, double minimum, double maximum, int axis)
{
    // Has to come first, since minCorner and maxCorner below read the stored geometry.
    setGeometry(start, end, width, minimum, maximum);
    band_.build(parent, fieldName, start, end, width);
    ARect2DEdge frame;
    frame.build(parent, fieldName, minCorner(), maxCorner(), kBlack);

    // The sign of w tells on which side of the start-to-end line the band lies. If it is zero,
    // both rows begin on that line and the anchors stay at the origin.
    const double w = along(width, axis);
    qwk::Point3D tick;
    firstAnchor_ = qwk::Point3D(0, 0, 0);
    secondAnchor_ = qwk::Point3D(0, 0, 0);
    double firstShift = 0;
    double secondShift = 0;
    if (w > 0) {
        // With w = 2 and start at 0, the first ticks run from -0.25 to -0.05 and the second from
        // 2.05 to 2.25, leaving the margin free on both sides.
        firstShift = -kRowOffset;
        secondShift = w + kMargin;
        along(tick, axis) = kTickLength;
        firstAnchor_ = moved(start, axis, -kMargin);
        secondAnchor_ = moved(start + width, axis, kMargin);
    } else if (w < 0) {
        firstShift = kRowOffset;
        secondShift = w - kMargin;
        along(tick, axis) = -kTickLength;
        // The first row stays on start's side, but the first anchor is the one at the lower
        // coordinate for either sign. With w = -2 and start at 0, the anchors are at -2.05 and
        // 0.05.
        firstAnchor_ = moved(start + width, axis, -kMargin);
        secondAnchor_ = moved(start, axis, kMargin);
    } else {
        along(tick, axis) = kTickLength;
    }
    firstRow_.build(parent, fieldName, moved(start, axis, firstShift), moved(end, axis, firstShift), tick,
                    kBlack);
    secondRow_.build(parent, fieldName, moved(start, axis, secondShift), moved(end, axis, secondShift), tick,
                     kBlack);
}

bool ScaleBase::unitPositionOf(int index, double& t) const
{
    if (index < 0 || index >= keys_.count())
        return false;
    const double key = keys_.get(index);
    // A key of 15 in a range of 10 to 20 gives 0.5. The result is not clamped, and t is left
    // untouched when the index is refused.
    t = maximum_ > minimum_ ? (key - minimum_) / (maximum_ - minimum_) : key;
    return true;
}

// ---------------------------------------------------------------- ColorScaleVert

void ColorScaleVert::build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
                           const qwk::Point3D& end, const qwk::Point3D& width, double minimum, double maximum)
{
    // Runs before the markers are built because it sets the anchors they are placed at.
    buildBandAndRows(parent, fieldName, start, end, width, minimum, maximum, 0);
    buildMarkerPair(left_, right_, parent, fieldName, 3, 2, 0.5, firstAnchor_, secondAnchor_);
}

void ColorScaleVert::placePointers(int index) const
{
    double t = 0;
    if (!unitPositionOf(index, t))
        return;
    // Also right when end lies below start, as the difference is then negative. Only y follows the
    // key; x and z come from the anchors. With y from 0 to 10 and t = 0.25, the markers go to 2.5.
    const double y = start().y + t * (end().y - start().y);
    placeAt(left_, qwk::Point3D(firstAnchor_.x, y, firstAnchor_.z));
    placeAt(right_, qwk::Point3D(secondAnchor_.x, y, secondAnchor_.z));
}

bool ColorScaleVert::isPointerShape(const ZNode& node) const
{
    return isShapeOfPair(node, left_, right_);
}

ZNode ColorScaleVert::pointerShapeAt(const qwk::Point3D& point) const
{
    return pairShapeAt(point, left_, right_);
}

// ---------------------------------------------------------------- ColorScaleHorzBase

void ColorScaleHorzBase::build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
                               const qwk::Point3D& end, const qwk::Point3D& width, double minimum,
                               double maximum)
{
    buildBandAndRows(parent, fieldName, start, end, width, minimum, maximum, 1);
}

double ColorScaleHorzBase::positionOf(int index) const
{
    double t = 0;
    // 0 is also a valid x, so a caller that must tell the two apart has to check the index itself.
    if (!unitPositionOf(index, t))
        return 0.0;
    return start().x + t * (end().x - start().x);
}

void ColorScaleHorzBase::placePair(const ATriPointer& lower, const ATriPointer& upper, int index) const
{
    // Tested here because positionOf would answer 0 for a bad index and the markers would jump
    // there.
    if (index < 0 || index >= keys().count())
        return;
    const double x = positionOf(index);
    placeAt(lower, qwk::Point3D(x, firstAnchor_.y, firstAnchor_.z));
    placeAt(upper, qwk::Point3D(x, secondAnchor_.y, secondAnchor_.z));
}

// ---------------------------------------------------------------- ColorScaleHorz

void ColorScaleHorz::build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
                           const qwk::Point3D& end, const qwk::Point3D& width, double minimum, double maximum)
{
    // Build is not virtual, so the base version is called by name; it sets the anchors used next.
    ColorScaleHorzBase::build(parent, fieldName, start, end, width, minimum, maximum);
    buildMarkerPair(lower_, upper_, parent, fieldName, 0, 1, 0.75, firstAnchor_, secondAnchor_);
}

void ColorScaleHorz::placePointers(int index) const
{
    placePair(lower_, upper_, index);
}

bool ColorScaleHorz::isPointerShape(const ZNode& node) const
{
    return isShapeOfPair(node, lower_, upper_);
}

ZNode ColorScaleHorz::pointerShapeAt(const qwk::Point3D& point) const
{
    return pairShapeAt(point, lower_, upper_);
}

// ---------------------------------------------------------------- ColorScaleHorzInterval

void ColorScaleHorzInterval::build(const ZNode& parent, const std::wstring& fieldName,
                                   const qwk::Point3D& start, const qwk::Point3D& end,
                                   const qwk::Point3D& width, double minimum, double maximum)
{
    ColorScaleHorz::build(parent, fieldName, start, end, width, minimum, maximum);
    // Both pairs start at the same anchors and coincide until they are placed at different keys.
    buildMarkerPair(lower2_, upper2_, parent, fieldName, 0, 1, 0.75, firstAnchor_, secondAnchor_);
}

void ColorScaleHorzInterval::placeSecondPointers(int index) const
{
    // Moves the second pair only; the inherited placePointers moves the first, so an interval
    // needs both calls.
    placePair(lower2_, upper2_, index);
}

} // namespace x3d::model2d
