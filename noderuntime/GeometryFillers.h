// The shared fillers through which every geometry class turns its colour,
// normal and texture-coordinate nodes into per-vertex or per-index attributes.
#pragma once

#include <cstdint>
#include <span>

namespace qwk {
class BgIndSetter;
class BgVertsSetter;
} // namespace qwk

namespace vrml {

class PNode;

using IndexSpan = std::span<const int32_t>;

// Colours by colour number; a number outside the node's list gives black
// (opaque black for an RGBA node). Nothing without a node or its list.
void setIndexColorsFromNode(PNode* colorNode, IndexSpan numbers, qwk::BgIndSetter& setter);
void setVertexColorsByIndex(PNode* colorNode, IndexSpan numbers, qwk::BgVertsSetter& setter);
void setVertexColorsFromNode(PNode* colorNode, int vertexCount, qwk::BgVertsSetter& setter);

// Per-index normals by vector number; without a node or vector list, or with
// any number outside it, the flat face normals of the indices instead.
void setIndexNormalsFromNode(PNode* normalNode, IndexSpan numbers, qwk::BgIndSetter& setter);
// Per-vertex normals; nothing at all when any number is outside the list.
void setVertexNormalsByIndex(PNode* normalNode, IndexSpan numbers, qwk::BgVertsSetter& setter);
void setVertexNormalsFromNode(PNode* normalNode, int vertexCount, qwk::BgVertsSetter& setter);

// Texture coordinates from a TextureCoordinate, MultiTextureCoordinate or
// TextureCoordinateGenerator node; the bounding-box default otherwise.
void setVertexTexCoordsByIndex(PNode* texCoordNode, IndexSpan numbers, qwk::BgVertsSetter& setter);
void setVertexTexCoordsFromNode(PNode* texCoordNode, int vertexCount, qwk::BgVertsSetter& setter);
// As the per-vertex fill, except that a number outside a TextureCoordinate's
// list leaves that set without coordinates.
void setIndexTexCoordsFromNode(PNode* texCoordNode, IndexSpan numbers, qwk::BgIndSetter& setter);

// Grid fills of columns x rows vertices stored row by row; with rowsAscending
// false the rows are stored from the last one down.
void setGridVertexColorsFromNode(PNode* colorNode, qwk::BgVertsSetter& setter, bool rowsAscending,
                                 int columns, int rows);
// The node's vectors, else the smooth normals of the grid itself.
void setGridVertexNormalsFromNode(PNode* normalNode, qwk::BgVertsSetter& setter, bool rowsAscending,
                                  int columns, int rows);
void setGridTexCoordsFromNode(PNode* texCoordNode, qwk::BgVertsSetter& setter, bool rowsAscending,
                              int columns, int rows);

// 1, or the entry count of a MultiTextureCoordinate's "texCoord" list.
int texCoordSetCount(PNode* texCoordNode);

} // namespace vrml
