// Scene files as other tools write them: UTF-16 text, headers with extra
// blanks, and files whose name says one encoding while the bytes are another.
#include "ClassicReadSupport.h"
#include "FileManTestSupport.h"

#include "base/FileBuffer.h"
#include "base/GStringList.h"
#include "base/WideText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenValue.h"
#include "formats/ReaderLimits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using classicread::RecordingErrors;
using filetest::wide;

namespace {

// "日本語" in UTF-8.
const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

// The text as UTF-16 with its byte-order mark; the text is ASCII apart from
// kJapanese, whose three characters are written as their units.
std::string utf16(const std::string& text, bool bigEndian)
{
    // The mark is the unit FEFF in the chosen byte order, and it is what tells a reader which
    // order the rest is in.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Appends one 16-bit unit, split into its high and low byte. 0x65E5 is written as 65 E5 in big
    // endian and as E5 65 in little endian.
    auto unit = [&](unsigned u) {
        const char hi = static_cast<char>(u >> 8);
        const char lo = static_cast<char>(u & 0xFF);
        // The braces build a string of exactly two characters. The high byte of ASCII text is
        // zero, and a string made from a zero-terminated pointer would lose it.
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, kJapanese.size(), kJapanese) == 0) {
            for (unsigned u : {0x65E5u, 0x672Cu, 0x8A9Eu})
                unit(u);
            // The three characters take nine bytes in UTF-8. Eight are skipped here and the ninth
            // by the loop's own increment.
            i += kJapanese.size() - 1;
        } else {
            // The cast keeps a byte from being widened as a negative number. A zero byte in the
            // text becomes the unit 00 00, which the test of the first zero character relies on.
            unit(static_cast<unsigned char>(text[i]));
        }
    }
    return out;
}

// A missing WorldInfo or title gives a marker text instead of an empty string, so a test that
// expects an empty title also shows that the attribute was found.
std::wstring titleOf(vrml::G3dDoc& doc)
{
    qwk::GenElem* info = classicread::find(doc.getScene(), L"WorldInfo");
    const qwk::GenAttr* title = info ? info->findAttr(L"title") : nullptr;
    return title ? title->value().toString() : L"<none>";
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, which then fails the caller's search for content.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Encoded {
    const char* name;
    // The encoding code, given both to the read and to the save of the scene.
    int code;
    std::string text;
};

// These strings are built from kJapanese at start-up. Objects in one source file are initialized
// in the order they are defined, so this table must stay below it. The XML text names UTF-16 in
// its declaration, which becomes true only once utf16() has converted it.
const Encoded kScenes[] = {
    {"scene.x3dv", 32, "#X3D V3.2 utf8\nWorldInfo { title \"" + kJapanese + "\" }\n"},
    {"scene.wrl", 20, "#VRML V2.0 utf8\nWorldInfo { title \"" + kJapanese + "\" }\n"},
    {"scene.x3d", 302,
     "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<X3D profile=\"Immersive\" version=\"3.2\">\n"
     "<Scene><WorldInfo title='" +
         kJapanese + "'/></Scene></X3D>\n"},
};

} // namespace

TEST(SceneFileEdges, Utf16FilesReadAsTheSameTextInUtf8)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::wstring expected = qwk::toWide(kJapanese);
    // Three scenes in two byte orders make six rounds, each reading the same bytes once from a
    // file and once from a buffer.
    for (const Encoded& scene : kScenes) {
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(scene.name) + (bigEndian ? " big endian" : " little endian"));
            const std::string bytes = utf16(scene.text, bigEndian);
            RecordingErrors fileErrors;
            vrml::G3dDoc fromFile(L"", nullptr, false);
            ASSERT_TRUE(fromFile.readFile(wide(dir.write(scene.name, bytes)), scene.code, &fileErrors));
            EXPECT_TRUE(fileErrors.errors.empty());
            EXPECT_EQ(titleOf(fromFile), expected);

            // Downloaded bytes hold zero bytes in UTF-16; they are read whole.
            qwk::FileBuffer buffer;
            // Copying by iterators takes the full length, zero bytes included.
            buffer.assign(std::vector<char>(bytes.begin(), bytes.end()));
            RecordingErrors bufferErrors;
            vrml::G3dDoc fromBuffer(L"", nullptr, false);
            ASSERT_TRUE(
                fromBuffer.readFromBuffer(buffer, L"/mem/" + wide(scene.name), scene.code, &bufferErrors));
            EXPECT_TRUE(bufferErrors.errors.empty());
            EXPECT_EQ(titleOf(fromBuffer), expected);

            // The save is UTF-8.
            const std::string out = dir.file(std::string("saved-") + scene.name);
            ASSERT_TRUE(fromFile.saveDocument(wide(out), scene.code, &fileErrors));
            const std::string saved = readBytes(out);
            // Finding the nine UTF-8 bytes shows that the title was written as plain characters,
            // neither as UTF-16 units nor as escapes.
            EXPECT_NE(saved.find(kJapanese), std::string::npos);
            EXPECT_FALSE(qwk::hasUtf16Mark(saved.data(), saved.size()));
        }
    }
}

TEST(SceneFileEdges, HeaderWithExtraBlanksReadsAndSavesCanonical)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    struct Case {
        const char* header;
        int code;
        const char* saved;
    };
    const Case cases[] = {
        {"#VRML    V2.0 utf8", 20, "#VRML V2.0 utf8\n"},
        {"#VRML\tV2.0\tutf8", 20, "#VRML V2.0 utf8\n"},
        {"#X3D  \t V3.2   utf8", 32, "#X3D V3.2 utf8\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        RecordingErrors errors;
        vrml::G3dDoc doc(L"", nullptr, false);
        const std::string in = dir.write(c.code == 20 ? "in.wrl" : "in.x3dv",
                                         std::string(c.header) + "\nWorldInfo { title \"t\" }\n");
        ASSERT_TRUE(doc.readFile(wide(in), c.code, &errors));
        EXPECT_TRUE(errors.errors.empty());
        EXPECT_EQ(titleOf(doc), L"t");
        const std::string out = dir.file(c.code == 20 ? "out.wrl" : "out.x3dv");
        ASSERT_TRUE(doc.saveDocument(wide(out), c.code, &errors));
        // Searching backwards from position 0 can match only at the start of the file, so this
        // asks whether the saved text begins with the canonical header, line end included.
        EXPECT_EQ(readBytes(out).rfind(c.saved, 0), 0u);
    }
}

TEST(SceneFileEdges, OtherEncodingsUnderAClassicNameSayWhatTheyAre)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring looks; // "" for no second message
    };
    // The gzip bytes are given with their length of 8, because a string made from the literal
    // alone would stop at the first zero byte and keep only three. The plain text case has no
    // hint, so it expects just the general message.
    const Case cases[] = {
        {"XML", "<?xml version=\"1.0\"?>\n<X3D><Scene/></X3D>\n", L"this is X3D XML text; name it .x3d"},
        {"XML after a mark and blanks", "\xEF\xBB\xBF\n  <X3D><Scene/></X3D>",
         L"this is X3D XML text; name it .x3d"},
        {"gzip", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00", 8),
         L"this file is gzip-compressed; unpack it first"},
        {"plain text", "Shape { }\n", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case goes under the same classic name and is read with the classic code 20, so only
        // the bytes can tell the reader what the file is.
        const std::wstring path = wide(dir.write("scene.wrl", c.bytes));
        RecordingErrors errors;
        vrml::G3dDoc doc(L"", nullptr, false);
        EXPECT_FALSE(doc.readFile(path, 20, &errors));
        // The general message comes first and the hint second. The whole list is compared, so the
        // order matters.
        std::vector<std::wstring> expected{L"Error: " + path + L" is not a VRML or X3D file."};
        if (!c.looks.empty())
            expected.push_back(L"Error: " + path + L": " + c.looks);
        EXPECT_EQ(errors.errors, expected);
    }
}

namespace {

// A downloaded scene whose WorldInfo title is over the readers' string limit: the title
// is left out with the one message; the info strings at the limit and the Group stay.
void expectLongTitleLeftOut(const std::string& bytes, const std::wstring& path, int code,
                            const std::wstring& message)
{
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(bytes.begin(), bytes.end()));
    RecordingErrors errors;
    vrml::G3dDoc doc(L"", nullptr, false);
    // The read must succeed although the title is dropped. A failed ASSERT in here leaves only
    // this helper; the calling test goes on.
    ASSERT_TRUE(doc.readFromBuffer(buffer, path, code, &errors));
    EXPECT_EQ(errors.errors, std::vector<std::wstring>{message});
    EXPECT_EQ(titleOf(doc), L"");
    EXPECT_EQ(classicread::tree(doc.getScene()), L"WorldInfo Group");
    const qwk::GenAttr* info = classicread::find(doc.getScene(), L"WorldInfo")->findAttr(L"info");
    ASSERT_NE(info, nullptr);
    // The count is asserted before the first string is fetched, so get(0) is not called on a
    // shorter list.
    ASSERT_EQ(info->value().getStringList()->count(), 2);
    // The limit is inclusive: a string of exactly kMaxStringBytes is kept whole, and one byte more
    // is too long.
    EXPECT_EQ(info->value().getStringList()->get(0).size(), vrml::kMaxStringBytes);
}

} // namespace

TEST(SceneFileEdges, StringsLongerThanTheLimitAreReportedAndLeftOut)
{
    const std::string atLimit(vrml::kMaxStringBytes, 'a');
    // One byte past the limit, the shortest string that must be left out. The expected messages
    // spell the limit as 16777216 bytes, so they must change together with kMaxStringBytes.
    const std::string over(vrml::kMaxStringBytes + 1, 'b');
    {
        // Classic: the long string reads as empty; the rest of the node stays.
        const std::string text = "#VRML V2.0 utf8\nWorldInfo { title \"" + over + "\" info [ \"" + atLimit +
                                 "\" \"x\" ] }\nGroup { }\n";
        classicread::ClassicRead r(text);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.messages.errors,
                  std::vector<std::wstring>{
                      L"Error: line 2: A string is longer than 16777216 bytes; it is left out."});
        EXPECT_EQ(titleOf(r.doc), L"");
        EXPECT_EQ(classicread::tree(r.scene), L"WorldInfo Group");
        const qwk::GenAttr* info = classicread::find(r.scene, L"WorldInfo")->findAttr(L"info");
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->value().getStringList()->count(), 2);
        EXPECT_EQ(info->value().getStringList()->get(0).size(), vrml::kMaxStringBytes);
    }
    // XML: the attribute is left out with a message; the node stays.
    expectLongTitleLeftOut(
        "<X3D><Scene><WorldInfo title='" + over + "' info='\"" + atLimit +
            "\" \"x\"'/><Group/></Scene></X3D>",
        L"/mem/scene.x3d", 302,
        L"Error! A string is longer than 16777216 bytes; it is left out - WorldInfo title");
    // Binary, read into the document node by node: the same, from a file its writer made
    // with the long title.
    const std::string text =
        "<X3D><Scene><WorldInfo info='\"" + atLimit + "\" \"x\"'/><Group/></Scene></X3D>";
    // The binary input can't be made by reading a long title from text, since the text readers
    // leave it out. The document is therefore read without a title, and the title is set on the
    // node before the save.
    qwk::FileBuffer xml;
    xml.assign(std::vector<char>(text.begin(), text.end()));
    vrml::G3dDoc written(L"", nullptr, false);
    ASSERT_TRUE(written.readFromBuffer(xml, L"/mem/scene.x3d", 302, nullptr));
    classicread::find(written.getScene(), L"WorldInfo")->setAttrString(L"title", qwk::toWide(over));
    std::string bytes;
    ASSERT_TRUE(written.saveToBytes(bytes, 100, nullptr));
    expectLongTitleLeftOut(
        bytes, L"/mem/scene.ov3d", 100,
        L"Error: A string is longer than 16777216 bytes; it is left out - WorldInfo title");
}

// Downloaded text ends at its first zero byte; UTF-16 text ends at its first
// zero character once it is UTF-8, not at the zero bytes of its units.
TEST(SceneFileEdges, DownloadedUtf16TextEndsAtItsFirstZeroCharacter)
{
    // The zero is appended as a single character, because one inside the literal would end the
    // string there and lose the Group that follows.
    const std::string text =
        std::string("#X3D V3.2 utf8\nWorldInfo { title \"t\" }\n") + '\0' + "Group { }\n";
    for (bool bigEndian : {false, true}) {
        const std::string bytes = utf16(text, bigEndian);
        qwk::FileBuffer buffer;
        buffer.assign(std::vector<char>(bytes.begin(), bytes.end()));
        RecordingErrors errors;
        vrml::G3dDoc doc(L"", nullptr, false);
        ASSERT_TRUE(doc.readFromBuffer(buffer, L"/mem/scene.x3dv", 32, &errors));
        EXPECT_TRUE(errors.errors.empty());
        // The Group after the zero character is gone, while the WorldInfo before it is whole. The
        // first zero byte comes much earlier, in the unit of the leading # (00 23 or 23 00), so
        // ending there would have left no scene.
        EXPECT_EQ(classicread::tree(doc.getScene()), L"WorldInfo");
    }
}
