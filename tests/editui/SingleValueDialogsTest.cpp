/*
 * Drives six dialogs that edit one value each through the same script while the default locale is
 * German, where the decimal separator is a comma. Each table row holds a lambda that opens its
 * dialog and hands the edited value back as a double. A callback registered before the call runs
 * inside the modal dialog: it reads the first text, types texts that must be refused, then one
 * that must be accepted. What it recorded is compared after the dialog has closed.
 */
#include "DialogDriver.h"
#include "base/Colors.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "editui/FieldValueDialogs.h"

#include <QLocale>

TEST(SingleValueDialogs, NumbersShowAndReadTheSameUnderACommaLocale)
{
    // A default-constructed QLocale takes the current default, so this copy must be made before
    // setDefault; the last line puts it back for tests that run later in the process.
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
             // Fifteen significant digits are shown; 1e999 is refused as beyond the range of a
             // double.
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
             // 3000000000 is refused because a 32-bit integer ends at 2147483647, the very value
             // accepted last.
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
             // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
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
    // In the order of the rows, since index steps once per row.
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
                // Focus goes to another control first, so that finding it in the edit after the
                // click shows that the refusal moved it back.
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
