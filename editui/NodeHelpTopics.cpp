/*
 * Turns a type id into its palette group and index, then into a topic file name, and opens that
 * page unless the name is empty.
 */
#include "editui/NodeHelpTopics.h"

#include "appframe/QtText.h"
#include "editor/frame/HelpTopics.h"
#include "x3dcatalog/G3dQueries.h"

#include <QString>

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
    return !topic.empty() && openHelpPage(toQString(topic));
}
