// Every scene file of the shared corpus converted as a user converts it: to
// X3D XML, to X3D classic and, for a VRML97 file, to VRML97, and each output
// read back and converted again. Nothing may crash or hang; a file that reads
// without errors reads back as the same document (every node, DEF name, route
// and value, numbers exactly) and saves the same bytes the second time; the
// files refused are listed with their reason.
#include "ClassicReadSupport.h"
#include "CorpusFiles.h"
#include "SceneTreeCompare.h"
#include "tests/common/TestPaths.h"

#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"

#include "base/FileBuffer.h"
#include "base/WideText.h"
#include "formats/FormatSave.h"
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

// The invalid-input suite: a USE of a DEF name from another prototype
// default, or an event name given twice, which the first read already
// contradicts. Each file is still converted twice; neither the document read
// back nor the second save is compared.
bool invalidInput(const std::string& relative)
{
    return ("/" + relative).find("/tests/vrml97/bad/") != std::string::npos;
}

// Files whose classic save reads back as another document, with why (open
// findings). Each is still converted, its XML save compared in full.
bool classicReadBackDiffers(const std::string& relative)
{
    static const char* const kKnown[] = {
        // An instance of an external prototype that cannot be loaded (its url
        // text lacks the closing quote): the XML reader keeps only the values
        // the file gives, the classic reader gives the instance a value for
        // every interface field, each the type's default.
        "/parsetest/sensors/dvdcontroller.x3d",
    };
    for (const char* known : kKnown)
        if (("/" + relative).find(known) != std::string::npos)
            return true;
    return false;
}

// Files whose second save is known to differ from the first, with why. Each
// is still converted twice and read back as the same document; only the byte
// comparison is left out.
bool knownToDiffer(const std::string& relative)
{
    static const char* const kKnown[] = {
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

// The bytes of a saved file, to be read as if they stood at another path.
qwk::FileBuffer bufferOf(const std::string& path)
{
    const std::string bytes = readBytes(path);
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(bytes.begin(), bytes.end()));
    return buffer;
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
        const std::string relative = fs::relative(file, corpus).string();
        const bool readCleanly = messages.errors.empty();
        const bool sameDocument = readCleanly && !invalidInput(relative);
        const bool sameBytes = sameDocument && !knownToDiffer(relative);
        ++(readCleanly ? clean : withErrors);
        const bool vrml97 = doc.versionNumber() == 20;
        for (const auto& [code, name] :
             {std::pair{302, "out.x3d"}, std::pair{32, "out.x3dv"}, std::pair{20, "out.wrl"}}) {
            if (code == 20 && !vrml97)
                continue;
            SCOPED_TRACE(file.string() + " to " + name);
            // Saved as the user saves: a VRML97 save of a scene with X3D
            // node types becomes an X3D one.
            const std::string first = dir.file(std::string("first-") + name);
            const vrml::FormatSave saved = vrml::saveInFormat(doc, qwk::toWide(first), code, true);
            ASSERT_EQ(saved.outcome, vrml::FormatSave::Outcome::Saved)
                << (messages.errors.empty() ? std::string() : qwk::toNarrow(messages.errors.back()));

            // Read back as if saved over the original, so that the external
            // prototypes and inlines it names by relative URLs are found.
            RecordingErrors againErrors;
            vrml::G3dDoc again(path, &againErrors, false);
            ASSERT_TRUE(again.readFromBuffer(bufferOf(first), path, saved.writtenCode, &againErrors))
                << firstMessage(againErrors);
            const bool classicOut = saved.writtenCode < 100;
            if (sameDocument && !(classicOut && classicReadBackDiffers(relative))) {
                EXPECT_TRUE(scenecompare::sameSceneTree(doc, again));
            }
            // The second save as bytes: the first went through a file already.
            std::string second;
            ASSERT_TRUE(again.saveToBytes(second, saved.writtenCode, &againErrors))
                << firstMessage(againErrors);
            if (sameBytes) {
                EXPECT_TRUE(againErrors.errors.empty()) << firstMessage(againErrors);
                EXPECT_TRUE(readBytes(first) == second) << "the second save differs from the first";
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
