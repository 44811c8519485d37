/*
 * Checks that XML read straight into a typed tree, and written straight from one, matches the
 * longer way through the text tree. Reading compares the dump() strings of both trees; writing
 * compares the bytes of direct() and throughTextWriter(). Further tests cover raw file bytes, a
 * failed load, headers, large saves and elements streamed one by one. Where a vocabulary is used,
 * registerAll() runs on the factory before the first load or element.
 */
#include "XmlTestVocabulary.h"

#include "tests/common/ScratchFolder.h"

#include "base/AbsDocument.h"
#include "base/AbsXmlReader.h"
#include "base/AbsXmlWriter.h"
#include "base/SafeSave.h"
#include "base/WideText.h"
#include "docmodel/AgvAbsReader.h"
#include "docmodel/AgvAbsWriter.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/GenValue.h"

#include <gtest/gtest.h>

using namespace docmodeltest;

namespace {

// The typed tree as one line of text, to compare whole trees.
std::wstring dump(const AgvElem& e)
{
    // The d or - tells whether the element has a definition, so trees with equal names still
    // differ if one lacks it. A defined Doc holding only a defined Scene gives "Doc(d Scene(d))".
    std::wstring s = e.name + L"(" + (e.def ? L"d" : L"-");
    for (const auto& a : e.attrs.items())
        s +=
            L" " + a->name + L":" + std::to_wstring(a->value().type()) + L"=[" + a->value().toString() + L"]";
    // Text, CDATA and children are listed in three separate runs, so the result does not show how
    // they were mixed in the document.
    for (const auto& piece : e.textPieces.lists())
        s += L" |" + qwk::joinLines(*piece);
    for (const auto& piece : e.cdataPieces.lists())
        s += L" #" + qwk::joinLines(*piece);
    for (const auto& c : e.children)
        s += L" " + dump(*c);
    return s + L")";
}

// The typed tree through the text tree, as XML was read before the typed tree was built
// straight from the parsed XML.
std::wstring throughTextTree(const std::string& xml, XmlTestFactory& factory)
{
    qwk::AbsXmlReader reader(nullptr);
    qwk::AbsDocument text;
    // The failure string ends in ">" while dump() ends in ")", so a failed route can never pass
    // for a matching tree.
    if (!reader.createDom() || !reader.loadText(qwk::toWide(xml), text))
        return L"<failed>";
    AgvDocument typed;
    if (!qwk::AgvAbsReader(nullptr, &factory).read(text, typed))
        return L"<failed>";
    return dump(*typed.root);
}

std::string manyAttributes(int n, const char* repeated)
{
    std::string tag = "<Shape";
    for (int i = 0; i < n; ++i)
        tag += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    // The repeats follow the numbered attributes: n = 2 with "a0='x'" gives a0='0' a1='1' a0='x',
    // so the tag names a0 twice.
    return tag + " " + repeated + "/>";
}

} // namespace

TEST(AgvXmlRead, SameTreeAsThroughTheTextTree)
{
    XmlTestFactory factory;
    factory.registerAll();
    const std::string texts[] = {
        "<Doc><Scene><Shape DEF='S' count='7' size='1 2 3' points='1 2 3, 4 5 6, 7' "
        "label='x'/></Scene></Doc>",
        "<Doc title='t'>\n  <Scene>\n    <Shape points='1e2,2\n3 4 5 6' points='9 8 7' count='1' "
        "count='2'/>\n"
        "  </Scene>\n  tail text\n  <![CDATA[\ncode\n  more\n]]>\n</Doc>",
        "<Note><Other x='1' points='1 2 3'><field name='n' type='MFVec3f' accessType='inputOutput'/>"
        "<field type='nonsense' accessType='bad'/></Other><Shape points='a b c 1 2 3'/></Note>",
        "<Doc>" + manyAttributes(5, "a2='again' a0='last'") +
            manyAttributes(40, "a5='x' points='1 2 3' a0='y'") + "</Doc>",
        "<Unknown points='1 2 3'>text<![CDATA[c]]></Unknown>",
    };
    for (const std::string& xml : texts) {
        AgvDocument typed;
        ASSERT_TRUE(typed.loadXmlText(qwk::toWide(xml), nullptr, &factory)) << xml;
        EXPECT_EQ(dump(*typed.root), throughTextTree(xml, factory)) << xml;
    }
}

// A file is read as its bytes: carriage returns dropped wherever they stand, the text
// ending at a zero byte, high bytes kept.
TEST(AgvXmlRead, FileBytesAsTheTextTheyHold)
{
    XmlTestFactory factory;
    factory.registerAll();
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const char raw[] = "\xEF\xBB\xBF<Doc title='a\rb \xE9'>\r\n<Scene>x\ry</Scene>\r\n</Doc>\0<z";
    // The explicit length keeps the zero byte and the "<z" after it and drops only the literal's
    // own terminator; built from raw alone, the string would stop at the zero.
    const std::string bytes(raw, sizeof raw - 1);
    const std::string path = dir.write("scene.xml", bytes);
    AgvDocument fromFile;
    ASSERT_TRUE(fromFile.loadXmlFile(qwk::toWide(path), nullptr, &factory));
    AgvDocument fromText;
    // The expected text has no byte order mark, "a\rb" as "ab", "\r\n" as "\n" and nothing from
    // the zero byte on; \xE9 stays though it is not valid UTF-8 by itself.
    ASSERT_TRUE(fromText.loadXmlText(qwk::toWide("<Doc title='ab \xE9'>\n<Scene>xy</Scene>\n</Doc>"), nullptr,
                                     &factory));
    EXPECT_EQ(dump(*fromFile.root), dump(*fromText.root));
}

TEST(AgvXmlRead, HostileNestingFailsWithOneMessageAndLeavesTheTree)
{
    XmlTestFactory factory;
    factory.registerAll();
    std::string text;
    // As many closing tags as opening ones, so the text is well formed and only its depth of
    // 100000 can make the load fail.
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    for (int i = 0; i < 100000; ++i)
        text += "</a>";
    AgvDocument typed;
    typed.newRootWithDef(L"old", 0, nullptr);
    RecordingErrors errors;
    EXPECT_FALSE(typed.loadXmlText(qwk::toWide(text), &errors, &factory));
    EXPECT_EQ(errors.messages, std::vector<std::wstring>{L"Error reading file!"});
    EXPECT_EQ(typed.root->name, L"old");
}

namespace {

// The XML text through the text tree and its writer, as documents were saved before
// the text was made straight from the typed tree.
std::string throughTextWriter(const AgvDocument& typed)
{
    qwk::AbsDocument text;
    qwk::AgvAbsWriter().write(typed, text);
    qwk::AbsXmlWriter writer(nullptr);
    std::wstring out;
    // Order matters: the DOM is created, then filled, then turned into text. The header "-" is one
    // character that substr(1) takes off again, leaving only the elements; out must not be empty,
    // as substr(1) throws on an empty string.
    EXPECT_TRUE(writer.createDom() && writer.buildDom(text) && writer.toText(out, L"-"));
    return qwk::toNarrow(out).substr(1);
}

std::string direct(const AgvDocument& typed)
{
    std::string out;
    qwk::AgvAbsWriter().writeXml(typed, out);
    return out;
}

} // namespace

TEST(AgvXmlWrite, SameBytesAsThroughTheTextTree)
{
    XmlTestFactory factory;
    factory.registerAll();
    std::string every;
    for (int b = 1; b < 256; ++b)
        every += static_cast<char>(b);
    std::wstring points;
    for (int i = 0; i < 60; ++i)
        points += L"1.5 -2 3e-7, ";
    const std::string texts[] = {
        "<Doc title='t'><Scene><Shape DEF='S' count='7' size='1 2 3' label=''/><Shape/></Scene></Doc>",
        "<Note><Other x='1'><field name='n' type='MFVec3f' accessType='inputOutput'/>"
        "<field type='nonsense' accessType='bad'/></Other>text &amp; more<![CDATA[\ncode ]]]]><![CDATA[> "
        "x\n]]>"
        "<![CDATA[second]]></Note>",
        "<Unknown a='&#10;&#13;&#9;&quot;&apos;&lt;&gt;&amp;'>x &lt; y</Unknown>",
    };
    for (const std::string& xml : texts) {
        AgvDocument typed;
        ASSERT_TRUE(typed.loadXmlText(qwk::toWide(xml), nullptr, &factory)) << xml;
        EXPECT_EQ(direct(typed), throughTextWriter(typed)) << xml;
    }

    // Every byte in names, values, text and CDATA; lists long enough to wrap; no root.
    AgvDocument typed;
    // Built in code, since XML 1.0 text may not hold most of the control characters in every.
    AgvElem* root = typed.newRoot(L"Doc", 0, &factory);
    AgvElem* scene = root->addChildByFactory(L"Scene", 0, &factory);
    AgvElem* shape = scene->addChildByFactory(L"Shape", 0, &factory);
    int type = 0;
    shape->obtainAttr(L"points", type)->setFromText(points, type);
    shape->obtainAttr(L"label", type)->setFromText(qwk::toWide(every), type);
    shape->obtainAttr(L"family", type)->setFromText(L"\"a]]>b\" \"c\\\"d\"", type);
    shape->addTextLine(qwk::toWide(every));
    // The first "]]>" would end a CDATA section early; the last one is split by a carriage return
    // and would form only once that is dropped.
    shape->addCDataLine(qwk::toWide(every + "]]>" + every + "]]\r>"));
    scene->addChild(L"", 0, nullptr)->obtainAttr(L"", type)->setFromText(L"v\r", type);
    AgvElem* odd = root->addChild(qwk::toWide("n\xE9\r"), 0, nullptr);
    odd->addTextLine(L"");
    odd->addCDataLine(L"");
    odd->addText(StringList());
    // The length 2 keeps the leading character 0; without it the string would be empty.
    root->addChild(L"t", 0, nullptr)->addTextLine(std::wstring(L"\0x", 2));
    EXPECT_EQ(direct(typed), throughTextWriter(typed));
    EXPECT_EQ(direct(AgvDocument()), "");
}

TEST(AgvXmlWrite, SaveGivesTheHeaderThenTheText)
{
    XmlTestFactory factory;
    factory.registerAll();
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    AgvDocument typed;
    typed.newRoot(L"Doc", 0, &factory)->addChildByFactory(L"Scene", 0, &factory);
    const std::wstring path = qwk::toWide(dir.file("doc.xml"));
    ASSERT_TRUE(typed.saveXmlFile(path, nullptr, L""));
    EXPECT_EQ(dir.read("doc.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n\n<Doc>\n  <Scene/>\n</Doc>");
    // A header that is not empty replaces the XML declaration and is followed by the document
    // directly, with no line break added.
    ASSERT_TRUE(typed.saveXmlFile(path, nullptr, L"<h/>\n"));
    EXPECT_EQ(dir.read("doc.xml"), "<h/>\n<Doc>\n  <Scene/>\n</Doc>");
    ASSERT_TRUE(typed.saveXmlFile(path, nullptr, std::wstring(L"h\0x", 3)));
    EXPECT_EQ(dir.read("doc.xml"), "h") << "a header holding a character 0 ends the text";
    RecordingErrors errors;
    // A path in a missing folder and an empty path both make saving return false without a
    // message, unlike the failed load above, which reports one.
    EXPECT_FALSE(typed.saveXmlFile(qwk::toWide(dir.file("missing/doc.xml")), &errors, L""));
    EXPECT_FALSE(typed.saveXmlFile(L"", &errors, L""));
    EXPECT_TRUE(errors.messages.empty());
}

// A file is written in pieces as its text is made: pieces joined give the text
// made whole, carriage returns left out across every piece.
TEST(AgvXmlWrite, LargeSaveGivesTheSameTextAsInMemory)
{
    XmlTestFactory factory;
    factory.registerAll();
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    AgvDocument typed;
    AgvElem* scene = typed.newRoot(L"Doc", 0, &factory)->addChildByFactory(L"Scene", 0, &factory);
    std::wstring points;
    for (int i = 0; i < 200; ++i)
        points += L"1.25 -2 3e-7, ";
    int type = 0;
    for (int i = 0; i < 1500; ++i) {
        AgvElem* shape = scene->addChildByFactory(L"Shape", 0, &factory);
        shape->obtainAttr(L"points", type)->setFromText(points, type);
        shape->obtainAttr(L"label", type)->setFromText(L"a\rb" + std::to_wstring(i), type);
    }
    const std::string text = direct(typed);
    // Guards the size the test depends on: 1500 shapes with 200 repeats of a 14-character triple
    // are 4200000 characters, just over 4 << 20 = 4194304, so lowering either count can fail here.
    ASSERT_GT(text.size(), size_t{4} << 20);
    ASSERT_TRUE(typed.saveXmlFile(qwk::toWide(dir.file("large.xml")), nullptr, L"<h/>\n"));
    // EXPECT_EQ would print both texts of several megabytes on a mismatch.
    EXPECT_TRUE(dir.read("large.xml") == "<h/>\n" + text);
}

// Element names are made into text once and taken again by their address: a name at an
// address met before, now holding another text, is written as it is now.
TEST(AgvXmlWrite, StreamedNameReusedWithAnotherTextIsWrittenAsItIsNow)
{
    qwk::GenValue size(qwk::kTypeSFInt32);
    size.setInt(3);
    AgvDocument whole;
    AgvElem* root = whole.newRootWithDef(L"Doc", 0, nullptr);
    for (const wchar_t* name : {L"First", L"Second", L"First"})
        root->addChild(name, 0, nullptr)->attrs.setValue(L"size", size);

    std::string streamed;
    qwk::SaveSink sink(streamed);
    qwk::AgvXmlStream stream(sink);
    AgvElem top(L"Doc", 0, nullptr);
    ASSERT_TRUE(stream.begin(top));
    // One element serves for all three children, so its name stays in the same object while the
    // text changes; the last round goes back to "First" after "Second".
    AgvElem child(L"", 0, nullptr);
    child.attrs.setValue(L"size", size);
    for (const wchar_t* name : {L"First", L"Second", L"First"}) {
        child.name = name;
        stream.child(child);
    }
    stream.end(top);
    stream.finish();
    EXPECT_FALSE(stream.failed());
    EXPECT_EQ(streamed, direct(whole));
    EXPECT_NE(streamed.find("<Second size='3'/>"), std::string::npos) << streamed;
}

// An element's tags are held for it while it is open: elements opened inside it under a
// name at the same address, now holding other texts, are written with their own names, and
// the first still ends with its own.
TEST(AgvXmlWrite, StreamedNameChangedWhileItsElementIsOpenKeepsEachElementsTags)
{
    AgvDocument whole;
    whole.newRootWithDef(L"Outer", 0, nullptr)
        ->addChild(L"Inner", 0, nullptr)
        ->addChild(L"Third", 0, nullptr);

    std::string streamed;
    qwk::SaveSink sink(streamed);
    qwk::AgvXmlStream stream(sink);
    const std::vector<qwk::AgvLentAttr> none;
    const qwk::StringListList noText;
    std::wstring name;
    for (const wchar_t* text : {L"Outer", L"Inner", L"Third"}) {
        name = text;
        // Each round opens an element inside the one before while changing the one string that all
        // three names came from.
        stream.beginLent(name, 0, nullptr, none);
    }
    // endLent() takes no name and closes the innermost open element: Third, Inner, then Outer. By
    // now name holds "Third", so reading it again here would end Inner and Outer under the wrong
    // name.
    for (int i = 0; i < 3; ++i)
        stream.endLent(noText, noText);
    stream.finish();
    EXPECT_FALSE(stream.failed());
    EXPECT_EQ(streamed, direct(whole));
    EXPECT_EQ(streamed, "<Outer>\n  <Inner>\n    <Third/>\n  </Inner>\n</Outer>");
}
