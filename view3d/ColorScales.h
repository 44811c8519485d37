// The colour scales of the node dialogs' previews: a colour band with a black
// frame, a row of ticks on each side and yellow markers at the selected key.
#pragma once

#include "view3d/Model2dShapes.h"

namespace x3d::model2d {

// The band's geometry, the keys last given and the value range mapped onto
// start .. end, with the band and tick rows every scale has.
class ScaleBase {
  public:
    virtual ~ScaleBase() = default;

    void setGeometry(const qwk::Point3D& start, const qwk::Point3D& end, const qwk::Point3D& width,
                     double minimum, double maximum);
    // Over start, end and both ends moved by width: the smallest (largest) x
    // and y; z is start's.
    qwk::Point3D minCorner() const;
    qwk::Point3D maxCorner() const;
    // The values a key may move between: its neighbours, or the range's ends;
    // both the minimum for an index outside the keys.
    void neighbourRange(int index, double& low, double& high) const;
    // The tick's key index in the first row, else in the second; -1 when the
    // node is no tick of the scale.
    int tickIndexOf(const ZNode& node) const;
    // The key whose tick (either row) lies nearest the point of the scale's
    // plane, within the tolerance; -1 when none does. Ticks are lines, which
    // picking never hits, so a press is matched to them by distance.
    int tickIndexNear(const qwk::Point3D& point, double tolerance) const;

    // Copies the keys and gives the band and both tick rows the keys mapped
    // into 0 .. 1 by the range.
    void setKeys(const qwk::DoubleList& values, const qwk::Color3FList& colours);
    const qwk::DoubleList& keys() const { return keys_; }
    const qwk::Point3D& start() const { return start_; }
    const qwk::Point3D& end() const { return end_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    const AColoredBand& band() const { return band_; }
    const ATickLines& firstRow() const { return firstRow_; }
    const ATickLines& secondRow() const { return secondRow_; }

  protected:
    // The band, its frame, the tick rows and the anchor points, with ticks
    // and anchors set off across the band along x (axis 0) or y (axis 1).
    void buildBandAndRows(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
                          const qwk::Point3D& end, const qwk::Point3D& width, double minimum, double maximum,
                          int axis);
    // Key i's place along the band in 0 .. 1 (its raw value for an empty
    // range); false for an index outside the keys.
    bool unitPositionOf(int index, double& t) const;

    qwk::Point3D firstAnchor_;
    qwk::Point3D secondAnchor_;

  private:
    qwk::Point3D start_;
    qwk::Point3D end_;
    qwk::Point3D width_;
    qwk::DoubleList keys_;
    double minimum_ = 0;
    double maximum_ = 0;
    AColoredBand band_;
    ATickLines firstRow_;
    ATickLines secondRow_;
};

// Runs along y, markers on the left and right pointing at the band.
class ColorScaleVert : public ScaleBase {
  public:
    void build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
               const qwk::Point3D& end, const qwk::Point3D& width, double minimum, double maximum);
    // An index outside the keys leaves the markers where they are.
    void placePointers(int index) const;
    bool isPointerShape(const ZNode& node) const;
    // The Shape of the marker that covers the point of the scale's plane;
    // empty when neither does.
    ZNode pointerShapeAt(const qwk::Point3D& point) const;
    const ZNode& leftPointer() const { return left_.transformNode(); }
    const ZNode& rightPointer() const { return right_.transformNode(); }
    const qwk::Point3D& leftAnchor() const { return firstAnchor_; }
    const qwk::Point3D& rightAnchor() const { return secondAnchor_; }

  private:
    ATriPointer left_;
    ATriPointer right_;
};

// Runs along x; the key positions, no markers.
class ColorScaleHorzBase : public ScaleBase {
  public:
    void build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
               const qwk::Point3D& end, const qwk::Point3D& width, double minimum, double maximum);
    // The key's x; 0 for an index outside the keys.
    double positionOf(int index) const;
    const qwk::Point3D& lowerAnchor() const { return firstAnchor_; }
    const qwk::Point3D& upperAnchor() const { return secondAnchor_; }

  protected:
    void placePair(const ATriPointer& lower, const ATriPointer& upper, int index) const;
};

// One pair of markers, below the band pointing up and above it pointing down.
class ColorScaleHorz : public ColorScaleHorzBase {
  public:
    void build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
               const qwk::Point3D& end, const qwk::Point3D& width, double minimum, double maximum);
    // An index outside the keys leaves the markers where they are.
    void placePointers(int index) const;
    bool isPointerShape(const ZNode& node) const;
    // The Shape of the marker of the pair that covers the point of the
    // scale's plane; empty when neither does.
    ZNode pointerShapeAt(const qwk::Point3D& point) const;
    const ZNode& lowerPointer() const { return lower_.transformNode(); }
    const ZNode& upperPointer() const { return upper_.transformNode(); }

  protected:
    ATriPointer lower_;
    ATriPointer upper_;
};

// Two pairs of markers: the first at an interval's first key, the second at
// its last.
class ColorScaleHorzInterval : public ColorScaleHorz {
  public:
    void build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
               const qwk::Point3D& end, const qwk::Point3D& width, double minimum, double maximum);
    void placeSecondPointers(int index) const;
    const ZNode& lowerPointer2() const { return lower2_.transformNode(); }
    const ZNode& upperPointer2() const { return upper2_.transformNode(); }

  private:
    ATriPointer lower2_;
    ATriPointer upper2_;
};

} // namespace x3d::model2d
