// The scene lists: the row texts and value summaries on small scenes read
// from text and on files of the corpus, the fillers through a WListCtrl, and
// the list dialogs' row helper on a test dialog over a string list.
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"

#include "appframe/WListCtrl.h"
#include "base/Prompter.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "editor/field_values/FieldValueSummary.h"
#include "editor/scene_dialogs/ListDialogRows.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SceneListRows.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/IGFileMan.h"

#include <QDialog>
#include <QHeaderView>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using qwk::GenElem;
using testsupport::RecordingErrors;
using vrml::G3dBase;
using vrml::G3dDoc;
using vrml::G3dField;

// A parse error is a non-fatal expectation, with the collected messages in its output, so the
// caller still gets a document and runs on. The tests keep the returned pointer in a local for as
// long as they use nodes found in it.
std::unique_ptr<G3dDoc> readScene(const std::string& text, const std::wstring& path = L"/scenes/lists.wrl")
{
    auto doc = std::make_unique<G3dDoc>(path, nullptr, true);
    RecordingErrors errors;
    EXPECT_TRUE(doc->readClassicFile(text.data(), text.size(), path, &errors, true)) << errors.joined();
    // The read may have failed by now, so a missing scene skips this step.
    if (GenElem* scene = doc->getScene())
        G3dBase::fixContainerFieldsRecursive(scene);
    return doc;
}

// The cells of a row builder, row by row.
std::vector<std::vector<std::wstring>> rowsOf(const qwk::StringList& cells, int columns)
{
    std::vector<std::vector<std::wstring>> rows;
    // The cells lie in one flat list, row after row, so a row starts at every multiple of the
    // column count. Only whole rows are taken: seven cells at three columns give rows starting at
    // 0 and 3, and cell 6 is left out.
    for (int i = 0; i + columns <= cells.count(); i += columns) {
        rows.emplace_back();
        for (int c = 0; c < columns; ++c)
            rows.back().push_back(cells.get(i + c));
    }
    return rows;
}

// The pointer leads into the document's own tree, so it must not be deleted or used after the
// document is gone. The result can be null when the name is not there, which is why tests that go
// on to use the node check it first.
GenElem* defNode(G3dDoc& doc, const std::wstring& def)
{
    return G3dBase::findNodeByDef(doc.getScene(), def);
}

// ---------------------------------------------------------------- summaries

const char* const kSummaryScene = R"(#VRML V2.0 utf8
DEF Holder Script {
  field SFNode plain Transform {}
  field SFNode named DEF T Transform {}
  field SFNode none NULL
  field MFNode one [ Group {} ]
  field MFNode two [ Group {} Transform {} ]
  field MFNode zero [ ]
  field MFString s1 "only"
  field MFString s0 [ ]
  field MFFloat f3 [ 1 2 3 ]
  field SFBool yes TRUE
  field SFVec3f v 1 2 3
  field SFString word "Café"
}
DEF Sky Background { skyColor [ 0 0 1 ] groundColor [ ] }
DEF Turn OrientationInterpolator { keyValue [ 0 1 0 0, 0 1 0 1 ] }
DEF Pix PixelTexture { image 1 1 1 0xFF }
)";

TEST(FieldValueSummary, TextsByType)
{
    auto doc = readScene(kSummaryScene);
    GenElem* script = defNode(*doc, L"Holder");
    ASSERT_NE(script, nullptr);
    struct Case {
        const wchar_t* node;
        const wchar_t* field;
        const wchar_t* text;
    };
    // The numbers in the scene are counted as whole items of the type: three for skyColor make one
    // color, eight for keyValue make two rotations, while f3 holds three single floats. The
    // singular is used at exactly one, so zero takes the plural. A node with a DEF name ends in a
    // blank after the bracket, and that blank is part of the expected text.
    const Case cases[] = {
        {L"Holder", L"plain", L"Transform"},
        {L"Holder", L"named", L"Transform [ T ] "},
        {L"Holder", L"none", L""},
        {L"Holder", L"one", L"1 node"},
        {L"Holder", L"two", L"2 nodes"},
        {L"Holder", L"zero", L"0 nodes"},
        {L"Holder", L"s1", L"1 item"},
        {L"Holder", L"s0", L"0 items"},
        {L"Holder", L"f3", L"3 items"},
        {L"Holder", L"yes", L"TRUE"},
        {L"Sky", L"skyColor", L"1 color"},
        {L"Sky", L"groundColor", L"0 colors"},
        {L"Turn", L"keyValue", L"2 rotations"},
    };
    for (const Case& c : cases) {
        // All cases fail on the same source lines, so the trace names the node and field at fault.
        SCOPED_TRACE(qwk::toNarrow(std::wstring(c.node) + L"." + c.field));
        GenElem* node = defNode(*doc, c.node);
        ASSERT_NE(node, nullptr);
        const G3dField field = G3dBase::findField(node, c.field);
        // An unknown field name would give a null reference, and comparing its summary would then
        // only hide the typing mistake in the table.
        ASSERT_FALSE(field.isNull());
        EXPECT_EQ(fieldValueSummary(field.type(), field), c.text);
    }
    // The other types are the value's own text form.
    for (const wchar_t* name : {L"v", L"word"}) {
        // Comparing with toString() keeps the test independent of how numbers are written out. The
        // accented letter in "word" takes a non-ASCII character along the same path.
        const G3dField field = G3dBase::findField(script, name);
        ASSERT_NE(field.value(), nullptr);
        EXPECT_EQ(fieldValueSummary(field.type(), field), field.value()->toString()) << qwk::toNarrow(name);
    }
    // One pixel gives a text short enough to come back whole; LongValuesAreCut has the image that
    // does not fit.
    const G3dField image = G3dBase::findField(defNode(*doc, L"Pix"), L"image");
    EXPECT_EQ(fieldValueSummary(qwk::kTypeSFImage, image), image.value()->toString());
}

// The type argument decides how the value is read, whatever the field itself was declared as. A
// mismatch gives an empty text and not "0 items", which is kept for a list that exists and is
// empty, as with s0 in the scene.
TEST(FieldValueSummary, ListTypesWithoutAListAndNullFieldsGiveNothing)
{
    auto doc = readScene(kSummaryScene);
    const G3dField word = G3dBase::findField(defNode(*doc, L"Holder"), L"word");
    // Read as a list type, a single string holds no list to count.
    EXPECT_EQ(fieldValueSummary(qwk::kTypeMFString, word), L"");
    EXPECT_EQ(fieldValueSummary(qwk::kTypeMFImage, word), L"");
    // A default-constructed field refers to nothing, and that is enough for an empty text even
    // with a type that has no list to count.
    EXPECT_EQ(fieldValueSummary(qwk::kTypeSFBool, G3dField()), L"");
}

TEST(FieldValueSummary, ImageListsCountImages)
{
    // The field is built directly and never given a value, so it stands for an image list that is
    // still empty.
    GenElem* field = vrml::makeFieldElem(L"pictures", qwk::kTypeMFImage, 1);
    G3dField ref(field);
    EXPECT_EQ(fieldValueSummary(qwk::kTypeMFImage, ref), L"0 images");
    // The element was made outside any document, so no document will release it and the test has
    // to do so itself.
    ref.deleteIfElement();
}

TEST(FieldValueSummary, LongValuesAreCut)
{
    // Commas count as white space in VRML, so the one after the last point does no harm.
    std::string text = "#VRML V2.0 utf8\nDEF C Coordinate { point [";
    for (int i = 0; i < 400; ++i)
        text += " 1.5 2.5 3.5,";
    text += " ] }\nDEF Pix PixelTexture { image 64 64 4";
    // The pixel count must match the width and height written before it: 64 times 64 is 4096
    // values.
    for (int i = 0; i < 64 * 64; ++i)
        text += " 0xFF0000FF";
    text += " }\n";
    auto doc = readScene(text);
    const G3dField image = G3dBase::findField(defNode(*doc, L"Pix"), L"image");
    const std::wstring full = image.value()->toString();
    // Without this check the next comparison could pass on a short text, where substr returns
    // everything and no cut is tested.
    ASSERT_GT(full.size(), kFieldSummaryMaxChars);
    EXPECT_EQ(fieldValueSummary(qwk::kTypeSFImage, image), full.substr(0, kFieldSummaryMaxChars));
    // The 400 points are 1200 numbers, yet a counted type stays short however long its list is.
    // Only types shown as their text form reach the cut.
    EXPECT_EQ(fieldValueSummary(qwk::kTypeMFVec3f, G3dBase::findField(defNode(*doc, L"C"), L"point")),
              L"400 items");
}

// Unlike the counted list types, these three show the text of their values. The expected text is
// taken from the complete one, so the summary must match its beginning character by character,
// however it is produced.
TEST(FieldValueSummary, LongListsOfTheLargerTypesAreCutToTheSameText)
{
    for (int type : {qwk::kTypeMFVec4f, qwk::kTypeMFMatrix3d, qwk::kTypeMFMatrix4f}) {
        SCOPED_TRACE(type);
        qwk::GenValue value(type);
        // Far more items than the cut shows, and a short list that ends before it.
        for (int count : {2000, 3}) {
            std::wstring words;
            // Neighbouring numbers differ, running from 0.25 to 6.25 and starting over, so a
            // skipped or repeated number would change the text. A quarter is exact in both float
            // and double, so rounding plays no part. With a count of 3 there are 48 numbers, which
            // is twelve vectors of four or three matrices of sixteen.
            for (int i = 0; i < count * 16; ++i)
                words += std::to_wstring(i % 7) + L".25 ";
            ASSERT_TRUE(value.fromString(words));
            GenElem* field = vrml::makeFieldElem(L"values", type, 1);
            ASSERT_TRUE(G3dBase::setTheFieldValue(field, value));
            G3dField ref(field);
            const std::wstring full = ref.value()->toString();
            // One expression serves both lengths, because substr returns the whole text when it is
            // shorter than the limit.
            EXPECT_EQ(fieldValueSummary(type, ref), full.substr(0, kFieldSummaryMaxChars)) << count;
            // Each round makes its own detached field, so it is released here and not after the
            // loop.
            ref.deleteIfElement();
        }
    }
}

// ---------------------------------------------------------------- cell texts

TEST(SceneListTexts, AccessMetadataAndIsNodeTexts)
{
    // The bits are 1 for field, 2 for eventIn and 4 for eventOut. Partial sums list their names in
    // that order, so 5, being 1 + 4, reads "field, eventOut", while all three together, 7, have a
    // name of their own.
    const std::pair<int, const wchar_t*> access[] = {
        {1, L"field"},          {2, L"eventIn"},         {4, L"eventOut"},          {7, L"exposedField"},
        {3, L"field, eventIn"}, {5, L"field, eventOut"}, {6, L"eventIn, eventOut"}, {0, L""},
    };
    for (const auto& [bits, text] : access)
        EXPECT_EQ(fieldAccessText(bits), text) << bits;

    // Carriage returns vanish and every line feed becomes a bar, so a Windows line end gives one
    // bar and not two. A line feed at the very end still leaves its bar.
    EXPECT_EQ(metaContentText(L"a\r\nb"), L"a|b");
    EXPECT_EQ(metaContentText(L"one\ntwo\n"), L"one|two|");
    EXPECT_EQ(metaContentText(L"\r"), L"");

    auto doc = readScene("#VRML V2.0 utf8\nDEF M Material {}\nMaterial {}\n");
    GenElem* scene = doc->getScene();
    // The brackets are tight here, unlike the "[ T ]" of the field summaries, but the closing
    // blank is there as well. The two formats are separate and must not be merged without changing
    // these texts.
    EXPECT_EQ(isLinkNodeText(defNode(*doc, L"M")), L"Material [M] ");
    // The second Material has no DEF name to search for, so it is reached as the last child of the
    // scene.
    EXPECT_EQ(isLinkNodeText(scene->getChild(scene->childCount() - 1)), L"Material");
    EXPECT_EQ(isLinkNodeText(nullptr), L"");
}

// Several tests count on the exact contents: four named nodes, two prototypes, two external ones,
// two routes and four fields on Proc. S is nested and used twice, Empty has no body and Nowhere
// has no URL, so each covers an edge case. An addition here changes the expected rows further
// down.
const char* const kListScene = R"(#VRML V2.0 utf8
PROTO Wheel [ field SFFloat size 1 ] { Transform { } }
PROTO Empty [ ] { }
EXTERNPROTO Far [ field SFFloat size ] [ "far.wrl#Far", "other.wrl" ]
EXTERNPROTO Nowhere [ ] [ ]
DEF A Transform { children [ DEF S Shape { } USE S ] }
DEF B TimeSensor { }
ROUTE B.fraction_changed TO A.set_scale
ROUTE B.isActive TO A.set_translation
DEF Proc Script {
  eventIn SFTime go
  field SFBool ready TRUE
  eventOut SFTime done
  field MFNode parts [ ]
}
)";

TEST(SceneListRows, OneRowPerItemOfTheScope)
{
    auto doc = readScene(kListScene);
    GenElem* scene = doc->getScene();
    struct Case {
        const char* name;
        // The builders share one signature, a scope and a list to append cells to, so a plain
        // function pointer can stand for each of them.
        void (*rows)(GenElem*, qwk::StringList&);
        int columns;
        std::vector<std::vector<std::wstring>> expected;
    };
    // S stands between A and B because the walk goes into children before moving on, and USE S
    // adds no second row. A prototype's type is that of its first body node, so Empty has a blank
    // cell. The external prototypes do not appear among the prototypes.
    const Case cases[] = {
        {"named nodes",
         namedNodeRows,
         3,
         {{L"1", L"A", L"Transform"},
          {L"2", L"S", L"Shape"},
          {L"3", L"B", L"TimeSensor"},
          {L"4", L"Proc", L"Script"}}},
        {"prototypes", protoRows, 3, {{L"1", L"Wheel", L"Transform"}, {L"2", L"Empty", L""}}},
        {"routes",
         routeRows,
         5,
         {{L"1", L"B", L"fraction_changed", L"A", L"set_scale"},
          {L"2", L"B", L"isActive", L"A", L"set_translation"}}},
        {"imports", importRows, 4, {}},
        {"exports", exportRows, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qwk::StringList cells;
        c.rows(scene, cells);
        EXPECT_EQ(rowsOf(cells, c.columns), c.expected);
        // A fresh list is needed, since the cells of the first call would otherwise be counted
        // too.
        qwk::StringList none;
        c.rows(nullptr, none);
        EXPECT_EQ(none.count(), 0);
    }

    // An external prototype's URL cell is the first URL, empty without one.
    qwk::StringList cells;
    externProtoRows(scene, cells);
    const auto rows = rowsOf(cells, 4);
    // Cell 2, the type, is not checked here because it depends on whether the declaration has been
    // loaded; the test with OneDocFileMan covers it. The size is asserted first because the lines
    // below index into the rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], L"1");
    EXPECT_EQ(rows[0][1], L"Far");
    EXPECT_EQ(rows[0][3], L"far.wrl#Far");
    EXPECT_EQ(rows[1][0], L"2");
    EXPECT_EQ(rows[1][1], L"Nowhere");
    EXPECT_EQ(rows[1][3], L"");
}

// Serves one prepared document for every URL and counts the reads; it sits
// in the globals' slot for its lifetime.
class OneDocFileMan : public vrml::IGFileMan {
  public:
    // The manager in place is remembered before this one takes the slot, so the destructor can put
    // it back. Nested instances must therefore end in reverse order, which local variables do.
    OneDocFileMan() : previous_(vrml::G3dGlobals::instance().fileMan())
    {
        vrml::G3dGlobals::instance().setFileMan(this);
    }
    ~OneDocFileMan() override { vrml::G3dGlobals::instance().setFileMan(previous_); }

    void clear() override {}
    void setDownloadOptions(bool, qwk::QwkErrorHandler*) override {}
    // Both arguments are ignored, so any request is answered with the same document, or with null
    // until one has been set.
    G3dDoc* loadDocument(const std::wstring&, const std::wstring&) override
    {
        ++loads;
        return document;
    }
    G3dDoc* loadFromUrlList(const qwk::StringList&, const qwk::StringList&, const std::wstring&,
                            std::wstring&, std::wstring&, std::wstring&, std::wstring&, bool&) override
    {
        // The URL list loaders deliver nothing but still count, so a fetch that takes this way
        // cannot go unnoticed.
        ++loads;
        return nullptr;
    }
    G3dDoc* loadFirstOf(const qwk::StringList&, const std::wstring&, std::wstring&, std::wstring&,
                        std::wstring&, bool&) override
    {
        ++loads;
        return nullptr;
    }
    // A lookup among loaded documents is no fetch, so it is not counted; the null answer sends a
    // caller on to a real load.
    G3dDoc* findLoaded(const std::wstring&, const std::wstring&) override { return nullptr; }

    // Borrowed from the test, which must keep the document alive while this manager is in use.
    G3dDoc* document = nullptr;
    int loads = 0;

  private:
    vrml::IGFileMan* previous_;
};

TEST(SceneListRows, ExternalPrototypesShowTheTypeOfALoadedDeclarationAndFetchNothing)
{
    // Declared before the file manager, the library is destroyed after it, so the manager never
    // holds a pointer to a document that is gone. It is also read before the manager takes the
    // slot, which keeps that read out of the count.
    auto library =
        readScene("#VRML V2.0 utf8\nPROTO Far [ field SFFloat size 1 ] { Group { } }\n", L"/scenes/far.wrl");
    OneDocFileMan fileMan;
    fileMan.document = library.get();
    auto doc = readScene(kListScene);
    GenElem* scene = doc->getScene();
    // Reading the scene may itself have asked for documents, so the count is compared with this
    // starting value and not with zero.
    const int readLoads = fileMan.loads;

    qwk::StringList before;
    externProtoRows(scene, before);
    EXPECT_EQ(rowsOf(before, 4)[0][2], L"");
    EXPECT_EQ(fileMan.loads, readLoads);

    // Once the declaration is loaded, its first body node names the type.
    ASSERT_NE(G3dBase::loadExternProtoDecl(G3dBase::getExternProto(scene, 0)), nullptr);
    // The explicit load above may have raised the count, so a new starting value is needed before
    // the second listing.
    const int loaded = fileMan.loads;
    qwk::StringList after;
    externProtoRows(scene, after);
    EXPECT_EQ(rowsOf(after, 4)[0], (std::vector<std::wstring>{L"1", L"Far", L"Group", L"far.wrl#Far"}));
    // Nowhere has no URL to load from, so its type stays blank although Far now shows one.
    EXPECT_EQ(rowsOf(after, 4)[1][2], L"");
    EXPECT_EQ(fileMan.loads, loaded);
}

TEST(SceneListRows, FieldRowsShowAValueOnlyForFieldsWithAnInitialValue)
{
    auto doc = readScene(kListScene);
    qwk::StringList cells;
    fieldRows(defNode(*doc, L"Proc"), cells);
    // The two events have blank values because they hold no initial one. An empty node list does
    // have a value, so parts reads "0 nodes" and not a blank.
    const std::vector<std::vector<std::wstring>> expected{
        {L"go", L"SFTime", L"eventIn", L""},
        {L"ready", L"SFBool", L"field", L"TRUE"},
        {L"done", L"SFTime", L"eventOut", L""},
        {L"parts", L"MFNode", L"field", L"0 nodes"},
    };
    EXPECT_EQ(rowsOf(cells, 4), expected);

    // A working copy's field with the access bits 1 and 2 together.
    GenElem* holder = G3dBase::detachedCopy(defNode(*doc, L"Proc"));
    ASSERT_NE(holder, nullptr);
    // The access value 3 is 1 + 2. The field bit is among them, so the row shows a value although
    // the field is an eventIn too. Adding it to a detached copy leaves Proc in the document as it
    // was.
    G3dBase::appendFieldElem(holder, 3, qwk::kTypeMFString, L"both");
    qwk::StringList more;
    fieldRows(holder, more);
    const auto rows = rowsOf(more, 4);
    // The copy has the four fields of Proc and the new one behind them, so the row to look at is
    // index 4.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4], (std::vector<std::wstring>{L"both", L"MFString", L"field, eventIn", L"0 items"}));
    // The copy hangs in no document, so the test deletes it.
    delete holder;
}

TEST(SceneListRows, ImportsExportsIsLinksAndMetadata)
{
    auto doc = readScene(kListScene);
    GenElem* scene = doc->getScene();
    G3dBase::addExport(scene, L"A", L"Outside");
    // The statement is appended as a bare element at the end of the scene. The three setters below
    // supply the names, which become the cells after the row number.
    GenElem* import = scene->addChild(0, L"IMPORT", scene->childCount(), L"", L"", L"", L"");
    ASSERT_NE(import, nullptr);
    G3dBase::setInlineDef(import, L"Room");
    G3dBase::setExportedDef(import, L"Lamp");
    G3dBase::setAs(import, L"RoomLamp");

    qwk::StringList exports, imports;
    exportRows(scene, exports);
    importRows(scene, imports);
    EXPECT_EQ(rowsOf(exports, 3), (std::vector<std::vector<std::wstring>>{{L"1", L"A", L"Outside"}}));
    EXPECT_EQ(rowsOf(imports, 4),
              (std::vector<std::vector<std::wstring>>{{L"1", L"Room", L"Lamp", L"RoomLamp"}}));

    qwk::StringList external, internal, links;
    external.add(L"size");
    external.add(L"shape");
    internal.add(L"scale");
    internal.add(L"children");
    // The three lists are parallel: entry i of each makes up row i, so they must have the same
    // length and order. These rows carry no number in front, unlike those of the scene's own
    // lists.
    isLinkRows(external, {defNode(*doc, L"A"), defNode(*doc, L"B")}, internal, links);
    EXPECT_EQ(rowsOf(links, 3),
              (std::vector<std::vector<std::wstring>>{{L"size", L"Transform [A] ", L"scale"},
                                                      {L"shape", L"TimeSensor [B] ", L"children"}}));

    qwk::StringList names, contents, metas;
    names.add(L"author");
    contents.add(L"a\r\nb");
    metaRows(names, contents, metas);
    EXPECT_EQ(rowsOf(metas, 2), (std::vector<std::vector<std::wstring>>{{L"author", L"a|b"}}));
}

std::filesystem::path corpusFile(const char* relative)
{
    return std::filesystem::path(ORVEL_CORPUS_DIR) / relative;
}

TEST(SceneListRows, CorpusScriptRoutesAndNames)
{
    const auto path = corpusFile("openvrml-tests/models/Click.wrl");
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    G3dDoc doc(qwk::toWide(path.string()), nullptr, true);
    // The document is loaded from disk here and not through readScene, so the row builders also
    // work on a scene that has not had readScene's container field pass.
    ASSERT_TRUE(doc.loadFile(qwk::toWide(path.string())));
    GenElem* scene = doc.getScene();

    qwk::StringList routes;
    routeRows(scene, routes);
    EXPECT_EQ(rowsOf(routes, 5), (std::vector<std::vector<std::wstring>>{
                                     {L"1", L"TS", L"isOver", L"OpenVault", L"combinationEntered"},
                                     {L"2", L"TS", L"touchTime", L"OpenVault", L"openVault"},
                                     {L"3", L"OpenVault", L"vaultUnlocked", L"Click", L"startTime"}}));

    qwk::StringList fields;
    fieldRows(G3dBase::findNodeByDef(scene, L"OpenVault"), fields);
    EXPECT_EQ(rowsOf(fields, 4),
              (std::vector<std::vector<std::wstring>>{{L"openVault", L"SFTime", L"eventIn", L""},
                                                      {L"combinationEntered", L"SFBool", L"eventIn", L""},
                                                      {L"vaultUnlocked", L"SFTime", L"eventOut", L""},
                                                      {L"unlocked", L"SFBool", L"field", L"FALSE"}}));

    qwk::StringList names;
    namedNodeRows(scene, names);
    // Number and position say the same thing, so only the name and type are kept, joined as
    // "TS:TouchSensor" for a shorter comparison.
    std::vector<std::wstring> defs;
    for (const auto& row : rowsOf(names, 3))
        defs.push_back(row[1] + L":" + row[2]);
    EXPECT_EQ(defs, (std::vector<std::wstring>{L"OpenVault:Script", L"Click:AudioClip", L"TS:TouchSensor"}));
}

// ---------------------------------------------------------------- fillers

std::vector<std::wstring> headerTitles(const WListCtrl& list)
{
    std::vector<std::wstring> titles;
    for (int c = 0; c < list.columnCount(); ++c)
        titles.push_back(list.headerItem()->text(c).toStdWString());
    return titles;
}

std::vector<int> columnWidths(const WListCtrl& list)
{
    std::vector<int> widths;
    for (int c = 0; c < list.columnCount(); ++c)
        widths.push_back(list.columnWidth(c));
    return widths;
}

std::vector<std::wstring> rowTexts(const WListCtrl& list, int row)
{
    std::vector<std::wstring> texts;
    // Qt returns null for a row that does not exist. The loop then adds nothing, and a missing row
    // shows up as an empty vector in the comparison instead of a crash.
    const QTreeWidgetItem* item = list.topLevelItem(row);
    for (int c = 0; item && c < list.columnCount(); ++c)
        texts.push_back(item->text(c).toStdWString());
    return texts;
}

TEST(SceneListFillers, ColumnsOfEveryList)
{
    struct Case {
        const char* name;
        void (*set)(WListCtrl&);
        std::vector<std::wstring> titles;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"named", setNamedNodeColumns, {L"Node #", L"Name", L"Type"}, {80, 160, 160}},
        {"protos", setProtoColumns, {L"Proto #", L"Name", L"Principal Type"}, {80, 160, 160}},
        {"externs",
         setExternProtoColumns,
         {L"ExternProto #", L"Name", L"Principal Type", L"Url"},
         {90, 120, 120, 160}},
        {"routes",
         setRouteColumns,
         {L"Route #", L"From Node", L"Event Out", L"To Node", L"Event In"},
         {80, 160, 160, 160, 160}},
        {"imports",
         setImportColumns,
         {L"Import #", L"Inline Name", L"Exported Name", L"Imported Name"},
         {80, 160, 160, 160}},
        {"exports", setExportColumns, {L"Export #", L"Local Name", L"Exported Name"}, {80, 160, 160}},
        {"fields", setFieldColumns, {L"Name", L"Type", L"Access", L"Value"}, {80, 80, 80, 170}},
        {"is", setIsLinkColumns, {L"External Field", L"Internal Node", L"Internal Field"}, {160, 160, 160}},
        {"meta", setMetaColumns, {L"Name", L"Content"}, {100, 500}},
    };
    WListCtrl list;
    // The list starts with two columns of other widths, and every case reuses it. Each setter must
    // therefore replace what it finds: the exports need three columns right after the imports had
    // four.
    setMetaColumns(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(list);
        EXPECT_EQ(headerTitles(list), c.titles);
        EXPECT_EQ(columnWidths(list), c.widths);
        // The alignment is a set of flags that may include a vertical part, so only the left bit
        // is tested.
        for (int i = 0; i < list.columnCount(); ++i)
            EXPECT_TRUE(list.headerItem()->textAlignment(i) & Qt::AlignLeft) << i;
    }
}

TEST(SceneListFillers, RefillsRenumberAndKeepColumnsOnRequest)
{
    auto doc = readScene(kListScene);
    GenElem* scene = doc->getScene();
    WListCtrl list;
    fillRouteList(list, scene, true);
    EXPECT_EQ(list.columnCount(), 5);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(rowTexts(list, 0),
              (std::vector<std::wstring>{L"1", L"B", L"fraction_changed", L"A", L"set_scale"}));

    // After a removal the rows are numbered from 1 again.
    G3dBase::removeRoute(scene, L"B", L"fraction_changed", L"A", L"set_scale");
    fillRouteList(list, scene, true);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(rowTexts(list, 0),
              (std::vector<std::wstring>{L"1", L"B", L"isActive", L"A", L"set_translation"}));

    // Without columns the list keeps the ones it has; a null scope gives no rows.
    setRouteColumns(list);
    // Route columns are 160 wide when set up, so a width of 33 that survives the next fill proves
    // the columns were not built again.
    list.setColumnWidth(1, 33);
    // Rows of three cells go into a list of five columns here, and all four named nodes must still
    // appear.
    fillNamedNodeList(list, scene, false);
    EXPECT_EQ(list.columnCount(), 5);
    EXPECT_EQ(list.columnWidth(1), 33);
    EXPECT_EQ(list.topLevelItemCount(), 4);
    // The columns are set even without a scope, and the four rows from the fill before must be
    // gone.
    fillExportList(list, nullptr, true);
    EXPECT_EQ(headerTitles(list), (std::vector<std::wstring>{L"Export #", L"Local Name", L"Exported Name"}));
    EXPECT_EQ(list.topLevelItemCount(), 0);

    // The scope without routes shows the five columns and no rows.
    auto empty = readScene("#VRML V2.0 utf8\nGroup {}\n");
    fillRouteList(list, empty->getScene(), true);
    EXPECT_EQ(list.columnCount(), 5);
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

TEST(SceneListFillers, ParallelListFillers)
{
    auto doc = readScene(kListScene);
    WListCtrl list;
    qwk::StringList external, internal;
    external.add(L"size");
    internal.add(L"scale");
    fillIsLinkList(list, external, {defNode(*doc, L"A")}, internal, true);
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(rowTexts(list, 0), (std::vector<std::wstring>{L"size", L"Transform [A] ", L"scale"}));

    qwk::StringList names, contents;
    names.add(L"note");
    contents.add(L"x\r\ny");
    fillMetaList(list, names, contents, true);
    EXPECT_EQ(headerTitles(list), (std::vector<std::wstring>{L"Name", L"Content"}));
    EXPECT_EQ(rowTexts(list, 0), (std::vector<std::wstring>{L"note", L"x|y"}));

    // The same list goes from two columns to four. Rows count from zero, so row 1 is the second
    // field of Proc.
    fillFieldList(list, defNode(*doc, L"Proc"), true);
    EXPECT_EQ(list.topLevelItemCount(), 4);
    EXPECT_EQ(rowTexts(list, 1), (std::vector<std::wstring>{L"ready", L"SFBool", L"field", L"TRUE"}));
}

// ---------------------------------------------------------------- list dialogs

// Keeps the texts of the boxes it answers; installed for its lifetime.
class BoxRecorder : public qwk::ScriptedPrompter {
  public:
    // Installing this prompter hands back the one it replaces, kept for the destructor. Since
    // texts is declared before previous_, it is already constructed when the prompter goes in.
    BoxRecorder() : previous_(qwk::setPrompter(this)) {}
    ~BoxRecorder() override { qwk::setPrompter(previous_); }
    Button messageBox(const std::wstring& text, const std::wstring&, Buttons, Icon) override
    {
        texts.push_back(text);
        return Button::Ok;
    }
    std::vector<std::wstring> texts;

  private:
    qwk::Prompter* previous_;
};

// A list dialog over a string list, with the usual Delete, Up and Down.
class WordsDialog : public QDialog {
  public:
    // The same number goes to the row helper and into the list's object name, which is how the two
    // are tied together here.
    static constexpr int kListId = scene_list_id::kMetas;

    // The helper is constructed before the list exists, so it can only look for the list later,
    // when asked. The callback captures this, which ties it to the dialog's lifetime.
    WordsDialog() : rows_(*this, kListId, [this](WListCtrl& list) { fill(list); })
    {
        auto* list = new WListCtrl(this);
        list->setObjectName(QString::number(kListId));
        // The first fill has to wait until the list has been created and named. It reads words,
        // whose initial values are in place before the constructor's body runs.
        rows_.refresh();
    }

    bool onDelete()
    {
        // The helper gets the size of the collection and not of the list, so a stale row cannot
        // lead to an erase past the end. A negative result means it has already shown the message.
        const int row = rows_.selectedItem(static_cast<int>(words.size()), L"Select a word to delete.");
        if (row < 0)
            return false;
        words.erase(words.begin() + row);
        rows_.refresh();
        return true;
    }
    bool onMove(int delta)
    {
        // The helper decides whether the move is possible and which two rows trade places; the
        // dialog only supplies the swap on its own data. The result tells whether anything moved.
        return rows_.moveSelected(delta, static_cast<int>(words.size()), L"Select a word to move.",
                                  [this](int i, int j) { std::swap(words[i], words[j]); });
    }

    std::vector<std::wstring> listed() const
    {
        std::vector<std::wstring> texts;
        // Column 1 is the content, which holds the word; column 0 is the same "w" in each row. The
        // words have no line breaks, so the bar replacement leaves them equal to the entries in
        // the collection.
        for (int r = 0; r < list()->topLevelItemCount(); ++r)
            texts.push_back(list()->topLevelItem(r)->text(1).toStdWString());
        return texts;
    }
    WListCtrl* list() const { return rows_.list(); }
    ListDialogRows& rows() { return rows_; }

    // Public so that a test can change the collection without a refresh. The order of the words is
    // the order of the rows.
    std::vector<std::wstring> words{L"alpha", L"beta", L"gamma"};

  private:
    void fill(WListCtrl& list)
    {
        qwk::StringList names, contents;
        for (const std::wstring& w : words) {
            names.add(L"w");
            contents.add(w);
        }
        fillMetaList(list, names, contents, true);
    }

    ListDialogRows rows_;
};

TEST(ListDialogRows, DeleteWithoutASelectionShowsTheMessageAndChangesNothing)
{
    // The recorder must be in place before the first action that can open a message box.
    BoxRecorder boxes;
    WordsDialog dialog;
    ASSERT_NE(dialog.list(), nullptr);
    EXPECT_EQ(dialog.listed(), dialog.words);

    EXPECT_FALSE(dialog.onDelete());
    EXPECT_EQ(boxes.texts, std::vector<std::wstring>{L"Select a word to delete."});
    EXPECT_EQ(dialog.words.size(), 3u);
    EXPECT_EQ(dialog.listed().size(), 3u);

    // Rows count from zero, so this selects "beta".
    dialog.rows().selectRow(1);
    EXPECT_TRUE(dialog.onDelete());
    EXPECT_EQ(dialog.words, (std::vector<std::wstring>{L"alpha", L"gamma"}));
    EXPECT_EQ(dialog.listed(), dialog.words);
}

TEST(ListDialogRows, ARowBeyondTheCollectionIsRefused)
{
    BoxRecorder boxes;
    WordsDialog dialog;
    dialog.rows().selectRow(2);
    // The collection shrank behind the list's back.
    dialog.words.pop_back();
    // The list still shows three rows with row 2 selected, but the collection now has only rows 0
    // and 1. The helper treats this like no selection at all: the message and -1.
    EXPECT_EQ(dialog.rows().selectedItem(static_cast<int>(dialog.words.size()), L"Select one."), -1);
    EXPECT_EQ(boxes.texts, std::vector<std::wstring>{L"Select one."});
    EXPECT_EQ(dialog.words.size(), 2u);
}

TEST(ListDialogRows, UpAndDownSelectTheMovedRowAndStopAtTheEnds)
{
    BoxRecorder boxes;
    WordsDialog dialog;
    EXPECT_FALSE(dialog.onMove(-1));
    EXPECT_EQ(boxes.texts, std::vector<std::wstring>{L"Select a word to move."});

    dialog.rows().selectRow(2);
    EXPECT_TRUE(dialog.onMove(-1));
    EXPECT_EQ(dialog.words, (std::vector<std::wstring>{L"alpha", L"gamma", L"beta"}));
    EXPECT_EQ(dialog.listed(), dialog.words);
    // The selection follows the moved word from row 2 to row 1, which is why the next Up works
    // without selecting again.
    EXPECT_EQ(dialog.list()->getSelectedRow(), 1);

    EXPECT_TRUE(dialog.onMove(-1));
    EXPECT_EQ(dialog.list()->getSelectedRow(), 0);
    // Up on the first row and Down on the last do nothing.
    EXPECT_FALSE(dialog.onMove(-1));
    EXPECT_EQ(dialog.words, (std::vector<std::wstring>{L"gamma", L"alpha", L"beta"}));
    dialog.rows().selectRow(2);
    // Row 2 is the last of three, so a step down would swap with index 3, which does not exist.
    EXPECT_FALSE(dialog.onMove(1));
    EXPECT_EQ(dialog.words, (std::vector<std::wstring>{L"gamma", L"alpha", L"beta"}));
    EXPECT_EQ(dialog.list()->getSelectedRow(), 2);
    // The one message is from the first call, made without a selection. Stopping at either end is
    // silent.
    EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST(ListDialogRows, RefreshWithoutTheListFillsNothing)
{
    QDialog dialog;
    int fills = 0;
    // This dialog has no child widgets, so the helper has nothing to find. Such a helper can still
    // be constructed, and its refresh reports false without calling the filler.
    ListDialogRows rows(dialog, scene_list_id::kProtos, [&](WListCtrl&) { ++fills; });
    EXPECT_EQ(rows.list(), nullptr);
    EXPECT_FALSE(rows.refresh());
    EXPECT_EQ(fills, 0);
}

} // namespace
