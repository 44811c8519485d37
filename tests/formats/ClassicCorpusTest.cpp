// Every classic file of the shared corpus through the document's read: none
// may crash or hang, and each reads what it can.
#include "ClassicReadSupport.h"
#include "tests/common/TestPaths.h"
#include "tests/formats/CorpusFiles.h"

#include "base/WideText.h"
#include "tests/common/RequireEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(ClassicCorpus, EveryClassicFileReads)
{
    const fs::path corpus = ORVEL_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no corpus at " << corpus;
    const std::vector<fs::path> files = corpusfiles::classicFiles(corpus);
    ASSERT_FALSE(files.empty());
    int read = 0;
    int withNodes = 0;
    for (const fs::path& file : files) {
        classicread::RecordingErrors messages;
        vrml::G3dDoc doc(L"", nullptr, false);
        const int code = corpusfiles::classicCode(file);
        const bool ok = doc.readFile(qwk::toWide(file.string()), code, &messages);
        if (!ok) {
            // Only a file without a header line that names a version is refused.
            EXPECT_EQ(messages.count(L"is not a VRML or X3D file."), 1) << file;
            continue;
        }
        ++read;
        if (doc.getScene() && doc.getScene()->childCount() > 0)
            ++withNodes;
    }
    // Most of the corpus is well-formed VRML97 and X3D classic.
    EXPECT_GT(read, static_cast<int>(files.size()) * 3 / 4);
    EXPECT_GT(withNodes, read / 2);
    std::printf("classic corpus: %zu files, %d read, %d with nodes\n", files.size(), read, withNodes);
}

} // namespace
