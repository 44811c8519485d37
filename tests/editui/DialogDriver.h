// Drives the modal field dialogs in tests: steps run from a zero-time timer
// once the dialog is open, controls are found by their ids, and message boxes
// are answered and recorded by a scripted prompter.
#pragma once

#include "appframe/QtText.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/Prompter.h"
#include "base/WideText.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Rejects a dialog still open after a grace time, and says so, so that a
// broken test cannot hang.
inline void guardAgainstHang(QWidget* dialog)
{
    QTimer::singleShot(10000, dialog, [dialog] {
        if (auto* d = qobject_cast<QDialog*>(dialog); d && d->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            d->reject();
        }
    });
}

// Runs the steps on the modal dialog that is open when the event loop next
// runs (a nested one, when the steps of an outer dialog open it).
inline void whenModalOpens(std::function<void(QWidget*)> steps)
{
    QTimer::singleShot(0, [steps] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog is open";
            return;
        }
        guardAgainstHang(dialog);
        steps(dialog);
    });
}

template <class T> T* control(QWidget* dialog, int id)
{
    T* found = dialog->findChild<T*>(QString::number(id));
    if (!found)
        ADD_FAILURE() << "no control " << id;
    return found;
}

inline std::wstring editText(QWidget* dialog, int id)
{
    return fromQString(control<QLineEdit>(dialog, id)->text());
}

// Types the text into the edit as a user would, replacing what it held.
inline void typeText(QWidget* dialog, int id, const char* utf8)
{
    QLineEdit* edit = control<QLineEdit>(dialog, id);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, QString::fromUtf8(utf8));
}

inline void click(QWidget* dialog, int id)
{
    control<QPushButton>(dialog, id)->click();
}

// An image handle of the test's own, released at the end.
struct OwnedImage {
    OwnedImage(int w, int h, int c) : handle(qwk::ImageMan::instance()->createImage(w, h, c)) {}
    ~OwnedImage() { handle->release(); }
    qwk::ImageHandle* handle;
};

// Records every message box and answers it as the ScriptedPrompter does.
class RecordingPrompter : public qwk::ScriptedPrompter {
  public:
    RecordingPrompter() : previous_(qwk::setPrompter(this)) {}
    ~RecordingPrompter() override { qwk::setPrompter(previous_); }

    Button messageBox(const std::wstring& text, const std::wstring& title, Buttons buttons,
                      Icon icon) override
    {
        messages.push_back(text);
        titles.push_back(title);
        return ScriptedPrompter::messageBox(text, title, buttons, icon);
    }
    // A question is recorded among the boxes by its text, and whole.
    size_t ask(const Question& question) override
    {
        messages.push_back(question.text);
        titles.push_back(question.title);
        questions.push_back(question);
        return ScriptedPrompter::ask(question);
    }
    std::wstring openFileName(const qwk::FileNameRequest& request) override
    {
        requests.push_back(request);
        return ScriptedPrompter::openFileName(request);
    }

    std::vector<std::wstring> messages;
    std::vector<std::wstring> titles;
    std::vector<Question> questions;
    std::vector<qwk::FileNameRequest> requests;

  private:
    qwk::Prompter* previous_;
};
