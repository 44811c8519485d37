/*
 * Checks the file choosers and the small file name dialog against a prompter that records each
 * request and answers with queued file names. A chooser writes its result into the string it is
 * given, and the dialog passes its kind on to those choosers when Browse is clicked. The dialog
 * tests queue their clicks with whenModalOpens before the call that opens the dialog.
 */
#include "editui/FileChoosers.h"
#include "DialogDriver.h"
#include "editui/FieldEditScript.h"

#include <QLabel>

TEST(FileChoosers, EachHandsThePrompterItsFilterAndExtension)
{
    struct Case {
        bool (*choose)(std::wstring&);
        FileFilterKind kind;
        const wchar_t* filter;
        const wchar_t* extension;
    };
    // The kinds run from 1 to 5. A filter is a row of description and pattern pairs separated by
    // bars, closed by a double bar. Only the scene chooser has a default extension other than
    // *.jpg.
    const Case cases[] = {
        {chooseSceneFile, 1,
         L"Vrml and X3D Files (*.wrl;*.x3dv;*.x3d)|*.wrl; *.x3dv; *.x3d|Vrml 97 Files (*.wrl)|*.wrl|"
         L"Vrml 3.0 Files (*.x3dv)|*.x3dv|X3D Files (*.x3d)|*.x3d||",
         L"*.wrl"},
        {chooseImageFile, 2,
         L"Image Files (*.jpg;*.jpeg;*.png;*.gif)|*.jpg; *.jpeg; *.png; *.gif|JPEG Files (*.jpg;*.jpeg)|"
         L"*.jpg; *.jpeg|PNG Files (*.png)|*.png|GIF Files (*.gif)|*.gif|All Files (*.*)|*.*||",
         L"*.jpg"},
        {chooseAudioFile, 3, L"Audio Files (*.wav)|*.wav|All Files (*.*)|*.*||", L"*.jpg"},
        {chooseScriptFile, 4,
         L"JavaScript Files (*.js)|*.js|Java Files (*.java;*.class)|*.java; *.class|All Files (*.*)|*.*||",
         L"*.jpg"},
        {chooseAnyFile, 5, L"All Files (*.*)|*.*||", L"*.jpg"},
    };
    // Each chooser is run twice, called directly and picked by its kind number, and both ways must
    // send the same request.
    for (const Case& c : cases)
        for (bool byKind : {false, true}) {
            RecordingPrompter prompter;
            prompter.addFileNameReply(L"/tex/wood.png");
            std::wstring path = L"old";
            EXPECT_TRUE(byKind ? chooseFileOfKind(c.kind, path) : c.choose(path)) << c.kind;
            EXPECT_EQ(path, L"/tex/wood.png");
            ASSERT_EQ(prompter.requests.size(), 1u);
            EXPECT_EQ(prompter.requests[0].filter, c.filter) << c.kind;
            EXPECT_EQ(prompter.requests[0].defaultExtension, c.extension) << c.kind;
            EXPECT_TRUE(prompter.requests[0].initialName.empty());
            EXPECT_TRUE(prompter.requests[0].overwritePrompt);

            // A cancelled chooser empties the path.
            path = L"old";
            // The one queued reply is used up, and the prompter then acts as if the user had
            // cancelled.
            EXPECT_FALSE(c.choose(path));
            EXPECT_TRUE(path.empty());
        }
    RecordingPrompter prompter;
    std::wstring path = L"kept";
    // 0 and 6 lie just outside the kinds. They fail without asking the prompter and leave the path
    // alone, whereas a cancelled chooser empties it.
    EXPECT_FALSE(chooseFileOfKind(0, path));
    EXPECT_FALSE(chooseFileOfKind(6, path));
    EXPECT_EQ(path, L"kept");
    EXPECT_TRUE(prompter.requests.empty());
}

TEST(FileUrlDialog, BrowseFillsTheFullPathAndClosesAsOk)
{
    RecordingPrompter prompter;
    prompter.addFileNameReply(L"/home/user/tex/wood.png");
    std::wstring text = L"typed.png";
    QString caption, label, browse;
    whenModalOpens([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        label = dialog->findChild<QLabel*>()->text();
        browse = control<QPushButton>(dialog, 5023)->text();
        // The only click in this callback: a chosen file replaces the typed text and closes the
        // dialog as accepted, so no OK follows.
        click(dialog, 5023);
    });
    ASSERT_TRUE(editFileUrlValue(L"Texture URL", text, 2));
    EXPECT_EQ(text, L"/home/user/tex/wood.png");
    EXPECT_EQ(caption, QStringLiteral("Texture URL"));
    EXPECT_EQ(label, QStringLiteral("Filename:"));
    EXPECT_EQ(browse, QStringLiteral("Browse ..."));
    ASSERT_EQ(prompter.requests.size(), 1u);
    EXPECT_EQ(prompter.requests[0].defaultExtension, L"*.jpg");
}

TEST(FileUrlDialog, CancelledChooserOrNoFilterKeepsTheDialogAsItWas)
{
    // Kind 2 reaches the chooser, which is cancelled for want of a reply. Kinds 0 and 6 have no
    // filter, so Browse asks nothing.
    for (FileFilterKind kind : {2, 0, 6}) {
        RecordingPrompter prompter;
        std::wstring text = L"old.png";
        std::wstring afterBrowse;
        bool open = false;
        whenModalOpens([&](QWidget* dialog) {
            typeText(dialog, 5022, "typed.png");
            click(dialog, 5023);
            // Read after Browse: the cancelled chooser's empty path must not overwrite what was
            // typed.
            afterBrowse = editText(dialog, 5022);
            open = dialog->isVisible();
            click(dialog, 2);
        });
        EXPECT_FALSE(editFileUrlValue(L"url", text, kind)) << kind;
        EXPECT_EQ(text, L"old.png");
        EXPECT_EQ(afterBrowse, L"typed.png") << kind;
        EXPECT_TRUE(open) << kind;
        EXPECT_EQ(prompter.requests.size(), kind == 2 ? 1u : 0u) << kind;
    }
}

TEST(FileUrlDialog, HandTypedTextComesBackWithLfBreaks)
{
    std::wstring text = L"a\r\nb\rc";
    // OK alone is enough to convert the breaks: CR characters are dropped and line feeds stay, so
    // a CR LF b CR c comes back as a LF bc.
    whenModalOpens([](QWidget* dialog) { click(dialog, 1); });
    ASSERT_TRUE(editFileUrlValue(L"url", text, 1));
    EXPECT_EQ(text, L"a\nbc");

    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, 5022, "http://example.org/x.wrl");
        // Return in the edit accepts the dialog like a click on OK.
        QTest::keyClick(control<QLineEdit>(dialog, 5022), Qt::Key_Return);
    });
    ASSERT_TRUE(editFileUrlValue(L"url", text, 1));
    EXPECT_EQ(text, L"http://example.org/x.wrl");
}
