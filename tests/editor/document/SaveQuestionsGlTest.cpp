// The program's own questions before a scene is dropped or a file replaced,
// answered in their real message boxes over the window: the save question
// of New, Open, Open Recent, Exit and the window's close button, and the
// question Save asks about a file that was read with errors.
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/FileDlgFileFormat.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editor/EditedProgram.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace editorcmd;

const char* const kGround = "openvrml-tests/models/groundPlane.wrl";
const std::string kSaveQuestion = "Do you want to save the current file?";

std::filesystem::path corpusScene()
{
    return std::filesystem::path(ORVEL_CORPUS_DIR) / kGround;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the steps on the first modal dialog of type T that opens while the
// events are handled; fails when none opens within five seconds.
template <class T> void whenOpens(std::function<void(T&)> steps)
{
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, steps] {
        if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            guardAgainstHang(dialog);
            steps(*dialog);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no dialog opened";
        }
    });
    timer->start(10);
}

// From start until it is destroyed: any modal dialog that shows is counted
// and rejected, so that a command that should have stopped cannot hang.
class StrayDialogs {
  public:
    StrayDialogs()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++count;
                dialog->reject();
            }
        });
    }
    void start() { timer_.start(10); }

    int count = 0;

  private:
    QTimer timer_;
};

// The box's button texts, sorted, joined by "|".
std::string buttonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* button : box.buttons())
        texts << button->text().remove('&');
    texts.sort();
    return texts.join('|').toStdString();
}

QAbstractButton* buttonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text().remove('&') == text)
            return button;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

class SaveQuestions : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        if (!std::filesystem::exists(corpusScene()))
            ORVEL_ENV_MISSING() << "no corpus file " << corpusScene();
        program.emplace(corpusScene());
        if (!program->drawing())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    }

    // Opens the file with Ctrl+O; the messages of the open are recorded and
    // answered by the scripted prompter, and the program's own boxes come
    // back afterwards.
    std::vector<std::wstring> openWithKeys(const std::string& file)
    {
        RecordingPrompter scripted;
        EXPECT_TRUE(program->openWithKeys(file, scripted));
        return scripted.messages;
    }

    QString caption() { return program->frame()->windowTitle(); }
    vrml::G3dDoc* scene() { return program->doc()->document(); }
    void modify() { vrml::G3dBase::setProfileUndoable(scene()->getScene(), L"Interchange"); }

    std::optional<EditedProgram> program;
};

// Escape, the Cancel button and the box's close button all mean Cancel: the
// command stops and the scene, its file, the caption and the tree's
// selection stay as they were. A Yes whose Save As chooser was cancelled
// stops the close too.
TEST_F(SaveQuestions, CancelInTheSaveQuestionStopsTheCommandAndKeepsTheWindow)
{
    EditedProgram& p = *program;
    openWithKeys(p.path);
    modify();
    qwk::GenElem* selected = p.root(0);
    ASSERT_NE(selected, nullptr);
    p.select(selected);
    const std::wstring label = p.selectedLabel();
    const QString title = caption();
    const std::wstring file = p.doc()->getFilename();
    ASSERT_EQ(title, "groundPlane.wrl - OrvelX3D");

    struct Case {
        const char* command;
        std::function<void()> run;
        const char* answer;
        std::function<void(QMessageBox&)> cancel;
    };
    const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    const auto cancelButton = [](QMessageBox& box) {
        if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
            cancel->click();
        else
            ADD_FAILURE() << "the box has no Cancel";
    };
    const auto closeBox = [](QMessageBox& box) { box.close(); };
    QPointer<CMainFrame> frame = p.frame();
    const Case cases[] = {
        {"Ctrl+N", [&] { p.key(Qt::Key_N, Qt::ControlModifier); }, "Escape", escape},
        {"Ctrl+O", [&] { p.key(Qt::Key_O, Qt::ControlModifier); }, "Cancel", cancelButton},
        {"Open Recent", [&] { frame->commands().execute(kRecentFileFirst); }, "close box", closeBox},
        {"Exit", [&] { frame->commands().execute(kExit); }, "Escape", escape},
        {"window close", [&] { EXPECT_FALSE(frame->close()); }, "close box", closeBox},
        {"window close", [&] { EXPECT_FALSE(frame->close()); }, "Escape", escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + ", " + c.answer);
        StrayDialogs strays;
        std::string text, buttons;
        whenOpens<QMessageBox>([&](QMessageBox& box) {
            text = box.text().toStdString();
            buttons = buttonTexts(box);
            c.cancel(box);
            strays.start();
        });
        c.run();
        ASSERT_EQ(text, kSaveQuestion);
        EXPECT_EQ(buttons, "Cancel|No|Yes");
        ASSERT_EQ(strays.count, 0) << "the box closed and nothing followed it";
        ASSERT_TRUE(frame && frame->isVisible());
        EXPECT_TRUE(scene()->isModified());
        EXPECT_EQ(p.doc()->getFilename(), file);
        EXPECT_EQ(caption(), title);
        EXPECT_EQ(frame->getSelectedNode(), selected);
        EXPECT_EQ(p.selectedLabel(), label);
    }

    // No in the real box goes on: an empty new scene.
    whenOpens<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    p.key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(caption(), "OrvelX3D");
    EXPECT_EQ(p.root(0), nullptr);

    // Yes for the unnamed scene: the format chosen, then the file chooser
    // cancelled. Nothing was saved, so the window stays.
    modify();
    bool chooserShown = false;
    whenOpens<QMessageBox>([&](QMessageBox& box) {
        whenOpens<FileDlgFileFormat>([&](FileDlgFileFormat& formats) {
            whenOpens<QFileDialog>([&](QFileDialog& chooser) {
                chooserShown = true;
                chooser.reject();
            });
            click(&formats, 1);
        });
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(chooserShown);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(scene()->isModified());
    EXPECT_EQ(caption(), "OrvelX3D");
}

// A scene of the collection cut short opens with the reader's error, named
// with its file. Save
// then asks before replacing the file: Escape keeps it; Save As writes the
// scene to a new file, after which Save asks nothing.
TEST_F(SaveQuestions, SaveOfAFileReadWithErrorsAsksBeforeReplacingIt)
{
    EditedProgram& p = *program;
    const std::string whole = readAll(p.path);
    const std::string cutText = whole.substr(0, whole.size() * 2 / 3);
    const std::string cut = p.folder.file("cut.wrl");
    std::ofstream(cut, std::ios::binary) << cutText;
    const std::vector<std::wstring> messages = openWithKeys(cut);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].rfind(qwk::toWide(cut) + L": Error", 0), 0u) << qwk::toNarrow(messages[0]);
    EXPECT_EQ(caption(), "cut.wrl - OrvelX3D");

    // Escape: nothing written.
    {
        StrayDialogs strays;
        std::string text, buttons;
        whenOpens<QMessageBox>([&](QMessageBox& box) {
            text = box.text().toStdString();
            buttons = buttonTexts(box);
            QTest::keyClick(&box, Qt::Key_Escape);
            strays.start();
        });
        p.key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(text, "The file " + cut +
                            " was read incompletely: errors were found in it.\n"
                            "Saving replaces the file with only the part that was read.\n"
                            "Do you want to save the scene under a new name instead?");
        EXPECT_EQ(buttons, "Cancel|Replace|Save As...");
        EXPECT_EQ(strays.count, 0);
        EXPECT_EQ(readAll(cut), cutText);
    }

    // Save As: the chooser names a new file; the cut one stays as it is.
    const std::string saved = p.folder.file("kept.wrl");
    const QString folder = QString::fromStdString(p.folder.path());
    whenOpens<QMessageBox>([&](QMessageBox& box) {
        whenOpens<QFileDialog>([&](QFileDialog& chooser) {
            chooser.setDirectory(folder);
            chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("kept.wrl"));
            QMetaObject::invokeMethod(&chooser, "accept");
        });
        buttonWithText(box, QStringLiteral("Save As..."))->click();
    });
    p.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(caption(), "kept.wrl - OrvelX3D");
    EXPECT_EQ(readAll(cut), cutText) << "the cut file is kept";
    ASSERT_FALSE(readAll(saved).empty());

    // The new file is the scene's own: Save writes it without a question.
    StrayDialogs strays;
    strays.start();
    modify();
    p.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(strays.count, 0);
    EXPECT_FALSE(scene()->isModified());
    EXPECT_EQ(caption(), "kept.wrl - OrvelX3D");
}

} // namespace
