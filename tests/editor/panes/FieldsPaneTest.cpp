// The Fields pane: its rows, the editor each row opens, typed and chosen
// texts, popups and the dialog rows, each store one undo step of a scene
// document, with the dialogs answered by a field-edit script.
#include "tests/appframe/GridTestSupport.h"
#include "tests/common/TestPaths.h"
#include "tests/x3ddoc/SceneTestSupport.h"

#include "appframe/CtrlQwkGrid.h"
#include "base/Colors.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenOpStack.h"
#include "docmodel/GenUndoMan.h"
#include "docmodel/GenValue.h"
#include "editor/panes/OvCtrlFields.h"
#include "editui/FieldEditScript.h"
#include "tests/common/RequireEnv.h"
#include "x3ddoc/G3dField.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dField;

// Counts the refreshes after an edit and leaves the work to the base class. The tests use the
// count to tell an edit that went through (1) from one that was cancelled or ignored (0).
class CountingFields : public OvCtrlFields {
  public:
    int afterEdits = 0;
    bool afterCellEdit() override
    {
        ++afterEdits;
        return OvCtrlFields::afterCellEdit();
    }
};

// A scene document with undo, a shown grid over one node at a time, and a
// field-edit script for the dialog rows.
class FieldsPane : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The script is installed globally but belongs to this fixture, so the one before it is
        // kept and put back in TearDown; otherwise later tests would be left with a pointer to a
        // destroyed script.
        previous = setFieldEditScript(&script);
        grid.resize(400, 600);
        grid.show();
    }
    void TearDown() override { setFieldEditScript(previous); }

    // A new node of the type at the root, shown in the grid; the undo
    // history starts empty and the document unmodified.
    GenElem* show(const std::wstring& type)
    {
        GenElem* node = G3dBase::createNode(s.scene, type);
        EXPECT_NE(node, nullptr) << qwk::toNarrow(type);
        showNode(node);
        return node;
    }
    void showNode(GenElem* node)
    {
        // Creating the node, or preparing its fields in a test, may itself leave undo steps and
        // modified flags. They are cleared here so that the counts a test reads come from its own
        // edit. Tests that set a field first call this again afterwards.
        s.doc.clearUndoHistory();
        vrml::G3dBase::clearModifiedFlags(&s.doc);
        grid.setElement(s.scene, G3dField(), node);
        // Zeroed last, so that nothing done while the grid takes its new element is counted.
        grid.afterEdits = 0;
    }
    // Row numbers depend on the node type, so tests look rows up by field name. A missing name is
    // recorded as a failure but doesn't stop the test; the result is then -1, which callers about
    // to use the row can catch with ASSERT_GE.
    int rowOf(const std::wstring& name)
    {
        for (int row = 0; row < grid.rowCount(); ++row)
            if (grid.getRowField(row).getName() == name)
                return row;
        ADD_FAILURE() << "no row " << qwk::toNarrow(name);
        return -1;
    }
    std::vector<std::wstring> rowNames()
    {
        std::vector<std::wstring> names;
        for (int row = 0; row < grid.rowCount(); ++row)
            names.push_back(grid.getRowField(row).getName());
        return names;
    }
    int undoSteps() const { return s.doc.undoMan()->undoStack().count(); }
    // The field's value text, as a file would hold it.
    static std::wstring valueText(GenElem* node, const char* name)
    {
        // A field without a value gives an empty text.
        const qwk::GenValue* value = G3dBase::findFieldByName(node, name).value();
        return value ? value->toString() : L"";
    }

    // Declared before the grid and therefore destroyed after it, so the document outlives the grid
    // that shows its nodes.
    scenetest::SceneDoc s;
    CountingFields grid;
    FieldEditScript script;
    FieldEditScript* previous = nullptr;
};

// ---------------------------------------------------------------- rows

TEST_F(FieldsPane, RowsAreTheSettableFieldsInFieldOrder)
{
    // In VRML, addChildren and removeChildren only receive events and hold no value to edit, so
    // they must get no row, while translation and children must.
    show(L"Transform");
    const std::vector<std::wstring> names = rowNames();
    EXPECT_NE(std::find(names.begin(), names.end(), L"translation"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"children"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), L"addChildren"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), L"removeChildren"), names.end());
    EXPECT_EQ(grid.cellText(rowOf(L"translation"), 1), L"0 0 0");

    // A null node empties the grid.
    grid.setElement(s.scene, G3dField(), nullptr);
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST_F(FieldsPane, AScriptShowsItsOwnRowsThenItsDeclaredFields)
{
    const auto path = std::filesystem::path(ORVEL_CORPUS_DIR) / "openvrml-tests/models/Click.wrl";
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    // A document of its own, since the Script node is looked up by its DEF name in a file from the
    // corpus.
    vrml::G3dDoc doc(qwk::toWide(path.string()), nullptr, true);
    ASSERT_TRUE(doc.loadFile(qwk::toWide(path.string())));
    grid.setElement(doc.getScene(), G3dField(), G3dBase::findNodeByDef(doc.getScene(), L"OpenVault"));
    const std::vector<std::wstring> names = rowNames();
    ASSERT_FALSE(names.empty());
    // The last row is a field declared in the Script itself, after built-in ones such as url. The
    // declared events checked below get no row.
    EXPECT_EQ(names.back(), L"unlocked");
    EXPECT_NE(std::find(names.begin(), names.end(), L"url"), names.end());
    for (const wchar_t* event : {L"openVault", L"combinationEntered", L"vaultUnlocked"})
        EXPECT_EQ(std::find(names.begin(), names.end(), event), names.end()) << qwk::toNarrow(event);
}

// ---------------------------------------------------------------- editors

TEST_F(FieldsPane, AClickOpensTheEditorOfTheRowsType)
{
    // The first four are editors the grid opens in the cell. kDialog is answered by the script,
    // and kNone is a value that is shown but has no editor.
    enum Editor { kCombo, kEdit, kVec2, kVec3, kDialog, kNone };
    struct Case {
        const wchar_t* type;
        const wchar_t* field;
        Editor editor;
    };
    // A Boolean and a word from a fixed list get the combo, single numbers and free text the line
    // edit, and vectors of two or three numbers their own editors. Colours, rotations and lists go
    // to a dialog. The plane and the matrix can only be read here.
    const Case cases[] = {
        {L"Viewpoint", L"jump", kCombo},
        {L"Fog", L"fogType", kCombo},
        {L"GeoElevationGrid", L"creaseAngle", kEdit},
        {L"Fog", L"visibilityRange", kEdit},
        {L"Switch", L"whichChoice", kEdit},
        {L"TimeSensor", L"cycleInterval", kEdit},
        {L"Viewpoint", L"description", kEdit},
        {L"TextureTransform", L"center", kVec2},
        {L"Transform", L"translation", kVec3},
        {L"Material", L"diffuseColor", kDialog},
        {L"Transform", L"rotation", kDialog},
        {L"Coordinate", L"point", kDialog},
        {L"ClipPlane", L"plane", kNone},
        {L"TextureTransformMatrix3D", L"matrix", kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qwk::toNarrow(std::wstring(c.type) + L"." + c.field));
        show(c.type);
        const int row = rowOf(c.field);
        ASSERT_GE(row, 0);
        // The script keeps the title of each dialog asked for, so one title more than before the
        // click shows that a dialog was opened.
        const size_t titles = script.titles().size();
        // Queued for dialog rows only; an answer that no dialog takes would be left over for a
        // later case.
        if (c.editor == kDialog)
            script.addCancel();
        gridtest::clickCell(grid, row, 1);
        // Each comparison works both ways: the expected editor has to be open and the others must
        // not be.
        EXPECT_EQ(grid.openCombo() != nullptr, c.editor == kCombo);
        EXPECT_EQ(grid.openEdit() != nullptr, c.editor == kEdit);
        EXPECT_EQ(grid.openVec2() != nullptr, c.editor == kVec2);
        EXPECT_EQ(grid.openVec3() != nullptr, c.editor == kVec3);
        EXPECT_EQ(script.titles().size(), titles + (c.editor == kDialog ? 1 : 0));
        if (c.editor == kNone) {
            EXPECT_FALSE(grid.cellText(row, 1).empty()) << "the value is shown";
        }
        grid.closeEditors();
        gridtest::settle();
        // Opening and closing an editor without typing must not store anything.
        EXPECT_EQ(undoSteps(), 0);
    }
}

// ---------------------------------------------------------------- typed text

TEST_F(FieldsPane, TypedTextIsStoredAsOneUndoStep)
{
    struct Case {
        const wchar_t* type;
        const wchar_t* field;
        const wchar_t* text;
        std::function<bool(const G3dField&)> stored;
    };
    // Each of these builds a check for one expected value, compared exactly and without tolerance,
    // since the cases are about the precise value that is stored.
    auto intIs = [](int32_t v) { return [v](const G3dField& f) { return f.value()->getInt() == v; }; };
    auto doubleIs = [](double v) { return [v](const G3dField& f) { return f.value()->getDouble() == v; }; };
    auto stringIs = [](std::wstring v) {
        return [v](const G3dField& f) { return f.value()->getString() == v; };
    };
    // The number at the start of the text counts and the rest is dropped: "42abc" gives 42 and
    // "2.5s" gives 2.5. Without a number the result is 0, which differs from the VRML default of
    // -1 for whichChoice, so the store can be seen. The lower limit is written as -2147483647 - 1
    // because 2147483648 itself doesn't fit a 32-bit int.
    const Case cases[] = {
        {L"Switch", L"whichChoice", L"42abc", intIs(42)},
        {L"Switch", L"whichChoice", L"abc", intIs(0)},
        // Held at the 32-bit limits rather than wrapped.
        {L"Switch", L"whichChoice", L"3000000000", intIs(2147483647)},
        {L"Switch", L"whichChoice", L"-3000000000", intIs(-2147483647 - 1)},
        // A float through the double setter, as the float it is.
        {L"Fog", L"visibilityRange", L"0.1", doubleIs(static_cast<double>(0.1f))},
        // Beyond the type's range: its largest finite value, as the readers hold it.
        {L"Fog", L"visibilityRange", L"1e39", doubleIs(static_cast<double>(FLT_MAX))},
        {L"GeoElevationGrid", L"creaseAngle", L"1e999", doubleIs(DBL_MAX)},
        {L"TimeSensor", L"cycleInterval", L"2.5s", doubleIs(2.5)},
        {L"Viewpoint", L"description", L"Café", stringIs(L"Café")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qwk::toNarrow(std::wstring(c.field) + L" " + c.text));
        GenElem* node = show(c.type);
        const int row = rowOf(c.field);
        ASSERT_GE(row, 0);
        // The complete text before the edit, to be compared with after the undo.
        const std::wstring before = valueText(node, qwk::toNarrow(c.field).c_str());
        grid.selectRow(row);
        grid.setFromEditText(row, 1, c.text);
        const G3dField field = grid.getRowField(row);
        EXPECT_TRUE(c.stored(field));
        EXPECT_EQ(undoSteps(), 1);
        EXPECT_TRUE(s.doc.isModified());
        EXPECT_EQ(grid.afterEdits, 1);
        // The cell shows the text made from the stored field and not the typed one, so "42abc"
        // reads as the number that was kept.
        EXPECT_EQ(grid.cellText(row, 1), OvCtrlFields::fieldCellText(field));
        // One undo has to bring back the whole old value, which shows that the edit isn't spread
        // over several steps.
        ASSERT_TRUE(s.doc.undo(nullptr));
        EXPECT_EQ(valueText(node, qwk::toNarrow(c.field).c_str()), before);
    }
}

TEST_F(FieldsPane, TypedTextOnOtherRowsStoresNothing)
{
    GenElem* transform = show(L"Transform");
    const int row = rowOf(L"rotation");
    const std::wstring before = grid.cellText(row, 1);
    grid.selectRow(row);
    // The text is a well-formed rotation, yet it is ignored, because a rotation row is edited in a
    // dialog and takes no typed text.
    grid.setFromEditText(row, 1, L"0 1 0 3");
    EXPECT_EQ(valueText(transform, "rotation"), L"0 0 1 0");
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_EQ(grid.afterEdits, 0) << "not redrawn";
    // The rows just outside the valid range, one before the first and one after the last, are
    // ignored as well.
    grid.setFromEditText(-1, 1, L"1");
    grid.setFromEditText(grid.rowCount(), 1, L"1");
    EXPECT_EQ(undoSteps(), 0);
}

// ---------------------------------------------------------------- chosen text and popups

TEST_F(FieldsPane, ChosenWordsAndPopups)
{
    struct Case {
        const wchar_t* word;
        const wchar_t* stored; // null: nothing stored
    };
    const Case words[] = {{L"FALSE", L"FALSE"},
                          {L"TRUE", L"TRUE"},
                          {L"false", L"FALSE"},
                          {L"true", L"TRUE"},
                          {L"yes", nullptr}};
    for (const Case& c : words) {
        SCOPED_TRACE(qwk::toNarrow(c.word));
        GenElem* viewpoint = show(L"Viewpoint");
        // Starts from the opposite of the expected word, so that storing it is a real change: for
        // "FALSE" the field is first set to true, for "TRUE" to false. For "yes" it is false and
        // has to stay so.
        G3dBase::findFieldByName(viewpoint, "jump").setBool(c.stored && std::wstring(c.stored) == L"FALSE");
        // Shown a second time, because setBool came after the first clearing of the history and
        // flags.
        showNode(viewpoint);
        const int row = rowOf(L"jump");
        const std::wstring before = grid.cellText(row, 1);
        grid.selectRow(row);
        grid.setFromComboText(row, 1, c.word);
        EXPECT_EQ(undoSteps(), c.stored ? 1 : 0);
        // Lower-case words are accepted but come back in upper case, so "true" is shown as TRUE.
        // For an unknown word the old text stays.
        EXPECT_EQ(grid.cellText(row, 1), c.stored ? c.stored : before);
        EXPECT_EQ(grid.afterEdits, 1) << "redrawn also for another word";
    }

    GenElem* fog = show(L"Fog");
    const int fogType = rowOf(L"fogType");
    qwk::StringList values;
    grid.getComboValues(fogType, 1, values);
    ASSERT_EQ(values.count(), 2);
    grid.selectRow(fogType);
    // The word is taken from the list the grid offers, so the test doesn't depend on its spelling.
    grid.setFromComboText(fogType, 1, values.get(1));
    EXPECT_EQ(valueText(fog, "fogType"), values.get(1));
    EXPECT_EQ(undoSteps(), 1);

    GenElem* transform = show(L"Transform");
    const int translation = rowOf(L"translation");
    qwk::Point3D p;
    // Returns true and fills the point only for a row of three numbers, which is how the grid
    // tells whether this editor fits.
    ASSERT_TRUE(grid.getVec3Value(translation, p));
    p.x = 1;
    p.y = 2;
    p.z = 3;
    grid.selectRow(translation);
    grid.setVec3Value(translation, p);
    EXPECT_EQ(valueText(transform, "translation"), L"1 2 3");
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(grid.cellText(translation, 1), L"1 2 3");
    qwk::Point2D flat;
    // Asking with the wrong size is refused: translation isn't a vector of two, and rotation, with
    // its four numbers, isn't a vector of three.
    EXPECT_FALSE(grid.getVec2Value(translation, flat));
    EXPECT_FALSE(grid.getVec3Value(rowOf(L"rotation"), p));
    grid.setVec2Value(translation, flat);
    EXPECT_EQ(undoSteps(), 1) << "a vector-2 store on a vector-3 row is ignored";
}

TEST_F(FieldsPane, CellColours)
{
    GenElem* material = show(L"Material");
    G3dBase::findFieldByName(material, "diffuseColor").setColor(qwk::Color3F(0.25f, 0.5f, 0.75f));
    showNode(material);
    qwk::Color3F color;
    float alpha = 0.0f;
    // False isn't a failure here: the colour is still filled in, with alpha 1. The result tells
    // whether the field has an alpha of its own, as borderColor below does.
    EXPECT_FALSE(grid.getCellColor(rowOf(L"diffuseColor"), color, alpha));
    EXPECT_EQ(color.g, 0.5f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_FALSE(grid.getCellColor(rowOf(L"shininess"), color, alpha));
    // The sum is 0 although color still held 0.25, 0.5 and 0.75 from the call before, so a row
    // without a colour sets it to black and doesn't leave the old one.
    EXPECT_EQ(color.r + color.g + color.b, 0.0f);

    GenElem* properties = show(L"TextureProperties");
    const int border = rowOf(L"borderColor");
    ASSERT_GE(border, 0);
    // Set after the grid was filled, and the call below still gives the new colour.
    G3dBase::findFieldByName(properties, "borderColor").setColorRGBA(qwk::Color4F(1, 0, 0, 0.5f));
    EXPECT_TRUE(grid.getCellColor(border, color, alpha));
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_EQ(alpha, 0.5f);
}

// ---------------------------------------------------------------- dialog rows

TEST_F(FieldsPane, DialogRowsStoreTheEditedCopy)
{
    struct Case {
        const wchar_t* type;
        const char* field;
        std::wstring title;
        // Queues the reply for the next dialog. Its type has to fit the value being edited, such
        // as a Color3F for a colour or a Point3DList for a list of points.
        std::function<void(FieldEditScript&)> answer;
        std::wstring stored;
    };
    // Single values are titled with the field name alone, lists with type and name, as in "MFVec3f
    // - point". Each stored text differs from the field's default, so an edit that got lost would
    // show.
    const Case cases[] = {
        {L"Material", "diffuseColor", L"diffuseColor",
         [](FieldEditScript& s) { s.addAnswer(qwk::Color3F(0, 0, 1)); }, L"0 0 1"},
        {L"Transform", "rotation", L"rotation",
         [](FieldEditScript& s) { s.addAnswer(qwk::Rotation3D(qwk::Point3D(0, 1, 0), 1)); }, L"0 1 0 1"},
        {L"Coordinate", "point", L"MFVec3f - point",
         [](FieldEditScript& s) {
             qwk::Point3DList points;
             points.add(qwk::Point3D(1, 2, 3));
             s.addAnswer(std::move(points));
         },
         L"1 2 3"},
        {L"ScalarInterpolator", "key", L"MFFloat - key",
         [](FieldEditScript& s) {
             qwk::DoubleList keys;
             keys.add(0.5);
             s.addAnswer(std::move(keys));
         },
         L"0.5"},
        {L"IndexedFaceSet", "coordIndex", L"MFInt32 - coordIndex",
         [](FieldEditScript& s) {
             qwk::LongList index;
             index.add(7);
             s.addAnswer(std::move(index));
         },
         L"7"},
        // MFString by node and field: file names for a texture's url, lines
        // for a Text's string; MFUrl on one line.
        {L"ImageTexture", "url", L"MFString - url",
         [](FieldEditScript& s) {
             qwk::StringList urls;
             urls.add(L"a.png");
             s.addAnswer(std::move(urls));
         },
         L"a.png"},
        {L"Text", "string", L"MFString - string",
         [](FieldEditScript& s) {
             qwk::StringList lines;
             lines.add(L"hi");
             s.addAnswer(std::move(lines));
         },
         L"hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        GenElem* node = show(c.type);
        const int row = rowOf(qwk::toWide(c.field));
        ASSERT_GE(row, 0);
        const std::wstring before = valueText(node, c.field);

        // Cancel leaves the field, the history and the modified flag alone.
        script.addCancel();
        grid.selectRow(row);
        // The same row is edited twice, first cancelled and then answered. As the cancel must
        // leave the counts at 0, the 1s checked further down belong to the second call alone.
        grid.editInDialog(row, 1);
        EXPECT_EQ(valueText(node, c.field), before);
        EXPECT_EQ(undoSteps(), 0);
        EXPECT_FALSE(s.doc.isModified());
        EXPECT_EQ(grid.afterEdits, 0);

        c.answer(script);
        grid.editInDialog(row, 1);
        EXPECT_EQ(script.titles().back(), c.title);
        EXPECT_EQ(valueText(node, c.field), c.stored);
        EXPECT_EQ(undoSteps(), 1);
        EXPECT_TRUE(s.doc.isModified());
        EXPECT_EQ(grid.afterEdits, 1);
        EXPECT_EQ(grid.cellText(row, 1), OvCtrlFields::fieldCellText(grid.getRowField(row)));
    }
    // Seven cases queue a cancel and an answer each, fourteen replies in all. None may be left, so
    // each call of editInDialog took exactly one.
    EXPECT_FALSE(script.hasAnswersLeft());
}

TEST_F(FieldsPane, ImagesAreEditedOnACopy)
{
    GenElem* texture = show(L"PixelTexture");
    G3dField image = G3dBase::findFieldByName(texture, "image");
    qwk::GenValue pixels(qwk::kTypeSFImage);
    // Width 2, height 1 and one component, followed by two grey pixels.
    ASSERT_TRUE(pixels.fromString(L"2 1 1 0x10 0x20"));
    image.setValueUndoable(pixels);
    // Kept to tell by address whether the field still holds the same handle, which equal pixel
    // texts couldn't show.
    qwk::ImageHandle* original = image.value()->getImage();
    ASSERT_NE(original, nullptr);
    // Clears the undo step left by setValueUndoable, so that the single step counted at the end is
    // the dialog's.
    showNode(texture);
    const int row = rowOf(L"image");

    // Cancel: the field keeps its handle and pixels.
    script.addCancel();
    grid.editInDialog(row, 1);
    EXPECT_EQ(image.value()->getImage(), original);
    EXPECT_EQ(image.value()->toString(), L"2 1 1 0x10 0x20");

    // Changes the handle the dialog is given in place, to three white pixels in a row. If that
    // were the field's own handle and not a copy, the original would become 3 wide too, and the
    // width check below would fail.
    script.addEdit<qwk::ImageHandle>([](qwk::ImageHandle& h) {
        const uint8_t white[] = {0xFF, 0xFF, 0xFF};
        h.setPixels(3, 1, 1, white);
    });
    grid.editInDialog(row, 1);
    // The field takes over another handle and the old one isn't overwritten; undoing the step then
    // brings back the two grey pixels.
    EXPECT_NE(image.value()->getImage(), original);
    EXPECT_EQ(image.value()->toString(), L"3 1 1 0xFF 0xFF 0xFF");
    EXPECT_EQ(original->image()->width(), 2) << "the old picture is untouched";
    EXPECT_EQ(undoSteps(), 1);
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(image.value()->toString(), L"2 1 1 0x10 0x20");
}

} // namespace
