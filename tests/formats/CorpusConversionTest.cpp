// Every scene file of the shared corpus converted as a user converts it: to
// X3D XML and to X3D classic, and each output converted again. Nothing may
// crash or hang; a file that reads without errors saves the same bytes the
// second time; the files refused are listed with their reason.
#include "ClassicReadSupport.h"
#include "CorpusFiles.h"
#include "tests/common/TestPaths.h"

#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"

#include "base/WideText.h"
#include "formats/GFileMan.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using classicread::RecordingErrors;

namespace {

namespace fs = std::filesystem;

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string firstMessage(const RecordingErrors& messages)
{
    return messages.errors.empty() ? std::string("no message") : qwk::toNarrow(messages.errors.front());
}

// The reason a read failed: its first two messages (the second says where).
std::string reason(const RecordingErrors& messages)
{
    std::string text = firstMessage(messages);
    if (messages.errors.size() > 1) {
        text += ' ';
        text += qwk::toNarrow(messages.errors[1]);
    }
    return text;
}

// Files whose second save is known to differ from the first, with why. Each
// is still converted twice; only the byte comparison is left out.
bool knownToDiffer(const std::string& relative)
{
    static const char* const kKnown[] = {
        // The invalid-input suite: a USE of a DEF name from another
        // prototype default, which the first read already contradicts.
        "/tests/vrml97/bad/",
        // A classic save writes an instance's values and IS lines in the
        // order of its fieldValues: the XML reader keeps the file's order
        // (values given first, defaults after), the classic reader makes them
        // in the interface's order, so the X3D classic output read back
        // writes the same lines in another order (open finding).
        "/parsetest/exporter/Chopper.x3d",
    };
    for (const char* known : kKnown)
        if (("/" + relative).find(known) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(CorpusConversion, EveryFileConvertsAndConvertsAgainToTheSameBytes)
{
    const fs::path corpus = ORVEL_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no corpus at " << corpus;
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::vector<fs::path> files = corpusfiles::sceneFiles(corpus);
    ASSERT_FALSE(files.empty());
    int clean = 0;
    int withErrors = 0;
    std::vector<std::string> refused;
    for (const fs::path& file : files) {
        const std::wstring path = qwk::toWide(file.string());
        RecordingErrors messages;
        vrml::G3dDoc doc(path, &messages, false);
        if (!doc.readFile(path, vrml::formatFromExtension(path), &messages)) {
            refused.push_back(fs::relative(file, corpus).string() + ": " + reason(messages));
            continue;
        }
        const bool readCleanly = messages.errors.empty();
        const bool compared = readCleanly && !knownToDiffer(fs::relative(file, corpus).string());
        ++(readCleanly ? clean : withErrors);
        for (const auto& [code, name] : {std::pair{302, "out.x3d"}, std::pair{32, "out.x3dv"}}) {
            SCOPED_TRACE(file.string() + " to " + name);
            const std::wstring first = qwk::toWide(dir.file(std::string("first-") + name));
            RecordingErrors saveErrors;
            ASSERT_TRUE(doc.saveDocument(first, code, &saveErrors)) << firstMessage(saveErrors);

            RecordingErrors againErrors;
            vrml::G3dDoc again(first, &againErrors, false);
            ASSERT_TRUE(again.readFile(first, code, &againErrors)) << firstMessage(againErrors);
            const std::wstring second = qwk::toWide(dir.file(std::string("second-") + name));
            ASSERT_TRUE(again.saveDocument(second, code, &againErrors)) << firstMessage(againErrors);
            if (compared) {
                EXPECT_TRUE(againErrors.errors.empty()) << firstMessage(againErrors);
                EXPECT_TRUE(readBytes(qwk::toNarrow(first)) == readBytes(qwk::toNarrow(second)))
                    << "the second save differs from the first";
            }
        }
    }
    std::printf("corpus conversion: %zu files, %d read cleanly, %d read with errors, %zu refused\n",
                files.size(), clean, withErrors, refused.size());
    for (const std::string& line : refused)
        std::printf("  refused %s\n", line.c_str());
    EXPECT_GT(clean, static_cast<int>(files.size()) / 2);
}

// The corpus's UTF-16 files arrive with their text, and their saves are UTF-8.
TEST(CorpusConversion, Utf16FilesKeepTheirText)
{
    // The three files lie together in the corpus's text-geometry folder.
    fs::path folder;
    std::error_code ec;
    if (fs::is_directory(ORVEL_CORPUS_DIR))
        for (fs::recursive_directory_iterator it(ORVEL_CORPUS_DIR, ec), end; it != end; it.increment(ec))
            if (it->path().filename() == "babel-ja.x3dv") {
                folder = it->path().parent_path();
                break;
            }
    if (folder.empty())
        ORVEL_ENV_MISSING() << "no UTF-16 corpus files under " << ORVEL_CORPUS_DIR;
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    for (const char* name : {"babel-ja.x3dv", "babel-ko.x3dv", "babel-zhou.x3dv"}) {
        SCOPED_TRACE(name);
        const std::string file = (folder / name).string();
        const std::string bytes = readBytes(file);
        ASSERT_TRUE(qwk::hasUtf16Mark(bytes.data(), bytes.size()));
        const std::string utf8 = qwk::utf16FileToUtf8(bytes.data(), bytes.size());
        RecordingErrors messages;
        vrml::G3dDoc doc(qwk::toWide(file), &messages, false);
        ASSERT_TRUE(doc.readFile(qwk::toWide(file), 32, &messages));
        EXPECT_TRUE(messages.errors.empty()) << firstMessage(messages);
        std::vector<qwk::GenElem*> texts;
        classicread::findAll(doc.getScene(), L"Text", texts);
        ASSERT_FALSE(texts.empty());
        const std::string saved = dir.file("saved.x3dv");
        ASSERT_TRUE(doc.saveDocument(qwk::toWide(saved), 32, &messages));
        const std::string out = readBytes(saved);
        EXPECT_FALSE(qwk::hasUtf16Mark(out.data(), out.size()));
        // Every string of the file comes out with the same UTF-8 bytes.
        int strings = 0;
        for (size_t open = utf8.find("string"); open != std::string::npos;
             open = utf8.find("string", open + 1)) {
            const size_t quote = utf8.find('"', open);
            const size_t end = quote == std::string::npos ? quote : utf8.find('"', quote + 1);
            if (end == std::string::npos)
                break;
            const std::string item = utf8.substr(quote + 1, end - quote - 1);
            if (std::any_of(item.begin(), item.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
                EXPECT_NE(out.find(item), std::string::npos) << item;
                ++strings;
            }
        }
        EXPECT_GT(strings, 0);
    }
}
