// Round trips through the classic encoding: each hand-written fixture is
// read, written, read back and written again; the two trees are the same
// scene and the two texts the same bytes. Strings with quotes and
// backslashes survive a save and a read back unchanged.
#include "SceneTreeCompare.h"
#include "tests/common/TestPaths.h"

#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "formats/VrmlWriter.h"
#include "tests/common/RecordingErrors.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/NamedNodeStack.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingErrors;

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dDoc;

std::wstring dataPath(const char* file)
{
    return qwk::toWide(std::string(ORVEL_TEST_DATA_DIR) + "/formats/data/" + file);
}

std::string writeClassic(G3dDoc& doc, int code)
{
    std::string out;
    EXPECT_TRUE(vrml::VrmlWriter(out).write(&doc, code));
    return out;
}

// Reads classic text as a file of that path would be read.
bool readText(G3dDoc& doc, const std::string& text, const std::wstring& path, qwk::QwkErrorHandler* errors)
{
    if (!doc.readClassicFile(text.data(), text.size(), path, errors, true))
        return false;
    if (GenElem* scene = doc.getScene())
        G3dBase::fixContainerFieldsRecursive(scene);
    return true;
}

struct Fixture {
    const char* file;
    // Without X3D-only content the fixture also round-trips as VRML97.
    bool vrml97Too;
};

const Fixture kFixtures[] = {
    {"classic-defuse.wrl", true},     {"classic-protos.x3dv", false}, {"classic-protolib.x3dv", false},
    {"classic-script.x3dv", false},   {"classic-import.x3dv", false}, {"classic-inlined.x3dv", false},
    {"classic-metadata.x3dv", false}, {"classic-hanim.x3dv", false},  {"classic-doubles.x3dv", false},
};

} // namespace

TEST(ClassicRoundTrip, FixturesReadBackAsTheSameScene)
{
    for (const Fixture& f : kFixtures) {
        for (int code : {32, 20}) {
            if (code == 20 && !f.vrml97Too)
                continue;
            SCOPED_TRACE(std::string(f.file) + " as code " + std::to_string(code));
            const std::wstring path = dataPath(f.file);
            RecordingErrors errors;
            G3dDoc t1(path, &errors, false);
            const int readCode = path.size() > 4 && path.substr(path.size() - 4) == L".wrl" ? 20 : 32;
            ASSERT_TRUE(t1.readFile(path, readCode, &errors)) << errors.joined();
            EXPECT_TRUE(errors.messages.empty()) << errors.joined();
            // As a save does: the version of the format being written.
            t1.setVersionForCode(code);
            const std::string b1 = writeClassic(t1, code);

            G3dDoc t2(path, &errors, false);
            ASSERT_TRUE(readText(t2, b1, path, &errors)) << errors.joined() << b1;
            EXPECT_TRUE(errors.messages.empty()) << errors.joined() << b1;
            EXPECT_TRUE(scenecompare::sameSceneTree(t1, t2)) << b1;
            const std::string b2 = writeClassic(t2, code);
            EXPECT_EQ(b1, b2);
        }
    }
}

// Quotes and backslashes in every kind of quoted text come back as they were.
TEST(ClassicRoundTrip, StringsSurviveASaveAndReadBack)
{
    G3dDoc doc(L"/scenes/strings.x3dv", nullptr, false);
    GenElem* root = doc.firstChild();
    GenElem* meta = G3dBase::addMeta(vrml::G3dX3D::createHead(root));
    G3dBase::setName(meta, L"description");
    G3dBase::setContent(meta, L"a \"quoted\" word");
    GenElem* info = G3dBase::createNode(doc.getScene(), L"WorldInfo");
    info->setAttrString(L"title", L"C:\\");
    qwk::StringList texts;
    texts.add(L"C:\\");
    texts.add(L"say \"hi\"");
    texts.add(L"\\\"both\\\"");
    info->setAttrStringList(L"info", texts);
    GenElem* anchor = G3dBase::createNode(doc.getScene(), L"Anchor");
    qwk::StringList urls;
    urls.add(L"C:\\dir\\file.wrl");
    anchor->setAttrStringList(L"url", urls);
    anchor->setAttrString(L"description", L"ends with a backslash \\");

    for (int code : {20, 32}) {
        SCOPED_TRACE(code);
        const std::string text = writeClassic(doc, code);
        RecordingErrors errors;
        G3dDoc back(L"/scenes/strings.x3dv", &errors, false);
        ASSERT_TRUE(readText(back, text, L"/scenes/strings.x3dv", &errors)) << text;
        EXPECT_TRUE(errors.messages.empty()) << errors.joined() << text;
        GenElem* backInfo = G3dBase::firstNodeChild(back.getScene());
        ASSERT_NE(backInfo, nullptr) << text;
        EXPECT_EQ(backInfo->getAttrString(L"title"), L"C:\\");
        qwk::StringList backTexts;
        backInfo->appendAttrStrings(L"info", backTexts);
        ASSERT_EQ(backTexts.count(), 3) << text;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(backTexts.get(i), texts.get(i)) << text;
        GenElem* backAnchor = back.getScene()->getChild(
            G3dBase::nextNodeIndex(back.getScene(), back.getScene()->indexOfChild(backInfo)));
        ASSERT_NE(backAnchor, nullptr);
        qwk::StringList backUrls;
        backAnchor->appendAttrStrings(L"url", backUrls);
        ASSERT_EQ(backUrls.count(), 1) << text;
        EXPECT_EQ(backUrls.get(0), L"C:\\dir\\file.wrl");
        EXPECT_EQ(backAnchor->getAttrString(L"description"), L"ends with a backslash \\");
        if (code == 32) {
            GenElem* backHead = vrml::G3dX3D::getHead(back.firstChild());
            ASSERT_NE(backHead, nullptr) << text;
            GenElem* backMeta = backHead->firstChild();
            ASSERT_NE(backMeta, nullptr);
            EXPECT_EQ(G3dBase::content(backMeta), L"a \"quoted\" word");
        }
    }
}

// Small scenes that once changed in a save and read back: each is read,
// written, read back as the same scene and written again to the same text.
TEST(ClassicRoundTrip, SmallScenesReadBackAsTheSameScene)
{
    struct Case {
        const char* name;
        const char* text;
        // How often "DEF " stands in the written text.
        int defs;
    };
    const Case cases[] = {
        // DEF and USE across two interface defaults; the instance keeps the
        // copies of the defaults, which are not written with it.
        {"interface defaults",
         "#VRML V2.0 utf8\n"
         "PROTO Node [ field SFNode val0 Group { children [ DEF G Group {} ] }\n"
         "             field SFNode val1 Group { children [ USE G ] } ] { Group {} }\n"
         "Node {}\n",
         1},
        // The copy of a default that holds a prototype instance is not
        // written with the instance: where the instance stands, the
        // prototype's name means another declaration.
        {"prototype named in a default",
         "#VRML V2.0 utf8\n"
         "PROTO Inner [ ] { Group {} }\n"
         "PROTO Outer [ field SFNode part Inner {} ] { Group {} }\n"
         "PROTO Holder [ ] { PROTO Inner [ ] { Shape {} } Outer {} }\n"
         "Holder {}\n",
         0},
        // An SFNode field given twice keeps the later node only.
        {"sfnode field given twice",
         "#VRML V2.0 utf8\n"
         "Shape { geometry DEF A Box {} appearance Appearance {} geometry DEF B Sphere {} }\n"
         "Shape { geometry USE B }\n",
         1},
        // An instance's SFNode field emptied although its default holds a
        // node stays empty.
        {"sfnode field emptied",
         "#VRML V2.0 utf8\n"
         "PROTO Node [ exposedField SFNode one Box {} exposedField MFNode many [ Group {} ] ] { Group {} }\n"
         "Node { one NULL many [] }\n"
         "Node { one Cone {} }\n"
         "Node {}\n",
         0},
        // A route to a field the node lacks keeps the name it was read with.
        {"route to a missing field",
         "#VRML V2.0 utf8\n"
         "DEF T Transform {}\nDEF S TimeSensor {}\n"
         "ROUTE S.fraction_changed TO T.set_\nROUTE S.fraction_changed TO T.set_nothing\n",
         2},
        // Numbers beyond the range of their type are held as its largest
        // finite value, which a save can write.
        {"numbers beyond the range",
         "#VRML V2.0 utf8\n"
         "Transform { translation 1e400 0 -1e400 scale 1e50 1 1 }\n"
         "Shape { appearance Appearance { material Material { diffuseColor 0 1e50 1 } } }\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = L"/scenes/small.x3dv";
        RecordingErrors errors;
        G3dDoc t1(path, &errors, false);
        ASSERT_TRUE(readText(t1, c.text, path, &errors)) << errors.joined();
        t1.setVersionForCode(32);
        const std::string b1 = writeClassic(t1, 32);
        G3dDoc t2(path, &errors, false);
        ASSERT_TRUE(readText(t2, b1, path, &errors)) << errors.joined() << b1;
        EXPECT_TRUE(errors.messages.empty()) << errors.joined() << b1;
        EXPECT_TRUE(scenecompare::sameSceneTree(t1, t2)) << b1;
        EXPECT_EQ(writeClassic(t2, 32), b1);
        size_t defs = 0;
        for (size_t at = b1.find("DEF "); at != std::string::npos; at = b1.find("DEF ", at + 1))
            ++defs;
        EXPECT_EQ(defs, static_cast<size_t>(c.defs)) << b1;
    }
}

// The node an SFNode field given again replaces leaves the name table with it.
TEST(ClassicRoundTrip, ReplacedSfNodeLeavesNoName)
{
    const std::wstring path = L"/scenes/small.wrl";
    RecordingErrors errors;
    G3dDoc doc(path, &errors, false);
    ASSERT_TRUE(readText(doc,
                         "#VRML V2.0 utf8\n"
                         "Shape { geometry DEF A Box {} geometry DEF B Sphere {} }\n"
                         "Shape { geometry NULL geometry DEF C Cone {} geometry NULL }\n",
                         path, &errors))
        << errors.joined();
    EXPECT_EQ(doc.namedNodes().find(L"A"), nullptr);
    EXPECT_EQ(doc.namedNodes().find(L"C"), nullptr);
    qwk::GenElem* b = doc.namedNodes().find(L"B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getName(), L"Sphere");
}

// A declaration of an unknown type is reported and left out, so the scene
// read is the scene a save writes; the declarations after it are kept.
TEST(ClassicRoundTrip, UnknownDeclarationTypesAreLeftOut)
{
    const std::string text =
        "#X3D V3.2 utf8\n"
        "PROFILE Immersive\n"
        "PROTO P [ field SDColor c 1 1 1 field SFFloat f 2 inputOnly XYZ e ] { Group {} }\n"
        "EXTERNPROTO E [ field SDColor c field SFInt32 n ] \"e.x3dv\"\n"
        "Script { field SDColor c 1 1 1 inputOnly XYZ x field SFInt32 i 3 }\n";
    const std::wstring path = L"/scenes/small.x3dv";
    RecordingErrors errors;
    G3dDoc t1(path, &errors, false);
    ASSERT_TRUE(readText(t1, text, path, &errors)) << errors.joined();
    ASSERT_EQ(errors.messages.size(), 5u) << errors.joined();
    EXPECT_EQ(qwk::toNarrow(errors.messages[0]), "Error: line 3: Unknown fieldtype - SDColor.");
    const std::string b1 = writeClassic(t1, 32);
    EXPECT_EQ(b1.find("SDColor"), std::string::npos) << b1;
    EXPECT_EQ(b1.find("XYZ"), std::string::npos) << b1;
    EXPECT_NE(b1.find("SFFloat f 2"), std::string::npos) << b1;
    EXPECT_NE(b1.find("SFInt32 n"), std::string::npos) << b1;
    EXPECT_NE(b1.find("SFInt32 i 3"), std::string::npos) << b1;
    RecordingErrors errors2;
    G3dDoc t2(path, &errors2, false);
    ASSERT_TRUE(readText(t2, b1, path, &errors2)) << errors2.joined();
    EXPECT_TRUE(errors2.messages.empty()) << errors2.joined();
    EXPECT_TRUE(scenecompare::sameSceneTree(t1, t2)) << b1;
}
