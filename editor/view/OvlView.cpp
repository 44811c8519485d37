/*
 * Ties the editor's environment factory to the world the view shows and forwards the navigation
 * mode queries to the shared editor tables.
 */
#include "editor/view/OvlView.h"

#include "runtime/Locale.h"
#include "view3d/window/EditorNavModes.h"

OvlView::OvlView(void* windowHandle, SysView* sysView, SysApp* sysApp, vrml::G3dDoc* document)
    : App3DView(windowHandle, sysView, sysApp, true), document_(document)
{
}

OvlView::~OvlView()
{
    // The world holds a plain pointer to the member environFactory_. This body runs before members
    // are destroyed, so the pointer is cleared while the factory still exists.
    if (vrml::Locale* world = locale())
        world->setEnvironScopeManFactory(nullptr);
}

void OvlView::installEnvironScopeManFactory(vrml::Locale* locale)
{
    if (locale)
        locale->setEnvironScopeManFactory(&environFactory_);
}

void OvlView::getNavigationModeNames(std::wstring& defaultMode, qwk::StringList& screenNames,
                                     qwk::StringList& internalNames)
{
    editNavigationModes(defaultMode, screenNames, internalNames);
}

void OvlView::getNavigationTypeMap(std::wstring& defaultMode, qwk::StringList& typeNames,
                                   qwk::StringList& internalNames)
{
    previewNavigationTypes(defaultMode, typeNames, internalNames);
}
