// The navigation modes a layer offers: in preview mode built from the bound
// NavigationInfo's "type" values, in edit mode the layer's own lists.
#include "base/GStringList.h"
#include "docmodel/GenValue.h"
#include "runtime/BindMan.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

#include <array>

namespace vrml {

namespace {

// One mode a "type" value can allow: its two accepted spellings and its
// (internal, screen) names.
struct NavModeType {
    const wchar_t* upper;
    const wchar_t* mixed;
    const wchar_t* internalName;
    const wchar_t* screenName;
};

constexpr std::array<NavModeType, 5> kModeTypes{{
    {L"NONE", L"None", L"PrevNone", L"NONE"},
    {L"WALK", L"Walk", L"PrevWalk", L"WALK"},
    {L"EXAMINE", L"Examine", L"PrevExamine", L"EXAMINE"},
    {L"FLY", L"Fly", L"PrevFly", L"FLY"},
    {L"LOOKAT", L"Look At", L"PrevLookAt", L"LOOKAT"},
}};

// The modes "ANY" adds after the listed ones, in this order.
constexpr std::array<int, 3> kAnyModes{2, 3, 0};

// The "type" strings of the bound NavigationInfo; the default "EXAMINE",
// "ANY" without one.
qwk::StringList navigationTypes(PLayer* layer)
{
    qwk::StringList types;
    BindMan* bindings = layer ? layer->bindMan() : nullptr;
    PNode* info = bindings ? bindings->boundNavigationInfo() : nullptr;
    if (!info) {
        types.add(L"EXAMINE");
        types.add(L"ANY");
        return types;
    }
    if (PField* field = info->getField(L"type"))
        if (const qwk::GStringList* values = field->value().getStringList())
            for (int i = 0; i < values->count(); ++i)
                types.add(values->get(i));
    return types;
}

void addMode(const NavModeType& mode, qwk::StringList& internalNames, qwk::StringList& screenNames)
{
    if (internalNames.contains(mode.internalName))
        return;
    internalNames.add(mode.internalName);
    screenNames.add(mode.screenName);
}

} // namespace

void UserNav::buildScreenNavModes(qwk::StringList& internalNames, qwk::StringList& screenNames)
{
    const qwk::StringList types = navigationTypes(layer_);
    bool any = false;
    for (int i = 0; i < types.count(); ++i) {
        const std::wstring type = types.get(i);
        if (type == L"ANY" || type == L"Any") {
            any = true;
            continue;
        }
        for (const NavModeType& mode : kModeTypes)
            if (type == mode.upper || type == mode.mixed)
                addMode(mode, internalNames, screenNames);
    }
    if (any)
        for (int index : kAnyModes)
            addMode(kModeTypes[index], internalNames, screenNames);
}

namespace {

// The layer's mode lists for the present (edit or preview) mode, handed to
// the navigation state.
void copyModeLists(PLayer& layer, G3dUserNav& state, bool preview, qwk::StringList& internalNames,
                   qwk::StringList& screenNames)
{
    layer.navModeLists(preview, internalNames, screenNames);
    state.setModeLists(screenNames, internalNames);
}

} // namespace

void UserNav::resetNavModes(bool preview)
{
    if (!layer_ || !state_)
        return;
    qwk::StringList internalNames;
    qwk::StringList screenNames;
    copyModeLists(*layer_, *state_, preview, internalNames, screenNames);
    // An empty list keeps its current name.
    const std::wstring internalName =
        internalNames.isEmpty() ? state_->getInternalModeName() : internalNames.get(0);
    const std::wstring screenName = screenNames.isEmpty() ? state_->getScreenModeName() : screenNames.get(0);
    state_->setModeNames(screenName, internalName);
}

void UserNav::updateNavModes(bool preview)
{
    if (!layer_ || !state_)
        return;
    qwk::StringList internalNames;
    qwk::StringList screenNames;
    copyModeLists(*layer_, *state_, preview, internalNames, screenNames);
    const std::wstring mode = layer_->navMode();
    state_->setModeNames(layer_->screenNavModeName(mode), mode);
}

bool UserNav::hasNavMode(const std::wstring& mode) const
{
    return !mode.empty() && state_ && state_->internalModes().contains(mode);
}

} // namespace vrml
