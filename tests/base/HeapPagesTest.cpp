// A program's heap is in large pages from its first block: the span of
// address space the allocator took with it is marked for them, where the
// system offers them at all.
#include "base/HeapPages.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace qwk {
namespace {

// The "THPeligible" line of the mapping that holds the address, or -1.
[[maybe_unused]] int largePageEligibility(const void* address)
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
            continue;
        }
        if (inside && line.rfind("THPeligible:", 0) == 0)
            return std::stoi(line.substr(12));
    }
    return -1;
}

[[maybe_unused]] bool systemOffersLargePages()
{
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(mode, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

TEST(HeapPages, TheFirstBlocksLieInSpaceMarkedForLargePages)
{
    const auto block = std::make_unique<int>(1);
#ifdef ORVEL_SANITIZED_BUILD
    // The sanitizers keep their own allocator, which has no such setting.
    EXPECT_FALSE(heapTakesLargePages());
#else
    EXPECT_TRUE(heapTakesLargePages()) << "asked before the first allocation";
    if (systemOffersLargePages())
        EXPECT_EQ(largePageEligibility(block.get()), 1)
            << "a small block, from the allocator's first span, lies outside large pages";
#endif
}

TEST(HeapPages, LargeBuffersAreMappedOnTheirOwnAndSmallOnesComeFromTheHeap)
{
    for (const size_t bytes :
         {size_t(64), kMappedBufferBytes - 8, kMappedBufferBytes, 3 * kMappedBufferBytes}) {
        SCOPED_TRACE(bytes);
        auto* buffer = static_cast<unsigned char*>(takeBuffer(bytes));
        ASSERT_NE(buffer, nullptr);
        buffer[0] = 1;
        buffer[bytes - 1] = 2;
        EXPECT_EQ(buffer[0] + buffer[bytes - 1], 3);
#ifndef ORVEL_SANITIZED_BUILD
        if (systemOffersLargePages() && bytes >= kMappedBufferBytes)
            EXPECT_EQ(largePageEligibility(buffer), 1);
#endif
        giveBuffer(buffer, bytes);
    }
    giveBuffer(nullptr, kMappedBufferBytes);
}

} // namespace
} // namespace qwk
