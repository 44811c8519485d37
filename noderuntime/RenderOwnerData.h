// What LOD and Billboard render nodes ask of their owners' runtime data: a
// level's render node, and the write-back of the normalised billboard axis.
#pragma once

namespace qwk {
struct Point3D;
}

namespace vrml {

class PNode;
class RenderNode;

class LODData {
  public:
    // The render node of the LOD's child at that index; null when the index
    // is out of range or the child has none.
    static RenderNode* getChildRenderNode(PNode* lod, int index);
};

class BillboardData {
  public:
    // Sets the Billboard's axisOfRotation field, sending the change on.
    static void sendAxisOfRotation(PNode* billboard, const qwk::Point3D& axis);
};

} // namespace vrml
