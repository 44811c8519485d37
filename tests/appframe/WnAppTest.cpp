/*
 * Tests the application object through its whole life: cursors by name, the recent file list,
 * profile strings, start and exit. Tests that need settings call initSystem, which installs a
 * store that the rest of the program reaches through qwk::profileSettings, and end with
 * saveAndUninstallSettings. Since that store is shared by the whole process, leaving it installed
 * would carry over into the next test. Documents and views are recording doubles that write their
 * calls to a log, so the order of shutdown can be compared as a list.
 */
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/ProfileSettings.h"
#include "editor/frame/CMainFrame.h"
#include "tests/appframe/HostDoubles.h"
#include "tests/common/ScratchFolder.h"

#include <QApplication>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using appframe::test::Log;

// Settings go to a scratch folder, read through the store the application installs.
class ApplicationObject : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        // Has to come before initSystem opens the settings, so that they are read from and written
        // to the scratch folder and not the user's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
    }

    ScratchFolder folder;
};

TEST_F(ApplicationObject, NamedCursorsShowOnTheHostThatAsked)
{
    WnApp app(false);
    QWidget host;
    struct Row {
        const wchar_t* name;
        Qt::CursorShape shape;
    };
    const Row rows[] = {
        {L"Select", Qt::PointingHandCursor}, {L"Rotate", Qt::ClosedHandCursor}, {L"Scale", Qt::SizeAllCursor},
        {L"Translate", Qt::SizeAllCursor},   {L"VertTurn", Qt::SizeVerCursor},  {L"Inherit", Qt::ArrowCursor},
        {L"Stop", Qt::ForbiddenCursor},      {L"Wait", Qt::WaitCursor},
    };
    Log log;
    WnCDocument document(appframe::test::hostDocFactory(log));
    WnCView view(&document, appframe::test::hostViewFactory(log));
    for (const Row& row : rows) {
        app.setCursorHost(&host);
        // The I-beam is not the expected shape of any row, so a match proves that the call set the
        // cursor. Without this, Translate would pass on the shape left by Scale.
        host.setCursor(Qt::IBeamCursor);
        app.setCursorByName(row.name);
        EXPECT_EQ(host.cursor().shape(), row.shape) << appframe::test::narrow(row.name);
        // The view's own request shows on the view, not on the last host.
        view.QWidget::setCursor(Qt::IBeamCursor);
        view.setCursor(row.name);
        EXPECT_EQ(view.cursor().shape(), row.shape) << "view " << appframe::test::narrow(row.name);
    }
    app.setCursorHost(&host);
    host.setCursor(Qt::IBeamCursor);
    app.setCursorByName(L"Spin");
    EXPECT_EQ(host.cursor().shape(), Qt::IBeamCursor) << "an unknown name changes nothing";
    // The qualified call sets the plain widget cursor and goes past the view's own setCursor,
    // which takes a name.
    view.QWidget::setCursor(Qt::IBeamCursor);
    view.setCursor(L"Spin");
    EXPECT_EQ(view.cursor().shape(), Qt::IBeamCursor);
}

TEST_F(ApplicationObject, RecentFilesKeepTenSlotsNewestFirst)
{
    // Lives outside the block, so the list is still there for comparison after the first
    // application has been destroyed.
    std::vector<std::wstring> saved;
    {
        WnApp app(false);
        app.initSystem();
        const int first = WnApp::kFirstRecentFileId;
        EXPECT_EQ(app.getRecentFileName(first), L"") << "an empty list";
        // Eleven files go into ten slots: 11 ends up first, 2 last, and 1 falls out.
        for (int i = 1; i <= 11; ++i)
            app.addRecentFile(L"/scenes/" + std::to_wstring(i) + L".x3d");
        EXPECT_EQ(app.getRecentFileName(first), L"/scenes/11.x3d");
        EXPECT_EQ(app.getRecentFileName(first + 9), L"/scenes/2.x3d") << "ten kept, the oldest dropped";
        EXPECT_EQ(app.getRecentFileName(first + 10), L"") << "57626 is outside the list";
        EXPECT_EQ(app.getRecentFileName(first - 1), L"");

        // The order is now 5, 11, 10, 9, 8, 7, 6, 4, 3, 2. It is still ten entries, as the old
        // place of 5 is closed up.
        app.addRecentFile(L"/scenes/5.x3d");
        EXPECT_EQ(app.getRecentFileName(first), L"/scenes/5.x3d") << "a listed file moves to the front";
        EXPECT_EQ(app.getRecentFileName(first + 1), L"/scenes/11.x3d");
        EXPECT_EQ(app.getRecentFileName(first + 9), L"/scenes/2.x3d") << "and is not listed twice";

        // Takes out 11 and leaves nine entries, so 2 moves up to first + 8 and first + 9 is empty.
        app.removeRecentFile(first + 1);
        EXPECT_EQ(app.getRecentFileName(first + 1), L"/scenes/10.x3d") << "later entries move up";
        EXPECT_EQ(app.getRecentFileName(first + 9), L"");
        app.removeRecentFile(first + 10);
        app.removeRecentFile(first - 1);
        EXPECT_EQ(app.getRecentFileName(first + 8), L"/scenes/2.x3d") << "ids out of range remove nothing";

        app.exitSystem();
        app.saveAndUninstallSettings();
        EXPECT_EQ(qwk::profileSettings(), nullptr);
        // The list is still held in memory after the settings store is gone.
        saved = app.recentFiles();
    }

    WnApp next(false);
    next.initSystem();
    EXPECT_EQ(next.recentFiles(), saved) << "the list written at exit reads back at the next start";
    next.saveAndUninstallSettings();
}

TEST_F(ApplicationObject, ProfileStringsGoThroughTheInstalledStore)
{
    WnApp app(false);
    // Without a store the caller's default comes back; after initSystem the same happens for a key
    // that was not written yet.
    EXPECT_EQ(app.readProfileString(L"Settings", L"BackgroundColor", L"none"), L"none") << "no store yet";
    app.initSystem();
    EXPECT_NE(qwk::profileSettings(), nullptr);
    EXPECT_EQ(app.readProfileString(L"Settings", L"BackgroundColor", L"0 0 0"), L"0 0 0");
    app.writeProfileString(L"Settings", L"BackgroundColor", L"0.5 0.25 1");
    EXPECT_EQ(app.readProfileString(L"Settings", L"BackgroundColor", L""), L"0.5 0.25 1");
    // Reading from the store directly shows that the application keeps no separate copy of its
    // own.
    EXPECT_EQ(qwk::profileSettings()->readProfileString(L"Settings", L"BackgroundColor", L""), L"0.5 0.25 1");
    app.saveAndUninstallSettings();
}

TEST_F(ApplicationObject, StartAndExitPairTheirFlags)
{
    WnApp app(true);
    app.initSystem();
    EXPECT_TRUE(app.comInitialised());
    app.exitSystem();
    EXPECT_FALSE(app.comInitialised());
    app.saveAndUninstallSettings();
    // Shutting down the system and the settings does not unregister the object; getApp still
    // returns it.
    EXPECT_EQ(getApp(), &app);
}

TEST_F(ApplicationObject, ExitClosesTheDocumentThenTheWindowAndNothingTwice)
{
    Log log;
    WnApp app(false);
    // Stays alive until the end of the test, and so outlasts the frame and the view that point to
    // it.
    WnCDocument document(appframe::test::hostDocFactory(log));
    auto* frame = new CMainFrame;
    // The frame is on the heap because closing it must also delete it.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setActiveDocument(&document);
    app.setMainFrame(frame);
    appframe::test::HostAppView* appView = nullptr;
    frame->setCentralWidget(new WnCView(&document, appframe::test::hostViewFactory(log, &appView), 3, frame));
    frame->show();
    frame->startFrameTimer();
    // Drops the lines written during setup, leaving only those of the exit.
    log.clear();

    app.exitApplication();
    EXPECT_FALSE(frame->isFrameTimerRunning()) << "the panes detached first";
    EXPECT_FALSE(frame->isVisible());
    // The document has closed by now, but no release is logged: the window is hidden and its view
    // still exists.
    EXPECT_EQ(log, (Log{"close", "detachWorld", "dispose"}));
    // Closing only schedules the deletion. Sending the deferred delete events here destroys the
    // frame, and its child view with it, without running an event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(getMainFrame(), nullptr) << "the window is gone";
    // The three new lines come from destroying the view. The second detachWorld belongs to it,
    // while close and dispose each stay at one entry.
    EXPECT_EQ(log, (Log{"close", "detachWorld", "dispose", "detachWorld", "release", "Examine.release"}));
}

} // namespace
