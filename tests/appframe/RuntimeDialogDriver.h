// Test helpers for the run-time dialogs: a plain parent window for controls,
// steps run on a modal dialog from a zero-time timer, and a guard that ends a
// dialog left open so that a broken test cannot hang.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

namespace appframe::test {

// Ends a dialog still open after a grace time, and says so.
inline void endIfLeftOpen(QDialog* dialog)
{
    QTimer::singleShot(10000, dialog, [dialog] {
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->done(0);
        }
    });
}

// Runs the steps on the modal dialog open when the event loop next runs,
// once it is the active window.
inline void whenModalOpens(std::function<void(QDialog*)> steps)
{
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog is open";
            return;
        }
        endIfLeftOpen(dialog);
        // Focus and Enter follow the active window.
        dialog->activateWindow();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        // The offscreen platform leaves a dialog over another window inactive.
        if (!dialog->isActiveWindow())
            QApplication::setActiveWindow(dialog);
#endif
        if (!QTest::qWaitForWindowActive(dialog) || !dialog->isActiveWindow())
            ADD_FAILURE() << "the dialog did not become active";
        steps(dialog);
    });
}

} // namespace appframe::test
