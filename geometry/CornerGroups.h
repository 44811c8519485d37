// The crease-angle grouping of the corners that meet at one vertex, shared by
// the free-form lists and the grids. Internal to the geometry library.
#pragma once

#include "base/Points.h"

#include <vector>

namespace qwk {

// Normals is anything with Point3D get(int) and set(int, const Point3D&),
// indexed by corner position. Corners join the group of the first ungrouped
// corner when their normal's dot product with that seed normal reaches
// cosLimit; a group takes its normalised sum unless the members cancel
// (length 0.9 or less). Single corners keep their normal, or with
// normalizeSingles take it normalised under the same test. True when a group
// of two or more formed.
struct CornerScratch {
    std::vector<char> grouped;
    std::vector<int> members;
};

template <class Normals>
bool groupCornerNormals(const int* corners, int m, Normals& normals, double cosLimit, bool normalizeSingles,
                        CornerScratch& scratch)
{
    if (m < 2 && !normalizeSingles)
        return false;
    std::vector<char>& grouped = scratch.grouped;
    std::vector<int>& members = scratch.members;
    grouped.assign(size_t(m), 0);
    bool formed = false;
    for (int a = 0; a < m; ++a) {
        if (grouped[size_t(a)])
            continue;
        const Point3D seed = normals.get(corners[a]);
        Point3D sum = seed;
        members.clear();
        members.push_back(corners[a]);
        for (int b = a + 1; b < m; ++b) {
            if (grouped[size_t(b)])
                continue;
            const Point3D n = normals.get(corners[b]);
            if (n.dot(seed) >= cosLimit) {
                sum = sum + n;
                grouped[size_t(b)] = 1;
                members.push_back(corners[b]);
            }
        }
        if (members.size() < 2 && !normalizeSingles)
            continue;
        if (members.size() >= 2)
            formed = true;
        sum.normalize();
        if (sum.length() > 0.9)
            for (int p : members)
                normals.set(p, sum);
    }
    return formed;
}

// The crease limit of an angle: false when the angle keeps faces flat.
bool creaseCosLimit(double angle, double& cosLimit);

} // namespace qwk
