/*
 * Shows the main frame with nothing open, checks its title and visibility, and closes it so that
 * Qt deletes it.
 */
#include "editor/frame/CMainFrame.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(CMainFrame, OpensTitledAndCloses)
{
    auto* window = new CMainFrame;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OrvelX3D"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->close());
    QApplication::processEvents();
}
