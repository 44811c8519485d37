#include "editui/NodeHelpTopics.h"

#include "appframe/QtText.h"
#include "base/Prompter.h"
#include "x3dcatalog/G3dQueries.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

std::wstring& folderOverride()
{
    static std::wstring folder;
    return folder;
}

} // namespace

std::wstring nodeHelpFolder()
{
    if (!folderOverride().empty())
        return folderOverride();
    const QDir programDir(QCoreApplication::applicationDirPath());
    return fromQString(QDir::cleanPath(programDir.filePath(QStringLiteral("../share/orvelx3d/help"))));
}

void setNodeHelpFolder(const std::wstring& folder)
{
    folderOverride() = folder;
}

std::wstring helpTopicFileOf(int typeId)
{
    int group = 0;
    int index = 0;
    if (!vrml::paletteInfoOf(typeId, group, index))
        return std::wstring();
    return vrml::helpTopicName(group, index);
}

bool showHelpTopic(int typeId)
{
    const std::wstring topic = helpTopicFileOf(typeId);
    if (topic.empty())
        return false;
    const QString path = QDir(toQString(nodeHelpFolder())).filePath(toQString(topic));
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        qwk::prompter().messageBox(L"Could not open file: " + fromQString(path), L"OrvelX3D",
                                   qwk::Prompter::Buttons::Ok, qwk::Prompter::Icon::Warning);
        return false;
    }
    return true;
}
