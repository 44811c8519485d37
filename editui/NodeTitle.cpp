/*
 * Joins a node's type name and DEF name: a Box named Lid reads "Box (DEF=Lid)".
 */
#include "editui/NodeTitle.h"

#include "runtime/ZNode.h"

std::wstring nodeTitle(const vrml::ZNode& node)
{
    if (node.isEmpty())
        return std::wstring();
    std::wstring title = node.typeName();
    const std::wstring def = node.defName();
    if (!def.empty())
        title += L" (DEF=" + def + L")";
    return title;
}
