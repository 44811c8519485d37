#include "geometry/Triangulate.h"

#include "base/ItemLists.h"
#include "base/Points.h"

namespace qwk {

class TriPolygon {};

Triangulate::Triangulate() : polygon_(std::make_unique<TriPolygon>()) {}

Triangulate::~Triangulate() = default;

bool Triangulate::triangulate(const Point3DList&, IntegerList&)
{
    return false;
}

void polygonNormal(const Point3DList&, const IntegerList&, int, Point3D& normal)
{
    normal = Point3D{1.0, 0.0, 0.0};
}

double polygonTurning(const Point3DList&, const IntegerList&, int, const Point3D&,
                      const Point3D&)
{
    return 0.0;
}

} // namespace qwk
