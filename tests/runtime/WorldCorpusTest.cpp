// Every scene of the shared corpus that the readers open is built into a
// preview world, started, stepped 100 times in 0.1 s steps of a hand-moved
// clock (so its time sensors, interpolators and event utilities run) and
// torn down.
#include "HandClock.h"
#include "WorldFixture.h"

#include "base/WideText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace vrml::test {
namespace {

namespace fs = std::filesystem;

std::string lowerExtension(const fs::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

using WorldCorpus = WorldTest;

TEST_F(WorldCorpus, EveryReadableSceneBuildsStartsAndSteps)
{
    const fs::path corpus = ORVEL_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        const std::string ext = lowerExtension(entry.path());
        if (entry.is_regular_file() && (ext == ".wrl" || ext == ".x3dv" || ext == ".x3d"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    preview();
    HandClock clock;
    int built = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        auto scene = std::make_unique<G3dDoc>(qwk::toWide(file.string()), &errors, false);
        if (!scene->loadFile(qwk::toWide(file.string())))
            continue;
        buildWorldFromDocument(scene.get(), locale.get(), false);
        clock.setTo(1.0);
        locale->start();
        for (int i = 0; i < 100; ++i) {
            clock.advance(0.1);
            locale->step();
        }
        locale->resetWorld();
        errors.errors.clear();
        errors.warnings.clear();
        ++built;
    }
    EXPECT_GT(built, static_cast<int>(files.size()) / 2);
    std::printf("world corpus: %zu files, %d built\n", files.size(), built);
}

} // namespace
} // namespace vrml::test
