// A scene saved with Save As into another folder keeps naming the same
// files: its relative URLs are rewritten, in the saved file and in the open
// document.
#include "tests/common/RecordingErrors.h"
#include "tests/common/ScratchFolder.h"

#include "base/Prompter.h"
#include "base/StringList.h"
#include "base/Url.h"
#include "base/WideText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using vrml::G3dDoc;

// Every kind of URL field, in the scene, in a prototype body and in a
// prototype declared inside it, beside URLs that must stay as written and
// text fields that only look like file names.
const char* const kScene = R"(#VRML V2.0 utf8
EXTERNPROTO Ext [ exposedField MFString url ] [ "protos/ext.wrl#Ext" "http://host/ext.wrl#Ext" ]
PROTO Outer [ ] {
  PROTO Inner [ ] { Shape { appearance Appearance { texture MovieTexture { url "media/movie.mpg" } } } }
  Shape { appearance Appearance { texture ImageTexture { url "body.png" } } }
}
PROTO Leaf [ exposedField MFString leafUrl "leaf.png" ] { ImageTexture { url IS leafUrl } }
PROTO Wrap [ exposedField MFString wrapUrl "wrap.png" field MFString note "note.png" ] {
  Shape { appearance Appearance { texture Leaf { leafUrl IS wrapUrl } } }
}
Shape { appearance Appearance { texture Wrap { wrapUrl "given.png" note "n.png" } } }
Background { frontUrl "sky/front.png" backUrl "/abs/back.png" }
Shape { appearance Appearance { texture ImageTexture { url [ "tex.png" "http://host/t.png" "urn:web3d:t.png" ] } } }
Inline { url "parts/part.wrl" }
Anchor { url [ "other.wrl#Entry" "#Local" ] description "tex.png" }
Sound { source AudioClip { url "snd/my%20s.wav" } }
Script { url [ "s.js" "javascript: function f() {}" ] }
WorldInfo { info [ "tex.png" ] }
)";

// "Type.field=url|url" for every URL-looking field of the tree, in document order.
void collectUrls(const qwk::GenElem* e, std::vector<std::wstring>& out)
{
    for (int i = 0; i < e->attributeCount(); ++i) {
        const qwk::GenAttr* attr = e->viewAttrAt(i);
        const std::wstring& name = attr->getName();
        if (name != L"url" && (name.size() < 3 || name.compare(name.size() - 3, 3, L"Url") != 0))
            continue;
        qwk::StringList urls;
        e->appendAttrStrings(name, urls);
        if (urls.count() == 0)
            continue;
        std::wstring row = e->getName() + L"." + name + L"=";
        for (int n = 0; n < urls.count(); ++n)
            row += (n ? L"|" : L"") + urls.get(n);
        out.push_back(row);
    }
    for (int i = 0; i < e->childCount(); ++i)
        collectUrls(e->getChild(i), out);
}

std::vector<std::wstring> urlsOf(const G3dDoc& doc)
{
    std::vector<std::wstring> out;
    collectUrls(&doc, out);
    return out;
}

// "Parent/name=value" for every text-list value of the interface fields of
// prototypes and the field values of their instances, in document order.
void collectFieldValues(const qwk::GenElem* e, std::vector<std::wstring>& out)
{
    if (e->getName() == L"field" || e->getName() == L"fieldValue") {
        const qwk::GenValue* value = vrml::G3dBase::theField(e);
        const qwk::GenElem* parent = e->parent();
        if (value && value->type() == qwk::kTypeMFString &&
            (parent->getName() == L"ProtoInterface" || parent->getName() == L"ProtoInstance"))
            out.push_back(parent->getName() + L"/" + e->getAttrString(L"name") + L"=" + value->toString());
    }
    for (int i = 0; i < e->childCount(); ++i)
        collectFieldValues(e->getChild(i), out);
}

std::vector<std::wstring> fieldValuesOf(const G3dDoc& doc)
{
    std::vector<std::wstring> out;
    collectFieldValues(&doc, out);
    return out;
}

const std::vector<std::wstring> kAsWritten = {
    L"ExternProtoDeclare.url=protos/ext.wrl#Ext|http://host/ext.wrl#Ext",
    L"MovieTexture.url=media/movie.mpg",
    L"ImageTexture.url=body.png",
    L"Background.backUrl=/abs/back.png",
    L"Background.frontUrl=sky/front.png",
    L"ImageTexture.url=tex.png|http://host/t.png|urn:web3d:t.png",
    L"Inline.url=parts/part.wrl",
    L"Anchor.url=other.wrl#Entry|#Local",
    L"AudioClip.url=snd/my%20s.wav",
    L"Script.url=s.js|javascript: function f() {}",
};

const std::vector<std::wstring> kFromSibling = {
    L"ExternProtoDeclare.url=../a/protos/ext.wrl#Ext|http://host/ext.wrl#Ext",
    L"MovieTexture.url=../a/media/movie.mpg",
    L"ImageTexture.url=../a/body.png",
    L"Background.backUrl=/abs/back.png",
    L"Background.frontUrl=../a/sky/front.png",
    L"ImageTexture.url=../a/tex.png|http://host/t.png|urn:web3d:t.png",
    L"Inline.url=../a/parts/part.wrl",
    L"Anchor.url=../a/other.wrl#Entry|#Local",
    L"AudioClip.url=../a/snd/my%20s.wav",
    L"Script.url=../a/s.js|javascript: function f() {}",
};

// Leaf's field leads to a texture's url, Wrap's to Leaf's; "note" leads nowhere.
const std::vector<std::wstring> kFieldsAsWritten = {
    L"ProtoInterface/leafUrl=leaf.png", L"ProtoInterface/wrapUrl=wrap.png", L"ProtoInterface/note=note.png",
    L"ProtoInstance/leafUrl=leaf.png",  L"ProtoInstance/wrapUrl=given.png", L"ProtoInstance/note=n.png",
};

const std::vector<std::wstring> kFieldsFromSibling = {
    L"ProtoInterface/leafUrl=../a/leaf.png", L"ProtoInterface/wrapUrl=../a/wrap.png",
    L"ProtoInterface/note=note.png",         L"ProtoInstance/leafUrl=../a/leaf.png",
    L"ProtoInstance/wrapUrl=../a/given.png", L"ProtoInstance/note=n.png",
};

class MovedSceneUrls : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        std::filesystem::create_directories(dir.file("a"));
        std::filesystem::create_directories(dir.file("b"));
        scene = qwk::toWide(dir.write("a/scene.wrl", kScene));
        ASSERT_TRUE(doc.loadFile(scene)) << errors.joined();
        ASSERT_EQ(urlsOf(doc), kAsWritten);
        ASSERT_EQ(fieldValuesOf(doc), kFieldsAsWritten);
    }

    void TearDown() override { qwk::setPrompter(previous); }

    // Save As in the encoding of the code, the dialog answered with the path.
    bool saveAs(const std::string& path, int code)
    {
        answers.addFileNameReply(qwk::toWide(path));
        return code >= 300 ? doc.saveAsXml(code, true, false) : doc.saveAsClassic(code, true, false);
    }

    ScratchFolder dir;
    testsupport::RecordingErrors errors;
    G3dDoc doc{L"", &errors, true};
    std::wstring scene;
    qwk::ScriptedPrompter answers;
    qwk::Prompter* previous = qwk::setPrompter(&answers);
};

TEST_F(MovedSceneUrls, SavedIntoAnotherFolderTheUrlsNameTheSameFiles)
{
    for (const int code : {20, 302}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(doc.loadFile(scene)) << errors.joined();
        const std::wstring before = doc.absPath();
        const std::wstring saved = qwk::toWide(dir.file(code == 20 ? "b/out.wrl" : "b/out.x3d"));
        ASSERT_TRUE(saveAs(qwk::toNarrow(saved), code)) << errors.joined();

        // The open document and the saved file agree.
        EXPECT_EQ(urlsOf(doc), kFromSibling);
        G3dDoc back(L"", &errors, false);
        ASSERT_TRUE(back.loadFile(saved)) << errors.joined();
        EXPECT_EQ(urlsOf(back), kFromSibling);
        EXPECT_EQ(fieldValuesOf(doc), kFieldsFromSibling);
        EXPECT_EQ(fieldValuesOf(back), kFieldsFromSibling);

        // Read from the new folder, every URL names the file it named before.
        const qwk::Url oldTexture(L"tex.png", before);
        EXPECT_EQ(qwk::Url(L"../a/tex.png", back.absPath()).getFullUrl(), oldTexture.getFullUrl());
        EXPECT_EQ(qwk::Url(L"../a/snd/my%20s.wav", back.absPath()).getFullUrl(),
                  qwk::toWide(dir.file("a/snd/my s.wav")));
        // The rewrite is part of the save, which leaves no undo step behind.
        EXPECT_FALSE(doc.canUndo());
        EXPECT_FALSE(doc.isModified());
    }
}

// Back into the first folder the URLs read as written; a save into the
// folder the scene is in changes none.
TEST_F(MovedSceneUrls, SavedBackOrInPlaceTheUrlsAreAsWritten)
{
    ASSERT_TRUE(saveAs(dir.file("b/out.wrl"), 20)) << errors.joined();
    ASSERT_NE(urlsOf(doc), kAsWritten);
    ASSERT_TRUE(saveAs(dir.file("a/again.wrl"), 20)) << errors.joined();
    EXPECT_EQ(urlsOf(doc), kAsWritten);
    EXPECT_EQ(fieldValuesOf(doc), kFieldsAsWritten);

    const std::string copy = dir.file("a/copy.x3dv");
    ASSERT_TRUE(saveAs(copy, 32)) << errors.joined();
    EXPECT_EQ(urlsOf(doc), kAsWritten);
    G3dDoc back(L"", &errors, false);
    ASSERT_TRUE(back.loadFile(qwk::toWide(copy))) << errors.joined();
    EXPECT_EQ(urlsOf(back), kAsWritten);
    EXPECT_EQ(fieldValuesOf(back), kFieldsAsWritten);
}

TEST_F(MovedSceneUrls, AFailedSaveLeavesTheUrlsAndTheModifiedMarksAsTheyWere)
{
    const std::string missing = dir.file("missing/out.wrl");
    ASSERT_FALSE(doc.isModified());
    EXPECT_FALSE(saveAs(missing, 20));
    EXPECT_EQ(urlsOf(doc), kAsWritten);
    EXPECT_EQ(fieldValuesOf(doc), kFieldsAsWritten);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.getFilename(), scene);

    // An edited scene stays edited, its edit still the one to undo.
    qwk::GenElem* info = doc.getScene()->getChild(doc.getScene()->childCount() - 1);
    ASSERT_EQ(info->getName(), L"WorldInfo");
    info->beginUndoGroup();
    info->setAttrString(L"title", L"Edited");
    info->endUndoGroup();
    ASSERT_TRUE(doc.isModified());
    EXPECT_FALSE(saveAs(missing, 20));
    EXPECT_EQ(urlsOf(doc), kAsWritten);
    EXPECT_TRUE(doc.isModified());
    EXPECT_TRUE(info->isModified());
    ASSERT_TRUE(doc.canUndo());
    ASSERT_TRUE(doc.undo(nullptr));
    EXPECT_EQ(info->getAttrString(L"title"), L"");
}

// Writing the document to a path without Save As (the converter's save)
// writes it as it stands: a converted tree may bring its files along.
TEST_F(MovedSceneUrls, APlainSaveWritesTheUrlsAsTheyStand)
{
    const std::wstring saved = qwk::toWide(dir.file("b/plain.wrl"));
    ASSERT_TRUE(doc.saveToFile(saved, 20)) << errors.joined();
    EXPECT_EQ(urlsOf(doc), kAsWritten);
    G3dDoc back(L"", &errors, false);
    ASSERT_TRUE(back.loadFile(saved)) << errors.joined();
    EXPECT_EQ(urlsOf(back), kAsWritten);
}

} // namespace
