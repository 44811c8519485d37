// Collision of one navigation step with the triangles of a layer, computed on
// the engine records of the last frame pass; made for one RenderMan::collide.
#pragma once

namespace qwk {
class BgInd;
struct Point3D;
} // namespace qwk

namespace vrml {

class CollideSweep;
class ErGeometry;
class ErGroup;
class ErLayer;
class ErShape;
class RenderMan;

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
    // The surface triangles of a shape's mesh; text, lines and points never collide.
    void collectShape(CollideSweep& sweep, ErGeometry& geometry, const ErShape& shape);
    void collectFaces(CollideSweep& sweep, qwk::BgInd& list, const ErShape& shape);

    RenderMan* manager() const { return manager_; }

  private:
    RenderMan* manager_;
};

} // namespace vrml
