#include "XmlTestVocabulary.h"

#include "tests/common/ScratchFolder.h"

#include "base/AbsDocument.h"
#include "base/FileBuffer.h"
#include "base/GStringList.h"
#include "base/Points.h"
#include "base/WideText.h"
#include "docmodel/AgvAbsReader.h"
#include "docmodel/AgvAbsWriter.h"
#include "docmodel/AgvAttr.h"

#include <gtest/gtest.h>
#include <memory>

using namespace docmodeltest;
using qwk::AbsDocument;
using qwk::AbsElem;
using qwk::AgvAbsReader;
using qwk::AgvAbsWriter;
using qwk::kTypeMFString;
using qwk::kTypeNull;

namespace {

class GenXmlTest : public ::testing::Test {
  protected:
    GenElem* addShape(GenElem* parent, const std::wstring& def)
    {
        GenElem* shape = parent->appendChild(kShapeType, L"Shape", L"", def, L"", L"");
        EXPECT_NE(shape, nullptr);
        return shape;
    }
    GenElem* addNote(GenElem* parent)
    {
        GenElem* note = parent->appendChild(kNoteType, L"Note", L"", L"", L"", L"");
        EXPECT_NE(note, nullptr);
        return note;
    }
    // Document to typed tree to text tree.
    void write(GenDocument& from, AgvDocument& typed, AbsDocument& text)
    {
        writer.writeDocument(&from, typed);
        AgvAbsWriter().write(typed, text);
    }
    bool loadText(const std::string& xml, AgvDocument& typed)
    {
        return typed.loadXmlText(qwk::toWide(xml), &errors, &factory);
    }

    XmlTestFactory factory;
    std::unique_ptr<TestDoc> doc = std::make_unique<TestDoc>(&factory, false);
    TestAgvWriter writer;
    RecordingErrors errors;
};

// n points (1, 2, 3).
std::wstring pointsText(int n)
{
    std::wstring text;
    for (int i = 0; i < n; ++i)
        text += i ? L", 1 2 3" : L"1 2 3";
    return text;
}

std::vector<std::wstring> childNames(const AbsElem& e)
{
    std::vector<std::wstring> out;
    for (const auto& child : e.children)
        out.push_back(child->name);
    return out;
}

std::wstring attrText(const AbsElem& e, const std::wstring& name)
{
    const qwk::AbsAttr* attr = e.findAttr(name);
    return attr ? attr->value : L"<absent>";
}

} // namespace

// Defaults are compared only where a definition gives them; the special-attribute hook is
// offered only attributes of defined elements; undeclared and insignificant ones stay out.
TEST_F(GenXmlTest, WhichAttributesAreWritten)
{
    GenElem* scene = doc->scene();
    scene->setAttrString(L"undoState", L"not significant");
    GenElem* shape = addShape(scene, L"S");
    shape->setAttrString(L"caption", L"none");
    shape->setAttrInt(L"count", 5);
    shape->setAttrString(L"label", L"dropped");
    shape->addNewAttr(kTypeSFString, L"bogus", nullptr)->setString(L"undeclared");
    GenElem* extra = addNote(scene)->appendChild(0, L"Extra", L"", L"", L"", L"");
    extra->setAttrString(L"caption", L"none");
    extra->setAttrString(L"label", L"kept");
    writer.dropName = L"label";

    AgvDocument typed;
    AbsDocument text;
    write(*doc, typed, text);

    const AgvElem& typedShape = *typed.root->children[0];
    EXPECT_EQ(typed.root->findAttr(L"undoState"), nullptr);
    EXPECT_EQ(typedShape.findAttr(L"caption"), nullptr);
    EXPECT_EQ(typedShape.findAttr(L"label"), nullptr);
    EXPECT_EQ(typedShape.findAttr(L"bogus"), nullptr);
    ASSERT_NE(typedShape.findAttr(L"count"), nullptr);
    EXPECT_EQ(typedShape.findAttr(L"count")->value().getInt(), 5);
    EXPECT_EQ(typedShape.attrs.items()[0]->name, L"DEF"); // declaration order
    EXPECT_EQ(std::count(writer.offered.begin(), writer.offered.end(), L"label"), 1);

    const AbsElem& textExtra = *text.root->children[1]->children[0];
    EXPECT_EQ(textExtra.name, L"Extra");
    EXPECT_EQ(attrText(textExtra, L"caption"), L"none");
    EXPECT_EQ(attrText(textExtra, L"label"), L"kept");
}

// A list continues on a new line, indented like its element, once a line holds more than
// 100 characters; "1 2 3, " is 7 characters, so the 15th item ends the first line.
TEST_F(GenXmlTest, LongListsWrapWithTheElementsIndent)
{
    GenElem* group = doc->scene()->appendChild(kGroupType, L"Group", L"", L"", L"", L"");
    GenElem* deep = addShape(group, L"");
    GenElem* shallow = addShape(doc->scene(), L"");
    for (GenElem* shape : {deep, shallow})
        ASSERT_TRUE(shape->obtainAttr(L"points")->setValueFromText(pointsText(20)));

    AgvDocument typed;
    AbsDocument text;
    write(*doc, typed, text);

    std::wstring firstLine;
    for (int i = 0; i < 15; ++i)
        firstLine += L"1 2 3, ";
    const std::wstring rest = L"1 2 3, 1 2 3, 1 2 3, 1 2 3, 1 2 3";
    EXPECT_EQ(attrText(*text.root->children[0]->children[0], L"points"), firstLine + L"\n    " + rest);
    EXPECT_EQ(attrText(*text.root->children[1], L"points"), firstLine + L"\n  " + rest);
}

// Content children become pieces kept apart from the elements, and the text tree has the
// text after every element and the CDATA after every text.
TEST_F(GenXmlTest, TextAndCDataFollowTheChildElements)
{
    GenElem* note = addNote(doc->scene());
    addContentChild(note, L"#CData", L"c");
    addContentChild(note, L"#XText", L"t");
    note->appendChild(0, L"Extra", L"", L"", L"", L"");
    addContentChild(note, L"#XText", L"");               // writes nothing
    note->appendChild(0, L"#XText", L"", L"", L"", L""); // no value: nothing
    addContentChild(note, L"#XText", L"u");

    AgvDocument typed;
    AbsDocument text;
    write(*doc, typed, text);

    const AgvElem& typedNote = *typed.root->children[0];
    ASSERT_EQ(typedNote.children.size(), 1u);
    ASSERT_EQ(typedNote.textPieces.count(), 2);
    EXPECT_EQ(typedNote.textPieces.lists()[1]->get(0), L"u");
    EXPECT_EQ(typedNote.cdataPieces.count(), 1);
    const AbsElem& textNote = *text.root->children[0];
    EXPECT_EQ(childNames(textNote), (std::vector<std::wstring>{L"Extra", L"#XText", L"#XText", L"#CData"}));
    EXPECT_EQ(textNote.children[1]->lines.get(0), L"t");
    EXPECT_EQ(textNote.children[3]->lines.get(0), L"c");
}

// An empty text is written only where leaving the attribute out would read back a default
// that is not empty.
TEST_F(GenXmlTest, EmptyTextIsWrittenWhereTheDefaultIsNotEmpty)
{
    AgvDocument typed;
    AgvElem* shape = typed.newRoot(L"Shape", 0, &factory);
    AgvElem* plain = shape->addChild(L"Unknown", 0, nullptr);
    int type = 0;
    shape->obtainAttr(L"family", type);  // empty list, default "SERIF"
    shape->obtainAttr(L"caption", type); // empty, default "none"
    shape->obtainAttr(L"label", type);   // empty, default empty
    shape->obtainAttr(L"bogus", type);   // undeclared
    plain->obtainAttr(L"caption", type); // no definition
    AbsDocument text;
    AgvAbsWriter().write(typed, text);
    const AbsElem& root = *text.root;
    EXPECT_EQ(attrText(root, L"family"), L"");
    EXPECT_EQ(attrText(root, L"caption"), L"");
    EXPECT_EQ(attrText(root, L"label"), L"<absent>");
    EXPECT_EQ(attrText(root, L"bogus"), L"<absent>");
    EXPECT_EQ(attrText(*root.children[0], L"caption"), L"<absent>");
}

// The definition translates attribute texts both ways ("field" types and access words).
TEST_F(GenXmlTest, DefinitionsTranslateAttributeTexts)
{
    AgvDocument typed;
    ASSERT_TRUE(loadText("<field name='p' type='SFVec3f' accessType='inputOutput'/>", typed));
    EXPECT_EQ(typed.root->findAttr(L"type")->value().getInt(), kTypeSFVec3f);
    EXPECT_EQ(typed.root->findAttr(L"accessType")->value().getInt(), 7);
    AbsDocument text;
    AgvAbsWriter().write(typed, text);
    EXPECT_EQ(attrText(*text.root, L"type"), L"SFVec3f");
    EXPECT_EQ(attrText(*text.root, L"accessType"), L"inputOutput");
}

TEST_F(GenXmlTest, TextTreeWithoutAnElementRootIsRefused)
{
    AgvDocument typed;
    typed.newRootWithDef(L"Kept", 1, nullptr);
    AgvAbsReader reader(&errors, &factory);
    AbsDocument empty;
    EXPECT_FALSE(reader.read(empty, typed));
    AbsDocument textRoot;
    textRoot.newRoot(L"#XText", 0)->nodeKind = AbsElem::kText;
    EXPECT_FALSE(reader.read(textRoot, typed));
    textRoot.root->nodeKind = AbsElem::kCData;
    EXPECT_FALSE(reader.read(textRoot, typed));
    EXPECT_EQ(typed.root->name, L"Kept");
    EXPECT_TRUE(errors.messages.empty());
}

// From XML to the typed tree: definitions by name, values of the declared types, an
// undeclared attribute left empty, an unknown element kept without a definition.
TEST_F(GenXmlTest, TypedTreeFromXml)
{
    AgvDocument typed;
    ASSERT_TRUE(loadText("<Scene title='t'><Shape count='4' bogus='1' size='1, 2 3'/>"
                         "<Unknown a='b'>one<![CDATA[x\ny]]>two</Unknown></Scene>",
                         typed));
    const AgvElem& scene = *typed.root;
    EXPECT_EQ(scene.def, factory.findDef(L"Scene"));
    EXPECT_EQ(scene.typeId, 0);
    const AgvElem& shape = *scene.children[0];
    EXPECT_EQ(shape.def, factory.findDef(L"Shape"));
    EXPECT_EQ(shape.findAttr(L"count")->value().getInt(), 4);
    EXPECT_EQ(shape.findAttr(L"size")->value().toString(), L"1 2 3");
    EXPECT_EQ(shape.findAttr(L"bogus")->value().type(), kTypeNull);
    const AgvElem& unknown = *scene.children[1];
    EXPECT_EQ(unknown.def, nullptr);
    EXPECT_EQ(unknown.findAttr(L"a")->value().getString(), L"b");
    EXPECT_EQ(unknown.textPieces.count(), 2);
    ASSERT_EQ(unknown.cdataPieces.count(), 1);
    EXPECT_EQ(unknown.cdataPieces.lists()[0]->count(), 2);
    EXPECT_TRUE(errors.messages.empty());
}

// What the definitions do not know is dropped without a report.
TEST_F(GenXmlTest, UndeclaredAttributesAndElementsAreDroppedSilently)
{
    AgvDocument typed;
    ASSERT_TRUE(loadText("<Scene><Shape count='4' bogus='1'/><Unknown/></Scene>", typed));
    TestAgvReader reader(&errors);
    ASSERT_TRUE(reader.readDocument(typed, doc.get()));
    ASSERT_EQ(doc->scene()->childCount(), 1);
    GenElem* shape = doc->scene()->getChild(0);
    EXPECT_EQ(shape->getAttrInt(L"count"), 4);
    EXPECT_EQ(shape->findAttr(L"bogus"), nullptr);
    EXPECT_TRUE(errors.messages.empty());
}

// A child or piece that cannot be read is reported and skipped; everything else is read.
TEST_F(GenXmlTest, FailingChildIsReportedAndItsSiblingsAreRead)
{
    AgvDocument typed;
    ASSERT_TRUE(loadText("<Scene><Shape DEF='a'/><Group DEF='g'><Shape DEF='inner'/></Group>"
                         "<Shape DEF='b'/><Note><Group/>fail<![CDATA[kept]]></Note></Scene>",
                         typed));
    TestAgvReader reader(&errors);
    reader.failName = L"Group";
    EXPECT_TRUE(reader.readDocument(typed, doc.get()));

    GenElem* scene = doc->scene();
    ASSERT_EQ(scene->childCount(), 3);
    EXPECT_EQ(scene->getChild(0)->getDEF(), L"a");
    EXPECT_EQ(scene->getChild(1)->getDEF(), L"b");
    GenElem* note = scene->getChild(2);
    ASSERT_EQ(note->childCount(), 1);
    EXPECT_EQ(note->getChild(0)->getName(), L"#CData");
    EXPECT_EQ(note->getChild(0)->getAttrString(L"value"), L"kept");
    EXPECT_EQ(errors.messages,
              (std::vector<std::wstring>{L"Error reading element: Group", L"Error reading element: Group",
                                         L"Error reading element: Note"}));
}

// A file of another kind is not read as an empty document.
TEST_F(GenXmlTest, RootOfAnotherNameFails)
{
    doc->scene()->setAttrString(L"title", L"before");
    TestAgvReader reader(&errors);
    AgvDocument typed;
    EXPECT_FALSE(reader.readDocument(typed, doc.get()));
    ASSERT_TRUE(loadText("<Other title='after'><Shape/></Other>", typed));
    EXPECT_FALSE(reader.readDocument(typed, doc.get()));
    EXPECT_EQ(doc->scene()->getAttrString(L"title"), L"before");
    EXPECT_EQ(doc->scene()->childCount(), 0);
}

// Reading is an ordinary edit: recorded when recording is on, so one undo takes it back.
TEST_F(GenXmlTest, ReadingIsRecordedForUndo)
{
    TestDoc undoable(&factory, true);
    undoable.setUndoRecording(true);
    AgvDocument typed;
    ASSERT_TRUE(loadText("<Scene title='t'><Shape count='4'/></Scene>", typed));
    TestAgvReader reader(&errors);
    undoable.beginUndoGroup();
    ASSERT_TRUE(reader.readDocument(typed, &undoable));
    undoable.endUndoGroup();
    EXPECT_EQ(undoable.scene()->childCount(), 1);
    ASSERT_TRUE(undoable.undo(nullptr));
    EXPECT_EQ(undoable.scene()->childCount(), 0);
    EXPECT_EQ(undoable.scene()->getAttrString(L"title"), L"");
}

// Saving, loading and saving again gives the same tree and the same file, also for values
// that differ from their defaults only by being empty.
TEST_F(GenXmlTest, SaveLoadSaveGivesTheSameTreeAndText)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    GenElem* scene = doc->scene();
    scene->setAttrString(L"title", L"A \"scene\" & <more>");
    GenElem* shape = addShape(scene, L"S1");
    shape->setAttrString(L"label", L"caf\xC3\xA9 \xE9");
    shape->setAttrInt(L"count", -3);
    shape->setAttrPoint3D(L"size", qwk::Point3D(1.5, 2, 1e-7));
    shape->obtainAttr(L"points")->setValueFromText(pointsText(40));
    shape->setAttrStringList(L"family", StringList());
    shape->setAttrString(L"caption", L"");
    shape->appendChild(kBoxType, L"Box", L"", L"", L"", L"")->setAttrPoint3D(L"size", qwk::Point3D(4, 5, 6));
    GenElem* group = scene->appendChild(kGroupType, L"Group", L"", L"G", L"", L"");
    StringList families;
    families.add(L"SANS");
    families.add(L"a longer family name here");
    addShape(group, L"S2")->setAttrStringList(L"family", families);
    GenElem* note = addNote(scene);
    GenElem* extra = note->appendChild(0, L"Extra", L"", L"", L"", L"");
    extra->setAttrString(L"a", L"1");
    extra->appendChild(0, L"Deeper", L"", L"", L"", L"")->setAttrString(L"b", L"two words");
    addContentChild(note, L"#XText", L"first line\n  second line");
    addContentChild(note, L"#CData", L"if (a < b && c) {\n  go();\n}");

    auto save = [&](GenDocument& from, const std::string& name) {
        AgvDocument typed;
        writer.writeDocument(&from, typed);
        EXPECT_TRUE(typed.saveXmlFile(qwk::toWide(folder.file(name)), &errors, L""));
        return folder.read(name);
    };
    const std::string first = save(*doc, "first.xml");

    AgvDocument loaded;
    ASSERT_TRUE(loaded.loadXmlFile(qwk::toWide(folder.file("first.xml")), &errors, &factory));
    TestDoc again(&factory, false);
    TestAgvReader reader(&errors);
    ASSERT_TRUE(reader.readDocument(loaded, &again));
    EXPECT_EQ(dump(again), dump(*doc));
    GenElem* shapeAgain = again.scene()->getChild(0);
    EXPECT_EQ(shapeAgain->getAttrStringList(L"family")->count(), 0);
    EXPECT_EQ(shapeAgain->getAttrString(L"caption"), L"");

    EXPECT_EQ(save(again, "second.xml"), first);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(GenXmlTest, LoadFailuresLeaveTheTypedTreeAsItWas)
{
    AgvDocument typed;
    typed.newRootWithDef(L"Kept", 1, nullptr);
    EXPECT_FALSE(loadText("<Scene><Shape></Scene>", typed));
    EXPECT_FALSE(typed.loadXmlFile(L"/nonexistent/folder/scene.xml", &errors, &factory));
    EXPECT_FALSE(typed.saveXmlFile(L"", &errors, L""));
    EXPECT_EQ(typed.root->name, L"Kept");
    // Text the parser refuses is reported with its place; the missing file
    // and the empty path carry no message.
    EXPECT_EQ(errors.messages, (std::vector<std::wstring>{L"Error: line 1, column 17: mismatched end tag."}));
}

// Downloaded bytes: each byte is one character, and the text ends at the first zero byte.
TEST_F(GenXmlTest, LoadFromBytes)
{
    const std::string bytes("<Scene title='caf\xE9'/>\0<Other/>", 30);
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(bytes.begin(), bytes.end()));
    AgvDocument typed;
    ASSERT_TRUE(typed.loadXmlBuffer(buffer, &errors, &factory));
    EXPECT_EQ(typed.root->name, L"Scene");
    EXPECT_EQ(typed.root->findAttr(L"title")->value().getString(), L"caf\xE9");
}
