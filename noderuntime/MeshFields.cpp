/*
 * Helpers that mesh classes share to read cached field values, discard a mesh after a field change
 * and hand points to a vertex setter. The readers turn a missing value into an empty span, false,
 * zero or null, so the result of a failed field lookup can be passed in untested.
 */
#include "noderuntime/MeshFields.h"

#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/BgVertsSetter.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/VertexAttributeData.h"
#include "noderuntime/X3DGeometryData.h"

namespace vrml {

IndexSpan intsOf(const qwk::GenValue* value)
{
    const qwk::LongList* list = value ? value->getLongList() : nullptr;
    if (!list || list->count() == 0)
        return {};
    // The span points into the value's own list and copies nothing, so it must not be used after
    // that list changes or goes away.
    return {reinterpret_cast<const int32_t*>(list->data()), static_cast<size_t>(list->count())};
}

bool boolOf(const qwk::GenValue* value)
{
    return value && value->getBool();
}

double doubleOf(const qwk::GenValue* value)
{
    return value ? value->getDouble() : 0.0;
}

const qwk::Point3DList* pointsOf(const PField* coordField)
{
    X3DCoordinateData* data = coordinateDataOf(sfNodeOf(coordField));
    return data ? data->getPoints() : nullptr;
}

void dropMeshOnChange(RenderNode* geometryNode, const std::wstring& fieldName, bool resetOnCoord,
                      std::initializer_list<const wchar_t*> resetNames)
{
    // This branch returns before the name list is searched, so listing "coord" among resetNames
    // has no effect; resetOnCoord alone decides about the reset.
    if (fieldName == L"coord") {
        clearMesh(geometryNode);
        if (resetOnCoord)
            resetMesh(geometryNode);
        return;
    }
    for (const wchar_t* name : resetNames)
        if (fieldName == name) {
            // A listed name resets without clearing, unlike rebuildMeshOnChange, which does both.
            resetMesh(geometryNode);
            return;
        }
}

bool rebuildMeshOnChange(RenderNode* geometryNode, const std::wstring& fieldName,
                         std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names)
        if (fieldName == name) {
            clearMesh(geometryNode);
            resetMesh(geometryNode);
            return true;
        }
    return false;
}

VertexFormat vertexFormatOf(const X3DGeometryData& data)
{
    VertexFormat format;
    data.getVertexFormat(format.perVertex, format.perIndex, format.texSets);
    return format;
}

void setCoordsInFormat(const X3DGeometryData& data, qwk::BgVertsSetter& setter,
                       const qwk::Point3DList& points)
{
    const VertexFormat format = vertexFormatOf(data);
    setter.setCoords(points, format.perVertex, format.perIndex, format.texSets);
}

} // namespace vrml
