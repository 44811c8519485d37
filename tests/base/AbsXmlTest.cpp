/*
 * Runs XML through the reader and the writer and compares whole trees or exact bytes. Text is
 * widened byte by byte on the way in and narrowed on the way out, so what was loaded can be
 * compared with what is saved. Several writer tests load their own output again, which ties both
 * directions together. The last tests go through files and buffers and check that a failed load or
 * save leaves the earlier content alone.
 */
#include "base/AbsDocument.h"
#include "base/AbsXmlReader.h"
#include "base/AbsXmlWriter.h"
#include "base/FileBuffer.h"
#include "base/QwkErrorHandler.h"
#include "base/WideText.h"
#include "base/XmlFile.h"
#include "tests/common/TestPaths.h"

#include "tests/common/RecordingErrors.h"
#include "tests/common/ScratchFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace qwk;

namespace {

using testsupport::RecordingErrors;

// What the writer is expected to put in front when it is given an empty header.
const std::string kStandardHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n\n";

// Parses byte text into doc; the text is widened byte by byte as a file's would be.
bool load(const std::string& text, AbsDocument& doc, QwkErrorHandler* errors = nullptr)
{
    AbsXmlReader reader(errors);
    // createDom has to succeed before loadText may run; the && stops at the first failure, so
    // callers see one result for both steps.
    return reader.createDom() && reader.loadText(toWide(text), doc);
}

// The bytes the writer gives for doc after the given header.
std::string write(const AbsDocument& doc, const std::wstring& header = L"-")
{
    // The default header "-" is a visible mark: expected strings start with it, which shows that a
    // given header is copied as it is. Passing an empty one asks for the standard header instead.
    AbsXmlWriter writer(nullptr);
    std::wstring text;
    // EXPECT is used because ASSERT returns without a value and so can't stand in a function that
    // returns a string. After a failed step the rest still runs, and the caller compares whatever
    // text came out.
    EXPECT_TRUE(writer.createDom());
    EXPECT_TRUE(writer.buildDom(doc));
    EXPECT_TRUE(writer.toText(text, header));
    return toNarrow(text);
}

std::vector<std::wstring> linesOf(const AbsElem& elem)
{
    std::vector<std::wstring> v;
    for (int i = 0; i < elem.lines.count(); ++i)
        v.push_back(elem.lines.get(i));
    return v;
}

// The tree as one line of text, to compare whole trees.
std::wstring dump(const AbsElem& elem)
{
    // The node kind is printed as its number: 0 for an element, 1 for text, 2 for character data.
    // Values stand in brackets and lines follow a bar, so leading blanks show up in a comparison.
    // An element Shape with one attribute gives "Shape(0 DEF=[S])".
    std::wstring s = elem.name + L"(" + std::to_wstring(elem.nodeKind);
    for (const auto& a : elem.attrs.items())
        s += L" " + a->name + L"=[" + a->value + L"]";
    for (int i = 0; i < elem.lines.count(); ++i)
        s += L" |" + elem.lines.get(i);
    for (const auto& c : elem.children)
        s += L" " + dump(*c);
    return s + L")";
}

} // namespace

TEST(AbsXmlReader, TextNodeBecomesLines)
{
    AbsDocument doc;
    ASSERT_TRUE(load("<Script>\nfirst\n  second\n  </Script>", doc));
    ASSERT_NE(doc.root, nullptr);
    ASSERT_EQ(doc.root->children.size(), 1u);
    const AbsElem& text = *doc.root->children[0];
    EXPECT_EQ(text.name, L"#XText");
    EXPECT_EQ(text.nodeKind, AbsElem::kText);
    // The line feed right after the start tag makes no empty first line, and the blanks before the
    // end tag make no last one. The indentation of "second" is content and stays.
    EXPECT_EQ(linesOf(text), (std::vector<std::wstring>{L"first", L"  second"}));
}

TEST(AbsXmlReader, TreeInDocumentOrder)
{
    AbsDocument doc;
    ASSERT_TRUE(
        load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?pi x?>\n<X3D version='3.2' profile=\"Full\">\n"
             "  <Scene>\n    <Shape DEF=\"S\"/>\n  tail<![CDATA[\ncode\n]]></Scene>\n</X3D>\n",
             doc));
    // White space between tags gives no children, and the processing instruction leaves no trace.
    // The text "tail" keeps its two leading blanks, while the line feeds just inside the character
    // data section are dropped.
    EXPECT_EQ(dump(*doc.root),
              L"X3D(0 version=[3.2] profile=[Full] Scene(0 Shape(0 DEF=[S]) #XText(1 |  tail) "
              L"#CData(2 |code)))");
}

// A name repeated within one tag keeps its first place and takes the last value,
// in a short tag and in one long enough to be read through the hash table.
TEST(AbsXmlReader, RepeatedAttributeNamesKeepTheFirstPlace)
{
    AbsDocument doc;
    ASSERT_TRUE(
        loadXmlFile(toWide(std::string(ORVEL_TEST_DATA_DIR) + "/base/data/xml-repeated-attribute-names.x3d"),
                    doc, nullptr));
    // at() throws when the root has no children, which fails the test instead of reading outside
    // the vector.
    const AbsElem& scene = *doc.root->children.at(0);
    ASSERT_EQ(scene.children.size(), 2u);
    std::wstring shape = L"Shape(0";
    // The expected tag has a0 to a18 in order, each with its own index as value, except a0, a5 and
    // a18, which carry "last", "x" and "y".
    for (int i = 0; i < 19; ++i)
        shape += L" a" + std::to_wstring(i) + L"=[" +
                 (i == 0    ? L"last"
                  : i == 5  ? L"x"
                  : i == 18 ? L"y"
                            : std::to_wstring(i)) +
                 L"]";
    EXPECT_EQ(dump(*scene.children[0]), shape + L")");
    EXPECT_EQ(dump(*scene.children[1]), L"Box(0 size=[2 2 2] solid=[true])");
}

TEST(AbsXmlReader, FailuresGiveFalseWithoutAMessage)
{
    const char* texts[] = {
        "<!DOCTYPE r [ <!ENTITY e \"v\"> <r/>", // unclosed DOCTYPE
        "<a><b></a>",                           // not well-formed
        "just text",                            // no document element
        "",
    };
    for (const char* text : texts) {
        // A fresh error list and document for each text, so that one case can't affect the next.
        RecordingErrors errors;
        AbsDocument doc;
        EXPECT_FALSE(load(text, doc, &errors)) << text;
        EXPECT_TRUE(errors.messages.empty()) << text;
        EXPECT_EQ(doc.root, nullptr) << text;
    }
    AbsDocument doc;
    AbsXmlReader reader(nullptr);
    ASSERT_TRUE(reader.createDom());
    EXPECT_FALSE(reader.loadFile(L"/nonexistent/orvel/scene.x3d", doc));
}

TEST(AbsXmlReader, HostileNestingIsRefusedWithAMessage)
{
    std::string text;
    // The tags match, so the text is well-formed and only its depth of 100000 levels can be the
    // reason for the refusal. Unlike the plain failures above, this one reports exactly one
    // message.
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    for (int i = 0; i < 100000; ++i)
        text += "</a>";
    RecordingErrors errors;
    AbsDocument doc;
    EXPECT_FALSE(load(text.c_str(), doc, &errors));
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST(AbsXmlReader, CleanUpAppliesBeforeTheParse)
{
    AbsDocument doc;
    // A bare < inside an attribute value is not legal XML, so this loads only because the angle
    // brackets are turned into blanks first. The byte order mark, comment and DOCTYPE in front
    // must not get in the way either.
    ASSERT_TRUE(load("\xEF\xBB\xBF<!-- c --><!DOCTYPE m [<!ENTITY e \"v\">]><m content=\"<memory>\"/>", doc));
    EXPECT_EQ(dump(*doc.root), L"m(0 content=[ memory ])");
}

TEST(AbsXmlReader, ParseEndsAtACharacterZero)
{
    AbsDocument doc;
    AbsXmlReader reader(nullptr);
    ASSERT_TRUE(reader.createDom());
    // The length 7 is spelled out because a string made from the literal alone would stop at the
    // zero: four characters, the zero, then two more. Those last two are an unfinished tag that
    // would fail the parse if it were read.
    ASSERT_TRUE(reader.loadText(std::wstring(L"<a/>\0<b", 7), doc));
    EXPECT_EQ(doc.root->name, L"a");
}

TEST(AbsXmlReader, ExternalDtdIsNeverRead)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    // Were the DTD read, &ext; would become its text.
    const std::string dtd = dir.write("ext.dtd", "<!ENTITY ext \"from the DTD\">");
    // The first two name the existing file by path and by file URL, the third a network address.
    // In each case the load succeeds and the unresolved reference stays in the value as written.
    const std::string texts[] = {
        "<!DOCTYPE r SYSTEM \"" + dtd + "\"><r v=\"&ext;\"/>",
        "<!DOCTYPE r SYSTEM \"file://" + dtd + "\"><r v=\"&ext;\"/>",
        "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.2//EN\" \"http://127.0.0.1:9/x3d-3.2.dtd\"><r "
        "v=\"&ext;\"/>",
    };
    for (const std::string& text : texts) {
        AbsDocument doc;
        ASSERT_TRUE(load(text, doc)) << text;
        EXPECT_EQ(doc.root->findAttr(L"v")->value, L"&ext;") << text;
    }
}

TEST(AbsXmlWriter, IndentationOfNestedElements)
{
    AbsDocument doc;
    AbsElem* root = doc.newRoot(L"root", 0);
    root->addChild(L"child", 0)->addChild(L"grandchild", 0);
    root->attrs.setValue(L"a", L"1");
    // Each level adds two blanks, childless elements take the short form, and no line feed follows
    // the last tag.
    EXPECT_EQ(write(doc), "-<root a='1'>\n  <child>\n    <grandchild/>\n  </child>\n</root>");

    AbsDocument back;
    ASSERT_TRUE(load(write(doc, L""), back));
    // The indentation written above is dropped on reading, so the trees match although the text
    // holds extra white space.
    EXPECT_EQ(dump(*back.root), dump(*doc.root));
}

TEST(AbsXmlWriter, TextAndCDataChildren)
{
    AbsDocument doc;
    AbsElem* root = doc.newRoot(L"Script", 0);
    StringList code;
    code.add(L"function f() {");
    code.add(L"  return a < b && c; }");
    root->addCDataChild(code);
    AbsElem* text = root->addChild(L"t", 0);
    text->addTextLineChild(L"plain");
    // An empty list and a list with one empty line both join to an empty string, so neither leaves
    // a mark in the output.
    root->addTextChild(StringList());
    StringList blank;
    blank.add(L"");
    root->addTextChild(blank);

    EXPECT_EQ(write(doc),
              "-<Script>\n  <![CDATA[\nfunction f() {\n  return a < b && c; }]]>\n  <t>plain</t>\n"
              "</Script>")
        << "text that joins to nothing writes nothing; character data closes on its line";

    AbsDocument back;
    ASSERT_TRUE(load(write(doc, L""), back));
    // Four children were added, but only the two that were written come back.
    ASSERT_EQ(back.root->children.size(), 2u);
    EXPECT_EQ(back.root->children[0]->name, L"#CData");
    // The line feed written after the opening of the section is not read as a line, so the code
    // comes back with the same two lines.
    EXPECT_TRUE(back.root->children[0]->lines.equals(code));
    EXPECT_EQ(dump(*back.root->children[1]), L"t(0 #XText(1 |plain))");
}

TEST(AbsXmlWriter, HeaderOfToText)
{
    AbsDocument doc;
    doc.newRoot(L"X3D", 0);
    // Only an empty header selects the standard one. Any other is used unchanged, including its
    // own line feed, as the next check shows.
    EXPECT_EQ(write(doc, L""), kStandardHeader + "<X3D/>");
    EXPECT_EQ(write(doc, L"<?xml version=\"1.0\"?>\n"), "<?xml version=\"1.0\"?>\n<X3D/>");

    AbsDocument empty;
    EXPECT_EQ(write(empty, L"h"), "h") << "a document without a root writes only the header";
}

TEST(AbsXmlWriter, HighBytesSurviveLoadAndSave)
{
    std::string high;
    // The counter is an int so that it can pass 0xFF and end the loop; an unsigned char would wrap
    // to 0 and never stop.
    for (int b = 0x80; b <= 0xFF; ++b)
        high += static_cast<char>(b);
    const std::string cases[] = {
        high,                                        // Latin-1 and stray bytes
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", // UTF-8
    };
    for (const std::string& bytes : cases) {
        const std::string text = kStandardHeader + "<a v='" + bytes + "'>" + bytes + "</a>";
        AbsDocument doc;
        ASSERT_TRUE(load(text, doc));
        // The bytes are not decoded, although the header names UTF-8: C3 A9 gives two wide
        // characters, not one. That is why even stray bytes can be saved exactly as they came.
        EXPECT_EQ(doc.root->findAttr(L"v")->value, toWide(bytes));
        EXPECT_EQ(write(doc, L""), text);
    }
}

TEST(AbsXmlWriter, EntitiesAndMarkup)
{
    AbsDocument doc;
    ASSERT_TRUE(load("<a v=\"x &amp; &lt;y&gt; &#233; &quot;q&quot;\">1 &lt; 2 &amp;&amp; &#xE9;</a>", doc));
    // Numeric references do get encoded: both &#233; and &#xE9; become the UTF-8 bytes C3 A9, one
    // wide character per byte, and so match text that held these bytes directly.
    EXPECT_EQ(doc.root->findAttr(L"v")->value, toWide("x & <y> \xC3\xA9 \"q\""));
    EXPECT_EQ(linesOf(*doc.root->children[0]), std::vector<std::wstring>{toWide("1 < 2 && \xC3\xA9")});

    AbsDocument out;
    AbsElem* root = out.newRoot(L"a", 0);
    root->attrs.setValue(L"url", L"\"a.wrl\" \"b's.wrl\" <&>");
    root->attrs.setValue(L"lines", L"one\ntwo\tthree");
    root->addTextLineChild(L"x < y & z > w");
    const std::string saved = write(out, L"");
    // Attributes are written in single quotes, so the apostrophe is escaped and double quotes
    // stay. A > is escaped in text but not in attributes. Line feed and tab must be numeric
    // references, because an XML parser turns the bare characters in an attribute into blanks.
    EXPECT_EQ(saved, kStandardHeader + "<a url='\"a.wrl\" \"b&apos;s.wrl\" &lt;&amp;>' "
                                       "lines='one&#10;two&#09;three'>x &lt; y &amp; z &gt; w</a>");
    AbsDocument back;
    ASSERT_TRUE(load(saved, back));
    EXPECT_EQ(dump(*back.root), dump(*out.root)) << "a line feed in an attribute reads back as a line feed";
}

TEST(XmlFile, SaveAndLoadAFile)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    AbsDocument doc;
    doc.newRoot(L"X3D", 0)->addChild(L"Scene", 0)->attrs.setValue(L"n", toWide("\xE9"));
    const std::wstring path = toWide(dir.file("scene.x3d"));
    RecordingErrors errors;
    ASSERT_TRUE(saveXmlFile(doc, path, &errors, L""));
    EXPECT_EQ(dir.read("scene.x3d"), kStandardHeader + "<X3D>\n  <Scene n='\xE9'/>\n</X3D>");

    AbsDocument back;
    // The target starts with another root, so the next check also proves that a successful load
    // replaces it.
    back.newRoot(L"old", 0);
    ASSERT_TRUE(loadXmlFile(path, back, &errors));
    EXPECT_EQ(dump(*back.root), dump(*doc.root));

    EXPECT_FALSE(loadXmlFile(toWide(dir.file("missing.x3d")), back, &errors));
    EXPECT_EQ(dump(*back.root), dump(*doc.root)) << "a failed load leaves the document";
    // An empty path is refused, and as with the missing file above no message is added.
    EXPECT_FALSE(saveXmlFile(doc, L"", &errors, L""));
    EXPECT_TRUE(errors.messages.empty());
}

TEST(XmlFile, SaveToAPathItCannotWrite)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    AbsDocument doc;
    AbsElem* root = doc.newRoot(L"X3D", 0);
    // Each child takes 35 bytes on its line, so 200 of them make about 7000 bytes, well over the
    // limit of 1000 set below.
    for (int i = 0; i < 200; ++i)
        root->addChild(L"Transform", 0)->attrs.setValue(L"translation", L"1 2 3");
    RecordingErrors errors;
    EXPECT_FALSE(saveXmlFile(doc, toWide(dir.file("missing/scene.x3d")), &errors, L""));

    // Files may not grow beyond 1000 bytes (this holds for root too).
    const std::string target = dir.write("scene.x3d", "precious");
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error instead and saveXmlFile can return false.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = saveXmlFile(doc, toWide(target), &errors, L"");
    // Limit and signal handler apply to the whole process, so both are put back before any check
    // that could print or end the test. The result waits in `written` until then.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    // The old content must still be complete, so a save that fails midway may not have cut or
    // overwritten the target.
    EXPECT_EQ(dir.read("scene.x3d"), "precious");
    EXPECT_TRUE(errors.messages.empty()) << "a plain failure is passed on without a message";
}

TEST(XmlFile, LoadFromBufferTakesBytesAsTheyAre)
{
    // The explicit length keeps the zero byte and what follows: twelve bytes of the first tag, the
    // zero, and four of the second.
    const std::string bytes("<a v='\xE9\xC3\xA9'/>\0<b/>", 17);
    std::vector<char> content(bytes.begin(), bytes.end());
    FileBuffer buffer;
    buffer.assign(std::move(content));
    AbsDocument doc;
    ASSERT_TRUE(loadXmlBuffer(buffer, doc, nullptr));
    EXPECT_EQ(dump(*doc.root), L"a(0 v=[\xE9\xC3\xA9])") << "no code page; the text ends at the zero byte";

    FileBuffer empty;
    // A buffer that was never filled is refused, and the document keeps the root of the load
    // before.
    EXPECT_FALSE(loadXmlBuffer(empty, doc, nullptr));
    EXPECT_EQ(doc.root->name, L"a");
}
