// The generated terrain of the picking and collision benchmarks: a square
// grid of unit cells with gentle hills, as one mesh render node.
#pragma once

#include "base/ItemLists.h"
#include "geometry/AgTable.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "render/RnBGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace terrainbench {

// The ground's height at (x, z), low enough everywhere to be walked over.
inline double terrainHeight(double x, double z)
{
    return 0.5 * std::sin(x * 0.3) * std::cos(z * 0.2);
}

// A square terrain of about n triangles: cells x cells unit quads from the
// origin towards +x and +z.
inline vrml::RnBGeometry* terrainMesh(vrml::RenderMan& man, int triangles, int& cells)
{
    cells = std::max(1, static_cast<int>(std::sqrt(triangles / 2.0)));
    const int side = cells + 1;
    qwk::Point3DList points;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            points.add(qwk::Point3D(c, terrainHeight(c, r), r));
    auto* mesh = new vrml::RnBGeometry(nullptr, &man, true);
    mesh->timeStamp = 1.0;
    qwk::BgGeom& g = mesh->geom();
    qwk::BgVertsSetter verts(g.verts());
    verts.setCoords(points, qwk::AgTable::XYZ, 0, 0);
    verts.commit();
    std::vector<int> quads;
    quads.reserve(static_cast<size_t>(cells) * cells * 4);
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c) {
            const int v = r * side + c;
            quads.insert(quads.end(), {v, v + side, v + side + 1, v + 1});
        }
    qwk::BgIndSetter setter(g.quads(), qwk::BgKind::QUADS, 0, 0);
    setter.setIndexArray(static_cast<int>(quads.size()), quads.data());
    setter.commit();
    g.verts().resetBoundingBox();
    return mesh;
}

} // namespace terrainbench
