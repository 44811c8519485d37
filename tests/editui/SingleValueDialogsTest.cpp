#include "DialogDriver.h"
#include "base/Colors.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "editui/FieldValueDialogs.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// One entry function on a value of its type: the change a user makes, and
// the call, which tells whether the caller's value was changed.
struct EntryCase {
    const char* name;
    QString caption;
    std::vector<std::pair<int, QString>> labels;
    std::function<void(QWidget*)> change;
    std::function<bool(bool& changed)> call;
};

// An image handle of the test's own, released at the end.
struct OwnedImage {
    OwnedImage(int w, int h, int c) : handle(qwk::ImageMan::instance()->createImage(w, h, c)) {}
    ~OwnedImage() { handle->release(); }
    qwk::ImageHandle* handle;
};

std::vector<EntryCase> entryCases()
{
    return {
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
             OwnedImage image(1, 1, 3);
             const bool r = editSFImageValue(L"img", image.handle);
             changed = image.handle->image()->width() != 1;
             return r;
         }},
    };
}

enum class Ending { Ok, CancelButton, Escape, CloseBox };

void end(QWidget* dialog, Ending ending)
{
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

TEST(SingleValueDialogs, OkWritesBackAndEveryCancelLeavesTheValue)
{
    for (const EntryCase& c : entryCases())
        for (Ending ending : {Ending::Ok, Ending::CancelButton, Ending::Escape, Ending::CloseBox}) {
            whenModalOpens([&](QWidget* dialog) {
                c.change(dialog);
                end(dialog, ending);
            });
            bool changed = false;
            const bool confirmed = c.call(changed);
            EXPECT_EQ(confirmed, ending == Ending::Ok) << c.name << " " << int(ending);
            EXPECT_EQ(changed, ending == Ending::Ok) << c.name << " " << int(ending);
        }
}

TEST(SingleValueDialogs, CaptionsAndLabels)
{
    for (const EntryCase& c : entryCases()) {
        whenModalOpens([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), c.caption) << c.name;
            for (const auto& [id, text] : c.labels)
                EXPECT_EQ(control<QLabel>(dialog, id)->text(), text) << c.name << " " << id;
            click(dialog, 2);
        });
        bool changed = false;
        c.call(changed);
    }
}

TEST(SingleValueDialogs, NumbersShowAndReadTheSameUnderACommaLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    struct Case {
        const char* name;
        int editId;
        std::wstring shown;
        std::vector<const char*> refused;
        std::wstring message;
        const char* accepted;
        std::function<bool(double&)> call; // the value comes back as a double
    };
    const Case cases[] = {
        {"double",
         5091,
         L"0.333333333333333",
         {"", "abc", "2.5abc", "1e999", "-1e999"},
         L"Please enter a number.",
         " 2.5 ",
         [](double& out) {
             double v = 1.0 / 3.0;
             const bool r = editSFDoubleValue(L"d", v);
             out = v;
             return r;
         }},
        {"int",
         5126,
         L"-42",
         {"", "2.5", "x1", "3000000000"},
         L"Please enter an integer.",
         " 2147483647 ",
         [](double& out) {
             int32_t v = -42;
             const bool r = editSFInt32Value(L"i", v);
             out = v;
             return r;
         }},
        {"vec2d",
         5152,
         L"1.5",
         {"1,5", "1e999"},
         L"Please enter a number.",
         "-0.25",
         [](double& out) {
             qwk::Point2D v(1.5, 0.0);
             const bool r = editSFVec2dValue(L"p", v);
             out = v.x;
             return r;
         }},
        {"vec3d",
         5175,
         L"1e+020",
         {"nan", "-"},
         L"Please enter a number.",
         "1e-3",
         [](double& out) {
             qwk::Point3D v(0.0, 0.0, 1e20);
             const bool r = editSFVec3dValue(L"p", v);
             out = v.z;
             return r;
         }},
        {"rotation",
         5136,
         L"0.1",
         {"1e39", "0.1.2"},
         L"Please enter a number.",
         "0.5",
         [](double& out) {
             qwk::Rotation3D v(qwk::Point3D(0.0, 0.0, 0.1), 0.0);
             const bool r = editSFRotationValue(L"r", v);
             out = v.axis.z;
             return r;
         }},
        {"image width",
         5119,
         L"1",
         {"abc", "3000000000"},
         L"Please enter an integer.",
         " 1 ",
         [](double& out) {
             OwnedImage image(1, 1, 1);
             const bool r = editSFImageValue(L"i", image.handle);
             out = image.handle->image()->width();
             return r;
         }},
    };
    const double expected[] = {2.5, 2147483647.0, -0.25, 1e-3, 0.5f, 1.0};
    int index = 0;
    for (const Case& c : cases) {
        RecordingPrompter prompter;
        std::wstring shown;
        std::vector<bool> focusedAfterRefusal, openAfterRefusal;
        whenModalOpens([&](QWidget* dialog) {
            shown = editText(dialog, c.editId);
            for (const char* text : c.refused) {
                typeText(dialog, c.editId, text);
                control<QWidget>(dialog, 2)->setFocus();
                click(dialog, 1);
                focusedAfterRefusal.push_back(dialog->focusWidget() == control<QWidget>(dialog, c.editId));
                openAfterRefusal.push_back(dialog->isVisible());
            }
            typeText(dialog, c.editId, c.accepted);
            click(dialog, 1);
        });
        double value = 0.0;
        EXPECT_TRUE(c.call(value)) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(value, expected[index++]) << c.name;
        EXPECT_EQ(prompter.messages, std::vector<std::wstring>(c.refused.size(), c.message)) << c.name;
        EXPECT_EQ(focusedAfterRefusal, std::vector<bool>(c.refused.size(), true)) << c.name;
        EXPECT_EQ(openAfterRefusal, std::vector<bool>(c.refused.size(), true)) << c.name;
    }
    QLocale::setDefault(previous);
}
