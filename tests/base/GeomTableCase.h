// One row of the value-arithmetic tables: an operation that yields a few
// numbers (booleans as 0 and 1) and the numbers it must yield.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qwk::test {

struct GeomCase {
    const char* name;
    std::function<std::vector<double>()> run;
    std::vector<double> expected;
    double tolerance = 1e-12;
};

// Keeps the generated test names readable.
inline void PrintTo(const GeomCase& c, std::ostream* os)
{
    *os << c.name;
}

inline std::string geomCaseName(const testing::TestParamInfo<GeomCase>& info)
{
    return info.param.name;
}

inline void expectGeomCase(const GeomCase& c)
{
    const std::vector<double> got = c.run();
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.expected[i], c.tolerance) << "component " << i;
}

} // namespace qwk::test
