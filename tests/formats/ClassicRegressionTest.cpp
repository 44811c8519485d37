// Files that once broke the classic reader, or that press on its limits: each
// must read to an end, with or without errors.
#include "ClassicReadSupport.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(ClassicRegression, EveryFileReadsToAnEnd)
{
    const fs::path folder = fs::path(ORVEL_TEST_DATA_DIR) / "formats" / "data" / "classic-read";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        classicread::ClassicRead r(text);
        // Every file here is broken somewhere: the reader says where.
        EXPECT_FALSE(r.messages.errors.empty()) << file;
    }
}

} // namespace
