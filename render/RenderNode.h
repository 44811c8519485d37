// The common base of the render-node tree: the plain values the renderer draws,
// mirrored from the runtime nodes, with reference counts and change flags.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace qwk {
struct Matrix4D;
}

namespace vrml {

class PNode;
class RenderMan;

// Type codes of the concrete classes.
enum RenderNodeType : int32_t {
    kRnScene = 1,
    kRnGroup = 2,
    kRnAnchor = 3,
    kRnSwitch = 4,
    kRnLOD = 5,
    kRnBillboard = 6,
    kRnGeoLocation = 8,
    kRnTransform = 9,
    kRnHAnimHumanoid = 10,
    kRnHAnimJoint = 11,
    kRnHAnimSite = 12,
    kRnCollision = 13,
    kRnGeoLOD = 14,
    kRnLayer = 15,
    kRnLayerSet = 16,
    kRnViewport = 17,
    kRnLayoutGroup = 18,
    kRnLayoutLayer = 19,
    kRnScreenGroup = 20,
    kRnInline = 21,
    kRnTexture = 35,
    kRnTextureTransform = 36,
    kRnMultiTexture = 37,
    kRnMultiTextureTransform = 38,
    kRnAppearance = 39,
    kRnText = 40,
    kRnBGeometry = 41,
    kRnShape = 42,
    kRnBackground = 43,
    kRnFog = 44,
    kRnSound = 45,
    kRnPointLight = 47,
    kRnSpotLight = 48,
    kRnDirLight = 49,
    kRnNonAnchorPointingDeviceSensor = 50,
    kRnProximitySensor = 51,
    kRnVisibilitySensor = 52,
    kRnBox = 53,
    kRnCone = 54,
    kRnCylinder = 55,
    kRnSphere = 56,
    kRnLayout = 60,
};

// Capabilities of a class; a class may carry several.
enum RenderNodeKind : uint32_t {
    kKindGrouping = 0x01,
    kKindLocated = 0x02,
    kKindTransform = 0x04,
    kKindGeometry = 0x08,
    kKindSceneLight = 0x10,
    kKindNonSceneLight = 0x20,
    kKindPointingSensor = 0x40,
    kKindOtherSensor = 0x80,
};

// Change flags: 0x78 means the node's values are out of date, 0x40 also that
// a descendant changed, 0x01 that the children list must be rebuilt.
inline constexpr uint32_t kChangedValues = 0x78;
inline constexpr uint32_t kChangedLinked = 0x79;
inline constexpr uint32_t kChangedAncestor = 0x44;

class RenderNode {
  public:
    RenderNode(const RenderNode&) = delete;
    RenderNode& operator=(const RenderNode&) = delete;
    // Deletes the matrix and its inverse; concrete classes release what
    // links they still hold.
    virtual ~RenderNode();

    // Drops every reference this node holds on other render nodes, clearing
    // the links. Nothing for a leaf.
    virtual void releaseChildren() {}
    // Called once, when the node is disposed.
    virtual void detach() {}
    // Appends the children with one added reference each (the caller gives
    // them back with releaseRenderNodes). Nothing for a leaf.
    virtual void collectChildren(std::vector<RenderNode*>& /*out*/, uint32_t /*flags*/) {}
    // Told by markParents that a child's change flags reached this node, so
    // that a node with many children can visit the changed ones alone.
    virtual void childChanged(RenderNode* /*child*/) {}

    // A count that went below zero stays there.
    void addRef();
    // The release that brings the count to 0 or below disposes the node and
    // queues it in its manager's dump; a disposed node ignores it.
    void release();

    // An identity matrix removes the matrix and its inverse; any other is
    // stored with its inverse.
    void setMatrix(const qwk::Matrix4D& m);
    // The same with the inverse the caller already holds.
    void setMatrix(const qwk::Matrix4D& m, const qwk::Matrix4D& inverse);
    void clearChangeFlags() { changeFlags = 0; }

    // Queues the compiled display list for deletion (not on a disposed node).
    void dropDisplayList();
    // Drops the display lists of this node and of every ancestor.
    void invalidate();
    // ORs the bits into every ancestor, invalidating on the way up.
    void markParents(uint32_t bits);
    // The node runtime's entry point for a change of this node.
    void setChanged(uint32_t bits);
    // Marks this node and what it draws below it, for a full refresh.
    void markSubtree(uint32_t bits);

    int32_t refCount() const { return refCount_; }
    bool isDisposed() const { return disposed_; }
    bool isQueued() const { return queued_; }
    PNode* owner() const { return owner_; }
    void clearOwner() { owner_ = nullptr; }
    int32_t typeCode() const { return typeCode_; }
    uint32_t kindBits() const { return kindBits_; }
    RenderMan* renderMan() const { return renderMan_; }
    const qwk::Matrix4D* matrix() const { return matrix_.get(); }
    const qwk::Matrix4D* inverseMatrix() const { return inverse_.get(); }

    // Seconds of the system clock at which the runtime last pushed values.
    double timeStamp = 0.0;
    uint32_t changeFlags = kChangedValues;
    // Name of the display list compiled for this node; 0 when none.
    uint32_t displayList = 0;
    // The renderer's key of the buffer objects this node's mesh is drawn
    // from instead of a list; 0 when none. Dropped with the list.
    uint32_t meshBuffer = 0;

  protected:
    RenderNode(PNode* owner, RenderMan* manager, int32_t typeCode, uint32_t kindBits);

  private:
    friend class RNodeDump;

    // Hands the display list and the mesh buffers to the dump's deletion
    // queue and forgets them.
    void queueDisplayList();

    int32_t refCount_ = 0;
    bool disposed_ = false;
    // Set by the dump, so that queueing twice is a flag test.
    bool queued_ = false;
    PNode* owner_;
    int32_t typeCode_;
    uint32_t kindBits_;
    RenderMan* renderMan_;
    std::unique_ptr<qwk::Matrix4D> matrix_;
    std::unique_ptr<qwk::Matrix4D> inverse_;
};

// Releases every node of the vector (after collectChildren); nulls are skipped.
void releaseRenderNodes(const std::vector<RenderNode*>& nodes);

} // namespace vrml
