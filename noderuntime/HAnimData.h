// Runtime data of the H-Anim humanoid and its joints: the humanoid keeps its
// rest and deformed skin, each joint adds its weighted share to the latter.
#pragma once

#include "base/ItemLists.h"
#include "noderuntime/GroupingBaseData.h"

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;
class PNodePath;
class RUpdater;
class RenderNode;

class HAnimJointData : public X3DTransformBaseData {
  public:
    explicit HAnimJointData(PNode* owner);

    // Adds this joint's weighted transform of the humanoid's rest skin to its
    // deformed skin, then does the same for each child joint with the path
    // extended by that joint. The path ends at this joint.
    void deformSkin(PNode* humanoid, PNodePath& path);
    // The transform update, then the render nodes of "children" become the
    // joint's children and are updated by the pass.
    void updateRenderNode(RenderNode* node, RUpdater& pass);

  private:
    const qwk::GenValue* skinCoordIndex_;
    const qwk::GenValue* skinCoordWeight_;
};

class HAnimHumanoidData : public X3DTransformBaseData {
  public:
    explicit HAnimHumanoidData(PNode* owner);

    // Copies the rest skin from a coordinate node in "skinCoord" and a Normal
    // in "skinNormal"; other node types leave the lists empty.
    void cacheSkin();
    // The transform update; the skeleton linked and updated; the skin
    // deformed by the skeleton's joints and written back into "skinCoord" and
    // "skinNormal"; then the skin linked and updated.
    void updateRenderNode(RenderNode* node, RUpdater& pass);

    // The skin as the file gives it, and as the joints place it.
    qwk::Point3DList restPoints;
    qwk::Point3DList restNormals;
    qwk::Point3DList deformedPoints;
    qwk::Point3DList deformedNormals;
    // Set once the rest skin has been copied from "skinCoord" and "skinNormal".
    bool skinCached = false;

    PField* skinCoord() const { return skinCoord_; }
    PField* skinNormal() const { return skinNormal_; }
    PField* skeleton() const { return skeleton_; }
    PField* skin() const { return skin_; }

  private:
    PField* skinCoord_;
    PField* skinNormal_;
    PField* skeleton_;
    PField* skin_;
};

} // namespace vrml
