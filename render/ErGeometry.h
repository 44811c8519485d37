// Geometry records of a shape: a mesh, text lines, and the four primitives
// with the mesh they are tessellated into; each can be scaled uniformly.
#pragma once

#include "base/BoundingBox.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "render/ErNode.h"
#include "render/GeometryValues.h"
#include "render/TextValues.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qwk {
class BgGeom;
}

namespace vrml {

class GlFont;
class RnBGeometry;
class RnGeometry;
class RnText;
struct PrimitiveSurface;

enum ErGeometryKind : int {
    kErText = 1,
    kErBox = 2,
    kErCone = 3,
    kErCylinder = 4,
    kErSphere = 5,
    kErMesh = 6
};

class ErBGeometry;
class MeshBvh;

class ErGeometry : public ErNode {
  public:
    int kind() const { return kind_; }
    // Multiplies the record's sizes (and its mesh) by s.
    virtual void scale(double s) = 0;
    // The primitive's mesh, the mesh itself, none for text.
    virtual ErBGeometry* meshRecord() const { return nullptr; }
    bool colorFlag() const;
    void setColorFlag(bool on);
    // The display list cached on the render node; 0 without node.
    uint32_t displayList() const;
    void setDisplayList(uint32_t name);

  protected:
    ErGeometry(RenderNode* node, int kind) : ErNode(node), kind_(kind) {}

  private:
    int kind_;
};

class ErBGeometry : public ErGeometry, public GeometryFlags {
  public:
    explicit ErBGeometry(RenderNode* node);
    ~ErBGeometry() override;
    void scale(double s) override;
    ErBGeometry* meshRecord() const override { return const_cast<ErBGeometry*>(this); }

    // Takes the node's tables: lines when drawn as lines, else the surfaces.
    // A surface drawn as lines keeps its surfaces beside them, for collision.
    void update(RnBGeometry& node);
    // The flags of a geometry render node, copied whole.
    void copyFlags(const RnGeometry& node);
    // The texture units the shape's appearance feeds: the mesh gains
    // coordinate sets up to that count; sets beyond it stay in the tables,
    // which remain shared with the node's, and are neither drawn nor picked.
    void useTexCoordSets(int units);
    // The coordinate sets drawn and picked: the mesh's, up to those units.
    int texCoordSetsUsed() const;

    qwk::BgGeom& mesh() { return *mesh_; }
    const qwk::BgGeom& mesh() const { return *mesh_; }
    // Makes the mesh read a shared primitive surface's tables (none: the mesh
    // is the record's own again, left as it is).
    void showSurface(std::shared_ptr<const PrimitiveSurface> surface);
    // The shared surface while the mesh still shows it unchanged, else null.
    std::shared_ptr<const PrimitiveSurface> unchangedSurface() const;
    // The hierarchy over the surface triangles, built on first use (again
    // when the tables changed size); every rebuild of the tables drops it.
    const MeshBvh& triangleTree();
    void dropTriangleTree();

    // What collision walks: the surfaces kept beside the drawn lines of a
    // surface drawn as lines (wireframe), else this record itself. The
    // viewer meets the same walls however they are drawn.
    ErBGeometry& collisionSurface() { return hiddenSurface_ ? *hiddenSurface_ : *this; }
    // The record of those surfaces, made on first use; scaled with this one.
    ErBGeometry& hiddenSurfaceOrCreate();
    void dropHiddenSurface() { hiddenSurface_.reset(); }

  private:
    std::unique_ptr<qwk::BgGeom> mesh_;
    std::shared_ptr<const PrimitiveSurface> surface_;
    int texCoordUnits_ = INT_MAX;
    std::unique_ptr<MeshBvh> tree_;
    std::unique_ptr<ErBGeometry> hiddenSurface_;
};

// One laid-out line of text: a copy of the render node's line.
using ErCharLine = RnCharLine;

class ErText : public ErGeometry, public TextValues {
  public:
    explicit ErText(RenderNode* node) : ErGeometry(node, kErText) {}
    // Text keeps its size: the font gives it.
    void scale(double) override {}

    // The values copied whole and a copy of each line.
    void update(const RnText& text);
    void clearLines() { lines.clear(); }
    // The text bounds scaled by the factor and placed by the matrix.
    void computeBounds(qwk::DBoundingBox& out, double factor, const qwk::Matrix4D& m) const;

    std::vector<std::unique_ptr<ErCharLine>> lines;
};

class ErPrimitive : public ErGeometry {
  public:
    ~ErPrimitive() override;
    ErBGeometry* meshRecord() const override { return mesh_.get(); }
    // The mesh record, made for the primitive's node on first use.
    ErBGeometry* meshOrCreate();
    // Half the extent on each axis, before the shape's factor.
    virtual qwk::Point3D halfExtent() const = 0;

    int segments = 16;

  protected:
    using ErGeometry::ErGeometry;
    void scaleMesh(double s);

  private:
    std::unique_ptr<ErBGeometry> mesh_;
};

// The primitives copy their node's values whole, then scale their copy.
class ErBox : public ErPrimitive, public BoxValues {
  public:
    explicit ErBox(RenderNode* node) : ErPrimitive(node, kErBox) {}
    void scale(double s) override;
    qwk::Point3D halfExtent() const override { return size * 0.5; }
};

class ErCone : public ErPrimitive, public ConeValues {
  public:
    explicit ErCone(RenderNode* node) : ErPrimitive(node, kErCone) {}
    void scale(double s) override;
    qwk::Point3D halfExtent() const override { return {bottomRadius, height * 0.5, bottomRadius}; }
};

class ErCylinder : public ErPrimitive, public CylinderValues {
  public:
    explicit ErCylinder(RenderNode* node) : ErPrimitive(node, kErCylinder) {}
    void scale(double s) override;
    qwk::Point3D halfExtent() const override { return {radius, height * 0.5, radius}; }
};

class ErSphere : public ErPrimitive, public SphereValues {
  public:
    explicit ErSphere(RenderNode* node) : ErPrimitive(node, kErSphere) {}
    void scale(double s) override;
    qwk::Point3D halfExtent() const override { return {radius, radius, radius}; }
};

inline ErText* asErText(ErGeometry* g)
{
    return dynamic_cast<ErText*>(g);
}
inline ErBox* asErBox(ErGeometry* g)
{
    return dynamic_cast<ErBox*>(g);
}
inline ErCone* asErCone(ErGeometry* g)
{
    return dynamic_cast<ErCone*>(g);
}
inline ErCylinder* asErCylinder(ErGeometry* g)
{
    return dynamic_cast<ErCylinder*>(g);
}
inline ErSphere* asErSphere(ErGeometry* g)
{
    return dynamic_cast<ErSphere*>(g);
}
inline ErBGeometry* asErBGeometry(ErGeometry* g)
{
    return dynamic_cast<ErBGeometry*>(g);
}
inline ErPrimitive* asErPrimitive(ErGeometry* g)
{
    return dynamic_cast<ErPrimitive*>(g);
}

} // namespace vrml
