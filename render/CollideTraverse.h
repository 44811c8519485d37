// Collision of one navigation step with the triangles of a layer, computed on
// the engine records of the last frame pass; made for one RenderMan::collide.
#pragma once

namespace qwk {
class BgInd;
struct Matrix4D;
struct Point3D;
} // namespace qwk

namespace vrml {

class CollideSweep;
class ErGeometry;
class ErGroup;
class ErLayer;
class ErShape;
class RenderMan;
class RnShape;

class CollideTraverse {
  public:
    explicit CollideTraverse(RenderMan* manager) : manager_(manager) {}
    virtual ~CollideTraverse() = default;

    // Sweeps the layer's avatar along the motion (layer coordinates) and hands
    // back how far it may go: true when the viewer moves by the motion as
    // handed back, false without horizontal progress. stopped tells that the
    // sweep ended early. The position is not needed: the layer's camera
    // already stands there.
    bool collideLayer(const qwk::Point3D& position, qwk::Point3D& motion, bool terrainFollowing,
                      bool& stopped, const ErLayer& layer);
    // The triangles of the group's shapes and subgroups near the sweep, or of
    // its Collision proxy alone.
    void collectGroup(CollideSweep& sweep, const ErGroup& group);
    // The surface triangles of a shape's mesh, however it is drawn (a
    // wireframe surface too); text, lines and points never collide.
    void collectShape(CollideSweep& sweep, ErGeometry& geometry, const ErShape& shape);
    // The plain walk over one index list of the shape's mesh.
    void collectFaces(CollideSweep& sweep, qwk::BgInd& list, const ErShape& shape);

    RenderMan* manager() const { return manager_; }

  private:
    // Scales the mesh corners by f, takes them into the sweep's frame and
    // keeps the triangle unless it lies wholly beyond one face of the sweep box.
    static void collectTriangle(CollideSweep& sweep, const qwk::Matrix4D& toSweep, double f, RnShape* shape,
                                const qwk::Point3D& a, const qwk::Point3D& b, const qwk::Point3D& c);

    RenderMan* manager_;
};

} // namespace vrml
