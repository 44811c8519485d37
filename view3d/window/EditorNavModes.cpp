/*
 * Holds two fixed tables of name pairs and copies one of them into two parallel lists, so that
 * index i in one list belongs to index i in the other. The row order is the order callers get.
 */
#include "view3d/window/EditorNavModes.h"

#include "base/StringList.h"

#include <array>
#include <utility>

namespace {

using NamePair = std::pair<const wchar_t*, const wchar_t*>;

constexpr std::array<NamePair, 7> kEditModes{{
    {L"Look At", L"LookAt"},
    {L"Move Sideways", L"MoveSideways"},
    {L"Turn Observer", L"TurnObserver"},
    {L"None", L"None"},
    {L"Fly", L"Fly"},
    {L"Walk", L"Walk"},
    {L"Examine", L"Examine"},
}};

// Internal names repeat here: "FLY" at index 2 and "ANY" at index 6 both give "PrevFly", so a
// search by internal name from the front finds "FLY".
constexpr std::array<NamePair, 7> kPreviewTypes{{
    {L"NONE", L"PrevNone"},
    {L"JUMP", L"PrevJump"},
    {L"FLY", L"PrevFly"},
    {L"WALK", L"PrevWalk"},
    {L"EXAMINE", L"PrevExamine"},
    {L"LOOKAT", L"PrevLookAt"},
    {L"ANY", L"PrevFly"},
}};

template <std::size_t N>
void fillPairs(const std::array<NamePair, N>& table, qwk::StringList& outer, qwk::StringList& internal)
{
    outer.clear();
    internal.clear();
    for (const auto& [outerName, internalName] : table) {
        outer.add(outerName);
        internal.add(internalName);
    }
}

} // namespace

void editNavigationModes(std::wstring& defaultMode, qwk::StringList& screenNames,
                         qwk::StringList& internalNames)
{
    defaultMode = L"Examine";
    fillPairs(kEditModes, screenNames, internalNames);
}

void previewNavigationTypes(std::wstring& defaultMode, qwk::StringList& typeNames,
                            qwk::StringList& internalNames)
{
    // The default is an internal name, not the type name "EXAMINE", and has to match a table row
    // by hand, since nothing checks it.
    defaultMode = L"PrevExamine";
    fillPairs(kPreviewTypes, typeNames, internalNames);
}
