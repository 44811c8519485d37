#include "editor/OvMainWindow.h"

#include "appframe/QSettingsStore.h"

#include <QCoreApplication>

OvMainWindow::OvMainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("OrvelX3D"));
    resize(1024, 768);
}

void setupApplicationIdentity()
{
    // The same names place the settings file the profile store reads.
    QCoreApplication::setOrganizationName(QString::fromLatin1(QSettingsStore::kOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(QSettingsStore::kApplication));
}
