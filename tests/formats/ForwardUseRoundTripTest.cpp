// A USE read before the node it names comes back from a save in every
// encoding as the same scene, also where the node could not be written at
// the USE's place: under a parent without a field for it, or across the
// field defaults of two prototypes.
#include "SceneTreeCompare.h"

#include "base/FileBuffer.h"
#include "tests/common/RecordingErrors.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingErrors;
using vrml::G3dDoc;

bool readBytes(G3dDoc& doc, const std::string& bytes, const std::wstring& path, int code,
               RecordingErrors& errors)
{
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(bytes.begin(), bytes.end()));
    return doc.readFromBuffer(buffer, path, code, &errors);
}

struct Case {
    const char* what;
    const char* text;
};

const Case kCases[] = {
    {"a Box USE'd among a Transform's children before its DEF as geometry",
     "#X3D V3.2 utf8\n"
     "Transform { children [ Shape {} USE B ] }\n"
     "Shape { geometry DEF B Box { size 4 1 1 } }\n"},
    {"a node USE'd in one prototype's default and DEF'd in another's",
     "#X3D V3.2 utf8\n"
     "PROTO First [ field MFNode val [ Group { children [ USE G ] } ] ] { Group {} }\n"
     "PROTO Second [ field MFNode val [ Group { children [ DEF G Group {} ] } ] ] { Group {} }\n"},
    {"a Shape USE'd before its DEF where it could stand (moved to the USE)",
     "#X3D V3.2 utf8\n"
     "Group { children [ USE S ] }\n"
     "Group { children [ DEF S Shape { geometry Box {} } ] }\n"},
};

struct Encoding {
    int code;
    const wchar_t* path;
};

const Encoding kEncodings[] = {
    {32, L"/scenes/forward.x3dv"}, {302, L"/scenes/forward.x3d"}, {100, L"/scenes/forward.ov3d"}};

} // namespace

TEST(ForwardUseRoundTrip, SavesReadBackAsTheSameScene)
{
    for (const Case& c : kCases) {
        for (const Encoding& e : kEncodings) {
            SCOPED_TRACE(std::string(c.what) + ", code " + std::to_string(e.code));
            RecordingErrors errors;
            G3dDoc first(L"/scenes/", &errors, false);
            ASSERT_TRUE(readBytes(first, c.text, L"/scenes/forward.x3dv", 32, errors)) << errors.joined();
            EXPECT_TRUE(errors.messages.empty()) << errors.joined();
            std::string saved;
            ASSERT_TRUE(first.saveToBytes(saved, e.code, &errors)) << errors.joined();
            G3dDoc second(L"/scenes/", &errors, false);
            ASSERT_TRUE(readBytes(second, saved, e.path, e.code, errors)) << errors.joined();
            EXPECT_TRUE(errors.messages.empty()) << errors.joined() << saved;
            EXPECT_TRUE(scenecompare::sameSceneTree(first, second)) << saved;
        }
    }
}

// Where the node can stand at the USE's place, every save writes it there and the USE at
// the node's own place: the file defines the name before it uses it. Saving twice keeps it so.
TEST(ForwardUseRoundTrip, SavesWriteTheNodeBeforeItsUse)
{
    const char* text = "#X3D V3.2 utf8\n"
                       "Group { children [ USE S ] }\n"
                       "Group { children [ DEF S Shape { geometry Box {} } ] }\n";
    for (const Encoding& e : kEncodings) {
        SCOPED_TRACE("code " + std::to_string(e.code));
        RecordingErrors errors;
        G3dDoc first(L"/scenes/", &errors, false);
        ASSERT_TRUE(readBytes(first, text, L"/scenes/forward.x3dv", 32, errors)) << errors.joined();
        for (int save = 0; save < 2; ++save) {
            std::string saved;
            ASSERT_TRUE(first.saveToBytes(saved, e.code, &errors)) << errors.joined();
            G3dDoc second(L"/scenes/", &errors, false);
            ASSERT_TRUE(readBytes(second, saved, e.path, e.code, errors)) << errors.joined();
            qwk::GenElem* scene = second.editScope();
            ASSERT_NE(scene, nullptr);
            std::vector<qwk::GenElem*> groups;
            for (int i = 0; i < scene->childCount(); ++i)
                if (scene->getChild(i)->getName() == L"Group")
                    groups.push_back(scene->getChild(i));
            ASSERT_EQ(groups.size(), 2u) << saved;
            ASSERT_EQ(groups[0]->childCount(), 1) << saved;
            ASSERT_EQ(groups[1]->childCount(), 1) << saved;
            const qwk::GenElem* node = groups[0]->getChild(0);
            const qwk::GenElem* use = groups[1]->getChild(0);
            EXPECT_FALSE(vrml::G3dBase::isUse(node)) << saved;
            EXPECT_EQ(node->getName(), L"Shape") << saved;
            EXPECT_EQ(node->getDEF(), L"S") << saved;
            EXPECT_TRUE(vrml::G3dBase::isUse(use)) << saved;
            EXPECT_EQ(use->getDEF(), L"S") << saved;
        }
    }
}

// A field default that USEs a node named before its prototype: the read keeps
// the USE with a warning, and every save reads back as the same scene, with
// no message, and saves again to the same bytes.
TEST(ForwardUseRoundTrip, AFieldDefaultUsingANodeNamedBeforeItsPrototypeKeepsTheUse)
{
    const char* text = "#VRML V2.0 utf8\n"
                       "DEF Green Material { diffuseColor 0 1 0 }\n"
                       "PROTO Tinted [ field SFNode mat USE Green ] {\n"
                       "  Shape { appearance Appearance { material IS mat } geometry Sphere { } }\n"
                       "}\n"
                       "Transform { children Tinted { } }\n";
    const Encoding encodings[] = {{20, L"/scenes/outer.wrl"},
                                  {32, L"/scenes/outer.x3dv"},
                                  {302, L"/scenes/outer.x3d"},
                                  {100, L"/scenes/outer.ov3d"}};
    for (const Encoding& e : encodings) {
        SCOPED_TRACE("code " + std::to_string(e.code));
        RecordingErrors errors;
        G3dDoc first(L"/scenes/", &errors, false);
        ASSERT_TRUE(readBytes(first, text, L"/scenes/outer.wrl", 20, errors)) << errors.joined();
        EXPECT_TRUE(errors.errors.empty()) << errors.joined();
        EXPECT_EQ(errors.warnings.size(), 1u) << errors.joined();
        std::string saved;
        ASSERT_TRUE(first.saveToBytes(saved, e.code, &errors)) << errors.joined();
        RecordingErrors again;
        G3dDoc second(L"/scenes/", &again, false);
        ASSERT_TRUE(readBytes(second, saved, e.path, e.code, again)) << again.joined();
        EXPECT_TRUE(again.errors.empty()) << again.joined() << saved;
        EXPECT_TRUE(scenecompare::sameSceneTree(first, second)) << saved;
        std::string savedAgain;
        ASSERT_TRUE(second.saveToBytes(savedAgain, e.code, &again)) << again.joined();
        EXPECT_EQ(savedAgain, saved);
    }
}
