// Conversions from the base library's lists to plain vectors, so that the
// geometry tests can compare whole lists in one expectation.
#pragma once

#include "base/ItemLists.h"

#include <array>
#include <vector>

namespace qwk::test {

inline std::vector<int> toVector(const IntegerList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

inline std::vector<double> toVector(const DoubleList& list)
{
    std::vector<double> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

inline std::vector<std::array<double, 3>> toVector(const Point3DList& list)
{
    std::vector<std::array<double, 3>> out;
    for (int i = 0; i < list.count(); ++i) {
        const Point3D p = list.get(i);
        out.push_back({p.x, p.y, p.z});
    }
    return out;
}

inline DoubleList doubles(std::initializer_list<double> values)
{
    DoubleList list;
    for (double v : values)
        list.add(v);
    return list;
}

} // namespace qwk::test
