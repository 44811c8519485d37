// Small readers the mesh classes share: an MFInt32 value as a span, a
// coordinate node's points, and the drop a field change asks for.
#pragma once

#include "noderuntime/GeometryFillers.h"

#include <initializer_list>
#include <string>

namespace qwk {
class BgVertsSetter;
class GenValue;
class Point3DList;
} // namespace qwk

namespace vrml {

class PField;
class RenderNode;
class X3DGeometryData;

// The entries of an MFInt32 value; empty for a missing value.
IndexSpan intsOf(const qwk::GenValue* value);
bool boolOf(const qwk::GenValue* value);
double doubleOf(const qwk::GenValue* value);
// The points of the coordinate node an SFNode field holds; null without one.
const qwk::Point3DList* pointsOf(const PField* coordField);

// What a field change does to a mesh: "coord" clears (and resets when
// resetOnCoord), the listed names reset, any other name changes nothing.
void dropMeshOnChange(RenderNode* geometryNode, const std::wstring& fieldName, bool resetOnCoord,
                      std::initializer_list<const wchar_t*> resetNames);

// Clears and resets the mesh when the field is one of the names; true then.
bool rebuildMeshOnChange(RenderNode* geometryNode, const std::wstring& fieldName,
                         std::initializer_list<const wchar_t*> names);

// What a geometry's vertex and index tables hold (AgTable flags) and how
// many texture coordinate sets.
struct VertexFormat {
    int perVertex = 0;
    int perIndex = 0;
    int texSets = 0;
};
VertexFormat vertexFormatOf(const X3DGeometryData& data);

// Sets the points as the coordinates, in the vertex format the data asks for.
void setCoordsInFormat(const X3DGeometryData& data, qwk::BgVertsSetter& setter,
                       const qwk::Point3DList& points);

} // namespace vrml
