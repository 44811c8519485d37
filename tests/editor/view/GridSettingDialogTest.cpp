// The grid settings dialog: what it shows, what OK stores into the editor
// view's grid, and the numbers it refuses (also those that would hang or
// break the grid: a huge line count, an infinite centre or spacing).
#include "editor/frame/AppFactories.h"
#include "editor/view/DlgGridSetting.h"
#include "editor/view/OvlView.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/PWorld.h"
#include "tests/editui/DialogDriver.h"
#include "view3d/EnvGrid.h"
#include "view3d/JvEnvironScopeMan.h"

#include "appframe/core/AppDoc.h"

#include <QLocale>

namespace {

// This order is also the order of the texts from boxTexts, so the expected lists have to name
// centre x, y, z, spacing and line count in turn.
const int kBoxes[] = {DlgGridSetting::kCenterX, DlgGridSetting::kCenterY, DlgGridSetting::kCenterZ,
                      DlgGridSetting::kSpacing, DlgGridSetting::kLineCount};

// Reads the boxes as text and not as numbers, so the tests can check how a value is written.
std::vector<std::wstring> boxTexts(QWidget* dialog)
{
    std::vector<std::wstring> texts;
    for (int id : kBoxes)
        texts.push_back(editText(dialog, id));
    return texts;
}

// The editor's main view over an empty document, and its grid.
struct EditorView {
    EditorView()
        : doc(createAppDoc(0, nullptr)),
          view(static_cast<OvlView*>(
              createAppView(3, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler())))
    {
        // Takes the grid from the first layer of the main world. It stays null if the environment
        // has another type, so a test asserts it before use.
        vrml::PLayer* layer = view->locale()->mainWorld()->topScope()->layers().at(0);
        auto* environment = dynamic_cast<vrml::JvEnvironScopeMan*>(layer->environScopeMan());
        grid = environment ? environment->grid() : nullptr;
    }
    ~EditorView()
    {
        // The view goes first, since it was created on the document's root and error handler.
        view->release();
        doc->dispose();
    }
    // Must stay declared before view: members are initialised in the order of declaration, and the
    // view is built from doc->root(). Both are owned here and given up in the destructor.
    AppDoc* doc;
    OvlView* view;
    // Belongs to the layer's environment, so it is not released here and must not be used after
    // the view is gone.
    vrml::EnvGrid* grid = nullptr;
};

// Reads the boxes while the dialog is open and compares them after it has closed.
TEST(GridSettingDialog, ShowsTheValuesAndCancelKeepsThem)
{
    double x = 1.5, y = -2, z = 0.1, spacing = 0.25;
    int lines = 12;
    std::vector<std::wstring> shown;
    whenModalOpens([&](QWidget* dialog) {
        shown = boxTexts(dialog);
        // Changes a box first, so Cancel has something to throw away; lines must still be 12
        // afterwards.
        typeText(dialog, DlgGridSetting::kLineCount, "5");
        click(dialog, 2);
    });
    EXPECT_FALSE(runGridSettings(x, y, z, lines, spacing));
    // The numbers come without padding or rounding noise: 0.1 is shown as 0.1 and -2 has no
    // decimals.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"1.5", L"-2", L"0.1", L"0.25", L"12"}));
    EXPECT_EQ(lines, 12);
    EXPECT_EQ(z, 0.1);
}

// Runs the dialog twice on one grid: Cancel must leave the values noted at the start, then OK must
// store all five.
TEST(GridSettingDialog, OkStoresTheSettingsInTheViewsGrid)
{
    EditorView editor;
    ASSERT_NE(editor.grid, nullptr);
    const qwk::Point3D centerBefore = editor.grid->getGridCenter();
    const double spacingBefore = editor.grid->getGridSpacing();
    const int linesBefore = editor.grid->getGridLineCount();

    whenModalOpens([](QWidget* dialog) {
        // A valid line count, so that Cancel alone is the reason it is not stored.
        typeText(dialog, DlgGridSetting::kLineCount, "1");
        click(dialog, 2);
    });
    EXPECT_FALSE(editor.view->editGridSettings(editor.grid));
    EXPECT_EQ(editor.grid->getGridLineCount(), linesBefore);
    EXPECT_EQ(editor.grid->getGridSpacing(), spacingBefore);
    EXPECT_EQ(editor.grid->getGridCenter().x, centerBefore.x);

    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, DlgGridSetting::kCenterX, "1");
        typeText(dialog, DlgGridSetting::kCenterY, "-2.5");
        typeText(dialog, DlgGridSetting::kCenterZ, "3");
        typeText(dialog, DlgGridSetting::kSpacing, "0.5");
        typeText(dialog, DlgGridSetting::kLineCount, "5");
        click(dialog, 1);
    });
    EXPECT_TRUE(editor.view->editGridSettings(editor.grid));
    EXPECT_EQ(editor.grid->getGridLineCount(), 5);
    // Exact comparison is fine, as 0.5 and -2.5 have exact binary forms.
    EXPECT_EQ(editor.grid->getGridSpacing(), 0.5);
    const qwk::Point3D center = editor.grid->getGridCenter();
    EXPECT_EQ(center.x, 1.0);
    EXPECT_EQ(center.y, -2.5);
    EXPECT_EQ(center.z, 3.0);

    // No handler is waiting here: without a grid the call has to return false and open no dialog.
    EXPECT_FALSE(editor.view->editGridSettings(nullptr));
}

// Types one text into one box for each case and presses OK. The other boxes keep valid values, so
// the outcome depends on that text alone.
TEST(GridSettingDialog, RefusesTextThatIsNoUsableNumber)
{
    struct Case {
        int box;
        const char* text;
        const wchar_t* message; // null: accepted
    };
    // 1e999 is too large for a double. The line counts try both sides of each limit: 0 and 1 at
    // the bottom, 1000 and 1001 at the top.
    const Case cases[] = {
        {DlgGridSetting::kCenterX, "abc", L"Please enter a number."},
        {DlgGridSetting::kCenterZ, "1e999", L"Please enter a number."},
        {DlgGridSetting::kSpacing, "1e999", L"Please enter a number."},
        {DlgGridSetting::kSpacing, "", L"Please enter a number."},
        {DlgGridSetting::kLineCount, "abc", L"Please enter an integer."},
        {DlgGridSetting::kLineCount, "2.5", L"Please enter an integer."},
        {DlgGridSetting::kLineCount, "0", L"Please enter an integer between 1 and 1000."},
        {DlgGridSetting::kLineCount, "1001", L"Please enter an integer between 1 and 1000."},
        {DlgGridSetting::kLineCount, "1000000000", L"Please enter an integer between 1 and 1000."},
        {DlgGridSetting::kLineCount, "1000", nullptr},
        {DlgGridSetting::kLineCount, "1", nullptr},
    };
    for (const Case& c : cases) {
        // A new prompter for each case, so its messages hold only what this case caused.
        RecordingPrompter prompter;
        bool open = false, focused = false;
        whenModalOpens([&](QWidget* dialog) {
            typeText(dialog, c.box, c.text);
            // Moves the focus off the box first; if the box has it after OK, the refusal put it
            // there.
            control<QWidget>(dialog, 2)->setFocus();
            click(dialog, 1);
            // A dialog still visible after OK has refused the text. This and the focus are read
            // before the closing click, which would change both.
            open = dialog->isVisible();
            focused = dialog->focusWidget() == control<QWidget>(dialog, c.box);
            // A refused dialog has to be closed here, or runGridSettings below would not return.
            if (open)
                click(dialog, 2);
        });
        double x = 0, y = 0, z = 0, spacing = 1;
        int lines = 10;
        const bool ok = runGridSettings(x, y, z, lines, spacing);
        EXPECT_EQ(ok, c.message == nullptr) << c.text;
        EXPECT_EQ(open, c.message != nullptr) << c.text;
        if (c.message) {
            EXPECT_TRUE(focused) << c.text;
            EXPECT_EQ(prompter.messages, std::vector<std::wstring>{c.message}) << c.text;
            // The number passed in is untouched after a refusal, even if the bad text was in
            // another box.
            EXPECT_EQ(lines, 10) << c.text;
        } else {
            EXPECT_TRUE(prompter.messages.empty()) << c.text;
            EXPECT_EQ(lines, std::atoi(c.text)) << c.text;
        }
    }
}

// German writes one half as 0,5 and uses the point to group digits, so both the shown text and the
// typed 0.25 would go wrong if the dialog followed the locale.
TEST(GridSettingDialog, NumbersIgnoreTheUsersLocale)
{
    // A default-constructed QLocale is a copy of the current default, so it must be made before
    // setDefault.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    double x = 0, y = 0, z = 0, spacing = 0.5;
    int lines = 10;
    std::wstring shown;
    whenModalOpens([&](QWidget* dialog) {
        shown = editText(dialog, DlgGridSetting::kSpacing);
        typeText(dialog, DlgGridSetting::kSpacing, "0.25");
        click(dialog, 1);
    });
    const bool ok = runGridSettings(x, y, z, lines, spacing);
    // Put back before the checks, as the default locale is shared by the whole test program.
    QLocale::setDefault(previous);
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown, L"0.5");
    EXPECT_EQ(spacing, 0.25);
}

} // namespace
