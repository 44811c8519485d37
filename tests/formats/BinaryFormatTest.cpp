// The binary scene format: its byte layout, its name dictionary, refusal of
// broken files, saving through the scene document and round trips.
#include "tests/base/LoopbackHttpServer.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/formats/CorpusFiles.h"
#include "tests/formats/SceneTreeCompare.h"
#include "tests/x3ddoc/SceneTestSupport.h"

#include "base/BinFile.h"
#include "base/FileBuffer.h"
#include "base/GStringList.h"
#include "base/HttpDownload.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/QwkErrorHandler.h"
#include "base/SafeSave.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElem.h"
#include "docmodel/AgvElemStream.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "formats/AgvOv3dReader.h"
#include "formats/AgvOv3dWriter.h"
#include "formats/G3dAgvWriter.h"
#include "formats/HeldMessages.h"
#include "formats/Ov3dCode.h"
#include "formats/ReaderLimits.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using qwk::AgvDocument;
using qwk::AgvElem;
using qwk::GenValue;
using vrml::AgvOv3dReader;
using vrml::AgvOv3dWriter;
using vrml::G3dDoc;
using vrml::getElemFactory;

namespace {

using testsupport::RecordingErrors;

// Four upper-case digits, highest first: the shift runs 12, 8, 4, 0, so 0x812D gives "812D". The
// mask drops anything above 16 bits.
std::string hex4(int word)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (int shift = 12; shift >= 0; shift -= 4)
        s += digits[(word >> shift) & 15];
    return s;
}

int byteAt(const std::string& bytes, size_t at)
{
    // Past the end the answer is 0 instead of an out-of-range access, so walk can look ahead in a
    // file cut short. The cast matters: with a signed char, 0x81 would come out negative and the
    // test on its top bits would fail.
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

// One record of a file as the layout describes it, found by an independent walk.
struct Record {
    std::string kind; // "E" element word, "A" attribute or text record, "/" end byte
    int word = 0;
    int type = 0;
    size_t at = 0;        // first byte of the record
    size_t valueAt = 0;   // first byte after the type byte
    size_t payloadAt = 0; // first byte of the value's storage or pixels
    size_t payloadSize = 0;
    // An element or attribute prints as its kind and its whole word, kind bits included: "E812D",
    // "AC1C3". Tests list a file's records in this form and findRecord searches by it.
    std::string text() const { return kind == "/" ? "/" : kind + hex4(word); }
};

// The records after the 16 header bytes; stops at a byte the layout does not know.
std::vector<Record> walk(const std::string& bytes)
{
    std::vector<Record> out;
    size_t p = 16;
    while (p < bytes.size()) {
        Record r;
        r.at = p;
        const int b = byteAt(bytes, p);
        // The two top bits of a record's first byte give its kind: 0x81 >> 6 is 2, an element
        // word; 0x40 >> 6 is 1, an end byte; 0xC1 >> 6 is 3, an attribute word. A byte from 0x00
        // to 0x3F gives 0 and belongs to no kind, so the walk reports it and stops.
        if (b >> 6 == 2) {
            r.kind = "E";
            // Words are stored high byte first and keep their kind bits. 0x81 0x2D makes 0x812D,
            // whose low 12 bits are 0x12D or 301, the type id that newRoot is given for X3D;
            // Scene's 0x8131 holds 305 the same way.
            r.word = (b << 8) | byteAt(bytes, p + 1);
            p += 2;
        } else if (b >> 6 == 1) {
            r.kind = "/";
            p += 1;
        } else if (b >> 6 == 3) {
            r.kind = "A";
            r.word = (b << 8) | byteAt(bytes, p + 1);
            r.type = byteAt(bytes, p + 2);
            p += 3;
            r.valueAt = p;
            // A picture has no byte count. Its size follows from width, height and components, one
            // byte each, multiplied together: 200, 150 and 3 give 90000 bytes of pixels.
            if (r.type == 11) {
                size_t w = byteAt(bytes, p), h = byteAt(bytes, p + 1), c = byteAt(bytes, p + 2);
                p += 3;
                // Sizes over 255 do not fit one byte, so 0, 0, 0xFF announces three 32-bit sizes,
                // high byte first. An empty picture has 0, 0, 0, which is not the mark and leads
                // to a payload of no bytes.
                if (w == 0 && h == 0 && c == 0xFF) {
                    auto u32 = [&](size_t at) {
                        return (size_t(byteAt(bytes, at)) << 24) | (size_t(byteAt(bytes, at + 1)) << 16) |
                               (size_t(byteAt(bytes, at + 2)) << 8) | size_t(byteAt(bytes, at + 3));
                    };
                    w = u32(p);
                    h = u32(p + 4);
                    c = u32(p + 8);
                    p += 12;
                }
                r.payloadAt = p;
                r.payloadSize = w * h * c;
            } else if (r.type != 12) {
                // These values begin with a byte count of two bytes, high byte first. 0xFFFF there
                // is not a length but the mark for a four-byte count behind it, so 0xFFFE, or
                // 65534, is the longest payload the short form can state.
                size_t n = (size_t(byteAt(bytes, p)) << 8) | byteAt(bytes, p + 1);
                p += 2;
                if (n == 0xFFFF) {
                    n = (size_t(byteAt(bytes, p)) << 24) | (size_t(byteAt(bytes, p + 1)) << 16) |
                        (size_t(byteAt(bytes, p + 2)) << 8) | size_t(byteAt(bytes, p + 3));
                    p += 4;
                }
                r.payloadAt = p;
                r.payloadSize = n;
            }
            p = r.payloadAt + r.payloadSize;
        } else {
            ADD_FAILURE() << "unknown byte " << b << " at " << p;
            break;
        }
        out.push_back(r);
    }
    return out;
}

std::vector<std::string> recordTexts(const std::vector<Record>& records)
{
    std::vector<std::string> out;
    for (const Record& r : records)
        out.push_back(r.text());
    return out;
}

// ---- Typed trees built directly

AgvElem* child(AgvElem* parent, const std::wstring& name)
{
    return parent->addChildByFactory(name, getElemFactory()->typeIdOf(name), getElemFactory());
}

// The attribute typed as the element's definition declares it (SFString when undeclared),
// set from its text form.
void setAttr(AgvElem* elem, const std::wstring& name, const std::wstring& text)
{
    // A type of 0 after obtainAttr means that no declared type was found; the attribute is then
    // made a string before its text is parsed, because setFromText needs the type. The function
    // returns void since ASSERT_TRUE leaves it on failure; the calling test runs on after that.
    int type = 0;
    qwk::AgvAttr* attr = elem->obtainAttr(name, type);
    if (type == 0) {
        attr->changeType(qwk::kTypeSFString);
        type = qwk::kTypeSFString;
    }
    ASSERT_TRUE(attr->setFromText(text, type)) << qwk::toNarrow(name);
}

// An X3D root with a Scene; the Scene is returned.
AgvElem* newScene(AgvDocument& tree)
{
    // The two attributes set here are why expected record lists begin with E812D, AC1C3, AC278,
    // E8131. The returned element lives in the tree, so the tree must outlive its use.
    AgvElem* root = tree.newRoot(L"X3D", 301, getElemFactory());
    setAttr(root, L"profile", L"Immersive");
    setAttr(root, L"version", L"3.2");
    return child(root, L"Scene");
}

std::string writeTree(const AgvDocument& tree)
{
    std::string bytes;
    EXPECT_TRUE(AgvOv3dWriter(nullptr).write(tree, bytes));
    return bytes;
}

bool readTree(const std::string& bytes, AgvDocument& tree, RecordingErrors* errors = nullptr)
{
    qwk::BinInFile file;
    EXPECT_TRUE(file.openMemory(bytes.data(), bytes.size()));
    return AgvOv3dReader(errors, getElemFactory()).read(file, tree, L"memory.ov3d");
}

// A text of the whole typed tree: names, type ids, attributes with their types and text
// forms (those that have one), CDATA lines and children, for comparing trees.
void describe(const AgvElem& e, std::wstring& out, const std::wstring& indent, bool withTypes)
{
    // Depth first: the element's own line, its attributes, its children indented two blanks
    // further, then its CDATA pieces. Trees are compared by these texts, so what is not printed
    // here, such as the plain text pieces, takes no part in a comparison.
    out += indent + e.name + L"#" + std::to_wstring(e.typeId) + L"\n";
    for (const auto& attr : e.attrs.items())
        if (!attr->value().toString().empty()) // an empty text form leaves no record
            out += indent + L"  @" + attr->name +
                   (withTypes ? L":" + std::to_wstring(attr->value().type()) : L"") + L"=" +
                   attr->value().toString() + L"\n";
    for (const auto& child : e.children)
        describe(*child, out, indent + L"  ", withTypes);
    // A piece travels as its lines joined by line ends, so it is compared as that text.
    for (const auto& piece : e.cdataPieces.lists()) {
        out += indent + L"  CDATA|";
        for (int i = 0; i < piece->count(); ++i)
            out += (i == 0 ? L"" : L"\n") + piece->get(i);
        out += L"\n";
    }
}

// Whether the bytes (one per character) are well-formed UTF-8.
bool isUtf8(const std::wstring& text)
{
    for (size_t i = 0; i < text.size();) {
        // The bits of the first byte tell how many bytes follow: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three. Anything else cannot begin a character and gets 9, which
        // ends the check. 0xC3 >> 5 is 6, so 0xC3 0xA9 is a lead byte with one byte to follow.
        const unsigned b = static_cast<unsigned>(text[i]);
        const size_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 9;
        // The last byte of the character is at i + extra and must still lie in the text; a 0xC3 at
        // the very end fails here, before the loop below could read past it.
        if (extra == 9 || (extra > 0 && i + extra >= text.size()))
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned>(text[i + k]) >> 6) != 2)
                return false;
        i += extra + 1;
    }
    return true;
}

// A tree without a root gives an empty text. withTypes set to false drops the attribute types
// alone; names, element ids and value texts stay, which suits values that come back in another
// type than they were written in.
std::wstring describe(const AgvDocument& tree, bool withTypes = true)
{
    std::wstring out;
    if (tree.root)
        describe(*tree.root, out, L"", withTypes);
    return out;
}

} // namespace

namespace {

// Made on first use and shared by the tests of the process. Several of them write scene.ov3d, so a
// file's content is good only until the next write of that name.
ScratchFolder& scratch()
{
    static ScratchFolder folder;
    return folder;
}

// The first record of that text ("AC117", "E8131", "/").
const Record* findRecord(const std::vector<Record>& records, const std::string& text)
{
    for (const Record& r : records)
        if (r.text() == text)
            return &r;
    return nullptr;
}
// The returned pointer points into the vector, so a temporary such as walk(bytes) would leave it
// dangling at the end of the statement. Deleting the overload that temporaries choose turns this
// into a compile error; callers keep the records in a named vector.
const Record* findRecord(std::vector<Record>&& records, const std::string& text) = delete;

std::string bytesOf(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

qwk::ImageHandle* newImage(int width, int height, int components)
{
    qwk::ImageHandle* handle = qwk::ImageMan::instance()->createImage(width, height, components);
    uint8_t* pixels = handle->image()->pixels();
    const size_t count = size_t(width) * height * components;
    // i * 7 alone would repeat every 256 bytes in an 8-bit value; the slow i / 13 shifts the
    // pattern, so blocks that come back in the wrong place are noticed. Byte 1 is 7, byte 13 is 91
    // + 1 = 92.
    for (size_t i = 0; i < count; ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
    return handle;
}

// A PixelTexture under the Scene holding the picture (the value keeps its own reference).
AgvElem* pictureElement(AgvElem* scene, qwk::ImageHandle* handle)
{
    AgvElem* texture = child(scene, L"PixelTexture");
    int type = 0;
    texture->obtainAttr(L"image", type)->value().setImage(handle);
    // Gives up the reference that came in with the handle. It must follow setImage: released
    // first, the image could be gone before the attribute has its own hold on it.
    handle->release();
    return texture;
}

// Null stands for three cases alike: no image attribute, a value without a handle, and a handle
// without a picture. The image still belongs to the tree, so the pointer is good only while the
// tree lives.
const qwk::Image* pictureOf(const AgvElem& texture)
{
    const qwk::AgvAttr* attr = texture.findAttr(L"image");
    const qwk::ImageHandle* handle = attr ? attr->value().getImage() : nullptr;
    return handle ? handle->image() : nullptr;
}

std::string pixelBytes(const qwk::Image& image)
{
    return std::string(reinterpret_cast<const char*>(image.pixels()),
                       size_t(image.width()) * image.height() * image.components());
}

} // namespace

// ---- Layout

TEST(BinaryLayout, EmptySceneHeaderRootAndEndByte)
{
    AgvDocument tree;
    AgvElem* root = tree.newRoot(L"X3D", 301, getElemFactory());
    setAttr(root, L"profile", L"Immersive");
    setAttr(root, L"version", L"3.2");
    child(root, L"head");
    child(root, L"Scene");
    const std::string bytes = writeTree(tree);
    EXPECT_EQ(bytes.substr(0, 16), "X3DOrvel00010000");
    EXPECT_EQ(byteAt(bytes, 16), 0x81);
    EXPECT_EQ(byteAt(bytes, 17), 0x2D);
    EXPECT_EQ(byteAt(bytes, bytes.size() - 1), 0x40);
    // profile is dictionary index 451, version 632; head and Scene follow as empty elements.
    const std::vector<std::string> expected = {"E812D", "AC1C3", "AC278", "E812E", "/", "E8131", "/", "/"};
    // Nesting shows by the end bytes alone: the first "/" closes head, the second Scene, the last
    // one the root. The low 12 bits of an attribute word are its dictionary index, so 0xC1C3 holds
    // 0x1C3, which is 451.
    EXPECT_EQ(recordTexts(walk(bytes)), expected);
    const std::vector<Record> records = walk(bytes);
    const Record* profile = findRecord(records, "AC1C3");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->type, qwk::kTypeSFString);
}

TEST(BinaryLayout, EmptySceneDocumentThroughTheSceneWriter)
{
    // Whatever else the scene writer puts in, the root comes first and the file closes it.
    G3dDoc doc(L"/scenes/", nullptr, false);
    AgvDocument tree;
    vrml::G3dAgvWriter(nullptr).writeDocument(&doc, tree);
    const std::string bytes = writeTree(tree);
    const std::vector<std::string> texts = recordTexts(walk(bytes));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "E812D");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "E8131"), texts.end());
    EXPECT_EQ(texts.back(), "/");
    AgvDocument back;
    ASSERT_TRUE(readTree(bytes, back));
    EXPECT_EQ(describe(back), describe(tree));
}

TEST(BinaryLayout, DefUseAndContainerFieldWords)
{
    AgvDocument tree;
    AgvElem* scene = newScene(tree);
    AgvElem* group = child(scene, L"Transform");
    setAttr(group, L"DEF", L"T");
    AgvElem* use = child(scene, L"Transform");
    setAttr(use, L"USE", L"T");
    setAttr(use, L"containerField", L"children");
    const std::vector<std::string> expected = {"E812D", "AC1C3", "AC278", "E8131", "E8000", "AC001", "/",
                                               "E8000", "AC002", "AC003", "/",     "/",     "/"};
    std::vector<std::string> texts = recordTexts(walk(writeTree(tree)));
    // The word for Transform depends on its id in the catalogue. It is computed here and its
    // occurrences are renamed to E8000, so that the fixed list fits whatever the id is. Index 1 is
    // DEF, 2 is USE and 3 is containerField.
    const std::string transformWord = "E" + hex4(0x8000 + getElemFactory()->typeIdOf(L"Transform"));
    for (std::string& t : texts)
        if (t == transformWord)
            t = "E8000";
    EXPECT_EQ(texts, expected);
}

TEST(BinaryLayout, EmptyTextFormsLeaveNoRecord)
{
    AgvDocument tree;
    AgvElem* scene = newScene(tree);
    AgvElem* info = child(scene, L"WorldInfo");
    setAttr(info, L"DEF", L"");
    setAttr(info, L"title", L"");
    int type = 0;
    // Obtaining the attribute creates it with an empty list, so the tree does hold it and it is
    // the writer that must leave it out.
    info->obtainAttr(L"info", type); // an empty MFString
    setAttr(info, L"containerField", L"children");
    info->addCDataLine(L""); // an empty CDATA piece
    AgvElem* coordinate = child(scene, L"Coordinate");
    coordinate->obtainAttr(L"point", type); // an empty MFVec3f
    AgvElem* indices = child(scene, L"IndexedFaceSet");
    setAttr(indices, L"coordIndex", L"0"); // a list of one number is not empty
    const std::string bytes = writeTree(tree);
    // WorldInfo was given four attributes and a CDATA piece and keeps one record, AC003 for
    // containerField; Coordinate keeps none and is an element word followed by its end byte. 0x08C
    // is 140, the index of coordIndex.
    const std::vector<std::string> expected = {"E812D",
                                               "AC1C3",
                                               "AC278",
                                               "E8131",
                                               "E" + hex4(0x8000 + info->typeId),
                                               "AC003",
                                               "/",
                                               "E" + hex4(0x8000 + coordinate->typeId),
                                               "/",
                                               "E" + hex4(0x8000 + indices->typeId),
                                               "AC08C",
                                               "/",
                                               "/",
                                               "/"};
    EXPECT_EQ(recordTexts(walk(bytes)), expected);
}

TEST(BinaryLayout, ScriptUrlComesBackFromItsTextRecord)
{
    AgvDocument tree;
    AgvElem* script = child(newScene(tree), L"Script");
    setAttr(script, L"DEF", L"S");
    qwk::StringList lines;
    lines.add(L"javascript:");
    lines.add(L"function initialize() { x = 'a]]b'; }");
    lines.add(L"");
    lines.add(L"  // last line");
    script->addText(lines); // text pieces other than CDATA are not written
    // The lines travel as one string joined by line ends and are split again on reading. The empty
    // line and the line with leading blanks would be lost by a reader that trimmed or skipped.
    script->cdataPieces.addCopy(lines);
    const std::string bytes = writeTree(tree);
    std::vector<Record> records = walk(bytes);
    const std::vector<std::string> texts = recordTexts(records);
    // The text record follows the attributes directly: the Script has no field children.
    const std::vector<std::string> expected = {
        "E812D", "AC1C3", "AC278", "E8131", "E" + hex4(0x8000 + script->typeId),
        "AC001", "AC004", "/",     "/",     "/"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(findRecord(records, "AC004")->type, qwk::kTypeSFString);

    AgvDocument back;
    ASSERT_TRUE(readTree(bytes, back));
    const AgvElem& readScript = *back.root->children.at(0)->children.at(0);
    ASSERT_EQ(readScript.cdataPieces.count(), 1);
    const qwk::StringList& readLines = *readScript.cdataPieces.lists().front();
    ASSERT_EQ(readLines.count(), lines.count());
    for (int i = 0; i < lines.count(); ++i)
        EXPECT_EQ(readLines.get(i), lines.get(i));
    EXPECT_EQ(readScript.textPieces.count(), 0);
}

TEST(BinaryLayout, PictureOf200By150By3)
{
    AgvDocument tree;
    AgvElem* texture = pictureElement(newScene(tree), newImage(200, 150, 3));
    const std::string pixels = pixelBytes(*pictureOf(*texture));
    const std::string bytes = writeTree(tree);
    const std::vector<Record> records = walk(bytes);
    const Record* image = findRecord(records, "AC117"); // "image" is index 279
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, qwk::kTypeSFImage);
    // 200 is 0xC8 and 150 is 0x96; both fit one byte, so the short form is used and the pixels
    // begin right behind these three bytes.
    EXPECT_EQ(bytes.substr(image->valueAt, 3), bytesOf({0xC8, 0x96, 0x03}));
    EXPECT_EQ(image->payloadSize, 90000u);
    EXPECT_EQ(bytes.substr(image->payloadAt, 90000), pixels);

    AgvDocument back;
    ASSERT_TRUE(readTree(bytes, back));
    const qwk::Image* read = pictureOf(*back.root->children.at(0)->children.at(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 200);
    EXPECT_EQ(read->height(), 150);
    EXPECT_EQ(read->components(), 3);
    EXPECT_EQ(pixelBytes(*read), pixels);
}

TEST(BinaryLayout, LargePictureThroughTheEscape)
{
    AgvDocument tree;
    AgvElem* texture = pictureElement(newScene(tree), newImage(300, 2, 3));
    const std::string pixels = pixelBytes(*pictureOf(*texture));
    const std::string bytes = writeTree(tree);
    const std::vector<Record> records = walk(bytes);
    const Record* image = findRecord(records, "AC117");
    ASSERT_NE(image, nullptr);
    // 300 is over 255, so the mark 0, 0, 0xFF comes first and then 300, 2 and 3 in four bytes
    // each: 300 is 0x012C. Together that is 3 + 12 = 15 bytes before 300 * 2 * 3 = 1800 bytes of
    // pixels.
    EXPECT_EQ(bytes.substr(image->valueAt, 15),
              bytesOf({0, 0, 0xFF, 0, 0, 0x01, 0x2C, 0, 0, 0, 2, 0, 0, 0, 3}));
    EXPECT_EQ(bytes.substr(image->payloadAt, 1800), pixels);
    EXPECT_EQ(image->payloadAt + 1800 + 3, bytes.size()); // then the three end bytes

    AgvDocument back;
    ASSERT_TRUE(readTree(bytes, back));
    const qwk::Image* read = pictureOf(*back.root->children.at(0)->children.at(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 300);
    EXPECT_EQ(read->height(), 2);
    EXPECT_EQ(pixelBytes(*read), pixels);
}

TEST(BinaryLayout, PictureLessImageKeepsTheStreamInStep)
{
    AgvDocument tree;
    AgvElem* scene = newScene(tree);
    AgvElem* texture = pictureElement(scene, qwk::ImageMan::instance()->createEmptyImage());
    setAttr(texture, L"repeatS", L"false");
    child(scene, L"WorldInfo");
    const std::string bytes = writeTree(tree);
    const std::vector<Record> records = walk(bytes);
    const Record* image = findRecord(records, "AC117");
    ASSERT_NE(image, nullptr);
    // Unlike an empty string or list, an image value without a picture does leave a record: three
    // zero sizes and no pixels. The reader must take exactly these three bytes; one more or less
    // and repeatS and the WorldInfo behind it would be misread.
    EXPECT_EQ(bytes.substr(image->valueAt, 3), bytesOf({0, 0, 0}));
    EXPECT_EQ(byteAt(bytes, image->valueAt + 3), 0xC1); // the next attribute word follows at once

    AgvDocument back;
    ASSERT_TRUE(readTree(bytes, back));
    const AgvElem& readScene = *back.root->children.at(0);
    ASSERT_EQ(readScene.children.size(), 2u);
    EXPECT_EQ(pictureOf(*readScene.children[0]), nullptr); // left as it was: no picture
    ASSERT_NE(readScene.children[0]->findAttr(L"repeatS"), nullptr);
    EXPECT_FALSE(readScene.children[0]->findAttr(L"repeatS")->value().getBool());
    EXPECT_EQ(readScene.children[1]->name, L"WorldInfo");
}

TEST(BinaryLayout, StringsTravelAsUtf16AndComeBackAsTheSameBytes)
{
    // In memory the ü is two characters, one for each of its UTF-8 bytes. In the file it is the
    // single UTF-16 unit 0x00FC, low byte first, so seven units including the closing zero make 14
    // bytes.
    const std::wstring zurich = qwk::toWide("Z\xC3\xBCrich");
    AgvDocument tree;
    AgvElem* info = child(newScene(tree), L"WorldInfo");
    setAttr(info, L"title", zurich);
    setAttr(info, L"info", L"\"a \\\"quoted\\\" \\\\ word\" \"\xC3\xA9\"");
    const std::string bytes = writeTree(tree);
    const std::vector<Record> records = walk(bytes);
    // 0xC000 + 585 is 0xC249; hex4 gives "C249", and dropping its first letter before putting "AC"
    // in front gives "AC249".
    const Record* title = findRecord(records, "AC" + hex4(0xC000 + 585).substr(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(bytes.substr(title->payloadAt, title->payloadSize),
              bytesOf({'Z', 0, 0xFC, 0, 'r', 0, 'i', 0, 'c', 0, 'h', 0, 0, 0}));
    AgvDocument back;
    ASSERT_TRUE(readTree(bytes, back));
    EXPECT_EQ(describe(back), describe(tree));
    EXPECT_EQ(back.root->children[0]->children[0]->findAttr(L"title")->value().getString(), zurich);
}

TEST(BinaryLayout, StringsLongerThanTheLimitAreReportedAndLeftOut)
{
    // One string at the limit and one a single character above it. The first must pass untouched;
    // the second is dropped with one message while reading goes on with the same node's other
    // attribute and the Group after it.
    const std::wstring atLimit(vrml::kMaxStringBytes, L'a');
    const std::wstring over(vrml::kMaxStringBytes + 1, L'b');
    AgvDocument tree;
    AgvElem* scene = newScene(tree);
    AgvElem* info = child(scene, L"WorldInfo");
    setAttr(info, L"title", over);
    setAttr(info, L"info", L"\"" + atLimit + L"\" \"x\"");
    child(scene, L"Group");
    RecordingErrors errors;
    AgvDocument back;
    ASSERT_TRUE(readTree(writeTree(tree), back, &errors));
    EXPECT_EQ(errors.errors, std::vector<std::wstring>{L"Error: A string is longer than 16777216 bytes; it "
                                                       L"is left out - WorldInfo title"});
    ASSERT_EQ(back.root->children[0]->children.size(), 2u);
    const AgvElem* readInfo = back.root->children[0]->children[0].get();
    const qwk::AgvAttr* title = readInfo->findAttr(L"title");
    EXPECT_TRUE(!title || title->value().getString().empty());
    const qwk::AgvAttr* list = readInfo->findAttr(L"info");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->value().getStringList()->count(), 2);
    EXPECT_EQ(list->value().getStringList()->get(0).size(), vrml::kMaxStringBytes);
}

TEST(BinaryLayout, ValueOfAnotherTypeThanDeclaredComesBackAsItsText)
{
    // A fieldValue declares its "value" as text; a typed value there is read as an XML file
    // would give it, and an attribute the element does not declare holds nothing.
    AgvDocument tree;
    AgvElem* instance = child(newScene(tree), L"ProtoInstance");
    setAttr(instance, L"name", L"P");
    AgvElem* fieldValue = child(instance, L"fieldValue");
    setAttr(fieldValue, L"name", L"size");
    // Going through attrs directly bypasses the declared type, which setAttr would have used, so
    // the record really carries a vector's type byte.
    qwk::AgvAttr* value = fieldValue->attrs.obtain(L"value", qwk::kTypeSFVec3f);
    ASSERT_TRUE(value->setFromText(L"1 2.5 3", qwk::kTypeSFVec3f));
    AgvDocument back;
    ASSERT_TRUE(readTree(writeTree(tree), back));
    const AgvElem& read = *back.root->children.at(0)->children.at(0)->children.at(0);
    ASSERT_NE(read.findAttr(L"value"), nullptr);
    // The reader goes by the definition, not by the type byte: the vector is turned into the text
    // "1 2.5 3".
    EXPECT_EQ(read.findAttr(L"value")->value().type(), qwk::kTypeSFString);
    EXPECT_EQ(read.findAttr(L"value")->value().getString(), L"1 2.5 3");
}

TEST(BinaryLayout, AttributeOutsideTheDictionaryComesBackAsUnknown)
{
    AgvDocument tree;
    AgvElem* info = child(newScene(tree), L"WorldInfo");
    setAttr(info, L"notInTheDictionary", L"x");
    const std::string bytes = writeTree(tree);
    const std::vector<Record> records = walk(bytes);
    // A name without a code is written under index 0, whose dictionary name is "Unknown". The name
    // itself is not in the file, so the reader cannot bring it back.
    EXPECT_NE(findRecord(records, "AC000"), nullptr);
    AgvDocument back;
    ASSERT_TRUE(readTree(bytes, back));
    const AgvElem& read = *back.root->children[0]->children[0];
    EXPECT_NE(read.findAttr(L"Unknown"), nullptr);
    EXPECT_EQ(read.findAttr(L"notInTheDictionary"), nullptr);
}

TEST(BinaryLayout, EveryValueTypeRoundTrips)
{
    // One attribute of each type with storage, on an element without a definition so that
    // each keeps the type it was written with.
    struct Case {
        int type;
        const wchar_t* text;
    };
    const Case cases[] = {
        {1, L"TRUE"},
        {2, L"TRUE FALSE"},
        {3, L"1 0.5 0"},
        {4, L"1 0 0, 0 1 0"},
        {5, L"1 0.5 0 0.25"},
        {6, L"1 0 0 1"},
        {7, L"0.1"},
        {8, L"1 2.5"},
        {9, L"3.5"},
        {10, L"1 2 3"},
        {13, L"-7"},
        {14, L"1 -1 0"},
        {17, L"0 1 0 1.5"},
        {18, L"0 1 0 1, 1 0 0 2"},
        {19, L"text"},
        {20, L"\"a\" \"b c\""},
        {21, L"12.25"},
        {22, L"1 2"},
        {23, L"http://example.org/a.png"},
        {24, L"\"a.png\" \"b.png\""},
        {25, L"1 2"},
        {26, L"1 2, 3 4"},
        {27, L"1 2"},
        {28, L"1 2, 3 4"},
        {29, L"1 2 3"},
        {30, L"1 2 3, 4 5 6"},
        {31, L"1 2 3"},
        {32, L"1 2 3"},
        {33, L"1 2 3 4"},
        {34, L"1 2 3 4"},
        {35, L"1 2 3 4"},
        {36, L"1 2 3 4"},
        {37, L"1 0 0 0 1 0 0 0 1"},
        {38, L"1 0 0 0 1 0 0 0 1"},
        {39, L"1 0 0 0 1 0 0 0 1"},
        {40, L"1 0 0 0 1 0 0 0 1"},
        {41, L"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
        {42, L"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
        {43, L"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
        {44, L"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
    };
    AgvDocument tree;
    AgvElem* root = tree.newRoot(L"X3D", 301, getElemFactory());
    AgvElem* plain = root->addChild(L"WorldInfo", getElemFactory()->typeIdOf(L"WorldInfo"), nullptr);
    for (const Case& c : cases) {
        // Each type borrows the dictionary name at 10 plus its number, so the names differ and
        // each record can be found again: type 1 uses index 11, accessType, whose word is 0xC00B;
        // type 44 uses 54, attenuation.
        const std::wstring name = vrml::Ov3dCode::nameAt(10 + c.type);
        qwk::AgvAttr* attr = plain->attrs.obtain(name, c.type);
        ASSERT_TRUE(attr->setFromText(c.text, c.type)) << c.type;
        // An empty text form would leave no record, and the search below would then fail for the
        // wrong reason.
        ASSERT_FALSE(attr->value().toString().empty()) << c.type;
    }
    const std::string bytes = writeTree(tree);
    // Read back with the definitions (so through the declared types), then compare each value
    // with its own record read into a value of the written type.
    AgvDocument back;
    ASSERT_TRUE(readTree(bytes, back));
    const std::vector<Record> records = walk(bytes);
    for (const Case& c : cases) {
        const std::wstring name = vrml::Ov3dCode::nameAt(10 + c.type);
        const Record* r = findRecord(records, "AC" + hex4(0xC000 + 10 + c.type).substr(1));
        ASSERT_NE(r, nullptr) << c.type;
        EXPECT_EQ(r->type, c.type);
        qwk::BinInFile file;
        // Starts behind the type byte, where readBinary of a value begins, and runs to the end of
        // the file. The value must therefore stop by its own length and not by the end of the
        // data.
        const std::string record = bytes.substr(r->valueAt);
        ASSERT_TRUE(file.openMemory(record.data(), record.size()));
        GenValue value(c.type);
        ASSERT_TRUE(value.readBinary(file)) << c.type;
        EXPECT_TRUE(value.equals(plain->attrs.find(name)->value())) << c.type;
    }
}

// ---- The name dictionary

namespace {

// The names of the format by their codes, ten a row from index 10 on, written out on their own.
const char* const kFormatNames = R"(
10: absPath accessType actionKeyPress actionKeyRelease activate activeLayer addChildren addedEntities addGeometry address
20: addTrimmingContour align alpha altKey ambientIntensity anchorPoint angle angleRate angularDampingFactor angularVelocity
30: anisotropicDegree antennaLocation antennaPatternLength antennaPatternType appearance appInfo applicationID applied appliedParameters articulationParameterArray
40: articulationParameterChangeIndicatorArray articulationParameterCount articulationParameterDesignatorArray articulationParameterIdPartAttachedToArray articulationParameterTypeArray articulationParameterValue0 articulationParameterValue1 articulationParameterValue2 articulationParameterValue3 articulationParameterValue4
50: articulationParameterValue5 articulationParameterValue6 articulationParameterValue7 AS attenuation attrib autoCalc autoDamp autoDisable autoOffset
60: avatarSize axis axis1 axis1Angle axis1Torque axis2 axis2Angle axis2Torque axis3Angle axis3Torque
70: axisOfRotation back backAmbientIntensity backDiffuseColor backEmissiveColor backShininess backSpecularColor backTexture backTransparency backUrl
80: bboxCenter bboxSize beamWidth beginCap bind bindTime bodies body1 body1AnchorPoint body1Axis
90: body2 body2AnchorPoint body2Axis boolean borderColor borderWidth bottom bottomRadius bottomTexture bottomUrl
100: bounce boundaryModeR boundaryModeS boundaryModeT category ccw center centerOfMass centerOfRotation centerOfRotation_changed
110: child1Url child2Url child3Url child4Url children clipBoundary closed closureType collidable collidables
120: collide collider collideTime collisionType color colorIndex colorKey colorPerVertex colorRamp component
130: connect constantForceMix contactNormal contacts contactSurfaceThickness content controlKey controlPoint convex coord
140: coordIndex coords country creaseAngle createParticles crossSection crossSectionCurve cryptoKeyID cryptoSystem cutOffAngle
150: cycleInterval cycleTime data dataLength deadReckoning deletionAllowed depth description desiredAngularVelocity1 desiredAngularVelocity2
160: detonateTime detonationLocation detonationRelativeLocation detonationResult diffuseColor dir direction directOutput disableAngularSpeed disableLinearSpeed
170: disableTime diskAngle displacements displacers displayed documentation domain duration easeInEaseOut elapsedTime
180: emissiveColor emitter enabled enabledAxes encoding encodingScheme endAngle endCap enteredText enterTime
190: entityCategory entityCountry entityDomain entityExtra entityID entityKind entitySpecific entitySubCategory errorCorrection eventApplicationID
200: eventEntityID eventNumber eventSiteID exitTime export exportedDEF externProtoDeclare extra family fanCount
210: field fieldOfView fields fieldValue fileFormat filename filled fillProperties finalText finiteRotationAxis
220: fired1 fired2 firedTime fireMissionIndex firingRange firingRate fixed fogCoord fogType fontStyle
230: forceID forces forceTransitions foundUrl fraction frequency frictionCoefficients frictionDirection fromField fromNode
240: front frontTexture frontUrl function fuse g3dview generateMipMaps geoCenter geoCoord_changed geoCoords
250: geoGridOrigin geometry geometry1 geometry2 geometryType geoOrigin geoSystem geovalue global gravity
260: groundAngle groundColor gustiness hatchColor hatched hatchStyle head headlight height hinge1Angle
270: hinge1AngleRate hinge2Angle hinge2AngleRate hitGeoCoord hitNormal hitPoint hitTexCoord horizontal http-equiv image
280: import index inertia info initialDestination initialValue InlineDEF innerRadius inputFalse inputNegate
290: inputSource inputTrue integerKey intensity internal intersections intersectionType is isActive isBound
300: isCollided isDetonated isLoaded isNetworkReader isNetworkWriter isOver isPaused isPickable isProtoDoc isRtpHeaderHeard
310: isSelected isStandAlone isValid iterations joints jump justify key keyPress keyRelease
320: keyValue keyVelocity kind knot language layers layout left leftTexture leftToRight
330: leftUrl length lengthOfModulationParameters level level_changed lifetimeVariation limitOrientation linearAcceleration linearDampingFactor linearVelocity
340: lineBounds lineProperties lineSegments linetype linewidthScaleFactor llimit load loadSucceeded loadTime loadTried
350: localDEF location loop magnificationFilter mapping marking mass massDensityModel material matrix
360: maxAngle maxAngle1 maxBack maxCorrectionSpeed maxExtent maxFront maxParticles maxPosition maxSeparation maxTorque1
370: maxTorque2 meta metadata minAngle minAngle1 minBack minBounceSpeed minFront minificationFilter minPosition
380: minSeparation mode modifiedFraction_changed modulationTypeDetail modulationTypeMajor modulationTypeSpreadSpectrum modulationTypeSystem momentsOfInertia motor1Angle motor1AngleRate
390: motor1Axis motor2Angle motor2AngleRate motor2Axis motor3Angle motor3AngleRate motor3Axis multicastRelayHost multicastRelayPort munitionApplicationID
400: munitionEndPoint munitionEntityID munitionQuantity munitionSiteID munitionStartPoint mustEvaluate mustOutput name navType networkMode
410: next nodeField nodeType normal normalIndex normalizeVelocity normalPerVertex numComponents objectType offset
420: offsetUnits on order orientation orientation_changed outerRadius parameter particleLifetime particleSize parts
430: pauseTime physics pickable pickedGeometry pickedNormal pickedPoint pickedTextureCoordinate pickingGeometry pickTarget pitch
440: plane point points pointSize port position position_changed power preferAccuracy previous
450: priority profile profileCurve programs progress protoBody protoDeclare protoField protoInterface proxy
460: proxyNodeType radioEntityTypeCategory radioEntityTypeCountry radioEntityTypeDomain radioEntityTypeKind radioEntityTypeNomenclature radioEntityTypeNomenclatureVersion radioID radius range
470: readInterval receivedPower receiverState reference relativeAntennaLocation removeChildren removedEntities removeGeometry removeTrimmingContour repeatR
480: repeatS repeatT resumeTime retainUserOffsets right rightTexture rightUrl rootNode rootUrl rotateYUp
490: rotation route rtpHeaderExpected sampleRate samples scale scaleMode scaleOrientation scene scheme
500: segments separateBackColor separation separationRate set_bind set_contacts set_coordinate set_destination set_fraction set_index
510: set_value shaders shape shiftKey shininess side siteID sites size sizeUnits
520: skeleton skin skinCoord skinCoordIndex skinCoordWeight skinNormal skyAngle skyColor slipCoefficients slipFactors
530: softnessConstantForceMix softnessErrorCorrection solid sortOrder source spacing spatialize specific specularColor speed
540: speedFactor spine startAngle startTime stiffness stop1Bounce stop1ErrorCorrection stop2Bounce stop2ErrorCorrection stop3Bounce
550: stop3ErrorCorrection stopBounce stopBounce1 stopConstantForceMix1 stopErrorCorrection stopErrorCorrection1 stopTime string stripCount style
560: subcategory summary surface surfaceArea surfaceSpeed suspensionErrorCorrection suspensionForce targetObject tau tdlType
570: tessellation tessellationScale texCoord texCoordIndex texCoordKey texCoordRamp textBounds texture textureCompression texturePriority
580: textureTransform theField time timeout timestamp title toField toggle tolerance toNode
590: top topTexture topToBottom topUrl torques touchTime trackPoint trajectoryCurve transitionComplete transitionTime
600: transitionType translation transmitFrequencyBandwidth transmitState transmitterApplicationID transmitterEntityID transmitterRadioID transmitterSiteID transparency triggerTime
610: triggerTrue triggerValue trimmingContour turbulence type uClosed uDimension uKnot ulimit uOrder
620: update url useFiniteRotation useGeometry useGlobalGravity uTessellation value value_changed variation vClosed
630: vDimension vector version vertexCount vertices viewpoints viewport visibilityLimit visibilityRange visible
640: vKnot vOrder vTessellation warhead watchList weight whichChoice whichGeometry wireframe worldURL
650: writeInterval x3d xDimension xml:lang xml:space xmlns:xsd xsd:noNamespaceSchemaLocation xSpacing yScale zDimension
660: zSpacing
)";

} // namespace

TEST(BinaryDictionary, HoldsTheFormatNamesInTheirOrder)
{
    // The first ten codes cannot be in the text above, because four of them have no name and
    // splitting at blanks would lose those. The other rows are appended behind them, so that a
    // name's place in the vector is its code.
    std::vector<std::string> names = {"Unknown", "DEF", "USE", "containerField", "CDATA", "XText", "",
                                      "",        "",    ""};
    std::istringstream rows(kFormatNames);
    std::string line;
    while (std::getline(rows, line)) {
        if (line.empty())
            continue;
        std::istringstream row(line);
        std::string index;
        row >> index;
        // The label of a row must equal the count of names read so far. A name lost or doubled in
        // one row therefore shows at the label of the next: were one missing from row 10, the
        // vector would hold 19 names at the label 20.
        ASSERT_EQ(index, std::to_string(names.size()) + ":");
        for (std::string name; row >> name;)
            names.push_back(name);
    }
    ASSERT_EQ(names.size(), 661u);
    ASSERT_EQ(vrml::Ov3dCode::kNameCount, 661);
    vrml::Ov3dCode& code = vrml::Ov3dCode::instance();
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(qwk::toNarrow(vrml::Ov3dCode::nameAt(static_cast<int>(i))), names[i]) << i;
        // The word's kind bits do not count.
        EXPECT_EQ(qwk::toNarrow(vrml::Ov3dCode::nameAt(0xC000 + static_cast<int>(i))), names[i]) << i;
        // Codes 6 to 9 share the empty name, so looking it up could not give each one back.
        if (!names[i].empty()) {
            EXPECT_EQ(code.indexOf(qwk::toWide(names[i])), static_cast<int>(i)) << names[i];
        }
    }
    // 661 is the first code beyond the table and 0xFFF the largest that 12 bits can hold; both
    // give an empty name. A name that is not found gives 0, which is also the code of Unknown.
    EXPECT_EQ(vrml::Ov3dCode::nameAt(661), L"");
    EXPECT_EQ(vrml::Ov3dCode::nameAt(0xFFF), L"");
    EXPECT_EQ(code.indexOf(L"notInTheDictionary"), 0);
    EXPECT_EQ(code.indexOf(L"def"), 0); // exact case
}

TEST(BinaryDictionary, HoldsEveryAttributeTheSceneWriterCanEmit)
{
    // Every definition of the catalogue, structural elements included: the attributes that
    // are saved (significant, not node-valued, not a pure event) must have their own code, and
    // every element type id must fit the 12 bits of an element word.
    vrml::Ov3dCode& code = vrml::Ov3dCode::instance();
    int structural = 0;
    int checked = 0;
    for (qwk::GenElemDef* def : getElemFactory()->definitions()) {
        EXPECT_GE(def->typeId(), 1) << qwk::toNarrow(def->name());
        EXPECT_LE(def->typeId(), 0xFFF) << qwk::toNarrow(def->name());
        int elementId = 0;
        EXPECT_EQ(vrml::ov3dElementName(0x8000 + def->typeId(), elementId), def->name());
        EXPECT_EQ(elementId, def->typeId());
        if (def->typeId() >= 300 && def->typeId() < 320)
            ++structural;
        for (int i = 0; i < def->attrDefCount(); ++i) {
            const qwk::GenAttrDef* attr = def->attrDefAt(i);
            const bool nodeValued = attr->type() == qwk::kTypeSFNode || attr->type() == qwk::kTypeMFNode;
            const bool eventOnly = attr->access() == 2 || attr->access() == 4 || attr->access() == 6;
            if (!attr->isSignificant() || nodeValued || eventOnly)
                continue;
            ++checked;
            EXPECT_NE(code.indexOf(attr->name()), 0)
                << qwk::toNarrow(def->name()) << "." << qwk::toNarrow(attr->name());
        }
    }
    // These floors keep the loops from passing on an empty or half-filled catalogue, where few or
    // none of the expectations above would have run.
    EXPECT_GE(structural, 18);
    EXPECT_GT(checked, 1000);
    // Starts at -1 so that 0xFFF afterwards proves that the id is set even when there is no name
    // for it.
    int unknownId = -1;
    EXPECT_EQ(vrml::ov3dElementName(0x8FFF, unknownId), L"");
    EXPECT_EQ(unknownId, 0xFFF);
}

// ---- Broken files

namespace {

// A small scene with a record of each kind: element words at three depths, string, vector,
// string-list and picture values, a text record and every end byte.
std::string sampleFile()
{
    // The sample has nine elements: X3D, Scene, Transform, Shape, Box, WorldInfo, PixelTexture,
    // Script and the second Transform. Five of them are the Scene's own children. Later tests
    // count on both numbers and on the first Transform being the one with content, so a change
    // here changes them too.
    AgvDocument tree;
    AgvElem* scene = newScene(tree);
    AgvElem* group = child(scene, L"Transform");
    setAttr(group, L"DEF", L"T");
    setAttr(group, L"translation", L"1 2 3");
    AgvElem* box = child(child(group, L"Shape"), L"Box");
    setAttr(box, L"size", L"1 2 3");
    AgvElem* info = child(scene, L"WorldInfo");
    setAttr(info, L"info", L"\"a b\" \"c\"");
    setAttr(info, L"title", qwk::toWide("Z\xC3\xBCrich"));
    pictureElement(scene, newImage(2, 2, 3));
    AgvElem* script = child(scene, L"Script");
    setAttr(script, L"DEF", L"S");
    script->addCDataLine(L"javascript: function f() {}");
    AgvElem* use = child(scene, L"Transform");
    setAttr(use, L"USE", L"T");
    return writeTree(tree);
}

// How a read of the bytes ended, through the scene document from a file and from memory.
struct ReadOutcome {
    bool fromFile = false;
    bool fromMemory = false;
    std::vector<std::wstring> fileErrors;
    std::vector<std::wstring> memoryErrors;
};

ReadOutcome readScene(const std::string& bytes, const std::string& name = "scene.ov3d")
{
    ReadOutcome out;
    // The file way and the memory way get a document and a collector of their own, so neither sees
    // the other's state. Messages name the path in the one case and the address given to
    // readFromBuffer in the other.
    const std::string path = scratch().write(name, bytes);
    RecordingErrors fileErrors;
    G3dDoc fromFile(L"/scenes/", nullptr, false);
    out.fromFile = fromFile.readFile(qwk::toWide(path), 100, &fileErrors);
    out.fileErrors = fileErrors.errors;
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(bytes.begin(), bytes.end()));
    RecordingErrors memoryErrors;
    G3dDoc fromMemory(L"/scenes/", nullptr, false);
    out.fromMemory = fromMemory.readFromBuffer(buffer, L"http://host/scene.ov3d", 100, &memoryErrors);
    out.memoryErrors = memoryErrors.errors;
    return out;
}

// Refused from a file and from memory, each time with exactly one message naming the source.
void expectRefused(const std::string& label, const std::string& bytes)
{
    SCOPED_TRACE(label);
    // Must be the default name of readScene, as the expected message holds the path of the file
    // written there.
    const std::string path = scratch().file("scene.ov3d");
    const ReadOutcome outcome = readScene(bytes);
    EXPECT_FALSE(outcome.fromFile);
    EXPECT_FALSE(outcome.fromMemory);
    ASSERT_EQ(outcome.fileErrors.size(), 1u);
    ASSERT_EQ(outcome.memoryErrors.size(), 1u);
    // rfind with position 0 tests for a beginning. Just the common beginning of the message is
    // compared, since the endings differ: a broken record gives "not a valid binary scene file",
    // while the bare header gives "not a VRML or X3D file".
    EXPECT_EQ(outcome.fileErrors[0].rfind(L"Error: " + qwk::toWide(path) + L" is not a ", 0), 0u)
        << qwk::toNarrow(outcome.fileErrors[0]);
    EXPECT_EQ(outcome.memoryErrors[0].rfind(L"Error: http://host/scene.ov3d is not a ", 0), 0u)
        << qwk::toNarrow(outcome.memoryErrors[0]);
}

std::string withByte(std::string bytes, size_t at, int value)
{
    bytes[at] = static_cast<char>(value);
    return bytes;
}

std::string withWord(std::string bytes, size_t at, int word)
{
    bytes[at] = static_cast<char>(word >> 8);
    bytes[at + 1] = static_cast<char>(word);
    return bytes;
}

std::string withInt32LE(std::string bytes, size_t at, uint32_t value)
{
    // Low byte first, unlike withWord: the count and offsets inside a string list are stored that
    // way, while the record's own count in front of them is high byte first. 1000 becomes E8 03 00
    // 00.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string nested(int levels)
{
    // X3D and Scene are opened first, then one Group inside the other. As many end bytes follow as
    // there are elements, levels + 2, so the file is well formed at any depth and just the depth
    // can be the reason for a refusal. nested(1) is 16 + 4 + 2 + 3 = 25 bytes.
    std::string bytes = "X3DOrvel00010000" + bytesOf({0x81, 0x2D, 0x81, 0x31});
    const int group = 0x8000 + getElemFactory()->typeIdOf(L"Group");
    for (int i = 0; i < levels; ++i)
        bytes += bytesOf({group >> 8, group & 0xFF});
    bytes.append(static_cast<size_t>(levels) + 2, '\x40');
    return bytes;
}

} // namespace

TEST(BinaryRefusal, TheSampleItselfReads)
{
    // The counterpart of the tests below: they change this sample, and their refusals mean
    // something only while the unchanged bytes read without a message.
    const ReadOutcome outcome = readScene(sampleFile());
    EXPECT_TRUE(outcome.fromFile);
    EXPECT_TRUE(outcome.fromMemory);
    EXPECT_TRUE(outcome.fileErrors.empty());
}

TEST(BinaryRefusal, EveryCutOfTheFileIsRefused)
{
    // Cuts at each record boundary and inside every record: the root's end byte is the last.
    const std::string bytes = sampleFile();
    // Runs from the empty file up to one byte short of the whole. At 16 bytes just the header is
    // left, which the reader itself accepts without a root; the refusal then comes from the scene
    // document.
    for (size_t size = 0; size < bytes.size(); ++size)
        expectRefused("cut after " + std::to_string(size) + " bytes", bytes.substr(0, size));
}

TEST(BinaryRefusal, WrongHeadersGiveTheBinaryMessage)
{
    const std::string bytes = sampleFile();
    struct Case {
        const char* label;
        std::string bytes;
        const wchar_t* reason;
    };
    // The whole message is compared here, with its reason. A classic text file is refused for its
    // beginning: with code 100 the document does not fall back on a text reader.
    const Case cases[] = {
        {"magic", "X3DOrveL" + bytes.substr(8), L"the file does not begin with X3DOrvel"},
        {"version", bytes.substr(0, 8) + "00020000" + bytes.substr(16), L"unknown format version"},
        {"classic text", "#VRML V2.0 utf8\nGroup {}\n", L"the file does not begin with X3DOrvel"},
        {"empty", "", L"the file does not begin with X3DOrvel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ReadOutcome outcome = readScene(c.bytes);
        EXPECT_FALSE(outcome.fromFile);
        ASSERT_EQ(outcome.fileErrors.size(), 1u);
        EXPECT_EQ(outcome.fileErrors[0], L"Error: " + qwk::toWide(scratch().file("scene.ov3d")) +
                                             L" is not a valid binary scene file (" + c.reason + L").");
    }
}

TEST(BinaryRefusal, HeaderAloneGivesNoRoot)
{
    AgvDocument tree;
    RecordingErrors errors;
    // A header with no element after it is no fault to the reader: it returns true and leaves the
    // tree without a root. Callers must therefore test the root before using it.
    EXPECT_TRUE(readTree("X3DOrvel00010000", tree, &errors));
    EXPECT_EQ(tree.root, nullptr);
    EXPECT_TRUE(errors.errors.empty());
    // The scene document has nothing to read then.
    const ReadOutcome outcome = readScene("X3DOrvel00010000");
    EXPECT_FALSE(outcome.fromFile);
    ASSERT_EQ(outcome.fileErrors.size(), 1u);
    EXPECT_EQ(outcome.fileErrors[0],
              L"Error: " + qwk::toWide(scratch().file("scene.ov3d")) + L" is not a VRML or X3D file.");
}

TEST(BinaryRefusal, CorruptedRecordsAreRefused)
{
    const std::string bytes = sampleFile();
    const std::vector<Record> records = walk(bytes);
    std::vector<std::pair<std::string, std::string>> cases;
    auto add = [&](const std::string& label, std::string broken) {
        cases.emplace_back(label, std::move(broken));
    };
    int elements = 0;
    for (const Record& r : records) {
        const std::string where = r.text() + " at " + std::to_string(r.at);
        if (r.kind == "E") {
            ++elements;
            // 0x00 and 0x3F are the two ends of the range whose top bits are 00, the kind that
            // stands for no record.
            add("element word to 0x00 " + where, withWord(bytes, r.at, 0x0012));
            add("element word to 0x3F " + where, withWord(bytes, r.at, 0x3F12));
        } else if (r.kind == "/") {
            add("end byte to 0x00 " + where, withByte(bytes, r.at, 0x00));
            add("end byte to 0x3F " + where, withByte(bytes, r.at, 0x3F));
        } else {
            // The type byte is the third of a record, behind the two-byte word. 45 is one above
            // 44, the highest type that EveryValueTypeRoundTrips writes.
            for (int type : {0, 45, 89, 103, 106, 115, 200, 255})
                add("type " + std::to_string(type) + " " + where, withByte(bytes, r.at + 2, type));
            if (r.type == qwk::kTypeSFImage) {
                // The third size byte is the number of components. 255 there is not the mark for
                // long sizes, because width and height are 2 and not 0.
                add("5 components " + where, withByte(bytes, r.valueAt + 2, 5));
                add("255 components " + where, withByte(bytes, r.valueAt + 2, 255));
                // Width 255 by height 2 by 3 components asks for 1530 bytes of pixels, where the
                // picture has 12 and the rest of the file is far shorter than that.
                add("picture beyond the file " + where, withByte(bytes, r.valueAt, 255));
            } else {
                add("count beyond the file " + where, withWord(bytes, r.valueAt, 0xFFFE));
                // One byte less cuts the value in the middle of its last unit, and the byte left
                // over would stand where the next record begins.
                add("count one short " + where, withWord(bytes, r.valueAt, int(r.payloadSize) - 1));
                // The four bytes inserted behind the 0xFFFF mark state a count of 0x7FFFFFF0,
                // close to 2 GB, which has to be refused against the few bytes left in the file.
                add("long count beyond the file " + where,
                    withWord(bytes, r.valueAt, 0xFFFF)
                        .insert(r.valueAt + 2, bytesOf({0x7F, 0xFF, 0xFF, 0xF0})));
            }
            // The payload of three numbers does not fit the size of one integer, so the byte count
            // gives the false type away.
            if (r.type == qwk::kTypeSFVec3f)
                add("vector as an integer " + where, withByte(bytes, r.at + 2, qwk::kTypeSFInt32));
            if (r.type == qwk::kTypeMFString) {
                // A list payload starts with the number of strings, then one offset for each: the
                // count is at list, the offsets at list + 4 and list + 8 for the two strings of
                // the sample. Offset 2 points into this table itself, and payloadSize - 1 leaves
                // one byte where a character takes two. 0xFFFFFFFF is -1 as a signed count.
                const size_t list = r.payloadAt;
                add("string count beyond the list " + where, withInt32LE(bytes, list, 1000));
                add("negative string count " + where, withInt32LE(bytes, list, 0xFFFFFFFF));
                add("offset beyond the list " + where, withInt32LE(bytes, list + 4, 0x7FFFFFFF));
                add("offset into the offsets " + where, withInt32LE(bytes, list + 4, 2));
                add("offset past the last unit " + where,
                    withInt32LE(bytes, list + 8, static_cast<uint32_t>(r.payloadSize - 1)));
            }
        }
    }
    ASSERT_GE(elements, 9);
    // An unknown word is passed over inside a Scene, as UnknownElementIsPassedOverWithItsContent
    // shows, but not in place of the root.
    add("root word unknown", withWord(bytes, 16, 0x8FFF));
    // Behind the root's end byte another X3D element may follow, as
    // OfTwoX3DElementsTheLastOneCounts shows, but no zero byte, end byte or attribute.
    add("trailing zero byte", bytes + std::string(1, '\0'));
    add("trailing end byte", bytes + "\x40");
    add("trailing attribute", bytes + bytesOf({0xC0, 0x01, 19, 0, 0}));
    // X3D with an empty Scene, then a DEF record with the text "a". Each record is fine by itself;
    // the order is not, since an element's attributes must come before its children. The last byte
    // closes the root.
    add("attribute after a child", bytes.substr(0, 16) + bytesOf({0x81, 0x2D, 0x81, 0x31, 0x40, 0xC0, 0x01,
                                                                  19, 0, 4, 'a', 0, 0, 0, 0x40}));
    // Here the text record, index 4, comes before the Scene. It is the last thing an element holds
    // before its end byte, so an element word after it is refused.
    add("element after a text record", bytes.substr(0, 16) + bytesOf({0x81, 0x2D, 0xC0, 0x04, 19, 0, 4, 'a',
                                                                      0, 0, 0, 0x81, 0x31, 0x40, 0x40}));
    add("nested 100000 levels", nested(100000));
    // X3D and Scene add two levels: kMaxDepth - 1 groups make kMaxDepth + 1 levels, one too many.
    // The next test takes one group less and must be read.
    add("nested one level too deep", nested(AgvOv3dReader::kMaxDepth - 1));
    for (const auto& [label, broken] : cases)
        expectRefused(label, broken);
}

TEST(BinaryRefusal, NestingUpToTheCapReads)
{
    // X3D, Scene and the groups make kMaxDepth levels.
    const ReadOutcome outcome = readScene(nested(AgvOv3dReader::kMaxDepth - 2));
    EXPECT_TRUE(outcome.fromFile);
    EXPECT_TRUE(outcome.fromMemory);
}

TEST(BinaryRefusal, UnknownElementIsPassedOverWithItsContent)
{
    // The first Transform (attributes, a Shape with a Box inside, its end byte) becomes an
    // element type nobody knows; everything after it still reads.
    const std::string bytes = sampleFile();
    const std::vector<Record> records = walk(bytes);
    const std::string transform = "E" + hex4(0x8000 + getElemFactory()->typeIdOf(L"Transform"));
    const Record* first = findRecord(records, transform);
    ASSERT_NE(first, nullptr);
    AgvDocument tree;
    RecordingErrors errors;
    // 0x8FFF holds id 4095, which the catalogue does not have. The reader returns true without a
    // message, yet it must follow the nested records to the matching end byte: stopping at the
    // first 0x40, which is Box's, would leave the end bytes of Shape and Transform to close Scene
    // and the root.
    ASSERT_TRUE(readTree(withWord(bytes, first->at, 0x8FFF), tree, &errors));
    EXPECT_TRUE(errors.errors.empty());
    std::vector<std::wstring> names;
    for (const auto& c : tree.root->children.at(0)->children)
        names.push_back(c->name);
    const std::vector<std::wstring> expected = {L"WorldInfo", L"PixelTexture", L"Script", L"Transform"};
    EXPECT_EQ(names, expected);
    EXPECT_NE(tree.root->children[0]->children.back()->findAttr(L"USE"), nullptr);
}

namespace {

// The names of the Scene's nodes after a read of the bytes, from a file and from memory
// alike; the read's outcome and messages must be the same both ways.
std::vector<std::wstring> nodeNamesAfterRead(const std::string& bytes, bool expectRead)
{
    const std::string path = scratch().write("scene.ov3d", bytes);
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(bytes.begin(), bytes.end()));
    // Index 0 holds the names from the file, 1 those from memory. A node gives its name, a blank
    // and its DEF name, so a Group called G is "Group G".
    std::vector<std::wstring> names[2];
    for (int fromMemory = 0; fromMemory < 2; ++fromMemory) {
        SCOPED_TRACE(fromMemory ? "from memory" : "from a file");
        G3dDoc doc(L"/scenes/", nullptr, false);
        RecordingErrors errors;
        const bool read = fromMemory ? doc.readFromBuffer(buffer, L"http://host/scene.ov3d", 100, &errors)
                                     : doc.readFile(qwk::toWide(path), 100, &errors);
        EXPECT_EQ(read, expectRead);
        EXPECT_EQ(errors.errors.size(), expectRead ? 0u : 1u);
        // A refused document may have no Scene at all; its list then stays empty, which is what
        // the callers expect of a refusal.
        if (const qwk::GenElem* scene = doc.getScene())
            for (int i = 0; i < scene->childCount(); ++i)
                names[fromMemory].push_back(scene->getChild(i)->getName() + L" " +
                                            scene->getChild(i)->getDEF());
    }
    EXPECT_EQ(names[0], names[1]);
    return names[0];
}

} // namespace

TEST(BinaryRead, OfTwoX3DElementsTheLastOneCounts)
{
    AgvDocument second;
    AgvElem* group = child(newScene(second), L"Group");
    setAttr(group, L"DEF", L"G");
    // substr(16) drops the second file's header, so its X3D word stands directly behind the end
    // byte of the first root. The nodes of the sample must be gone, leaving the Group alone.
    const std::string bytes = sampleFile() + writeTree(second).substr(16);
    const std::vector<std::wstring> expected = {L"Group G"};
    EXPECT_EQ(nodeNamesAfterRead(bytes, true), expected);
}

TEST(BinaryRead, AFileRefusedPartWayLeavesNoNodeBehind)
{
    // The Scene's nodes are all complete; only the end bytes of the Scene and the root are
    // missing, or a stray byte follows the root.
    const std::string bytes = sampleFile();
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\x40\x40");
    EXPECT_TRUE(nodeNamesAfterRead(bytes.substr(0, bytes.size() - 2), false).empty());
    EXPECT_TRUE(nodeNamesAfterRead(bytes + "\x40", false).empty());
    EXPECT_EQ(nodeNamesAfterRead(bytes, true).size(), 5u);
}

namespace {

// Takes the X3D element and its Scene open and every node below lent, and tells the
// collector of each lent element as it begins and ends.
class LentTeller : public qwk::AgvElemStream {
  public:
    explicit LentTeller(qwk::QwkErrorHandler& messages) : messages_(messages) {}
    bool begin(const AgvElem&) override { return true; }
    // The expected lists have no "whole" line, so a node that came as a finished element and not
    // lent would show up as a failure.
    void child(const AgvElem& element) override { messages_.addError(L"whole " + element.name); }
    void end(const AgvElem&) override {}
    bool takesLent() const override { return true; }
    void beginLent(const std::wstring& name, int, qwk::AgvElemDef*,
                   const std::vector<qwk::AgvLentAttr>&) override
    {
        messages_.addError(L"begin " + name);
    }
    void endLent(const qwk::StringListList&, const qwk::StringListList&) override
    {
        messages_.addError(L"end");
    }

  private:
    qwk::QwkErrorHandler& messages_;
};

} // namespace

// What is said about a node handed over lent waits for the node's end: a file that breaks
// inside a node leaves nothing said about it, as when each node came whole.
TEST(BinaryRead, MessagesOnALentNodeWaitForItsEnd)
{
    AgvDocument tree;
    AgvElem* scene = newScene(tree);
    for (const wchar_t* def : {L"A", L"B"}) {
        AgvElem* group = child(scene, L"Group");
        setAttr(group, L"DEF", def);
        child(group, L"Shape");
    }
    const std::string bytes = writeTree(tree);
    // The four end bytes close the second Shape, the second Group, the Scene and the root. Taking
    // off three leaves that Shape closed and its Group open, so the break comes when "begin
    // Group", "begin Shape" and "end" were already told for B; none of the three may come through.
    ASSERT_EQ(bytes.substr(bytes.size() - 4), "\x40\x40\x40\x40");
    const std::vector<std::wstring> first = {L"begin Group", L"begin Shape", L"end", L"end"};
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::wstring> messages;
    };
    std::vector<std::wstring> both = first;
    both.insert(both.end(), first.begin(), first.end());
    std::vector<std::wstring> broken = first;
    broken.push_back(
        L"Error: memory.ov3d is not a valid binary scene file (the file ends inside an element).");
    const Case cases[] = {
        {"whole", bytes, both},
        {"cut inside the second node", bytes.substr(0, bytes.size() - 3), broken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RecordingErrors errors;
        // The teller writes into held, while the reader sends its own refusal straight to errors
        // and is told of held, so that messages can be kept back while a node is open. The order
        // of declaration matters: errors outlives held, and held outlives the teller.
        vrml::HeldMessages held(&errors);
        LentTeller teller(held);
        qwk::BinInFile file;
        ASSERT_TRUE(file.openMemory(c.bytes.data(), c.bytes.size()));
        AgvOv3dReader reader(&errors, getElemFactory());
        reader.holdMessagesWhileLent(&held);
        EXPECT_EQ(reader.read(file, teller, L"memory.ov3d"), c.bytes.size() == bytes.size());
        EXPECT_EQ(errors.messages, c.messages);
    }
}

// ---- Saving and round trips through the scene document

// ---- Saving and round trips through the scene document

namespace {

using scenetest::add;

void setField(qwk::GenElem* node, const std::wstring& name, const std::wstring& text)
{
    qwk::GenAttr* attr = node->obtainAttr(name);
    ASSERT_NE(attr, nullptr) << qwk::toNarrow(name);
    ASSERT_TRUE(attr->setValueFromText(text)) << qwk::toNarrow(name);
}

std::wstring pictureText(int width, int height, int components)
{
    std::wstring text =
        std::to_wstring(width) + L" " + std::to_wstring(height) + L" " + std::to_wstring(components);
    // One number per pixel with the components packed into its low bits. The unsigned product
    // wraps around at 32 bits and the mask keeps 8 bits for each component: with one component
    // pixel 1 is 0x9E3779B1 & 0xFF = 177. components must stay below 4, as shifting a 32-bit 1 by
    // 32 bits is undefined.
    for (int i = 0; i < width * height; ++i)
        text += L" " + std::to_wstring((i * 2654435761u) & ((1u << (8 * components)) - 1));
    return text;
}

// A scene with grouping, geometry, a DEF name, strings that need care, pictures of both size
// forms and a Script.
void buildScene(G3dDoc& doc)
{
    qwk::GenElem* scene = doc.getScene();
    qwk::GenElem* group = add(scene, L"Transform", L"T");
    setField(group, L"translation", L"1 2 3");
    setField(group, L"rotation", L"0 1 0 1.5");
    qwk::GenElem* shape = add(group, L"Shape");
    qwk::GenElem* appearance = add(shape, L"Appearance");
    setField(add(appearance, L"Material"), L"diffuseColor", L"1 0.5 0.25");
    setField(add(appearance, L"PixelTexture"), L"image", pictureText(3, 2, 3));
    qwk::GenElem* faces = add(shape, L"IndexedFaceSet");
    setField(faces, L"coordIndex", L"0 1 2 -1");
    setField(add(faces, L"Coordinate"), L"point", L"0 0 0, 1 0 0, 0 1 0");
    qwk::GenElem* info = add(scene, L"WorldInfo");
    setField(info, L"title", qwk::toWide("Z\xC3\xBCrich"));
    // The strings hold quotes, a backslash and, as the third, nothing at all; an empty string
    // inside a list has to keep its place.
    setField(info, L"info", L"\"say \\\"hi\\\"\" \"back\\\\slash\" \"\"");
    qwk::GenElem* big = add(add(add(scene, L"Shape"), L"Appearance"), L"PixelTexture");
    setField(big, L"image", pictureText(300, 2, 1));
    qwk::GenElem* script = add(scene, L"Script", L"S");
    setField(script, L"url", L"\"javascript: function f(v) { return v; }\"");
}

} // namespace

TEST(BinarySave, AnyExtensionIsWrittenBinaryWithCode100)
{
    // The code passed to saveDocument decides the format: 100 gives the binary header even for
    // names that end in .wrl or .x3d or have no extension.
    for (const char* name : {"scene.x3d", "scene.wrl", "scene.ov3d", "scene"}) {
        SCOPED_TRACE(name);
        G3dDoc doc(L"/scenes/", nullptr, false);
        buildScene(doc);
        const std::string path = scratch().file(name);
        RecordingErrors errors;
        ASSERT_TRUE(doc.saveDocument(qwk::toWide(path), 100, &errors));
        EXPECT_TRUE(errors.errors.empty());
        EXPECT_EQ(scratch().read(name).substr(0, 16), "X3DOrvel00010000");
        EXPECT_EQ(doc.firstChild()->getAttrString(L"version"), L"3.2");
    }
}

TEST(BinarySave, MissingDirectoryFailsWithMessage1103)
{
    G3dDoc doc(L"/scenes/", nullptr, false);
    buildScene(doc);
    const std::wstring path = qwk::toWide(scratch().file("missing/scene.ov3d"));
    RecordingErrors errors;
    EXPECT_FALSE(doc.saveDocument(path, 100, &errors));
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_NE(errors.errors[0].find(path), std::wstring::npos);
}

TEST(BinarySave, WriteFailingPartWayKeepsTheOldFile)
{
    const std::string path = scratch().write("kept.ov3d", "the old content");
    // The limit set below would bind the whole test program, and without privilege it could not be
    // raised again, so it is set in a forked child. The child works on its own copy of memory and
    // shares just the files on disk.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child may write no more than 256 bytes to any file; the scene is larger.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{256, 256};
        setrlimit(RLIMIT_FSIZE, &limit);
        G3dDoc doc(L"/scenes/", nullptr, false);
        buildScene(doc);
        const bool saved = doc.saveDocument(qwk::toWide(path), 100, nullptr);
        // _exit skips static destructors, so the scratch folder object is not destroyed in the
        // child while the parent still uses the folder, and the child does not run on into the
        // test framework. The code is turned round: 0 means that the save failed, as it has to.
        _exit(saved ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    // The old bytes must be whole, not cut or emptied: a save that truncated the target itself
    // would have lost them before the limit struck.
    EXPECT_EQ(scratch().read("kept.ov3d"), "the old content");
}

// The tree handed over element by element, as the scene save streams it: an element
// opened and later ended, complete children, and an element without a type id left out
// with all it holds, whether opened or handed over whole.
void streamTree(const AgvDocument& tree, vrml::AgvOv3dStream& stream)
{
    // Assumes a root whose first child is the Scene. Nodes without children go over in one call;
    // nodes with children are opened, get their children whole and are ended. The caller still has
    // to call finish.
    const AgvElem& root = *tree.root;
    stream.begin(root);
    const AgvElem& scene = *root.children[0];
    stream.begin(scene);
    for (const auto& node : scene.children) {
        if (node->children.empty()) {
            stream.child(*node);
            continue;
        }
        stream.begin(*node);
        for (const auto& inner : node->children)
            stream.child(*inner);
        stream.end(*node);
    }
    stream.end(scene);
    stream.end(root);
}

TEST(BinaryStream, ElementByElementGivesTheBytesOfTheWholeTree)
{
    AgvDocument tree;
    AgvElem* scene = newScene(tree);
    AgvElem* transform = child(scene, L"Transform");
    setAttr(transform, L"DEF", L"T");
    setAttr(transform, L"translation", L"1 2 3");
    setAttr(child(transform, L"Shape"), L"DEF", L"S");
    // Type id 0 marks an element to be left out. Nameless has a child and so takes the way of
    // begin and end, Empty that of child; the Group inside Nameless must vanish with it.
    AgvElem* nameless = scene->addChild(L"Nameless", 0, nullptr);
    setAttr(child(nameless, L"Group"), L"DEF", L"Hidden");
    scene->addChild(L"Empty", 0, nullptr);
    child(scene, L"Group")->addCDataLine(L"code");
    const std::string whole = writeTree(tree);
    // Pieces of one byte hand every step's bytes over as they are made.
    for (const size_t pieceSize : {size_t{1}, size_t{1} << 20}) {
        std::string streamed;
        qwk::SaveSink sink(streamed);
        // The other size, 1 << 20, is larger than the file, so the bytes can wait until finish.
        // The result must not depend on the size.
        vrml::AgvOv3dStream stream(sink, pieceSize);
        streamTree(tree, stream);
        ASSERT_TRUE(stream.finish()) << pieceSize;
        EXPECT_EQ(streamed, whole) << pieceSize;
        // The left-out group's name, as its UTF-16 record would hold it.
        EXPECT_EQ(whole.find(std::string("H\0i\0d\0d\0e\0n", 11)), std::string::npos);
    }
}

TEST(BinaryStream, TypeIdBeyondTheElementWordFailsAndHandsOverNothingMore)
{
    AgvDocument tree;
    AgvElem* scene = newScene(tree);
    child(scene, L"Group");
    // 0x1000 needs 13 bits, one more than an element word has for the id, so neither writer can
    // express it. Cutting it to 12 bits would give id 0, so the write has to fail.
    scene->addChild(L"Beyond", 0x1000, nullptr);
    child(scene, L"Transform");
    std::string whole;
    EXPECT_FALSE(AgvOv3dWriter(nullptr).write(tree, whole));
    std::string streamed;
    qwk::SaveSink sink(streamed);
    // With the largest size the bytes are held back until finish, so streamed must stay empty
    // after the failure, although the X3D, Scene and Group before the bad element were good.
    vrml::AgvOv3dStream held(sink, SIZE_MAX);
    streamTree(tree, held);
    EXPECT_FALSE(held.finish());
    EXPECT_TRUE(streamed.empty());
    // Without a root there is no file either.
    vrml::AgvOv3dStream nothing(sink, SIZE_MAX);
    EXPECT_FALSE(nothing.finish());
    EXPECT_TRUE(streamed.empty());
}

TEST(BinaryRoundTrip, DocumentThroughAFileAndBack)
{
    G3dDoc doc(L"/scenes/", nullptr, false);
    buildScene(doc);
    const std::wstring first = qwk::toWide(scratch().file("first.ov3d"));
    const std::wstring second = qwk::toWide(scratch().file("second.ov3d"));
    RecordingErrors errors;
    ASSERT_TRUE(doc.saveDocument(first, 100, &errors));
    G3dDoc back(L"/scenes/", nullptr, false);
    ASSERT_TRUE(back.readFile(first, 100, &errors));
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_TRUE(scenecompare::sameSceneTree(back, doc));
    // The second file is made from what was read back, not from the original. Equal bytes also
    // catch differences that the tree comparison might not look at.
    ASSERT_TRUE(back.saveDocument(second, 100, &errors));
    EXPECT_EQ(scratch().read("second.ov3d"), scratch().read("first.ov3d"));
}

TEST(BinaryRoundTrip, DownloadedBytesReadAsTheFile)
{
    G3dDoc doc(L"/scenes/", nullptr, false);
    buildScene(doc);
    ASSERT_TRUE(doc.saveDocument(qwk::toWide(scratch().file("served.ov3d")), 100, nullptr));
    const std::string bytes = scratch().read("served.ov3d");
    qwk::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    server.on("/served.ov3d", qwk::test::LoopbackHttpServer::sized("200 OK", bytes));
    qwk::FileBuffer buffer;
    ASSERT_TRUE(qwk::fetchHttpFile(server.wideUrl("/served.ov3d"), buffer));
    G3dDoc back(L"/scenes/", nullptr, false);
    RecordingErrors errors;
    ASSERT_TRUE(back.readFromBuffer(buffer, server.wideUrl("/served.ov3d"), 100, &errors));
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_TRUE(scenecompare::sameSceneTree(back, doc));
}

namespace {

// The document's typed tree through the binary format comes back the same (values of another
// type than declared in the declared type, as from XML; text that is no UTF-8 cannot travel
// as UTF-16 unchanged, each stray byte coming back as the character of that value), and the
// scene document reads the file without a message.
void expectTreeSurvives(G3dDoc& doc)
{
    AgvDocument tree;
    vrml::G3dAgvWriter(nullptr).writeDocument(&doc, tree);
    const std::string bytes = writeTree(tree);
    AgvDocument back;
    RecordingErrors errors;
    ASSERT_TRUE(readTree(bytes, back, &errors));
    // The whole description is tested in one go: one value that is no UTF-8 switches off the
    // comparison for this tree, but the document below still has to read the file without a
    // message.
    if (isUtf8(describe(tree, false))) {
        EXPECT_EQ(describe(back, false), describe(tree, false));
    }
    G3dDoc readBack(L"", nullptr, false);
    EXPECT_TRUE(readBack.readFile(qwk::toWide(scratch().write("tree.ov3d", bytes)), 100, &errors));
    EXPECT_TRUE(errors.errors.empty());
}

} // namespace

TEST(BinaryRoundTrip, FixturesThroughTheBinaryFormat)
{
    // The classic and XML fixtures of the format tests, each read by its own reader.
    namespace fs = std::filesystem;
    const fs::path data = fs::path(ORVEL_TEST_DATA_DIR) / "formats" / "data";
    std::vector<std::pair<fs::path, int>> files;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string ext = entry.path().extension().string();
        // The number is the code that readFile takes with the file: 20 for .wrl, 32 for .x3dv and
        // 302 for the XML files collected below.
        if (ext == ".wrl" || ext == ".x3dv")
            files.emplace_back(entry.path(), ext == ".wrl" ? 20 : 32);
    }
    for (const auto& entry : fs::directory_iterator(data / "xml"))
        if (entry.path().extension() == ".x3d")
            files.emplace_back(entry.path(), 302);
    ASSERT_GE(files.size(), 10u);
    for (const auto& [file, code] : files) {
        SCOPED_TRACE(file.string());
        G3dDoc doc(L"/scenes/", nullptr, false);
        ASSERT_TRUE(doc.readFile(qwk::toWide(file.string()), code, nullptr));
        expectTreeSurvives(doc);
    }
}

TEST(BinaryRoundTrip, ClassicCorpusThroughTheBinaryFormat)
{
    // Every classic file of the shared corpus that reads.
    namespace fs = std::filesystem;
    const fs::path corpus = ORVEL_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no corpus at " << corpus;
    const std::vector<fs::path> files = corpusfiles::classicFiles(corpus);
    ASSERT_FALSE(files.empty());
    int compared = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        G3dDoc doc(L"", nullptr, false);
        // A file that its own reader refuses says nothing about the binary format and is passed
        // over; the check at the end asks that more than half of the files were compared, so that
        // skipping cannot hide a broken reader.
        if (!doc.readFile(qwk::toWide(file.string()), corpusfiles::classicCode(file), nullptr))
            continue;
        ++compared;
        expectTreeSurvives(doc);
    }
    EXPECT_GT(compared, static_cast<int>(files.size()) / 2);
}

TEST(BinaryRefusal, FilesFoundByFuzzingAreRefused)
{
    // Regression files under data/, one per fault the fuzz target found.
    namespace fs = std::filesystem;
    const fs::path data = fs::path(ORVEL_TEST_DATA_DIR) / "formats" / "data";
    int found = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // Files are chosen by name: "binary-" at the beginning and .ov3d at the end. A new case
        // needs a file named like this and no change here.
        if (name.rfind("binary-", 0) != 0 || entry.path().extension() != ".ov3d")
            continue;
        ++found;
        std::ifstream in(entry.path(), std::ios::binary);
        expectRefused(name,
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    EXPECT_GE(found, 1);
}
