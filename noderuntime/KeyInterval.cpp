/*
 * Places a fraction in a key list and blends two directions along the arc between them. The two
 * functions share no state: the search hands back two indices and a weight t, and the blend takes
 * a weight and two vectors of the caller's choice.
 */
#include "noderuntime/KeyInterval.h"

#include "base/ItemLists.h"
#include "base/Points.h"

#include <algorithm>
#include <cmath>

namespace vrml {

void findKeyInterval(const qwk::DoubleList* keys, double fraction, double& t, int& i0, int& i1)
{
    const int n = keys ? keys->count() : 0;
    t = 0.0;
    i0 = i1 = 0;
    if (n == 0 || fraction <= keys->get(0))
        return;
    // Keys 0, 0.5, 1 and fraction 0.75: upper 0.5 is too low, then i = 1 stops with t = (0.75 -
    // 0.5) / (1 - 0.5) = 0.5.
    for (int i = 0; i + 1 < n; ++i) {
        const double upper = keys->get(i + 1);
        if (fraction <= upper) {
            const double lower = keys->get(i);
            i0 = i;
            i1 = i + 1;
            t = upper == lower ? 0.0 : (fraction - lower) / (upper - lower);
            return;
        }
    }
    t = 1.0;
    i0 = i1 = n - 1;
}

void interpolateUnitVectors(qwk::Point3D& out, double t, const qwk::Point3D& a, const qwk::Point3D& b)
{
    qwk::Point3D unitA = a;
    qwk::Point3D unitB = b;
    unitA.normalize();
    unitB.normalize();
    const double c = unitA.dot(unitB);
    double wa = 1.0 - t;
    double wb = t;
    // Nearly parallel vectors keep the linear weights, because sin(theta) would be a divisor close
    // to 0.
    if (std::fabs(c - 1.0) > 1e-5) {
        // Clamped so that rounding just past ±1 never turns into NaN.
        const float theta = static_cast<float>(std::acos(std::clamp(c, -1.0, 1.0)));
        const float s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    // The sum is built in a local first, so out may be the same object as a or b.
    qwk::Point3D r = wa * a + wb * b;
    if (r.length() != 0.0) {
        r.normalize();
        out = r;
    } else {
        out = t < 0.5 ? a : b;
    }
}

} // namespace vrml
