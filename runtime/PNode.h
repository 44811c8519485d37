// The runtime node: one per scene node of a running world, reference counted,
// with its typed fields, DEF name, parents, runtime data and render node.
#pragma once

#include "docmodel/GenAttrListener.h"
#include "docmodel/GenElemListener.h"
#include "docmodel/LazyPtrList.h"
#include "runtime/PFieldList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qwk {
class GenElem;
class GenValue;
struct Matrix4D;
struct Point3D;
struct ViewBox;
} // namespace qwk

namespace vrml {

class FieldEvent;
class NodeCreator;
class OvrNode;
class NodePrivData;
class PNodeList;
class PField;
class PNodeDef;
class PRoute;
class PScope;
class RenderMan;
class RenderNode;
class RNodePath;
class ScriptData;

class PNode : public qwk::GenElemListener, public qwk::GenAttrListener {
  public:
    // Starts with the guard's reference (count 1). The type name is a shared
    // one (internName), kept by address.
    PNode(int typeId, const std::wstring* typeName, PScope* scope, NodeCreator* creator);
    PNode(const PNode&) = delete;
    PNode& operator=(const PNode&) = delete;
    ~PNode() override;

    void addRef() { ++refCount_; }
    // True when this release deleted the node.
    bool unref();
    int refCount() const { return refCount_; }
    // Creation order over the whole process: the node identity of sets.
    uint64_t serial() const { return serial_; }

    int typeId() const { return typeId_; }
    const std::wstring& typeName() const { return *typeName_; }
    // A copy of the type name: a prototype instance answers with the prototype's.
    void typeName(std::wstring& out) const { out = *typeName_; }
    PNodeDef* def() const { return def_; }
    PScope* scope() const { return scope_; }
    PScope* bodyScope() const { return bodyScope_; }
    bool isProtoInstance() const { return isProtoInstance_ || isExternProtoInstance_; }
    bool isOfType(int typeId) const;
    // Copies name, id and proto flags from the definition.
    void setDefinition(PNodeDef* def);

    PFieldList& fields() { return fields_; }
    PField* getField(const std::wstring& name) const;
    PField* getFieldOrScriptField(const std::wstring& name) const;
    PField* addScriptField(int access, int type, const std::wstring& name);

    std::wstring defName() const { return defName_; }
    const std::wstring& defNameRef() const { return defName_; }
    void setDefName(const std::wstring& name);
    // The name text alone, without touching any binding.
    void setDefNameText(const std::wstring& name) { defName_ = name; }

    const std::vector<PNode*>& parents() const { return parents_; }
    int getParentCount() const { return static_cast<int>(parents_.size()); }
    PNode* getParent(int index) const;
    void addParent(PNode* parent);
    void dropParentLink(PNode* parent);
    void removeParent(PNode* parent);
    // The node's entries in its scope's root field are going: they stop
    // counting as uses, and the node detaches as from its last parent.
    void leaveRootList(int entries);
    // Erases the parent link whatever the world's state.
    void forgetParent(PNode* parent);
    bool isSelfOrDescendantOf(const PNode* node) const;
    // Parents plus the node's entries among its scope's root nodes.
    int useCount() const { return getParentCount() + rootEntries_; }
    int rootEntries() const { return rootEntries_; }
    void changeRootEntries(int delta) { rootEntries_ += delta; }
    // The node's scope link and, below it, those of the nodes it holds.
    void clearScopeDeep();
    PNode* protoBodyRoot();
    PScope* ensureBodyScope();
    void addParentAndAnnounce(PNode* parent);
    // The distinct nodes of the node's SFNode and MFNode fields, in field order.
    void collectChildNodes(std::vector<PNode*>& out) const;
    // collectChildNodes, plus Script user fields and prototype body roots.
    void collectRelatedNodes(std::vector<PNode*>& out) const;
    // Whether the named field may take a node of the child type: an instance
    // asks the body node its field is linked to, other nodes the catalogue.
    bool acceptsChildNode(const std::wstring& fieldName, int childTypeId) const;
    // The nodes whose render nodes are this node's render children, by type,
    // appended in field order.
    void collectChildNodesForRender(uint32_t flags, const qwk::Matrix4D* matrix, std::vector<PNode*>& out);
    // Empties the vector, then fills it with the render nodes of those
    // children, leaving out missing ones, backgrounds and fogs.
    void collectRenderChildren(uint32_t flags, const qwk::Matrix4D* matrix, std::vector<RenderNode*>& out);

    // Runtime data and render node by type id; instances get behaviour-less
    // data and a group.
    void createPrivData(int typeId, RenderMan* manager);
    // The render node of a geometry type: the primitive's or the text's own
    // node, else a mesh node; each starts with the view's wireframe state.
    RenderNode* createGeometryRenderNode(int typeId, RenderMan* manager, bool surface);
    // The local transform of HAnimHumanoid, HAnimJoint, HAnimSite, Transform
    // and CADPart, computed first when stale; false for the other types and
    // for a node without runtime data.
    bool getLocalMatrix(qwk::Matrix4D& out) const;
    // Whether nodes of the type hold a matrix of their own.
    static bool holdsLocalMatrix(int typeId);
    // Inline: every event through the node asks for it, often several times.
    NodePrivData* getPrivData() const { return isProtoInstance() ? bodyPrivData() : privData_; }
    ScriptData* getScriptData() const;
    void setPrivData(NodePrivData* data);
    RenderNode* renderNode() const { return renderNode_; }
    // Takes the render node's reference over.
    void setRenderNode(RenderNode* node);
    void releaseRenderNode();

    // Gives the URL to this node and everything below it, each node once
    // (node-valued fields may form cycles).
    void setBaseUrl(const std::wstring& url);
    // The node's reaction to a change of one of its own fields.
    void fieldChanged(PField* field, const std::wstring& name, bool flag2, bool flag1);
    // The document's wireframe flag changed: the render data goes stale.
    void setWireframe(bool on);
    // An input event by field name; the default handling for every type.
    void receiveEvent(const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);
    void setFieldFromEvent(const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);
    // receiveEvent for a field already found (a route's resolved destination).
    void receiveFieldEvent(PField* field, const qwk::GenValue& value, FieldEvent* event);
    void receiveBool(const std::wstring& name, bool value, FieldEvent* event);
    void pushInterfaceValues();

    // Routes of any list that start or end at this node, dropped by identity
    // when it is disposed so that no route outlives its end nodes.
    void noteRoute(PRoute* route);
    void forgetRoute(PRoute* route);
    int touchingRouteCount() const { return routes_ ? static_cast<int>(routes_->size()) : 0; }
    // One of the routes from or to this node, in any list.
    PRoute* touchingRouteAt(int index) const { return (*routes_)[static_cast<size_t>(index)]; }

    // Empties every node-valued field (Script user fields too) without events.
    void emptyNodeFields();
    bool isDisposed() const { return disposed_; }

    void handleElemEvent(const qwk::GenEvent& event) override;
    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"PNode"; }

    // The document bridges of this node, each entered once; the node
    // releases them when it goes.
    void addBridge(OvrNode* bridge);
    void removeBridge(OvrNode* bridge);
    const std::vector<OvrNode*>& bridges() const { return bridges_.items(); }

    // Sets the change byte of this node and of every ancestor reachable
    // through the parent lists, each once, however many paths lead to it.
    void markAncestorsChanged();

    static uint64_t nextWalkMark();

    // Steps after the IS links and Script flags of fieldChanged: geometry
    // tables dropped, Inline content dropped on a "url" change, render
    // data marked stale up the parents.
    void applyFieldChange(const std::wstring& name);
    // Marks this node's render data stale and hands the change to the
    // parents that hold it; the code is not used, the marks are fixed.
    void propagateRenderChange(int code, const std::wstring& name);
    // The SFNode field holding the child, else the first MFNode field that
    // contains it, in field-table order; "" when none.
    std::wstring fieldNameHolding(const PNode* child) const;
    // The related nodes, each once: node-valued fields (Script user fields
    // too); with render children, what an Anchor or Inline shows (an
    // Inline may load first); with body, an instance's body roots (an
    // external-prototype instance's only with the last flag).
    void collectRelatedNodes(std::vector<PNode*>& out, bool withRenderChildren, bool withBody,
                             bool alsoExternProto);
    // Deletes the body scope with everything in it; the node has none after.
    void deleteBodyScope();

    // Input entries of the 3D view and the render pass, by sensor type.
    void pointerSensorEvent(double time, bool isOver, bool buttonDown, const qwk::Point3D& hitPoint,
                            const qwk::Point3D& pickFrom, const qwk::Point3D& pickTo,
                            const qwk::Matrix4D& pathMatrix);
    // Pointer motion while a pointing-device sensor is dragged; nothing while
    // the sensor is disabled.
    void pointerSensorMove(double time, bool isOver, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
                           const qwk::Matrix4D& pathMatrix);
    // The "enabled" value of a pointing-device sensor; false for other types.
    bool isPointingSensorEnabled() const;
    void keyDownEvent(int keyCode);
    void keyUpEvent(int keyCode);
    // The user-navigation matrix (scene to view) and the sensor's path matrix.
    void proximitySensorUpdate(const qwk::Matrix4D& viewMatrix, const qwk::Matrix4D& pathMatrix);
    void visibilitySensorUpdate(const qwk::ViewBox& viewVolume, const qwk::Matrix4D& viewMatrix,
                                const qwk::Matrix4D& pathMatrix);
    // A world-lifecycle attribute of the Locale changed: the types that end an
    // active state when the world stops hand it to their runtime data.
    void dispatchWorldEvent(const qwk::GenAttrEvent& event);
    // The frame pass places a Sound node's listener: the path matrix is the
    // Sound's frame in the layer; the view matrix is not used.
    void soundUpdate(const qwk::Matrix4D& viewMatrix, const qwk::Matrix4D& pathMatrix);

  private:
    friend class PScope;
    // An instance's data: its body root's, when that is a plain node.
    NodePrivData* bodyPrivData() const;
    // Whether the node's scope binds its DEF name to this very node (true
    // without a scope, where the name is the node's text alone).
    bool holdsOwnNameBinding() const;
    void dispose();
    // The default handling of an input event: assigned and sent on.
    void assignFieldFromEvent(PField* field, const qwk::GenValue& value, FieldEvent* event);
    void leaveScene(PNode* parent);
    void detachFrom(PNode* parent, int leavingRootEntries);
    void dropTouchingRoutes();
    void setScope(PScope* scope) { scope_ = scope; }

    // An animated scene touches thousands of nodes a step, so each line
    // saved per node counts. What every event sent through the node reads
    // (type, data, scope, field-change hooks) fills the rest of the line
    // that holds the end of the listener bases; the next line holds the
    // reference count and DEF name a hold and its release read, and the
    // render node and parents a render mark reads.
    int typeId_;
    bool isProtoInstance_ = false;
    bool isExternProtoInstance_ = false;
    bool disposed_ = false;
    // The definition's Script kind, read on every field change without
    // reading the definition; false once the definition is gone.
    bool scriptKind_ = false;
    NodePrivData* privData_ = nullptr;
    PScope* scope_;
    PScope* bodyScope_ = nullptr;
    int refCount_ = 0;
    int rootEntries_ = 0;
    PNodeDef* def_ = nullptr;
    RenderNode* renderNode_ = nullptr;
    std::vector<PNode*> parents_;
    std::wstring defName_;
    // The scope the node was made in, which empties its node-valued fields
    // when it is emptied; null once the node is gone from it.
    PScope* madeIn_;
    uint64_t serial_;
    // Its definition's shared name: no copy per node.
    const std::wstring* typeName_;
    PFieldList fields_;
    // Most nodes are touched by no route and have no bridge (a world built
    // without the document's edits following): one word each until used.
    std::unique_ptr<std::vector<PRoute*>> routes_;
    qwk::LazyPtrList<OvrNode> bridges_;

  public:
    qwk::GenElem* sourceElem = nullptr;
    // 1 once a layout below the node changed (a Text's box); 0 at creation.
    uint8_t changeByte = 0;
    // Whether a url load was tried, and whether one succeeded.
    bool urlLoadAttempted = false;
    bool urlLoaded = false;

  private:
    // The node's place in its making scope's list (PScope::noteMadeNode);
    // -1 outside it. Declared here, where the line has room for it.
    int32_t madeSlot_ = -1;

  public:
    // Scratch stamp of one-pass classifications (see nextWalkMark).
    uint64_t walkMark = 0;
};

// Adds the node and every node below it whose type name (a prototype's name
// for an instance) is the given one, each once.
void collectNodesOfType(const std::wstring& typeName, PNode* node, PNodeList& list);

// The type id of a node, 0 for null.
int nodeTypeId(const PNode* node);

// The node that stands for a node held in a field: for a prototype instance
// the first node of its body (nested instances followed; null when the body
// is empty), for any other node the node itself.
PNode* instanceBodyRoot(PNode* node);

} // namespace vrml
