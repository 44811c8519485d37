// Elements handed to the read stream lent (name and attributes, their content after) go
// where the reader says: made at once, gathered typed, or left out with their content.
#include "XmlTestVocabulary.h"

#include "base/FileBuffer.h"
#include "docmodel/AgvElemStream.h"
#include "docmodel/GenAgvReadStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace docmodeltest;
using qwk::AgvLentAttr;

namespace {

// Opens each Group under the root as it comes; below those, an element whose DEF is
// "whole" comes typed and every other one is made at once from its lent attributes. An
// element named failName fails as it opens, a Shape whose DEF is closeFailDef as it closes.
class LentTestReader : public TestAgvReader {
  public:
    using TestAgvReader::TestAgvReader;

    GenElem* openChild(const AgvElem& in, GenElem* parent) override
    {
        if (in.name != L"Group")
            return nullptr;
        GenElem* group = parent->appendChild(0, in.name, L"", L"", L"", L"");
        readAttrs(in.name, in.attrs, group);
        return group;
    }
    LentRead openLent(const std::wstring& name, const std::vector<AgvLentAttr>& attrs, GenElem* parent,
                      GenElem*& opened) override
    {
        for (const AgvLentAttr& attr : attrs)
            if (*attr.name == L"DEF" && attr.value->getString() == L"whole")
                return LentRead::Typed;
        if (name == failName)
            throw std::runtime_error("unreadable element");
        opened = parent->appendChild(0, name, L"", L"", L"", L"");
        if (!opened)
            return LentRead::Skipped;
        for (const AgvLentAttr& attr : attrs) {
            if (takeLent)
                readLentAttr(name, attr, opened);
            else
                readAttr(name, *attr.name, *attr.value, opened);
        }
        return LentRead::Opened;
    }
    void closeLent(const std::wstring& name, GenElem* opened, GenElem*) override
    {
        if (name == L"Shape" && opened->getDEF() == closeFailDef)
            throw std::runtime_error("unreadable element");
        closed.push_back(name + L" " + opened->getDEF());
    }

    std::wstring closeFailDef;
    std::vector<std::wstring> closed;
    // Reads the attributes of elements made at once through readLentAttr.
    bool takeLent = false;
};

// A document read from XML text through a LentTestReader, set up before the read.
struct LentScene {
    XmlTestFactory factory;
    TestDoc doc{&factory, false};
    RecordingErrors errors;
    LentTestReader reader{&errors};

    // Streams the text into the document; rootTaken is what the stream says of its root.
    void read(const std::string& xml, bool& rootTaken)
    {
        qwk::FileBuffer buffer;
        buffer.assign(std::vector<char>(xml.begin(), xml.end()));
        qwk::GenAgvReadStream stream(reader, &doc);
        ASSERT_TRUE(qwk::AgvDocument::streamXmlBuffer(buffer, &errors, &factory, stream));
        rootTaken = stream.read();
    }
};

TEST(GenAgvReadStream, LentElementsAreOpenedGatheredOrLeftOutAsTheReaderSays)
{
    const std::string xml = "<Scene><Group DEF='top'>"
                            "<Note>said</Note>"
                            "<Group DEF='g'><Shape DEF='inner'/></Group>"
                            "<Shape DEF='b'/><Shape DEF='c'/>"
                            "<Note DEF='whole'><Group/>fail<![CDATA[kept]]></Note>"
                            "</Group></Scene>";
    LentScene scene;
    scene.reader.failName = L"Group";
    scene.reader.closeFailDef = L"b";
    bool rootTaken = false;
    ASSERT_NO_FATAL_FAILURE(scene.read(xml, rootTaken));
    EXPECT_TRUE(rootTaken);

    // The Group that fails as it opens is left out with its Shape; the Shape that fails
    // as it closes stays as made; the Note read whole reports its own failures.
    GenElem* top = scene.doc.scene()->getChild(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getDEF(), L"top");
    ASSERT_EQ(top->childCount(), 4);
    GenElem* said = top->getChild(0);
    ASSERT_EQ(said->childCount(), 1);
    EXPECT_EQ(said->getChild(0)->getAttrString(L"value"), L"said");
    EXPECT_EQ(top->getChild(1)->getDEF(), L"b");
    EXPECT_EQ(top->getChild(2)->getDEF(), L"c");
    GenElem* whole = top->getChild(3);
    EXPECT_EQ(whole->getDEF(), L"whole");
    ASSERT_EQ(whole->childCount(), 1);
    EXPECT_EQ(whole->getChild(0)->getAttrString(L"value"), L"kept");
    EXPECT_EQ(scene.reader.closed, (std::vector<std::wstring>{L"Note ", L"Shape c"}));
    EXPECT_EQ(scene.errors.messages,
              (std::vector<std::wstring>{L"Error reading element: Group", L"Error reading element: Shape",
                                         L"Error reading element: Group", L"Error reading element: Note"}));
}

TEST(GenAgvReadStream, LentValuesMovedIntoTheDocumentLeaveEveryElementItsOwn)
{
    // The parser lends each attribute from one scratch value per name, which the reader
    // takes: the element after one that took it reads its own value (an empty list too),
    // and an element gathered typed instead keeps its values whole.
    const std::string xml = "<Scene><Group DEF='top'>"
                            "<Shape DEF='a' family='\"A\" \"B\"'/><Shape DEF='b' family=''/>"
                            "<Shape DEF='whole' family='\"W\"'/><Shape DEF='c' family='\"C\"'/>"
                            "</Group></Scene>";
    LentScene scene;
    scene.reader.takeLent = true;
    bool rootTaken = false;
    ASSERT_NO_FATAL_FAILURE(scene.read(xml, rootTaken));

    GenElem* top = scene.doc.scene()->getChild(0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->childCount(), 4);
    const std::vector<std::wstring> defs{L"a", L"b", L"whole", L"c"};
    const std::vector<std::wstring> families{L"\"A\" \"B\"", L"", L"\"W\"", L"\"C\""};
    for (int i = 0; i < 4; ++i) {
        GenElem* shape = top->getChild(i);
        EXPECT_EQ(shape->getDEF(), defs[i]);
        const qwk::GenAttr* family = shape->findAttr(L"family");
        ASSERT_NE(family, nullptr) << i;
        qwk::GenValue expected(qwk::kTypeMFString);
        expected.fromString(families[i]);
        EXPECT_TRUE(family->value().equals(expected)) << i << ": " << family->value().toString();
    }
    EXPECT_TRUE(scene.errors.messages.empty());
}

} // namespace
