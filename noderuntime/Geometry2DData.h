// Runtime data of the 2D geometry nodes: arcs, circles, disks, polylines,
// points, rectangles and triangles in the plane z = 0, curves in 32 segments.
#pragma once

#include "noderuntime/X3DGeometryData.h"

#include <string>

namespace qwk {
class GenValue;
class Point3DList;
} // namespace qwk

namespace vrml {

// The members' shared answers and writers.
class Geometry2DData : public X3DGeometryData {
  public:
    PNode* getColorNode() const override { return nullptr; }
    PNode* getTexCoordNode() const override { return nullptr; }
    bool isColorPerVertex() const override { return false; }
    bool isCcw() const override { return true; }
    bool isSurface() const override { return surface_; }
    // Indices 0 .. n-1 over every vertex as one strip of n - 1 segments.
    void buildLineIndices(qwk::BgInd& lines) override;

  protected:
    Geometry2DData(PNode* owner, bool surface) : X3DGeometryData(owner), surface_(surface) {}
    // Empties the table and writes the points; surfaces also get the normal
    // (0, 0, 1) and texture coordinates from the points' bounding box.
    void writePoints(qwk::BgVerts& verts, const qwk::Point3DList& points);
    // The fan (0, k-1, k) for k = 2 .. n-1 over every vertex, after clearing the list.
    void writeFanIndices(qwk::BgInd& triangles);
    // Writes the index array with the given input kind after clearing the list.
    void writeIndices(qwk::BgInd& target, int kind, const int* indices, int count);
    // Indices 0 .. n-1 over every vertex with the given input kind, after clearing the list.
    void writeSequentialIndices(qwk::BgInd& target, int kind);
    // Clears the tables when the field is one of the names.
    static void clearOnChange(RenderNode* geometryNode, const std::wstring& fieldName,
                              std::initializer_list<const wchar_t*> names);

  private:
    bool surface_;
};

// An arc's radius and angles.
class ArcSpan2DData : public Geometry2DData {
  protected:
    ArcSpan2DData(PNode* owner, bool surface);

    const qwk::GenValue* radius_;
    const qwk::GenValue* startAngle_;
    const qwk::GenValue* endAngle_;
};

// A surface whose solid field decides back-face culling.
class SolidPlane2DData : public Geometry2DData {
  public:
    bool isSolid() const override;

  protected:
    explicit SolidPlane2DData(PNode* owner);

  private:
    const qwk::GenValue* solid_;
};

// Appends the 2D points of an MFVec2f or MFVec2d value in the plane z = 0.
void addPlanePoints(qwk::Point3DList& out, const qwk::GenValue* value);

// Arc end angle: equal angles make a full turn, a smaller end angle is
// advanced once by 2 pi.
double arcEndAngle(double start, double end);

class Arc2DData : public ArcSpan2DData {
  public:
    explicit Arc2DData(PNode* owner) : ArcSpan2DData(owner, false) {}
    void buildVertices(qwk::BgVerts& verts) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;
};

class ArcClose2DData : public ArcSpan2DData {
  public:
    explicit ArcClose2DData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void buildTriangleIndices(qwk::BgInd& triangles) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  private:
    const qwk::GenValue* closureType_;
};

class Circle2DData : public Geometry2DData {
  public:
    explicit Circle2DData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  private:
    const qwk::GenValue* radius_;
};

class Disk2DData : public SolidPlane2DData {
  public:
    explicit Disk2DData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void buildTriangleIndices(qwk::BgInd& triangles) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  private:
    const qwk::GenValue* outerRadius_;
    const qwk::GenValue* innerRadius_;
};

class Polyline2DData : public Geometry2DData {
  public:
    explicit Polyline2DData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  private:
    const qwk::GenValue* lineSegments_;
};

class Polypoint2DData : public Geometry2DData {
  public:
    explicit Polypoint2DData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  private:
    const qwk::GenValue* points_;
};

class Rectangle2DData : public SolidPlane2DData {
  public:
    explicit Rectangle2DData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void buildTriangleIndices(qwk::BgInd& triangles) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  private:
    const qwk::GenValue* size_;
};

class TriangleSet2DData : public SolidPlane2DData {
  public:
    explicit TriangleSet2DData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd&) override { deriveEdgesFromTriangles(); }
    void buildTriangleIndices(qwk::BgInd& triangles) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  private:
    const qwk::GenValue* vertices_;
};

} // namespace vrml
