// Scene files are read through a mapping of the file. A file that another
// program cuts short while it is read ends the read with the reader's usual
// end-of-file error: no crash, and no scene made of the zeros in its place.
// The XML reader takes the file's bytes whole before it parses them, so a cut
// made while it builds the scene changes nothing of what it reads.
#include "tests/common/RecordingErrors.h"
#include "tests/common/ScratchFolder.h"

#include "base/ReadProgress.h"
#include "base/WideText.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

using testsupport::RecordingErrors;

namespace {

constexpr size_t kMegabyte = size_t(1) << 20;

std::string sceneOfSize(size_t bytes)
{
    std::string text = "#X3D V3.2 utf8\nPROFILE Immersive\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += "DEF T" + std::to_string(i) + " Transform { translation " + std::to_string(i) +
                " 2.5 3 children Shape { geometry Box { size 1 2 " + std::to_string(i % 7) + " } } }\n";
    return text;
}

// Cuts the file to the given length at the read's second report, once the
// reader has gone a megabyte into it.
class CuttingListener : public qwk::ReadProgressListener {
  public:
    CuttingListener(std::string path, size_t length)
        : path_(std::move(path)), length_(length), previous_(qwk::setReadProgressListener(this))
    {
    }
    ~CuttingListener() override { qwk::setReadProgressListener(previous_); }
    CuttingListener(const CuttingListener&) = delete;
    CuttingListener& operator=(const CuttingListener&) = delete;

    bool onReadProgress() override
    {
        if (++calls == 2)
            cut = truncate(path_.c_str(), static_cast<off_t>(length_)) == 0;
        return false;
    }

    int calls = 0;
    bool cut = false;

  private:
    std::string path_;
    size_t length_;
    qwk::ReadProgressListener* previous_;
};

// A length three quarters into the file, well past the page the reader is at
// when the cut comes, on a page boundary: the next byte lies in a page wholly
// past the new end, whose touch raises SIGBUS.
size_t cutLength(const std::string& bytes)
{
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return bytes.size() * 3 / 4 / page * page;
}

} // namespace

TEST(ShortenedFileRead, EveryEncodingEndsWithItsEndOfFileError)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string text = sceneOfSize(kMegabyte * 5 / 2);
    vrml::G3dDoc source(L"", nullptr, false);
    ASSERT_TRUE(source.readClassicFile(text.data(), text.size(), L"big.x3dv", nullptr, true));
    struct Case {
        const char* name;
        int code;
        const wchar_t* endError; // none: the whole scene is read
    };
    const Case cases[] = {{"big.x3dv", 32, L"Error: line "},
                          {"big.x3d", 302, nullptr},
                          {"big.ov3d", 100, L"(the file ends inside an element)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        ASSERT_TRUE(source.saveDocument(qwk::toWide(path), c.code, nullptr));
        const std::string bytes = dir.read(c.name);
        ASSERT_GT(bytes.size(), kMegabyte * 3 / 2);
        RecordingErrors errors;
        CuttingListener listener(path, cutLength(bytes));
        vrml::G3dDoc doc(L"", nullptr, false);
        const bool read = doc.readFile(qwk::toWide(path), c.code, &errors);
        EXPECT_TRUE(listener.cut);
        if (!c.endError) {
            EXPECT_TRUE(read);
            EXPECT_TRUE(errors.messages.empty()) << errors.joined();
            continue;
        }
        ASSERT_EQ(errors.errors.size(), 1u) << errors.joined();
        EXPECT_NE(errors.errors[0].find(c.endError), std::wstring::npos) << errors.joined();
        if (c.code == 32) {
            EXPECT_NE(errors.errors[0].find(L"Unexpected end of file."), std::wstring::npos);
        }
    }
}

// The classic reader ends where the file now ends, as it would for a file
// that had always been that short.
TEST(ShortenedFileRead, TheClassicReaderEndsWhereTheFileNowEnds)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string text = sceneOfSize(2 * kMegabyte);
    const size_t length = cutLength(text);
    const std::string cutPath = dir.write("cut.x3dv", text.substr(0, length));
    RecordingErrors expected;
    vrml::G3dDoc cutDoc(L"", nullptr, false);
    const bool cutRead = cutDoc.readFile(qwk::toWide(cutPath), 32, &expected);
    ASSERT_FALSE(expected.errors.empty());

    const std::string path = dir.write("big.x3dv", text);
    RecordingErrors errors;
    CuttingListener listener(path, length);
    vrml::G3dDoc doc(L"", nullptr, false);
    EXPECT_EQ(doc.readFile(qwk::toWide(path), 32, &errors), cutRead);
    EXPECT_TRUE(listener.cut);
    std::vector<std::wstring> expectedErrors = expected.errors;
    for (std::wstring& e : expectedErrors) // the messages name the file
        for (size_t at = e.find(L"cut.x3dv"); at != std::wstring::npos; at = e.find(L"cut.x3dv"))
            e.replace(at, 8, L"big.x3dv");
    EXPECT_EQ(errors.errors, expectedErrors) << errors.joined();
    std::string scene, cutScene;
    ASSERT_TRUE(doc.saveToBytes(scene, 32, nullptr));
    ASSERT_TRUE(cutDoc.saveToBytes(cutScene, 32, nullptr));
    EXPECT_EQ(scene, cutScene);
}
