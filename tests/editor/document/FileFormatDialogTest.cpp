// The file-format chooser of Save: its five entries, the preselected entry of
// each proposed code, and what OK and Cancel answer.
#include "editor/document/FileDlgFileFormat.h"
#include "tests/editui/DialogDriver.h"

#include <QComboBox>

namespace {

std::vector<std::wstring> entries(QComboBox* list)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(fromQString(list->itemText(i)));
    return out;
}

TEST(FileFormatDialog, ProposalSelectsItsEntryAndOkAnswersIt)
{
    struct Case {
        int proposed;
        const wchar_t* shown;
        int answered;
    };
    const Case cases[] = {
        {20, L"VRML 2.0", 20},  {30, L"X3DV 3.0", 30},  {32, L"X3DV 3.2", 32},  {300, L"X3D 3.0", 300},
        {302, L"X3D 3.2", 302}, {301, L"X3DV 3.2", 32}, {100, L"X3DV 3.2", 32}, {-1, L"X3DV 3.2", 32},
    };
    for (const Case& c : cases) {
        std::wstring shown;
        std::vector<std::wstring> listed;
        // The handler has to be in place before chooseSaveFormat, because that call does not
        // return until a button closes the dialog. The handler fills shown and listed by
        // reference, and they are compared once the call is back.
        whenModalOpens([&](QWidget* dialog) {
            auto* list = control<QComboBox>(dialog, FileDlgFileFormat::kFormatList);
            listed = entries(list);
            shown = fromQString(list->currentText());
            click(dialog, 1);
        });
        // A code without an entry of its own falls back to X3DV 3.2: 301, 100 and -1 all preselect
        // that entry and answer 32.
        EXPECT_EQ(chooseSaveFormat(c.proposed), c.answered) << c.proposed;
        EXPECT_EQ(shown, c.shown) << c.proposed;
        EXPECT_EQ(listed,
                  (std::vector<std::wstring>{L"VRML 2.0", L"X3DV 3.0", L"X3DV 3.2", L"X3D 3.0", L"X3D 3.2"}));
    }
}

TEST(FileFormatDialog, ChosenEntryGivesItsCodeAndCancelGivesMinusOne)
{
    whenModalOpens([](QWidget* dialog) {
        // Index 3 is X3D 3.0. The proposal 301 would have answered 32, so 300 can only come from
        // the choice made here.
        control<QComboBox>(dialog, FileDlgFileFormat::kFormatList)->setCurrentIndex(3);
        click(dialog, 1);
    });
    EXPECT_EQ(chooseSaveFormat(301), 300);

    whenModalOpens([](QWidget* dialog) {
        control<QComboBox>(dialog, FileDlgFileFormat::kFormatList)->setCurrentIndex(0);
        // Cancel discards the choice: the answer is -1, neither 20 for the entry at index 0 nor
        // the proposed 302.
        click(dialog, 2);
    });
    EXPECT_EQ(chooseSaveFormat(302), -1);
}

TEST(FileFormatDialog, OkWithoutAnEntryAsksForOne)
{
    RecordingPrompter prompter;
    bool stayedOpen = false;
    whenModalOpens([&](QWidget* dialog) {
        // Index -1 leaves the combo box with no current entry.
        control<QComboBox>(dialog, FileDlgFileFormat::kFormatList)->setCurrentIndex(-1);
        click(dialog, 1);
        stayedOpen = dialog->isVisible();
        // The refused OK keeps the dialog running, so Cancel is needed to let chooseSaveFormat
        // return.
        click(dialog, 2);
    });
    EXPECT_EQ(chooseSaveFormat(20), -1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"Select a file format"});
}

} // namespace
