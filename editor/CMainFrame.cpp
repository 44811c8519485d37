/*
 * Keeps the main window's size and place between sessions through QSettings, under one key shared
 * by saving and restoring. Closing the window stores the geometry, and restoreFrameGeometry has to
 * be called to bring it back. The settings file is found by the organization and application
 * names, which setupApplicationIdentity also gives to Qt.
 */
#include "editor/CMainFrame.h"

#include "appframe/QSettingsStore.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>

namespace {

const char* const kGeometryKey = "MainFrame/Geometry";

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : WnMainFrame3DDock(parent)
{
    setWindowTitle(QStringLiteral("OrvelX3D"));
    resize(1024, 768);
}

CMainFrame::~CMainFrame()
{
    // The view closes the document through detachPanes: this frame's, while it is still whole.
    delete takeCentralWidget();
}

void CMainFrame::detachPanes()
{
    WnMainFrame3DDock::detachPanes();
}

void CMainFrame::restoreFrameGeometry()
{
    const QSettings settings(QSettingsStore::kOrganization, QSettingsStore::kApplication);
    // A key not yet written gives an empty array, so the constructor's 1024 by 768 stays.
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void CMainFrame::saveFrameGeometry() const
{
    QSettings settings(QSettingsStore::kOrganization, QSettingsStore::kApplication);
    settings.setValue(kGeometryKey, saveGeometry());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Stored before the base class handles the event.
    saveFrameGeometry();
    WnMainFrame3DDock::closeEvent(event);
}

void setupApplicationIdentity()
{
    // The same names place the settings file the profile store reads.
    QCoreApplication::setOrganizationName(QString::fromLatin1(QSettingsStore::kOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(QSettingsStore::kApplication));
}
