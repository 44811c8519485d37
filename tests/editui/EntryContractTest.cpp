/*
 * Checks one contract over a table of value and list editors: OK returns true and changes the
 * caller's value, while the Cancel button, Escape and closing the window return false and leave it
 * as it was. Each table row holds a user's change and a call that opens the dialog on a starting
 * value made for that call. The tests queue the dialog steps with whenModalOpens before making the
 * call, because the call returns only when the dialog has ended. A second test compares captions
 * and labels using the same rows.
 */
#include "DialogDriver.h"
#include "appframe/CtrlEdit.h"
#include "appframe/CtrlGridMF.h"
#include "base/Colors.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "editui/FieldGridDialogs.h"
#include "editui/FieldListDialogs.h"
#include "editui/FieldValueDialogs.h"
#include "editui/FileChoosers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <type_traits>

namespace {

// One entry function on a value of its type: the change a user makes, and
// the call, which tells whether the caller's value was changed.
struct EntryCase {
    // Used only in failure messages, to tell which row failed.
    const char* name;
    QString caption;
    // Pairs of a label's control id and the text it must show; left empty where only the caption
    // is compared.
    std::vector<std::pair<int, QString>> labels;
    // Runs while the dialog is open and has to leave it open, since the test itself ends it
    // afterwards.
    std::function<void(QWidget*)> change;
    // Returns the entry function's own result and sets changed by comparing the value with its
    // start, so the two can be checked against each other.
    std::function<bool(bool& changed)> call;
};

// A grid or list entry: the change is one Add New (the list editors confirm
// an empty new element), and the list changed when its count did.
template <class List> EntryCase listCase(const char* name, bool (*entry)(const std::wstring&, List&))
{
    // The field-list dialog's Add New opens an element editor; the grid's adds a row.
    constexpr bool fieldList =
        std::is_same_v<List, qwk::StringList> || std::is_same_v<List, qwk::ImageRefList>;
    // The caption expected here is the very title passed to the entry function below, so a list
    // editor has to show its title unaltered.
    return {name,
            "list title",
            {},
            [](QWidget* d) {
                // Queued before the click, because the click on Add New does not return until the
                // element editor is closed. The timer fires in that nested loop, where the editor
                // is the active modal widget.
                if (fieldList)
                    whenModalOpens([](QWidget* editor) { click(editor, 1); });
                click(d, fieldList ? 5032 : 5042);
            },
            [entry](bool& changed) {
                // The list starts empty, so one element added and confirmed gives a count of 1,
                // and a cancelled one must leave 0.
                List list;
                const bool r = entry(L"list title", list);
                changed = list.count() != 0;
                return r;
            }};
}

// listCase takes a plain pointer to a function of title and list, so an editor with a third
// argument needs a wrapper that fixes it.
bool editStringsMultiLine(const std::wstring& title, qwk::StringList& list)
{
    return editMFStringValues(title, list, false);
}

bool editImageUrls(const std::wstring& title, qwk::StringList& list)
{
    return editUrlList(title, list, 2);
}

std::vector<EntryCase> entryCases()
{
    // In each row the change must give something other than the starting value; otherwise a
    // successful OK would look like no change.
    std::vector<EntryCase> cases = {
        {"editSFBoolValue",
         "SFBool",
         {{5057, "solid"}},
         [](QWidget* d) { control<QRadioButton>(d, 5059)->setChecked(true); },
         [](bool& changed) {
             bool v = true;
             const bool r = editSFBoolValue(L"solid", v);
             changed = !v;
             return r;
         }},
        {"editSFColorValue",
         "Color",
         {{5070, "Red (0-1)"}},
         [](QWidget* d) { typeText(d, 5074, "0"); },
         [](bool& changed) {
             // The title passed is not the caption expected: this row wants "Color" whatever the
             // title, while others build the title into the caption or a label.
             qwk::Color3F v(1.0f, 1.0f, 1.0f);
             const bool r = editSFColorValue(L"title", v);
             changed = !(v == qwk::Color3F(1.0f, 1.0f, 1.0f));
             return r;
         }},
        {"editSFColorRGBAValue",
         "Color RGBA",
         {{5073, "Alpha (1-transparency)"}},
         [](QWidget* d) { typeText(d, 5077, "0.5"); },
         [](bool& changed) {
             qwk::Color4F v(1.0f, 1.0f, 1.0f, 1.0f);
             const bool r = editSFColorRGBAValue(L"title", v);
             changed = !(v == qwk::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
             return r;
         }},
        {"editSFDoubleValue",
         "SFDouble",
         {{5090, "cycleInterval"}},
         [](QWidget* d) { typeText(d, 5091, "2.5"); },
         [](bool& changed) {
             double v = 1.0;
             const bool r = editSFDoubleValue(L"cycleInterval", v);
             changed = v != 1.0;
             return r;
         }},
        {"editSFInt32Value",
         "SFInt32",
         {{5125, "whichChoice"}},
         [](QWidget* d) { typeText(d, 5126, "7"); },
         [](bool& changed) {
             int32_t v = -1;
             const bool r = editSFInt32Value(L"whichChoice", v);
             changed = v != -1;
             return r;
         }},
        {"editSFRotationValue",
         "SFRotation - axis",
         {{5130, "axis: Axis X"}, {5133, "axis: Angle"}},
         [](QWidget* d) { typeText(d, 5137, "1"); },
         [](bool& changed) {
             // Relies on a default rotation having angle 0, which the typed 1 then replaces.
             qwk::Rotation3D v;
             const bool r = editSFRotationValue(L"axis", v);
             changed = v.angle != 0.0;
             return r;
         }},
        {"editSFVec2dValue",
         "SFVec2d - pos",
         {{5150, "X"}, {5151, "Y"}},
         [](QWidget* d) { typeText(d, 5153, "3"); },
         [](bool& changed) {
             qwk::Point2D v(1.0, 2.0);
             const bool r = editSFVec2dValue(L"pos", v);
             changed = v.y != 2.0;
             return r;
         }},
        {"editSFVec3dValue",
         "SFVec3d - pos",
         {{5170, "X"}, {5171, "Y"}, {5172, "Z"}},
         [](QWidget* d) { typeText(d, 5175, "4"); },
         [](bool& changed) {
             qwk::Point3D v(1.0, 2.0, 3.0);
             const bool r = editSFVec3dValue(L"pos", v);
             changed = v.z != 3.0;
             return r;
         }},
        {"editSFStringValue",
         "SFString",
         {{5140, "string"}},
         [](QWidget* d) { control<QPlainTextEdit>(d, 5141)->setPlainText("x"); },
         [](bool& changed) {
             std::wstring v = L"a\r\nb";
             const bool r = editSFStringValue(L"string", v);
             changed = v != L"a\r\nb";
             return r;
         }},
        {"editSFStringLine",
         "SFString",
         {{5143, "name"}},
         [](QWidget* d) { typeText(d, 5142, "x"); },
         [](bool& changed) {
             std::wstring v = L"abc";
             const bool r = editSFStringLine(L"name", v);
             changed = v != L"abc";
             return r;
         }},
        {"editSFImageValue",
         "SFImage - img",
         {{5111, "Width"}, {5113, "Height"}, {5115, "Number of components"}},
         [](QWidget* d) { typeText(d, 5119, "2"); },
         [](bool& changed) {
             // Released when the call returns, after the width has been read. The edit shows in
             // the handle's image, whose width goes from 1 to the typed 2.
             OwnedImage image(1, 1, 3);
             const bool r = editSFImageValue(L"img", image.handle);
             changed = image.handle->image()->width() != 1;
             return r;
         }},
        {"editFileUrlValue",
         "url",
         {},
         [](QWidget* d) { typeText(d, 5022, "b.wrl"); },
         [](bool& changed) {
             std::wstring v = L"a.wrl";
             const bool r = editFileUrlValue(L"url", v, 1);
             changed = v != L"a.wrl";
             return r;
         }},
        {"editSFImagePixels",
         "SFImage - Pixels",
         {},
         [](QWidget* d) {
             // The text is left in the open edit box without Enter or a move to another cell, so
             // OK has to take in an edit still in progress.
             CtrlGridMF* grid = control<CtrlGridMF>(d, 5041);
             grid->openEditBox(0, 1);
             grid->openEdit()->setText("ff");
         },
         [](bool& changed) {
             // One pixel of two components, matching the 1, 1, 2 passed below. Both bytes are
             // compared, so a change to either one counts.
             uint8_t v[2] = {1, 2};
             const bool r = editSFImagePixels(v, 1, 1, 2);
             changed = v[0] != 1 || v[1] != 2;
             return r;
         }},
        listCase("editMFBoolValues", editMFBoolValues),
        listCase("editMFColorValues", editMFColorValues),
        listCase("editMFColorRGBAValues", editMFColorRGBAValues),
        listCase("editMFDoubleValues", editMFDoubleValues),
        listCase("editMFInt32Values", editMFInt32Values),
        listCase("editMFRotationValues", editMFRotationValues),
        listCase("editMFVec2dValues", editMFVec2dValues),
        listCase("editMFVec3dValues", editMFVec3dValues),
        listCase("editMFImageValues", editMFImageValues),
        listCase("editMFStringValues", editStringsMultiLine),
        listCase("editUrlList", editImageUrls),
        listCase("editMFUrlValues", editMFUrlValues),
    };
    return cases;
}

// Failure messages print these as numbers: 0 is Ok, 1 CancelButton, 2 Escape and 3 CloseBox.
enum class Ending { Ok, CancelButton, Escape, CloseBox };

void end(QWidget* dialog, Ending ending)
{
    // Escape and close() go to the dialog itself, where QDialog turns both into a reject, so those
    // two endings do not depend on the Cancel button.
    switch (ending) {
    case Ending::Ok:
        click(dialog, 1);
        break;
    case Ending::CancelButton:
        click(dialog, 2);
        break;
    case Ending::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    case Ending::CloseBox:
        dialog->close();
        break;
    }
}

} // namespace

TEST(EntryContract, OkWritesBackAndEveryCancelLeavesTheValue)
{
    // The table is a temporary that the range-for keeps alive, so the reference c stays valid
    // through all four endings.
    for (const EntryCase& c : entryCases())
        for (Ending ending : {Ending::Ok, Ending::CancelButton, Ending::Escape, Ending::CloseBox}) {
            // Capturing by reference works because the steps run inside c.call below, while c and
            // ending are still in scope.
            whenModalOpens([&](QWidget* dialog) {
                c.change(dialog);
                end(dialog, ending);
            });
            bool changed = false;
            const bool confirmed = c.call(changed);
            EXPECT_EQ(confirmed, ending == Ending::Ok) << c.name << " " << int(ending);
            // Checked apart from the result, to catch an editor that returns false but has already
            // written to the value.
            EXPECT_EQ(changed, ending == Ending::Ok) << c.name << " " << int(ending);
        }
}

TEST(EntryContract, CaptionsAndLabels)
{
    for (const EntryCase& c : entryCases()) {
        whenModalOpens([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), c.caption) << c.name;
            for (const auto& [id, text] : c.labels)
                EXPECT_EQ(control<QLabel>(dialog, id)->text(), text) << c.name << " " << id;
            // Cancel ends the dialog so that c.call can return; its result is ignored, as only the
            // texts matter here.
            click(dialog, 2);
        });
        bool changed = false;
        c.call(changed);
    }
}
