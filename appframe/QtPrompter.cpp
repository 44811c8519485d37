/*
 * Puts the program's questions to the user in modal Qt boxes and file dialogs over the active
 * window; each call blocks until its dialog closes. A request is translated into Qt's buttons,
 * icons and filters, and the clicked button or chosen path is translated back. Closing without a
 * choice also gives a definite result: a cautious or cancelling answer from a box, an empty string
 * from a file dialog. One static prompter serves the whole process, and installing it hands the
 * core its address.
 */
#include "appframe/QtPrompter.h"

#include "appframe/QtFileFilter.h"
#include "appframe/QtProgressWindow.h"
#include "appframe/QtText.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <vector>

namespace {

using Button = qwk::Prompter::Button;
using Buttons = qwk::Prompter::Buttons;
using Icon = qwk::Prompter::Icon;

QMessageBox::StandardButton qtButton(Button button)
{
    switch (button) {
    case Button::Ok:
        return QMessageBox::Ok;
    case Button::Cancel:
        return QMessageBox::Cancel;
    case Button::Yes:
        return QMessageBox::Yes;
    case Button::No:
        return QMessageBox::No;
    }
    // The switch has no default label, so a compiler can warn when a new enumerator lacks a case.
    // This line catches values outside the named ones.
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // An unknown set still gets an OK button, so the box can be answered.
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The answer Escape gives, where the box has one.
bool escapeAnswer(Buttons buttons, Button& answer)
{
    switch (buttons) {
    case Buttons::Ok:
        answer = Button::Ok;
        return true;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        answer = Button::Cancel;
        return true;
    case Buttons::YesNo:
        break;
    }
    // Yes/No ends here with answer untouched. messageBox then sets no escape button, which is the
    // state AnswerRequiredBox looks for when it swallows the key.
    return false;
}

// Without an escape button Qt would let Escape answer No in a Yes/No box;
// such a box must be answered with a button.
class AnswerRequiredBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A box given an escape button by messageBox skips this branch and gets Qt's usual
        // handling. Accepting the event keeps Escape from travelling on to the parent widget.
        if (!escapeButton() && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

// Runs the open and the save dialog alike, with save choosing the differences. The result is empty
// when the user cancels, so callers must treat an empty name as no choice.
std::wstring runFileDialog(const qwk::FileNameRequest& request, bool save)
{
    QFileDialog dialog(QApplication::activeWindow());
    // Qt's own dialog behaves alike on every desktop and runs in the offscreen tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The option is a negative one: it is cleared only for a save whose request asks for the
    // overwrite prompt, and set for every other save and for opening.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.overwritePrompt));
    const QStringList filters = qtNameFilters(request.filter);
    // Without filters the dialog keeps Qt's own default.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // The default extension completes a name typed for saving; opening takes existing names as they are.
    if (save)
        dialog.setDefaultSuffix(qtDefaultSuffix(request.defaultExtension));
    if (!request.initialName.empty())
        dialog.selectFile(toQString(request.initialName));
    if (dialog.exec() != QDialog::Accepted)
        return std::wstring();
    // Both file modes used above select a single file, so the first entry is the whole answer.
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::wstring() : fromQString(chosen.first());
}

// Built on first use and kept until the program exits, so the address given to setPrompter
// outlives the call that installs it.
QtPrompter& processPrompter()
{
    static QtPrompter prompter;
    return prompter;
}

} // namespace

qwk::Prompter::Button QtPrompter::messageBox(const std::wstring& text, const std::wstring& title,
                                             Buttons buttons, Icon icon)
{
    // QMessageBox takes the title before the text, the reverse of this method's parameters.
    AnswerRequiredBox box(qtIcon(icon), toQString(title), toQString(text), qtButtons(buttons),
                          QApplication::activeWindow());
    box.setDefaultButton(qtButton(qwk::defaultButton(buttons)));
    // Cancel stands unless escapeAnswer replaces it: an OK box turns it into Ok, and a Yes/No box
    // leaves it unused because the last line answers No for that kind.
    Button escape = Button::Cancel;
    if (escapeAnswer(buttons, escape))
        box.setEscapeButton(qtButton(escape));
    box.exec();
    // When no button closed the box, clickedButton() is null and standardButton gives NoButton,
    // which takes the default case to the cautious answer below.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Button::Ok;
    case QMessageBox::Yes:
        return Button::Yes;
    case QMessageBox::No:
        return Button::No;
    case QMessageBox::Cancel:
        return Button::Cancel;
    default:
        break;
    }
    // Closed without a button (the box went with its window): the cautious answer.
    return buttons == Buttons::YesNo ? Button::No : escape;
}

size_t QtPrompter::ask(const Question& question)
{
    QMessageBox box(qtIcon(question.icon), toQString(question.title), toQString(question.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<QPushButton*> buttons;
    for (size_t i = 0; i < question.choices.size(); ++i) {
        // The role only places the button; the answer is its index.
        const QMessageBox::ButtonRole role =
            i == question.cancelChoice ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons.push_back(box.addButton(toQString(question.choices[i]), role));
    }
    // An index past the last choice marks no button: with three choices, 0 to 2 set a default and
    // 3 leaves it to Qt. The cancelling choice is checked the same way.
    if (question.defaultChoice < buttons.size())
        box.setDefaultButton(buttons[question.defaultChoice]);
    if (question.cancelChoice < buttons.size())
        box.setEscapeButton(buttons[question.cancelChoice]);
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return i;
    // Closed without a button (the box went with its window): the cancelling answer.
    return question.cancelChoice;
}

std::wstring QtPrompter::openFileName(const qwk::FileNameRequest& request)
{
    return runFileDialog(request, false);
}

std::wstring QtPrompter::saveFileName(const qwk::FileNameRequest& request)
{
    return runFileDialog(request, true);
}

// The caller owns the display, which starts hidden. Its widget is also a child of the window
// active now and may be deleted with it; QtProgressWindow notices that through its QPointer.
std::unique_ptr<qwk::ProgressDisplay> QtPrompter::makeProgressDisplay()
{
    return std::make_unique<QtProgressWindow>(QApplication::activeWindow());
}

void installQtPrompter()
{
    qwk::setPrompter(&processPrompter());
}

void uninstallQtPrompter()
{
    // Another prompter installed since stays.
    if (&qwk::prompter() == &processPrompter())
        qwk::setPrompter(nullptr);
}
