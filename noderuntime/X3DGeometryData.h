// The runtime base of every geometry node: answers the renderer's questions
// and rebuilds the tables of the node's geometry render node from its fields.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class BgInd;
class BgVerts;
} // namespace qwk

namespace vrml {

class RenderNode;
class RnBGeometry;
class RnShape;

class X3DGeometryData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;

    virtual void buildVertices(qwk::BgVerts& verts);
    virtual void buildLineIndices(qwk::BgInd& lines);
    virtual void buildTriangleIndices(qwk::BgInd& triangles);
    // Drops the built tables when the named field shapes the geometry.
    virtual void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) = 0;
    virtual PNode* getColorNode() const { return nullptr; }
    virtual PNode* getTexCoordNode() const { return nullptr; }
    virtual bool isColorPerVertex() const { return true; }
    virtual bool isCcw() const { return true; }
    virtual bool isSolid() const { return false; }
    // False with a colour node whose colours are per vertex; otherwise true
    // exactly when normals are not per vertex.
    virtual bool isFlatShaded() const;
    virtual bool isNormalPerVertex() const { return true; }
    virtual bool isSurface() const { return true; }
    virtual bool texCoordsFollowVertices() const { return true; }
    // The per-vertex and per-index attribute flags of the tables and the
    // number of texture sets.
    virtual void getVertexFormat(int& perVertex, int& perIndex, int& texSets) const;

    // The generic rebuild; each does nothing unless the owner's render node
    // is an RnBGeometry.
    void rebuildVertices();
    void rebuildTriangles();
    void rebuildLines();
    // The line list of a surface: the edges of its triangles.
    void deriveEdgesFromTriangles();
    void updateLineGeometry(RnBGeometry* geometry, RnShape* shape);
    void setColorFlags(RnBGeometry* geometry, RnShape* shape);
    void updateSurfaceGeometry(RnBGeometry* geometry, RnShape* shape);
    // Stamps the render node and brings it up to date with the fields.
    void updateRenderNode(RenderNode* geometryNode, RnShape* shape);

  protected:
    // The primitives copy their fields into their own render nodes.
    virtual void copyToPrimitive(RenderNode* /*renderNode*/) {}
    // The owner's render node when it is an RnBGeometry, else null.
    RnBGeometry* meshNode() const;
};

// The geometry data of a node, checked by the node's type id; null otherwise.
X3DGeometryData* geometryDataOf(PNode* node);

// The two drops of a field change: clear empties the tables, reset also the
// index lists.
void clearMesh(RenderNode* geometryNode);
void resetMesh(RenderNode* geometryNode);

} // namespace vrml
