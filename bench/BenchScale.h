// Data sizes of the benchmarks. A sanitizer build runs them only as a smoke
// test, so it uses a small fraction of the sizes a real measurement needs.
#pragma once

constexpr int benchSize(int fullSize)
{
#ifdef ORVEL_SANITIZED_BUILD
    return fullSize / 100 > 0 ? fullSize / 100 : 1;
#else
    return fullSize;
#endif
}
