// Round trips through the XML encoding: each hand-written XML fixture is read,
// written, read back and written again (the same scene, the same bytes); each
// classic fixture goes through XML and back to the classic encoding; scenes
// built in memory keep their fields, Script code and values through a save.
#include "SceneTreeCompare.h"
#include "tests/common/TestPaths.h"

#include "base/ImageRefList.h"
#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "docmodel/ImageText.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include "../x3ddoc/EditTestSupport.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingErrors;

using edit_test::add;
using edit_test::addDef;
using edit_test::addUse;
using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dDoc;

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(ORVEL_TEST_DATA_DIR) / "formats" / "data";

std::wstring wide(const fs::path& path)
{
    return qwk::toWide(path.string());
}

int classicCodeOf(const fs::path& path)
{
    return path.extension() == ".wrl" ? 20 : 32;
}

// The files of the folder with the extensions, sorted by name.
std::vector<fs::path> filesIn(const fs::path& folder, std::initializer_list<const char*> extensions)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        for (const char* ext : extensions)
            if (entry.path().extension() == ext)
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A copy of the folder's files in the scratch folder, so that the files the
// fixtures refer to stand next to what is written there too.
void copyFiles(const fs::path& from, const ScratchFolder& to)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), fs::path(to.path()) / entry.path().filename(),
                          fs::copy_options::overwrite_existing, ec);
}

// Saves the document as XML and reads the file back into a new document.
std::unique_ptr<G3dDoc> throughXml(G3dDoc& doc, const std::string& path, RecordingErrors& errors)
{
    EXPECT_TRUE(doc.saveDocument(qwk::toWide(path), 302, &errors)) << errors.joined();
    auto back = std::make_unique<G3dDoc>(qwk::toWide(path), &errors, false);
    EXPECT_TRUE(back->readFile(qwk::toWide(path), 302, &errors)) << errors.joined();
    return back;
}

} // namespace

TEST(XmlRoundTrip, FixturesReadBackAsTheSameSceneAndWriteTheSameBytes)
{
    const std::vector<fs::path> fixtures = filesIn(kDataDir / "xml", {".x3d"});
    ASSERT_FALSE(fixtures.empty());
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    copyFiles(kDataDir / "xml", folder);
    for (const fs::path& fixture : fixtures) {
        const std::string name = fixture.filename().string();
        SCOPED_TRACE(name);
        const std::string path = folder.file(name);
        RecordingErrors errors;
        G3dDoc t1(qwk::toWide(path), &errors, false);
        ASSERT_TRUE(t1.readFile(qwk::toWide(path), 302, &errors)) << errors.joined();
        const std::string b1Path = folder.file(name + ".b1.x3d");
        std::unique_ptr<G3dDoc> t2 = throughXml(t1, b1Path, errors);
        const std::string b1 = folder.read(name + ".b1.x3d");
        EXPECT_TRUE(scenecompare::sameSceneTree(t1, *t2)) << b1;
        ASSERT_TRUE(t2->saveDocument(qwk::toWide(folder.file(name + ".b2.x3d")), 302, &errors));
        EXPECT_EQ(folder.read(name + ".b2.x3d"), b1);
    }
}

TEST(XmlRoundTrip, ClassicThroughXmlBackToClassicKeepsTheScene)
{
    const std::vector<fs::path> fixtures = filesIn(kDataDir, {".wrl", ".x3dv"});
    ASSERT_FALSE(fixtures.empty());
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    copyFiles(kDataDir, folder);
    for (const fs::path& fixture : fixtures) {
        const std::string name = fixture.filename().string();
        SCOPED_TRACE(name);
        const std::wstring path = qwk::toWide(folder.file(name));
        RecordingErrors errors;
        G3dDoc t1(path, &errors, false);
        ASSERT_TRUE(t1.readFile(path, classicCodeOf(fixture), &errors)) << errors.joined();
        std::unique_ptr<G3dDoc> t2 = throughXml(t1, folder.file(name + ".x3d"), errors);
        EXPECT_TRUE(scenecompare::sameSceneTree(t1, *t2)) << folder.read(name + ".x3d");
        const std::wstring back = qwk::toWide(folder.file(name + ".back.x3dv"));
        ASSERT_TRUE(t2->saveDocument(back, 32, &errors)) << errors.joined();
        G3dDoc t3(back, &errors, false);
        ASSERT_TRUE(t3.readFile(back, 32, &errors)) << errors.joined();
        EXPECT_TRUE(scenecompare::sameSceneTree(t1, t3)) << folder.read(name + ".back.x3dv");
    }
}

// Nodes kept in fields other than the one a reader would choose, a USE in
// its own field, interface values of every kind and Script code all come
// back from a save.
// An instance of an external prototype, saved far from the prototype's file
// and read back there: the values its declaration would give cannot be known,
// and none is made up, so the second save writes the same fieldValues as the
// first (made-up zeros would override the real defaults where it loads).
TEST(XmlRoundTrip, ExternalInstanceSavedWhereItsPrototypeCannotLoad)
{
    ScratchFolder home;
    ScratchFolder far;
    ASSERT_TRUE(home.ok() && far.ok());
    home.write("lib.x3d", R"(<X3D><Scene><ProtoDeclare name='E'><ProtoInterface>
          <field name='size' type='SFFloat' accessType='inputOutput' value='5'/>
          <field name='color' type='SFColor' accessType='inputOutput' value='1 0 0'/>
        </ProtoInterface><ProtoBody><Group/></ProtoBody></ProtoDeclare></Scene></X3D>)");
    const std::string scene = home.write("scene.x3d", R"(<X3D><Scene>
          <ExternProtoDeclare name='E' url='"lib.x3d#E"'>
            <field name='size' type='SFFloat' accessType='inputOutput'/>
            <field name='color' type='SFColor' accessType='inputOutput'/>
          </ExternProtoDeclare>
          <ProtoInstance name='E'><fieldValue name='size' value='2'/></ProtoInstance></Scene></X3D>)");
    RecordingErrors errors;
    G3dDoc doc(qwk::toWide(scene), &errors, false);
    ASSERT_TRUE(doc.readFile(qwk::toWide(scene), 302, &errors)) << errors.joined();
    // At home the prototype loads: the value left out is its default.
    GenElem* instance = doc.getScene()->getChild(1);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(G3dBase::findFieldValue(instance, L"color"), nullptr);
    EXPECT_EQ(G3dBase::theField(G3dBase::findFieldValue(instance, L"color"))->toString(), L"1 0 0");

    std::unique_ptr<G3dDoc> back = throughXml(doc, far.file("first.x3d"), errors);
    const std::string first = far.read("first.x3d");
    EXPECT_NE(first.find("<fieldValue name='size' value='2'/>"), std::string::npos) << first;
    EXPECT_EQ(first.find("name='color' value"), std::string::npos) << first;
    ASSERT_TRUE(back->saveDocument(qwk::toWide(far.file("second.x3d")), 302, &errors)) << errors.joined();
    EXPECT_EQ(far.read("second.x3d"), first);
}

TEST(XmlRoundTrip, BuiltSceneKeepsItsFieldsAndValues)
{
    auto doc = edit_test::newScene();
    GenElem* scene = doc->getScene();
    GenElem* collision = add(scene, L"Collision");
    add(collision, L"Shape", L"proxy");
    add(collision, L"Transform");
    GenElem* set = add(scene, L"MetadataSet");
    add(set, L"MetadataString", L"value");
    add(set, L"MetadataInteger", L"value");
    add(set, L"MetadataFloat", L"metadata");
    GenElem* background = add(scene, L"TextureBackground");
    for (const wchar_t* face :
         {L"backTexture", L"bottomTexture", L"frontTexture", L"leftTexture", L"rightTexture", L"topTexture"})
        add(background, L"ImageTexture", face);
    GenElem* joint = add(scene, L"BallJoint");
    addDef(joint, L"RigidBody", L"Body", L"body1");
    addUse(joint, L"Body", L"body2");
    add(add(scene, L"Shape"), L"Box");

    qwk::StringList strings;
    strings.add(L"say \"hi\"");
    strings.add(L"C:\\dir\\");
    add(add(scene, L"Shape"), L"Text")->setAttrStringList(L"string", strings);

    GenElem* script = addDef(scene, L"Script", L"Code");
    G3dBase::setUrls(script, edit_test::listOf({L"javascript:\nfunction f() { if (a[b[0]]>1) s = \"x\"; }"}));
    const struct {
        int type;
        const wchar_t* value;
    } later[] = {{33, L"1 2 3 4"},
                 {36, L"1 2 3 4 5 6 7 8"},
                 {39, L"2 0 0 0 2 0 0 0 2"},
                 {44, L"2 0 0 0 0 2 0 0 0 0 2 0 0 0 0 2"}};
    for (const auto& f : later)
        G3dBase::setFieldValueText(
            G3dBase::appendFieldElem(script, 1, f.type, L"f" + std::to_wstring(f.type)), f.value);
    GenElem* list = G3dBase::appendFieldElem(script, 1, qwk::kTypeMFString, L"list");
    qwk::GenValue listValue(qwk::kTypeMFString);
    listValue.setStringList(strings);
    G3dBase::setTheFieldValue(list, listValue);
    add(script, L"MetadataString", L"metadata");
    GenElem* several = add(scene, L"Script");
    G3dBase::setUrls(several, edit_test::listOf({L"javascript: one()", L"two.js"}));

    GenElem* extern_ = G3dBase::addExternProto(scene, L"Far");
    G3dBase::setExternProtoUrls(scene, L"Far", edit_test::listOf({L"unreachable.x3d#Far"}));
    G3dBase::declareInterfaceField(extern_, 1, qwk::kTypeSFFloat, L"size");
    GenElem* instance = G3dBase::createNode(scene, L"Far");
    ASSERT_NE(instance, nullptr);
    G3dBase::setFieldValueText(G3dBase::findFieldValue(instance, L"size"), L"0");

    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    RecordingErrors errors;
    std::unique_ptr<G3dDoc> back = throughXml(*doc, folder.file("built.x3d"), errors);
    const std::string text = folder.read("built.x3d");
    EXPECT_TRUE(scenecompare::sameSceneTree(*doc, *back)) << text;

    GenElem* backScript = back->findNodeInScope(L"Code", back->getScene());
    ASSERT_NE(backScript, nullptr) << text;
    qwk::StringList urls;
    G3dBase::urls(backScript, urls);
    ASSERT_EQ(urls.count(), 1) << text;
    EXPECT_EQ(urls.get(0), L"javascript:\nfunction f() { if (a[b[0]]>1) s = \"x\"; }");
}

// Script code goes into CDATA, whose reading drops an empty first line and a
// blank last one: the code still reads back exactly, its blank lines at
// either end and a "]]>" inside included, and a second save changes nothing.
TEST(XmlRoundTrip, ScriptCodeKeepsItsBlankEndsThroughTwoSaves)
{
    const wchar_t* codes[] = {
        L"javascript:\nfunction f() {}\n\n",
        L"javascript: f();\n   ",
        L"\n\njavascript: f();",
        L"javascript: a = b[c[0]]>1;\n \n",
    };
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    for (const wchar_t* code : codes) {
        SCOPED_TRACE(qwk::toNarrow(code));
        auto doc = edit_test::newScene();
        GenElem* script = addDef(doc->getScene(), L"Script", L"Code");
        G3dBase::setUrls(script, edit_test::listOf({code}));
        RecordingErrors errors;
        std::unique_ptr<G3dDoc> once = throughXml(*doc, folder.file("once.x3d"), errors);
        std::unique_ptr<G3dDoc> twice = throughXml(*once, folder.file("twice.x3d"), errors);
        for (G3dDoc* back : {once.get(), twice.get()}) {
            GenElem* backScript = back->findNodeInScope(L"Code", back->getScene());
            ASSERT_NE(backScript, nullptr) << folder.read("once.x3d");
            qwk::StringList urls;
            G3dBase::urls(backScript, urls);
            ASSERT_EQ(urls.count(), 1);
            EXPECT_EQ(qwk::toNarrow(urls.get(0)), qwk::toNarrow(code)) << folder.read("once.x3d");
        }
        EXPECT_EQ(folder.read("once.x3d"), folder.read("twice.x3d"));
    }
}

namespace {

// The images of an MFImage field or fieldValue, each in its SFImage text.
std::vector<std::wstring> imagesOf(const GenElem* field)
{
    std::vector<std::wstring> texts;
    const qwk::GenValue* value = field ? G3dBase::theField(field) : nullptr;
    const qwk::ImageRefList* list = value ? value->getImageList() : nullptr;
    for (int i = 0; list && i < list->count(); ++i)
        texts.push_back(qwk::formatImage(list->get(i), nullptr));
    return texts;
}

void expectImageFields(G3dDoc& doc, const std::string& context)
{
    SCOPED_TRACE(context);
    GenElem* script = doc.findNodeInScope(L"Frames", doc.getScene());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(imagesOf(G3dBase::fieldElemNamed(script, L"frames")),
              (std::vector<std::wstring>{L"1 1 1 0x80", L"2 1 2 0xFF00 0x1FF"}));
    EXPECT_EQ(imagesOf(G3dBase::fieldElemNamed(script, L"blank")), std::vector<std::wstring>{});
    GenElem* book = doc.findNodeInScope(L"Book", doc.getScene());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(imagesOf(G3dBase::findFieldValue(book, L"pages")),
              (std::vector<std::wstring>{L"2 1 3 0xFF0000 0xFF00", L"1 2 1 0x1 0x2"}));
    // The value the instance leaves out is its declaration's.
    EXPECT_EQ(imagesOf(G3dBase::findFieldValue(book, L"covers")), std::vector<std::wstring>{L"1 1 2 0xFF80"});
}

} // namespace

// MFImage values of Script fields, interface fields and fieldValues are read
// from XML and kept by XML and binary saves.
TEST(XmlRoundTrip, ImageListsThroughXmlAndBinary)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::wstring path = wide(kDataDir / "xml" / "images.x3d");
    RecordingErrors errors;
    G3dDoc doc(path, &errors, false);
    ASSERT_TRUE(doc.readFile(path, 302, &errors)) << errors.joined();
    expectImageFields(doc, "read");

    std::unique_ptr<G3dDoc> xml = throughXml(doc, folder.file("images.b1.x3d"), errors);
    expectImageFields(*xml, folder.read("images.b1.x3d"));
    EXPECT_TRUE(scenecompare::sameSceneTree(doc, *xml));

    const std::wstring binary = qwk::toWide(folder.file("images.ov3d"));
    ASSERT_TRUE(doc.saveDocument(binary, 100, &errors)) << errors.joined();
    G3dDoc back(binary, &errors, false);
    ASSERT_TRUE(back.readFile(binary, 100, &errors)) << errors.joined();
    expectImageFields(back, "binary");
    EXPECT_TRUE(scenecompare::sameSceneTree(doc, back));
    EXPECT_TRUE(errors.messages.empty()) << errors.joined();
}

// Shader source read from CDATA stays the url string it became, through XML
// and binary saves.
TEST(XmlRoundTrip, ShaderSourceThroughXmlAndBinary)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::wstring path = wide(kDataDir / "xml" / "shaders.x3d");
    RecordingErrors errors;
    G3dDoc doc(path, &errors, false);
    ASSERT_TRUE(doc.readFile(path, 302, &errors)) << errors.joined();
    const auto urlsOf = [](G3dDoc& d, const wchar_t* def) {
        qwk::StringList list;
        G3dBase::urls(d.findNodeInScope(def, d.getScene()), list);
        std::vector<std::wstring> out;
        for (int i = 0; i < list.count(); ++i)
            out.push_back(list.get(i));
        return out;
    };
    const std::vector<std::wstring> vertex{L"void main() {\n  gl_Position = ftransform();\n}"};
    const std::vector<std::wstring> fragment{L"glow.fs", L"void main() { gl_FragColor = vec4(1.0); }"};
    const std::vector<std::wstring> program{L"float4 main() : POSITION { return 0; }"};
    const auto expectSources = [&](G3dDoc& d, const std::string& context) {
        SCOPED_TRACE(context);
        EXPECT_EQ(urlsOf(d, L"Vertex"), vertex);
        EXPECT_EQ(urlsOf(d, L"Fragment"), fragment);
        EXPECT_EQ(urlsOf(d, L"Main"), program);
        EXPECT_EQ(urlsOf(d, L"Packed"), std::vector<std::wstring>{L"effect.fx"});
    };
    expectSources(doc, "read");

    std::unique_ptr<G3dDoc> xml = throughXml(doc, folder.file("shaders.b1.x3d"), errors);
    expectSources(*xml, folder.read("shaders.b1.x3d"));
    EXPECT_TRUE(scenecompare::sameSceneTree(doc, *xml));

    const std::wstring binary = qwk::toWide(folder.file("shaders.ov3d"));
    ASSERT_TRUE(doc.saveDocument(binary, 100, &errors)) << errors.joined();
    G3dDoc back(binary, &errors, false);
    ASSERT_TRUE(back.readFile(binary, 100, &errors)) << errors.joined();
    expectSources(back, "binary");
    EXPECT_TRUE(scenecompare::sameSceneTree(doc, back));
    EXPECT_TRUE(errors.messages.empty()) << errors.joined();
}
