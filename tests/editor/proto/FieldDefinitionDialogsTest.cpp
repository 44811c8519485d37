// The field definitions of prototype interfaces and Script nodes: the
// definition dialog's lists, value row and refusals, the value editor of a
// field's default, and the list buttons of the field-list dialog.
#include "tests/editor/ProtoEditTestSupport.h"

#include "base/Colors.h"
#include "base/GStringList.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "editor/field_values/FieldDefaultValue.h"
#include "editor/proto/DetachedElems.h"
#include "editor/proto/EditDlgFDef.h"
#include "editor/proto/FileDlgExternFields.h"
#include "editui/FieldEditScript.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dField;

// A detached field container with "a" (SFFloat 2.5, ExposedField) and "b" (SFUrl, Field).
struct Container {
    // Access 7 is what the dialog shows as ExposedField and 1 as Field. The order matters too:
    // tests address "a" as index 0 and "b" as index 1.
    Container()
    {
        GenElem* a = G3dBase::appendFieldElem(elem.get(), 7, qwk::kTypeSFFloat, L"a");
        G3dField(a).setDoubleUndoable(2.5);
        G3dBase::appendFieldElem(elem.get(), 1, qwk::kTypeSFUrl, L"b");
    }
    GenElem* field(int i) const { return G3dBase::getFieldElem(elem.get(), i); }
    int count() const { return G3dBase::fieldElemCount(elem.get()); }
    // The default initialiser runs before the constructor body, so the element already exists when
    // the two fields are appended to it.
    DetachedElemPtr elem{vrml::newProtoInterfaceElem()};
};

struct ScriptInstalled {
    // Members are initialised in declaration order, so script is fully built before its address is
    // handed over. Keep script declared ahead of previous.
    ScriptInstalled() : previous(setFieldEditScript(&script)) {}
    // The destructor body runs before the members are destroyed, so the earlier script is back in
    // place before this one goes away.
    ~ScriptInstalled() { setFieldEditScript(previous); }
    FieldEditScript script;
    FieldEditScript* previous;
};

// isHidden() tells whether the control itself was hidden, whatever the state of its parents, so
// the result does not depend on the dialog being on screen.
bool shown(QWidget* dialog, int id)
{
    return !control<QWidget>(dialog, id)->isHidden();
}

TEST(FieldDefinition, ListsAndValueRow)
{
    Container c;
    // The handler is registered ahead of runAddFieldDefinition, because that call returns only
    // after the dialog has closed. The checks inside therefore run in the middle of the call
    // further down.
    whenModalOpens([](QWidget* dialog) {
        qwk::StringList expected;
        qwk::listFieldTypeNames(expected);
        const std::vector<std::wstring> types = comboItems(dialog, 6240);
        // The fixed positions 21 and 22 used below are meaningful only with a list of this size,
        // hence the assertion instead of an expectation.
        ASSERT_EQ(static_cast<int>(types.size()), 30);
        for (int i = 0; i < expected.count(); ++i)
            EXPECT_EQ(types[static_cast<size_t>(i)], expected.get(i));
        EXPECT_EQ(types.front(), L"SFBool");
        EXPECT_EQ(types[21], L"MFTime");
        EXPECT_EQ(types[22], L"SFVec2d");
        EXPECT_EQ(comboItems(dialog, 6241),
                  (std::vector<std::wstring>{L"Field", L"EventIn", L"EventOut", L"ExposedField",
                                             L"Field, EventIn", L"Field, EventOut", L"EventIn, EventOut"}));
        struct Case {
            const wchar_t* type;
            const wchar_t* access;
            bool valueRow;
        };
        // Both lists decide about the value row. A node type hides it even with Field access, and
        // SFFloat hides it when the access has no field part, as with EventIn or "EventIn,
        // EventOut".
        const Case cases[] = {
            {L"SFFloat", L"Field", true},           {L"SFNode", L"Field", false},
            {L"MFNode", L"ExposedField", false},    {L"SFFloat", L"EventIn", false},
            {L"SFFloat", L"Field, EventOut", true}, {L"SFFloat", L"EventIn, EventOut", false},
        };
        // One dialog serves all the cases, so they also test the change from the case before: the
        // row hidden by SFFloat with EventIn has to come back for SFFloat with "Field, EventOut".
        for (const Case& k : cases) {
            chooseInCombo(dialog, 6241, k.access);
            chooseInCombo(dialog, 6240, k.type);
            EXPECT_EQ(shown(dialog, 6243), k.valueRow) << qwk::toNarrow(k.type) << qwk::toNarrow(k.access);
        }
        // EventIn hides the whole value row; Field, EventOut shows it.
        chooseInCombo(dialog, 6241, L"EventIn");
        EXPECT_FALSE(shown(dialog, 6245) || shown(dialog, 6244) || shown(dialog, 6243));
        chooseInCombo(dialog, 6241, L"Field, EventOut");
        EXPECT_TRUE(shown(dialog, 6245) && shown(dialog, 6244) && shown(dialog, 6243));
        // A node type defines the field with its initial value.
        typeText(dialog, 6242, "kids");
        // The access chosen last, "Field, EventOut", stays in force here. It is what ends up as
        // access type 5 in the stored field.
        chooseInCombo(dialog, 6240, L"MFNode");
        click(dialog, 1);
    });
    ASSERT_TRUE(runAddFieldDefinition(c.elem.get()));
    // The container starts with two fields, so the new definition is appended as the third, at
    // index 2.
    ASSERT_EQ(c.count(), 3);
    EXPECT_EQ(G3dBase::type(c.field(2)), qwk::kTypeMFNode);
    EXPECT_EQ(G3dBase::accessType(c.field(2)), 5);
    EXPECT_EQ(G3dField(c.field(2)).nodeCount(), 0);
}

TEST(FieldDefinition, RefusalsInAddAndEditMode)
{
    struct Step {
        const char* name;
        const wchar_t* type; // null: leave the list as it is
        const wchar_t* access;
        const wchar_t* refusal; // null: accepted
    };
    struct Case {
        int index;
        std::vector<Step> steps;
    };
    // Steps of a case share one dialog, so choices carry over: in the first case SFInt32 from step
    // four and Field from step five are still set when the final "c" is accepted. The order shows
    // which refusal wins, since empty and duplicate names are reported while type and access are
    // both still unset.
    const Case cases[] = {
        {-1,
         {{"", nullptr, nullptr, L"Please enter a field name."},
          {"a", nullptr, nullptr, L"There is already a field with this name."},
          {"c", nullptr, nullptr, L"Please select a field type."},
          {"c", L"SFInt32", nullptr, L"Please select an access type."},
          {"1c", nullptr, L"Field", L"This name is not a valid field name.\nPlease choose a different name."},
          {"c d", nullptr, nullptr, L"This name is not a valid field name.\nPlease choose a different name."},
          {"c", nullptr, nullptr, nullptr}}},
        // "b" is an SFUrl, a type the list does not offer.
        {1,
         {{"a", nullptr, nullptr, L"There is another field with this name."},
          {"b", nullptr, nullptr, L"Please select a field type."},
          {"b", L"MFString", nullptr, nullptr}}},
        // Its own name is accepted.
        {0, {{"a", nullptr, nullptr, nullptr}}},
    };
    // A fresh container and prompter per case keep an accepted edit or a message of one case out
    // of the next.
    for (const Case& k : cases) {
        Container c;
        RecordingPrompter prompter;
        std::vector<std::wstring> expected;
        // Capturing by reference works because the run call below finishes with the dialog before
        // k and expected go out of scope.
        whenModalOpens([&k, &expected](QWidget* dialog) {
            if (k.index == 1) {
                // "b" is an SFUrl, which has no entry to preselect. That is why its case must pick
                // MFString before OK is accepted.
                EXPECT_EQ(comboChoice(dialog, 6240), L"") << "no type selected";
            }
            for (const Step& s : k.steps) {
                typeText(dialog, 6242, s.name);
                if (s.type)
                    chooseInCombo(dialog, 6240, s.type);
                if (s.access)
                    chooseInCombo(dialog, 6241, s.access);
                click(dialog, 1);
                if (s.refusal)
                    expected.push_back(s.refusal);
                // A refused OK leaves the dialog open for the next step, while an accepted one
                // closes it. A step with a null refusal can therefore only be the last of its
                // case.
                EXPECT_EQ(dialog->isVisible(), s.refusal != nullptr) << s.name;
            }
        });
        // A negative index stands for adding. Otherwise it is the position of the field being
        // edited, whose own name does not count as a duplicate.
        const bool ok =
            k.index < 0 ? runAddFieldDefinition(c.elem.get()) : runEditFieldDefinition(k.index, c.elem.get());
        EXPECT_TRUE(ok);
        EXPECT_EQ(prompter.messages, expected);
    }
}

TEST(FieldDefinition, ChangingTheTypeDropsTheValueAndTheSameTypeKeepsIt)
{
    struct Case {
        const wchar_t* type;
        int expectedType;
        double expectedValue;
    };
    // The container's "a" holds 2.5. Choosing SFFloat again keeps that number, but SFDouble gives
    // 0 although it could hold 2.5 as well: the value is not converted between types.
    const Case cases[] = {{L"SFFloat", qwk::kTypeSFFloat, 2.5}, {L"SFDouble", qwk::kTypeSFDouble, 0}};
    for (const Case& k : cases) {
        Container c;
        whenModalOpens([&k](QWidget* dialog) {
            EXPECT_EQ(comboChoice(dialog, 6240), L"SFFloat");
            EXPECT_EQ(comboChoice(dialog, 6241), L"ExposedField");
            chooseInCombo(dialog, 6240, k.type);
            click(dialog, 1);
        });
        ASSERT_TRUE(runEditFieldDefinition(0, c.elem.get()));
        EXPECT_EQ(G3dBase::type(c.field(0)), k.expectedType);
        EXPECT_EQ(G3dField(c.field(0)).value()->getDouble(), k.expectedValue);
    }

    // "Change Value" edits the default under the typed name.
    Container c;
    ScriptInstalled s;
    // 7.5 differs from the stored 2.5, so the final check can tell an edited default from an
    // untouched one.
    s.script.addAnswer(7.5);
    whenModalOpens([](QWidget* dialog) {
        // The name is typed before the value button is clicked, while the stored field is still
        // called "a". The editor's title "speed" thus proves that it comes from the name box.
        typeText(dialog, 6242, "speed");
        click(dialog, 6243);
        click(dialog, 1);
    });
    ASSERT_TRUE(runEditFieldDefinition(0, c.elem.get()));
    EXPECT_EQ(s.script.titles(), (std::vector<std::wstring>{L"speed"}));
    EXPECT_EQ(G3dBase::getName(c.field(0)), L"speed");
    EXPECT_EQ(G3dField(c.field(0)).value()->getDouble(), 7.5);
}

TEST(FieldDefaultValue, EachTypeOpensItsEditorAndStoresTheAnswer)
{
    ScriptInstalled s;
    struct Case {
        int type;
        std::function<void(FieldEditScript&)> answer;
        std::wstring title;
        std::function<bool(const qwk::GenValue&)> stored;
    };
    // The answer has the C++ type that the editor for the field type works with, such as double
    // for SFTime and DoubleList for MFFloat. The two list types put their type name before the
    // field name in the title; the single values use the name alone.
    const Case cases[] = {
        {qwk::kTypeSFBool, [](FieldEditScript& f) { f.addAnswer(true); }, L"speed",
         [](const qwk::GenValue& v) { return v.getBool(); }},
        {qwk::kTypeSFTime, [](FieldEditScript& f) { f.addAnswer(3.0); }, L"speed",
         [](const qwk::GenValue& v) { return v.getDouble() == 3.0; }},
        {qwk::kTypeMFFloat,
         [](FieldEditScript& f) {
             qwk::DoubleList list;
             list.add(1.5);
             f.addAnswer(list);
         },
         L"MFFloat - speed", [](const qwk::GenValue& v) { return v.getDoubleList()->count() == 1; }},
        {qwk::kTypeSFColor, [](FieldEditScript& f) { f.addAnswer(qwk::Color3F(1, 0, 0)); }, L"speed",
         [](const qwk::GenValue& v) { return v.getColor() == qwk::Color3F(1, 0, 0); }},
        {qwk::kTypeSFInt32, [](FieldEditScript& f) { f.addAnswer(int32_t{4}); }, L"speed",
         [](const qwk::GenValue& v) { return v.getInt() == 4; }},
        {qwk::kTypeSFVec3f, [](FieldEditScript& f) { f.addAnswer(qwk::Point3D(1, 2, 3)); }, L"speed",
         [](const qwk::GenValue& v) { return v.getPoint3D().z == 3; }},
        {qwk::kTypeSFString, [](FieldEditScript& f) { f.addAnswer(std::wstring(L"x")); }, L"speed",
         [](const qwk::GenValue& v) { return v.getString() == L"x"; }},
        {qwk::kTypeMFString,
         [](FieldEditScript& f) {
             qwk::StringList list;
             list.add(L"p");
             list.add(L"q");
             f.addAnswer(list);
         },
         L"MFString - speed", [](const qwk::GenValue& v) { return v.getStringList()->count() == 2; }},
    };
    for (const Case& k : cases) {
        DetachedElemPtr holder(vrml::newFieldElem(L"speed", k.type, 7));
        // One script serves all the cases and its titles pile up, so the count is taken
        // beforehand. Growth by exactly one shows that a single editor opened, and makes back()
        // the title of this case.
        const size_t titlesBefore = s.script.titles().size();
        k.answer(s.script);
        EXPECT_TRUE(editFieldDefaultValue(holder.get())) << k.type;
        ASSERT_EQ(s.script.titles().size(), titlesBefore + 1);
        EXPECT_EQ(s.script.titles().back(), k.title);
        EXPECT_TRUE(k.stored(*G3dField(holder.get()).value())) << k.type;
    }

    // A cancelled editor leaves the holder as it was.
    DetachedElemPtr holder(vrml::newFieldElem(L"speed", qwk::kTypeSFFloat, 7));
    // With a non-zero value in place, a cancel that reset the field to zero would be noticed.
    G3dField(holder.get()).setDoubleUndoable(2);
    s.script.addCancel();
    EXPECT_FALSE(editFieldDefaultValue(holder.get()));
    EXPECT_EQ(G3dField(holder.get()).value()->getDouble(), 2);

    RecordingPrompter prompter;
    // No answer is queued for the node types: they are refused with a message and false, without
    // an editor.
    for (int type : {qwk::kTypeSFNode, qwk::kTypeMFNode}) {
        DetachedElemPtr node(vrml::newFieldElem(L"n", type, 7));
        EXPECT_FALSE(editFieldDefaultValue(node.get()));
    }
    EXPECT_EQ(prompter.messages,
              (std::vector<std::wstring>{L"Cannot set SFNode values.", L"Cannot set MFNode values."}));
}

TEST(FieldList, ButtonsWithoutARowMovesAndCancel)
{
    vrml::G3dDoc doc(L"/scenes/", nullptr, true);
    GenElem* script = G3dBase::createNode(doc.getScene(), L"Script");
    for (const wchar_t* name : {L"x", L"y", L"z"})
        G3dBase::appendFieldElem(script, 1, qwk::kTypeSFInt32, name);
    // Building the script node must not count as undoable, or the canUndo() check at the end would
    // say nothing about the dialog.
    doc.clearUndoHistory();
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(fromQString(dialog->windowTitle()), L"Script fields");
        // With no row selected, edit, delete, up and down each give one message, in the order of
        // the ids listed here.
        for (int id : {6600, 6601, 6604, 6605})
            click(dialog, id);
        // Moves past either end do nothing and stay silent, which is why the expected messages
        // number four and not six.
        selectRow(dialog, 6602, 0);
        click(dialog, 6604); // Up on the first row
        selectRow(dialog, 6602, 2);
        click(dialog, 6605); // Down on the last row
        // Row 2 is still selected, so z moves above y and the order becomes x, z, y. The selection
        // follows z to row 1, which makes the delete below hit z and not y.
        click(dialog, 6604);
        auto* list = control<WListCtrl>(dialog, 6602);
        EXPECT_EQ(list->getSelectedRow(), 1) << "the moved row is selected";
        EXPECT_EQ(fromQString(list->topLevelItem(1)->text(0)), L"z");
        click(dialog, 6601); // deletes z
        EXPECT_EQ(rowCount(dialog, 6602), 2);
        // Id 2 cancels. The node must still have x, y and z in their first order, with nothing to
        // undo, although the list was down to two rows.
        click(dialog, 2);
    });
    EXPECT_FALSE(runScriptFields(script, doc.getScene()));
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{
                                     L"Please select a field to edit.", L"Please select a field to delete.",
                                     L"Please select a field to move.", L"Please select a field to move."}));
    ASSERT_EQ(G3dBase::scriptFieldCount(script), 3);
    EXPECT_EQ(G3dBase::getName(G3dBase::getScriptField(script, 2)), L"z");
    EXPECT_FALSE(doc.canUndo());
}

} // namespace
