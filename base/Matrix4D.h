// 3x3 and 4x4 double matrices, row-major, acting on column vectors (the
// translation lies in the last column). A default matrix is all zeros.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qwk {

struct Matrix3D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double m[9] = {};

    void setZero()
    {
        for (double& e : m)
            e = 0.0;
    }
};

struct Matrix4D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double m[16] = {};

    double& at(int row, int col) { return m[4 * row + col]; }
    double at(int row, int col) const { return m[4 * row + col]; }
};

static_assert(sizeof(Matrix3D) == 80 && offsetof(Matrix3D, m) == 8);
static_assert(sizeof(Matrix4D) == 136 && offsetof(Matrix4D, m) == 8);

} // namespace qwk
