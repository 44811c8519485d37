/*
 * Drives the Qt message boxes, file dialogs and progress window as a user would and checks what
 * comes back. A prompter call blocks until its dialog closes, so a test first queues the answer on
 * a zero timer, which then fires inside the dialog's own event loop. Paths cross the interface as
 * wide strings holding one UTF-8 byte per character, hence the conversion helper. The progress
 * window runs on a clock that the test sets, and the last test swaps the process-wide prompter.
 */
#include "appframe/QtPrompter.h"
#include "appframe/QtFileFilter.h"
#include "appframe/QtProgressWindow.h"
#include "tests/common/ScratchFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

using Prompter = qwk::Prompter;

// The cast keeps bytes above 7F positive: C3 becomes 00C3, where a signed char would widen to a
// negative value first.
std::wstring bytesOf(const std::string& utf8)
{
    std::wstring wide;
    for (const char c : utf8)
        wide.push_back(static_cast<unsigned char>(c));
    return wide;
}

// Runs the answer once the modal dialog the prompter opens is up.
template <class Dialog> void answerNextDialog(std::function<void(Dialog&)> answer)
{
    // Has to be queued before the prompter call, which gives the timer an event loop to fire in.
    // The answer is copied because this function has returned by then. A failed assertion leaves
    // the lambda, not the test.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

// Filters arrive as pairs of label and patterns split by bars. Qt wants the patterns in
// parentheses after the label, separated by spaces, so the semicolons go, and a label without
// parentheses, such as Images, gains them.
TEST(QtFileFilter, TheCoresFiltersBecomeQtNameFiltersAndSuffixes)
{
    struct Case {
        const wchar_t* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {L"X3D Files (*.x3d)|*.x3d||", {"X3D Files (*.x3d)"}},
        {L"Vrml and X3D Files (*.wrl;*.x3dv;*.x3d)|*.wrl; *.x3dv; *.x3d|Vrml 97 Files (*.wrl)|*.wrl||",
         {"Vrml and X3D Files (*.wrl *.x3dv *.x3d)", "Vrml 97 Files (*.wrl)"}},
        {L"Images|*.png;*.jpg|All Files|*.*||", {"Images (*.png *.jpg)", "All Files (*.*)"}},
        {L"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtNameFilters(c.filter), c.expected) << qPrintable(c.expected.join(";;"));

    // The star and the dot are optional in the input and absent from the suffix.
    EXPECT_EQ(qtDefaultSuffix(L"*.x3d"), "x3d");
    EXPECT_EQ(qtDefaultSuffix(L".wrl"), "wrl");
    EXPECT_EQ(qtDefaultSuffix(L"x3dv"), "x3dv");
    EXPECT_EQ(qtDefaultSuffix(L""), "");
}

class QtPrompterTest : public testing::Test {
  protected:
    QtPrompter prompter;
};

TEST_F(QtPrompterTest, EachButtonSetHasItsDefaultAndEscapeAnswerAndEachIconShows)
{
    struct Case {
        Prompter::Buttons buttons;
        Prompter::Icon icon;
        QMessageBox::Icon qtIcon;
        Prompter::Button enterAnswer;
        // False for YesNo: Escape leaves that box open, and escapeAnswer is then the default
        // button, which the test clicks.
        bool escapeAnswers;
        Prompter::Button escapeAnswer;
    };
    using B = Prompter::Button;
    const Case cases[] = {
        {Prompter::Buttons::Ok, Prompter::Icon::Information, QMessageBox::Information, B::Ok, true, B::Ok},
        {Prompter::Buttons::OkCancel, Prompter::Icon::Warning, QMessageBox::Warning, B::Ok, true, B::Cancel},
        {Prompter::Buttons::YesNo, Prompter::Icon::Question, QMessageBox::Question, B::Yes, false, B::Yes},
        {Prompter::Buttons::YesNoCancel, Prompter::Icon::Error, QMessageBox::Critical, B::Yes, true,
         B::Cancel},
        {Prompter::Buttons::Ok, Prompter::Icon::None, QMessageBox::NoIcon, B::Ok, true, B::Ok},
    };
    // Each case opens the same box twice, first to answer with Enter and then with Escape.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QString shownText, shownTitle;
        answerNextDialog<QMessageBox>([&](QMessageBox& box) {
            shownIcon = box.icon();
            shownText = box.text();
            shownTitle = box.windowTitle();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        EXPECT_EQ(prompter.messageBox(L"Save changes?", L"OrvelX3D", c.buttons, c.icon), c.enterAnswer);
        EXPECT_EQ(shownIcon, c.qtIcon);
        EXPECT_EQ(shownText, "Save changes?");
        EXPECT_EQ(shownTitle, "OrvelX3D");

        bool stayedOpen = false;
        answerNextDialog<QMessageBox>([&](QMessageBox& box) {
            QTest::keyClick(&box, Qt::Key_Escape);
            // A box that Escape does not answer is answered with its default.
            stayedOpen = box.isVisible();
            if (stayedOpen)
                box.defaultButton()->click();
        });
        EXPECT_EQ(prompter.messageBox(L"Save changes?", L"OrvelX3D", c.buttons, c.icon), c.escapeAnswer);
        EXPECT_EQ(stayedOpen, !c.escapeAnswers);
    }
}

// A question's buttons carry its own texts: Enter answers the default
// choice, Escape and the close button the cancelling one, a click its own.
TEST_F(QtPrompterTest, AQuestionAnswersTheIndexOfItsChoice)
{
    Prompter::Question question;
    question.text = L"Replace it?";
    question.title = L"OrvelX3D";
    question.choices = {L"Save As...", L"Replace", L"Cancel"};
    question.defaultChoice = 0;
    question.cancelChoice = 2;
    question.icon = Prompter::Icon::Warning;
    QStringList shown;
    QString shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    const std::function<void(QMessageBox&)> answers[] = {
        [&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                shown << button->text();
            shownText = box.text();
            shownIcon = box.icon();
            QTest::keyClick(&box, Qt::Key_Return);
        },
        [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
        [](QMessageBox& box) { box.close(); },
        [](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                if (button->text() == "Replace")
                    button->click();
        },
    };
    const size_t expected[] = {0, 2, 2, 1};
    // Enter, Escape, closing and a click on Replace give the indices 0, 2, 2 and 1 into choices.
    for (size_t i = 0; i < std::size(answers); ++i) {
        answerNextDialog<QMessageBox>(answers[i]);
        EXPECT_EQ(prompter.ask(question), expected[i]) << i;
    }
    // Qt arranges the buttons by role and platform, so their order may differ from choices and the
    // texts are compared sorted.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Cancel", "Replace", "Save As..."}));
    EXPECT_EQ(shownText, "Replace it?");
    EXPECT_EQ(shownIcon, QMessageBox::Warning);
}

class QtPrompterFileTest : public QtPrompterTest {
  protected:
    ScratchFolder folder;
    // The last value is overwritePrompt, which a test turns off later.
    qwk::FileNameRequest request{L"X3D Files (*.x3d)|*.x3d||", L"*.x3d", L"", true};

    // Types the name into the dialog, opened in the scratch folder, and accepts it.
    void typeName(const QString& name, bool* confirmsOverwrite = nullptr)
    {
        const QString where = QString::fromStdString(folder.path());
        // Captured by copy because the lambda runs after typeName has returned. confirmsOverwrite
        // is copied as a pointer, so its target has to live until the dialog closes.
        answerNextDialog<QFileDialog>([=](QFileDialog& dialog) {
            if (confirmsOverwrite)
                *confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            EXPECT_EQ(dialog.nameFilters(), QStringList{"X3D Files (*.x3d)"});
            // Only a save dialog completes a typed name with the default extension.
            EXPECT_EQ(dialog.defaultSuffix(), dialog.acceptMode() == QFileDialog::AcceptSave ? "x3d" : "");
            dialog.setDirectory(where);
            // This is the name that Qt's own dialog gives its input line; a native dialog would
            // have no such child to find.
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(name);
            // Invoked by name, since accept is protected in QFileDialog.
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    }
    std::wstring inFolder(const std::string& name) const { return bytesOf(folder.file(name)); }
};

TEST_F(QtPrompterFileTest, TheTypedNameGetsTheDefaultExtensionAndCancelGivesNothing)
{
    // The file to open is created first. The names to save are typed without an extension, so new
    // comes back as new.x3d.
    folder.write("scene.x3d", "<X3D/>");
    typeName(QStringLiteral("scene.x3d"));
    EXPECT_EQ(prompter.openFileName(request), inFolder("scene.x3d"));

    bool confirmsOverwrite = false;
    typeName(QStringLiteral("new"), &confirmsOverwrite);
    EXPECT_EQ(prompter.saveFileName(request), inFolder("new.x3d"));
    EXPECT_TRUE(confirmsOverwrite);

    request.overwritePrompt = false;
    // confirmsOverwrite is still true from the call before, so the false expected below has to
    // come from this dialog.
    typeName(QStringLiteral("other"), &confirmsOverwrite);
    EXPECT_EQ(prompter.saveFileName(request), inFolder("other.x3d"));
    EXPECT_FALSE(confirmsOverwrite);

    answerNextDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    // An empty string stands for a cancelled dialog, in opening and in saving.
    EXPECT_EQ(prompter.openFileName(request), L"");
    answerNextDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(prompter.saveFileName(request), L"");
}

TEST_F(QtPrompterFileTest, ANonAsciiPathComesBackAsItsUtf8Bytes)
{
    folder.write("Caf\xC3\xA9.wrl", "#VRML V2.0 utf8\n");
    // typeName expects the X3D filter, which this request replaces, so the dialog is answered
    // separately below.
    request = {L"Vrml 97 Files (*.wrl)|*.wrl||", L"*.wrl", L"", false};
    const QString where = QString::fromStdString(folder.path());
    answerNextDialog<QFileDialog>([=](QFileDialog& dialog) {
        dialog.setDirectory(where);
        // Typed as Unicode text, the name has to return with its accented letter as the two bytes
        // C3 A9.
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromUtf8("Café.wrl"));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(prompter.openFileName(request), inFolder("Caf\xC3\xA9.wrl"));
}

// Counts the paints the progress window receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the window, which paints as usual.
        return false;
    }
};

TEST(QtProgressWindow, ShowsBothLinesRepaintsAtMostTenTimesASecondAndHides)
{
    double now = 100.0;
    QtProgressWindow progress(nullptr, [&] { return now; });
    QWidget* window = progress.window();
    PaintCounter counter;
    window->installEventFilter(&counter);
    EXPECT_FALSE(window->isVisible());

    progress.show();
    EXPECT_TRUE(window->isVisible());
    // A window paints once the platform has exposed it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Drops the paints that came from showing the window, so the totals below count updates.
    counter.paints = 0;
    // Two updates every 40 ms: only those a tenth of a second after the last paint paint.
    const int expectedPaints[] = {0, 0, 1, 1, 1, 2};
    // The expected counts are running totals. Step 2 comes 0.12 s after the start and paints in
    // setMessage, so setStatusText, 0 s later, does not; the next paint is at 0.24. No event loop
    // runs here, so the painting has to happen inside the calls.
    for (int step = 0; step < 6; ++step) {
        now += 0.04;
        progress.setMessage(bytesOf("Reading Caf\xC3\xA9.wrl"));
        progress.setStatusText(L"line " + std::to_wstring(step));
        EXPECT_EQ(counter.paints, expectedPaints[step]) << step;
    }
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("message"))->text(),
              QString::fromUtf8("Reading Café.wrl"));
    // The label holds the newest text although its last update came too soon after a paint to be
    // painted itself.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("status"))->text(), "line 5");

    progress.hide();
    EXPECT_FALSE(window->isVisible());
}

// Uninstalling takes away the Qt prompter while it is the current one and leaves a different
// prompter in place.
TEST(QtPrompterInstall, InstallingMakesItTheProcessPrompterAndUninstallingRestoresTheDefault)
{
    qwk::Prompter& before = qwk::prompter();
    installQtPrompter();
    EXPECT_NE(dynamic_cast<QtPrompter*>(&qwk::prompter()), nullptr);
    uninstallQtPrompter();
    EXPECT_EQ(&qwk::prompter(), &before);

    // A prompter installed over it stays.
    qwk::ScriptedPrompter scripted;
    installQtPrompter();
    qwk::setPrompter(&scripted);
    uninstallQtPrompter();
    EXPECT_EQ(&qwk::prompter(), &scripted);
    // scripted is a local, so the process-wide pointer has to let go of it before the test ends.
    qwk::setPrompter(nullptr);
}

} // namespace
