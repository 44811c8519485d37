// The field value table: for every value type, the fields pane, the
// default-value editor, the value summaries and the value grid give the same
// answer (dialog, title, stored copy, count, typed number).
#include "appframe/FieldValueTable.h"
#include "appframe/CtrlGridMF.h"
#include "appframe/ValueDialogs.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ItemLists.h"
#include "base/WideText.h"
#include "docmodel/GenValue.h"
#include "editor/field_values/FieldDefaultValue.h"
#include "editor/field_values/FieldDialogDispatch.h"
#include "editor/field_values/FieldValueSummary.h"
#include "editor/proto/DetachedElems.h"
#include "tests/base/RecordingPrompter.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vrml::G3dField;

// Records which dialog opened under which title, then answers OK with the
// value as it came or Cancel.
class RecordingDialogs : public ValueDialogs {
  public:
    // Compared field by field through the defaulted operator, so one EXPECT_EQ on the list of
    // calls checks the dialogs opened, their titles and their order together.
    struct Call {
        std::string entry;
        std::wstring title;
        bool operator==(const Call&) const = default;
        // GoogleTest finds this friend by argument-dependent lookup and uses it when lists of
        // calls differ, so a failure reads as color "f" instead of a dump of bytes.
        friend void PrintTo(const Call& call, std::ostream* out)
        {
            *out << call.entry << " \"" << qwk::toNarrow(call.title) << "\"";
        }
    };
    // Grows with each dialog and is not emptied here; a test clears it before each caller it wants
    // to look at alone.
    std::vector<Call> calls;
    // The answer given to every dialog until a test changes it: true plays OK, false plays Cancel.
    bool ok = true;

    // clang-format off
    bool editBool(const std::wstring& t, bool&) override { return take("bool", t); }
    // The value parameters stay unnamed because no override touches them. After OK the caller
    // therefore stores exactly the copy it handed in, which lets the tests compare the field's
    // text before and after.
    bool editColor(const std::wstring& t, qwk::Color3F&) override { return take("color", t); }
    bool editColorRGBA(const std::wstring& t, qwk::Color4F&) override { return take("colorRGBA", t); }
    // Doubles, floats and times are all expected to arrive here, so the recorded entry "double"
    // does not tell them apart; the test's trace does.
    bool editDouble(const std::wstring& t, double&) override { return take("double", t); }
    bool editInt32(const std::wstring& t, int32_t&) override { return take("int32", t); }
    bool editRotation(const std::wstring& t, qwk::Rotation3D&) override { return take("rotation", t); }
    bool editVec2(const std::wstring& t, qwk::Point2D&) override { return take("vec2", t); }
    bool editVec3(const std::wstring& t, qwk::Point3D&) override { return take("vec3", t); }
    bool editString(const std::wstring& t, std::wstring&) override { return take("string", t); }
    bool editImage(const std::wstring& t, qwk::ImageHandle*) override { return take("image", t); }
    bool editBoolList(const std::wstring& t, qwk::BoolList&) override { return take("bools", t); }
    bool editColorList(const std::wstring& t, qwk::Color3FList&) override { return take("colors", t); }
    bool editColorRGBAList(const std::wstring& t, qwk::Color4FList&) override { return take("colorsRGBA", t); }
    bool editDoubleList(const std::wstring& t, qwk::DoubleList&) override { return take("doubles", t); }
    bool editInt32List(const std::wstring& t, qwk::LongList&) override { return take("int32s", t); }
    bool editRotationList(const std::wstring& t, qwk::Rotation3DList&) override { return take("rotations", t); }
    bool editVec2List(const std::wstring& t, qwk::Point2DList&) override { return take("vec2s", t); }
    bool editVec3List(const std::wstring& t, qwk::Point3DList&) override { return take("vec3s", t); }
    bool editImageList(const std::wstring& t, qwk::ImageRefList&) override { return take("images", t); }
    // clang-format on
    bool editStringList(const std::wstring& t, qwk::StringList&, const StringListStyle& style) override
    {
        // Indexed by the integer value of the style's editor, so the order of these names must
        // follow the order of StringListEditor. A further enumerator needs a name here too, since
        // index 4 would lie past the end of the array.
        static const char* const names[] = {"lines", "oneLine", "fileNames", "scriptUrls"};
        return take(names[static_cast<int>(style.editor)], t);
    }

  private:
    // Records the call before answering, so a cancelled dialog shows up in the list just like an
    // accepted one.
    bool take(const char* entry, const std::wstring& title)
    {
        calls.push_back({entry, title});
        return ok;
    }
};

// Puts the recorder in place of the application's value dialogs for the length of one test, so no
// window opens and each request can be compared.
class FieldValueTable : public ::testing::Test {
  protected:
    // setValueDialogs hands back the dialogs installed until now; they are kept so that TearDown
    // can put them back.
    void SetUp() override { previous = setValueDialogs(&dialogs); }
    // Must run before the fixture is destroyed, because the installed pointer refers to its
    // member; later tests would otherwise call a recorder that no longer exists.
    void TearDown() override { setValueDialogs(previous); }

    RecordingDialogs dialogs;
    ValueDialogs* previous = nullptr;
};

// One row per value type with the answers that all callers must agree on. A type added to the
// field value table can be covered by adding a row, without touching the loops.
struct Case {
    int type;
    const wchar_t* text; // the value's text; null keeps the type's initial value
    const char* entry;   // the dialog, "" for none
    // A single value shows the bare field name "f", while a list puts its type in front, as in
    // "MFColor - f". Rows without a dialog leave this empty and it is then not read.
    const wchar_t* title;
    const wchar_t* summary; // null: the value's own text
};

// clang-format off
const Case kCases[] = {
    {qwk::kTypeSFBool,      L"true",            "bool",       L"f",                 L"TRUE"},
    {qwk::kTypeMFBool,      L"true false",      "bools",      L"MFBool - f",        L"2 items"},
    {qwk::kTypeSFColor,     L"1 0 0",           "color",      L"f",                 nullptr},
    {qwk::kTypeMFColor,     L"1 0 0 0 1 0",     "colors",     L"MFColor - f",       L"2 colors"},
    {qwk::kTypeSFColorRGBA, L"1 0 0 0.5",       "colorRGBA",  L"f",                 nullptr},
    {qwk::kTypeMFColorRGBA, L"1 0 0 0.5",       "colorsRGBA", L"MFColorRGBA - f",   L"1 color"},
    {qwk::kTypeSFDouble,    L"2.5",             "double",     L"f",                 nullptr},
    {qwk::kTypeMFDouble,    L"1 2 3",           "doubles",    L"MFDouble - f",      L"3 items"},
    {qwk::kTypeSFFloat,     L"2.5",             "double",     L"f",                 nullptr},
    {qwk::kTypeMFFloat,     L"1 2",             "doubles",    L"MFFloat - f",       L"2 items"},
    {qwk::kTypeSFImage,     L"1 1 1 0xFF",      "image",      L"f",                 nullptr},
    {qwk::kTypeMFImage,     nullptr,            "images",     L"MFImage - f",       L"0 images"},
    {qwk::kTypeSFInt32,     L"7",               "int32",      L"f",                 nullptr},
    {qwk::kTypeMFInt32,     L"1 2",             "int32s",     L"MFInt32 - f",       L"2 items"},
    {qwk::kTypeSFNode,      nullptr,            "",           L"",                  L""},
    {qwk::kTypeMFNode,      nullptr,            "",           L"",                  L"0 nodes"},
    {qwk::kTypeSFRotation,  L"0 1 0 1",         "rotation",   L"f",                 nullptr},
    {qwk::kTypeMFRotation,  L"0 1 0 1 1 0 0 2", "rotations",  L"MFRotation - f",    L"2 rotations"},
    {qwk::kTypeSFString,    L"hi",              "string",     L"f",                 nullptr},
    // A field of no node edits its strings one line each, MFString and MFUrl alike.
    {qwk::kTypeMFString,    L"\"a\" \"b\"",     "oneLine",    L"MFString - f",      L"2 items"},
    {qwk::kTypeSFTime,      L"3",               "double",     L"f",                 nullptr},
    {qwk::kTypeMFTime,      L"1",               "doubles",    L"MFTime - f",        L"1 item"},
    {qwk::kTypeSFUrl,       L"a.png",           "string",     L"f",                 nullptr},
    {qwk::kTypeMFUrl,       L"\"a.png\"",       "oneLine",    L"MFUrl - f",         L"1 item"},
    {qwk::kTypeSFVec2d,     L"1 2",             "vec2",       L"f",                 nullptr},
    {qwk::kTypeMFVec2d,     L"1 2",             "vec2s",      L"MFVec2d - f",       L"1 item"},
    {qwk::kTypeSFVec2f,     L"1 2",             "vec2",       L"f",                 nullptr},
    {qwk::kTypeMFVec2f,     L"1 2 3 4",         "vec2s",      L"MFVec2f - f",       L"2 items"},
    {qwk::kTypeSFVec3d,     L"1 2 3",           "vec3",       L"f",                 nullptr},
    {qwk::kTypeMFVec3d,     L"1 2 3",           "vec3s",      L"MFVec3d - f",       L"1 item"},
    {qwk::kTypeSFVec3f,     L"1 2 3",           "vec3",       L"f",                 nullptr},
    {qwk::kTypeMFVec3f,     L"1 2 3 4 5 6",     "vec3s",      L"MFVec3f - f",       L"2 items"},
    {qwk::kTypeSFVec4f,     L"1 2 3 4",         "",           L"",                  nullptr},
    {qwk::kTypeMFVec4f,     L"1 2 3 4",         "",           L"",                  nullptr},
    {qwk::kTypeSFMatrix3f,  nullptr,            "",           L"",                  nullptr},
    {qwk::kTypeMFMatrix4d,  nullptr,            "",           L"",                  nullptr},
};
// clang-format on

TEST_F(FieldValueTable, EveryCallerOpensTheSameDialogAndStoresTheCopy)
{
    qwk::test::RecordingPrompter prompter; // the default-value editor's message for node types
    for (const Case& c : kCases) {
        // Names the value type in every failure of this round, since the same checks run for each
        // row of the table.
        SCOPED_TRACE(qwk::toNarrow(qwk::fieldTypeName(c.type)));
        // A new field for every row, so no value carries over from the type before. It is declared
        // ahead of the G3dField made from it and so outlives it.
        DetachedElemPtr holder(vrml::newFieldElem(L"f", c.type, 7));
        G3dField field(holder.get());
        if (c.text) {
            qwk::GenValue value(c.type);
            // Stops the test on a text that does not parse; going on would quietly check the
            // type's initial value in place of the one in the table.
            ASSERT_TRUE(value.fromString(c.text));
            field.setValueUndoable(value);
        }
        // Taken after the row's text is stored, so it is the baseline both for the summaries
        // without a text of their own and for every check that nothing changed.
        const std::wstring before = field.value()->toString();
        // The entry is never null, only empty, so looking at its first character decides whether
        // the type has a dialog.
        const bool opens = *c.entry != 0;
        // Exactly one call or none: SFColor expects {color, "f"}, while SFVec4f has no dialog and
        // expects an empty list. A dialog opened twice fails as well.
        const std::vector<RecordingDialogs::Call> expected =
            opens ? std::vector<RecordingDialogs::Call>{{c.entry, c.title}}
                  : std::vector<RecordingDialogs::Call>{};

        // The summary of the value, as the scene lists and both panes show it.
        EXPECT_EQ(fieldValueSummary(c.type, field), c.summary ? std::wstring(c.summary) : before);

        // Cancel: the same dialog from either caller, nothing stored.
        dialogs.ok = false;
        // Caller 0 is the fields pane's way in and caller 1 the default-value editor's; the first
        // works on the field, the second on the element that holds it.
        for (int caller = 0; caller < 2; ++caller) {
            // Without this the second caller's list would still hold the first one's call, and two
            // entries would be compared with one.
            dialogs.calls.clear();
            // False is right for the types without a dialog too: they have nothing to cancel, but
            // nothing is stored either.
            EXPECT_FALSE(caller == 0 ? editFieldInDialog(field, std::wstring())
                                     : editFieldDefaultValue(holder.get()));
            EXPECT_EQ(dialogs.calls, expected) << "caller " << caller;
            EXPECT_EQ(field.value()->toString(), before);
        }

        // OK with the copy as it came: it is the field's value, stored back.
        dialogs.ok = true;
        for (int caller = 0; caller < 2; ++caller) {
            dialogs.calls.clear();
            // Kept in a variable because the right answer depends on the type: true where a dialog
            // opened and was accepted, false for node, SFVec4f and matrix rows, which store
            // nothing.
            const bool stored =
                caller == 0 ? editFieldInDialog(field, std::wstring()) : editFieldDefaultValue(holder.get());
            EXPECT_EQ(stored, opens) << "caller " << caller;
            EXPECT_EQ(dialogs.calls, expected) << "caller " << caller;
            // The recorder left the copy alone, so storing it must give back the same text; a
            // difference would mean that copying or storing loses part of the value.
            EXPECT_EQ(field.value()->toString(), before);
        }
    }
}

// A field without pixels opens the image dialog on an empty image from
// either caller; OK stores what the dialog showed.
TEST_F(FieldValueTable, AFieldWithoutPixelsOpensTheImageDialog)
{
    // Each caller gets its own field. Accepting the dialog leaves an image in it, so a shared
    // field would no longer be without pixels when the second caller's turn comes.
    for (int caller = 0; caller < 2; ++caller) {
        DetachedElemPtr holder(vrml::newFieldElem(L"f", qwk::kTypeSFImage, 7));
        G3dField field(holder.get());
        // The precondition of the test: a new SFImage field holds no image at all, not merely an
        // empty one.
        ASSERT_EQ(field.value()->getImage(), nullptr);
        dialogs.calls.clear();
        // No answer is set here, because the fixture's recorder starts each test answering OK.
        EXPECT_TRUE(caller == 0 ? editFieldInDialog(field, std::wstring())
                                : editFieldDefaultValue(holder.get()));
        EXPECT_EQ(dialogs.calls, (std::vector<RecordingDialogs::Call>{{"image", L"f"}}))
            << "caller " << caller;
        // Has to be an ASSERT, since the next line goes through this pointer.
        ASSERT_NE(field.value()->getImage(), nullptr);
        // The recorder draws nothing, so the four components are those of the empty image that the
        // caller made for the dialog and then stored.
        EXPECT_EQ(field.value()->getImage()->image()->components(), 4) << "caller " << caller;
    }
}

TEST_F(FieldValueTable, StringListsPickTheirEditorByNodeAndField)
{
    struct StyleCase {
        int type;
        const wchar_t* node;
        const wchar_t* field;
        StringListEditor editor;
        int fileKind;
    };
    // The field name alone does not decide: "url" gives file names on an ImageTexture, script URLs
    // on a Script and plain single lines without a node. A Script's MFString gets the script
    // editor whatever the field is called, whereas an MFUrl stays with single lines even on a
    // Script. Only the file-name editor carries a filter kind other than 0.
    const StyleCase cases[] = {
        {qwk::kTypeMFString, L"ImageTexture", L"url", StringListEditor::FileNames, 2},
        {qwk::kTypeMFString, L"Script", L"url", StringListEditor::ScriptUrls, 0},
        {qwk::kTypeMFString, L"Script", L"anything", StringListEditor::ScriptUrls, 0},
        {qwk::kTypeMFString, L"", L"url", StringListEditor::OneLine, 0},
        {qwk::kTypeMFString, L"Group", L"nothing", StringListEditor::Lines, 0},
        {qwk::kTypeMFUrl, L"Script", L"url", StringListEditor::OneLine, 0},
    };
    for (const StyleCase& c : cases) {
        const StringListStyle style = stringListStyle(c.type, c.node, c.field);
        EXPECT_EQ(style.editor, c.editor) << qwk::toNarrow(c.node) << "." << qwk::toNarrow(c.field);
        EXPECT_EQ(style.fileFilterKind, c.fileKind) << qwk::toNarrow(c.node) << "." << qwk::toNarrow(c.field);
    }
}

// Typed numbers: the fields pane's cell and the value grid's cell read a text
// the same way.
TEST_F(FieldValueTable, TypedNumbersReadTheSameInThePaneAndTheGrid)
{
    // The expected number is a double for integer types as well, because a double holds every
    // 32-bit integer exactly and one comparison then serves all rows.
    struct NumberCase {
        int type;
        const wchar_t* text;
        double number;
    };
    // 3000000000 lies above INT32_MAX, 2147483647, and is held at that limit, as its negative is
    // at INT32_MIN. Reading skips a leading blank and ends at the first character that fits no
    // number, so " 1.5e2x" gives 150. An empty text gives 0. 0.1 is expected as the nearest float
    // widened back to double, which is not the double 0.1.
    const NumberCase cases[] = {
        {qwk::kTypeSFInt32, L"3000000000", INT32_MAX},
        {qwk::kTypeSFInt32, L"-3000000000", INT32_MIN},
        {qwk::kTypeSFInt32, L"12abc", 12},
        {qwk::kTypeSFDouble, L" 1.5e2x", 150},
        {qwk::kTypeSFTime, L"", 0},
        {qwk::kTypeSFFloat, L"0.1", static_cast<double>(0.1f)},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(qwk::toNarrow(c.text));
        const FieldValueRow* row = fieldValueRow(c.type);
        ASSERT_NE(row, nullptr);
        // Checked before the call below, which goes through this pointer.
        ASSERT_NE(row->storeText, nullptr);

        DetachedElemPtr holder(vrml::newFieldElem(L"f", c.type, 7));
        G3dField field(holder.get());
        // Storing reports success even for "12abc" and the empty text: a text is read as far as it
        // goes and not refused.
        EXPECT_TRUE(row->storeText(field, c.text));
        const double stored =
            c.type == qwk::kTypeSFInt32 ? field.value()->getInt() : field.value()->getDouble();
        EXPECT_EQ(stored, c.number);

        CtrlGridMF grid(c.type);
        double cell = 0;
        if (c.type == qwk::kTypeSFInt32) {
            // Gives the grid one value to overwrite. 5 is none of the expected numbers, so an edit
            // that stored nothing cannot pass.
            grid.longValues().add(5);
            grid.setFromEditText(0, 1, c.text);
            cell = grid.longValues().get(0);
        } else {
            // Doubles, floats and times share this list, so for SFFloat the grid itself must round
            // to float precision; the 0.1 row fails if the cell keeps the double.
            grid.doubleValues().add(5);
            grid.setFromEditText(0, 1, c.text);
            cell = grid.doubleValues().get(0);
        }
        EXPECT_EQ(cell, c.number);
    }
}

} // namespace
