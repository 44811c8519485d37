// The binary scene format: its byte layout, its name dictionary, refusal of
// broken files, saving through the scene document and round trips.
#include "tests/base/ScratchFolder.h"

#include "base/BinFile.h"
#include "base/FileBuffer.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElem.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "formats/AgvOv3dReader.h"
#include "formats/AgvOv3dWriter.h"
#include "formats/G3dAgvWriter.h"
#include "formats/Ov3dCode.h"
#include "x3ddoc/G3dDoc.h"
#include "x3dspec/G3dElemFactory.h"
#include "x3dspec/G3dGlobals.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using qwk::AgvDocument;
using qwk::AgvElem;
using qwk::GenValue;
using vrml::AgvOv3dReader;
using vrml::AgvOv3dWriter;
using vrml::G3dDoc;
using vrml::getElemFactory;

namespace {

class Errors : public qwk::QwkErrorHandler {
  public:
    void showStatus(const std::wstring&) override {}
    void addWarning(const std::wstring& text) override { warnings.push_back(text); }
    void addError(const std::wstring& text) override { errors.push_back(text); }
    void addErrorAndShow(const std::wstring& text) override { errors.push_back(text); }
    std::vector<std::wstring> errors;
    std::vector<std::wstring> warnings;
};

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
        if (b >> 6 == 2) {
            r.kind = "E";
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
            if (r.type == 11) {
                size_t w = byteAt(bytes, p), h = byteAt(bytes, p + 1), c = byteAt(bytes, p + 2);
                p += 3;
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

bool readTree(const std::string& bytes, AgvDocument& tree, Errors* errors = nullptr)
{
    qwk::BinInFile file;
    EXPECT_TRUE(file.openMemory(bytes.data(), bytes.size()));
    return AgvOv3dReader(errors, getElemFactory()).read(file, tree, L"memory.ov3d");
}

// A text of the whole typed tree: names, type ids, attributes with their types and text
// forms, CDATA lines and children, for comparing trees.
void describe(const AgvElem& e, std::wstring& out, const std::wstring& indent)
{
    out += indent + e.name + L"#" + std::to_wstring(e.typeId) + L"\n";
    for (const auto& attr : e.attrs.items())
        out += indent + L"  @" + attr->name + L":" + std::to_wstring(attr->value().type()) + L"=" +
               attr->value().toString() + L"\n";
    for (const auto& child : e.children)
        describe(*child, out, indent + L"  ");
    for (const auto& piece : e.cdataPieces.lists()) {
        out += indent + L"  CDATA";
        for (int i = 0; i < piece->count(); ++i)
            out += L"|" + piece->get(i);
        out += L"\n";
    }
}

std::wstring describe(const AgvDocument& tree)
{
    std::wstring out;
    if (tree.root)
        describe(*tree.root, out, L"");
    return out;
}

} // namespace

namespace {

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
    handle->release();
    return texture;
}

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
    const std::string transformWord = "E" + hex4(0x8000 + getElemFactory()->typeIdOf(L"Transform"));
    for (std::string& t : texts)
        if (t == transformWord)
            t = "E8000";
    EXPECT_EQ(texts, expected);
}

TEST(BinaryLayout, EmptyTextFormsLeaveNoRecord)
{
    AgvDocument tree;
    AgvElem* info = child(newScene(tree), L"WorldInfo");
    setAttr(info, L"DEF", L"");
    setAttr(info, L"title", L"");
    int type = 0;
    info->obtainAttr(L"info", type); // an empty MFString
    setAttr(info, L"containerField", L"children");
    info->addCDataLine(L""); // an empty CDATA piece
    const std::string bytes = writeTree(tree);
    const std::vector<std::string> expected = {
        "E812D", "AC1C3", "AC278", "E8131", "E" + hex4(0x8000 + info->typeId), "AC003", "/", "/", "/"};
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
    const std::wstring zurich = qwk::toWide("Z\xC3\xBCrich");
    AgvDocument tree;
    AgvElem* info = child(newScene(tree), L"WorldInfo");
    setAttr(info, L"title", zurich);
    setAttr(info, L"info", L"\"a \\\"quoted\\\" \\\\ word\" \"\xC3\xA9\"");
    const std::string bytes = writeTree(tree);
    const std::vector<Record> records = walk(bytes);
    const Record* title = findRecord(records, "AC" + hex4(0xC000 + 585).substr(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(bytes.substr(title->payloadAt, title->payloadSize),
              bytesOf({'Z', 0, 0xFC, 0, 'r', 0, 'i', 0, 'c', 0, 'h', 0, 0, 0}));
    AgvDocument back;
    ASSERT_TRUE(readTree(bytes, back));
    EXPECT_EQ(describe(back), describe(tree));
    EXPECT_EQ(back.root->children[0]->children[0]->findAttr(L"title")->value().getString(), zurich);
}

TEST(BinaryLayout, AttributeOutsideTheDictionaryComesBackAsUnknown)
{
    AgvDocument tree;
    AgvElem* info = child(newScene(tree), L"WorldInfo");
    setAttr(info, L"notInTheDictionary", L"x");
    const std::string bytes = writeTree(tree);
    const std::vector<Record> records = walk(bytes);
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
        const std::wstring name = vrml::Ov3dCode::nameAt(10 + c.type);
        qwk::AgvAttr* attr = plain->attrs.obtain(name, c.type);
        ASSERT_TRUE(attr->setFromText(c.text, c.type)) << c.type;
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
        const std::string record = bytes.substr(r->valueAt);
        ASSERT_TRUE(file.openMemory(record.data(), record.size()));
        GenValue value(c.type);
        ASSERT_TRUE(value.readBinary(file)) << c.type;
        EXPECT_TRUE(value.equals(plain->attrs.find(name)->value())) << c.type;
    }
}
