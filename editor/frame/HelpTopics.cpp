/*
 * Finds a help page on disk and hands it to the desktop's viewer, starting from one replaceable
 * folder text.
 */
#include "editor/frame/HelpTopics.h"

#include "appframe/QtText.h"
#include "base/Prompter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace {

QString& folderOverride()
{
    // Built on first use and shared by the getter and the setter below.
    static QString folder;
    return folder;
}

} // namespace

QString helpFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/orvelx3d/help"));
}

void setHelpFolder(const QString& folder)
{
    folderOverride() = folder;
}

bool openHelpPage(const QString& page)
{
    const QString path = QDir(helpFolder()).filePath(page);
    // The file test comes first, so a missing page never reaches the desktop; a failed openUrl
    // ends in the same message.
    if (QFileInfo(path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    qwk::prompter().messageBox(L"Could not open file: " + fromQString(path), L"OrvelX3D",
                               qwk::Prompter::Buttons::Ok, qwk::Prompter::Icon::Error);
    return false;
}
