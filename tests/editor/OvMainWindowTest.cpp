/*
 * Shows the main window, checks its title and closes it. Delete-on-close leaves its destruction to
 * Qt, so the pointer must not be used after close().
 */
#include "editor/OvMainWindow.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(OvMainWindow, OpensTitledAndCloses)
{
    auto* window = new OvMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OrvelX3D"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->close());
    QApplication::processEvents();
}
