// A rational B-spline curve of the NurbsCurve and NurbsCurve2D nodes and of the
// swept-surface paths: built once from its fields, then evaluated and sampled.
#pragma once

#include "base/ItemLists.h"

namespace qwk {

class NurbsCurve {
  public:
    // An order below 2 acts as 2; knots may be null (default knot vector).
    NurbsCurve(const Point3DList& controlPoints, const DoubleList& weights, const DoubleList* knots,
               int order, bool closed);
    // 2D control points are stored with z = 0. The node fields of either
    // precision arrive as one list type.
    NurbsCurve(const Point2DList& controlPoints, const DoubleList& weights, const DoubleList* knots,
               int order, bool closed);
    virtual ~NurbsCurve();

    NurbsCurve(const NurbsCurve&) = delete;
    NurbsCurve& operator=(const NurbsCurve&) = delete;

    Point3D evaluate(double u) const;
    // The tangent is the unnormalised derivative of the rational curve.
    Point3D evaluateWithTangent(double u, Point3D& tangent) const;
    // Empties points, then appends the samples of an X3D tessellation value;
    // nothing past the sample cap or the order cap.
    void tessellate(Point3DList& points, int tessellation) const;
    // Empties points (not tangents), then appends each sample and its tangent.
    void tessellateWithTangents(Point3DList& points, Point3DList& tangents, int tessellation) const;

    const Point3DList& controlPoints() const { return m_controlPoints; }
    const DoubleList& weights() const { return m_weights; }
    const DoubleList& knots() const { return m_knots; }
    int order() const { return m_order; }
    bool closed() const { return m_closed; }

  private:
    void addControlPoint(const Point3D& p, double w);
    void sample(Point3DList& points, Point3DList* tangents, int tessellation) const;

    Point3DList m_controlPoints;
    DoubleList m_weights;
    Point4DList m_homogeneous;
    DoubleList m_knots;
    int32_t m_order = 2;
    bool m_closed = false;
};

} // namespace qwk
