/*
 * Runs the setters in the order they need: positions or indices first, then the optional
 * attributes, then the commit. Both writers share writeAttributes, because the rows of an index
 * list are filled through the same AgTableSetter interface as the vertex table.
 */
#include "geometry/BundleWriter.h"

#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgVertsSetter.h"

namespace qwk {

namespace {

void writeAttributes(AgTableSetter& setter, int setCount, const BundleAttributes& attributes)
{
    if (attributes.normals)
        setter.setNormals(*attributes.normals);
    if (attributes.colors)
        setter.setColors(*attributes.colors);
    if (attributes.colorsRgba)
        setter.setColorsRgba(*attributes.colorsRgba);
    if (attributes.texCoords && attributes.texCoords->count() > 0)
        for (int set = 0; set < setCount; ++set)
            setter.setTexCoords(set, *attributes.texCoords);
}

} // namespace

void writeBundleVertices(BgGeom& geom, const Point3DList& points, int vertexFlags, int indexFlags,
                         int setCount, const BundleAttributes& attributes)
{
    BgVertsSetter setter(geom.verts());
    // Has to precede the attributes, since it formats the table and resets the bundle.
    setter.setCoords(points, vertexFlags, indexFlags, setCount);
    writeAttributes(setter, setCount, attributes);
    // boundingBox recomputes a box that is not valid, so dropping the cached one keeps the old
    // geometry's box from being returned for the new points.
    geom.verts().resetBoundingBox();
    setter.commit();
}

void writeBundleIndices(BgInd& list, int inputKind, int indexFlags, int setCount, const IntegerList& indices,
                        const BundleAttributes& attributes)
{
    BgIndSetter setter(list, inputKind, indexFlags, setCount);
    setter.setIndices(indices);
    writeAttributes(setter.rows(), setCount, attributes);
    setter.commit();
}

} // namespace qwk
