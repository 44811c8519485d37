#include "editor/OvMainWindow.h"

#include <QCoreApplication>

OvMainWindow::OvMainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("OrvelX3D"));
    resize(1024, 768);
}

void setupApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quenwick"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvelX3D"));
}
