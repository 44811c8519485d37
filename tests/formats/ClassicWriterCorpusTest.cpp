// Every classic file of the shared corpus that reads, written and read back:
// the text reads without messages the first read did not give, and writing
// what was read back gives the same text again (for .wrl files as VRML97
// too).
#include "base/QwkErrorHandler.h"
#include "base/WideText.h"
#include "formats/VrmlWriter.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/formats/CorpusFiles.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingErrors;

namespace fs = std::filesystem;

std::string written(vrml::G3dDoc& doc, int code)
{
    std::string text;
    EXPECT_TRUE(vrml::VrmlWriter(text).write(&doc, code));
    return text;
}

TEST(ClassicWriterCorpus, WrittenFilesReadBackAndWriteTheSameText)
{
    const fs::path corpus = ORVEL_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no corpus at " << corpus;
    std::vector<fs::path> files = corpusfiles::classicFiles(corpus);
    // The invalid-input suite holds files whose read already contradicts
    // itself (one name DEF'd twice in a scope), which no save can mend.
    std::erase_if(
        files, [](const fs::path& file) { return file.string().find("/vrml97/bad/") != std::string::npos; });
    int checked = 0;
    for (const fs::path& file : files) {
        const std::wstring path = qwk::toWide(file.string());
        const bool vrml97 = corpusfiles::classicCode(file) == 20;
        for (int code : {32, 20}) {
            if (code == 20 && !vrml97)
                continue;
            SCOPED_TRACE(file.string() + " as code " + std::to_string(code));
            RecordingErrors first;
            vrml::G3dDoc t1(path, &first, false);
            if (!t1.readFile(path, vrml97 ? 20 : 32, &first))
                break;
            t1.setVersionForCode(code);
            const std::string b1 = written(t1, code);
            RecordingErrors second;
            vrml::G3dDoc t2(path, &second, false);
            ASSERT_TRUE(t2.readClassicFile(b1.data(), b1.size(), path, &second, true)) << b1;
            vrml::G3dBase::fixContainerFieldsRecursive(t2.getScene());
            EXPECT_LE(second.messages.size(), first.messages.size())
                << (second.messages.empty() ? std::string() : qwk::toNarrow(second.messages.front()));
            EXPECT_EQ(written(t2, code), b1);
            ++checked;
        }
    }
    EXPECT_GT(checked, 600);
}

} // namespace
