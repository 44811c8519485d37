/*
 * Lends the view's own environment factory to a world, takes it back on destruction, and answers
 * the two navigation mode queries by forwarding them to free functions, one for editing and one
 * for preview.
 */
#include "view3d/window/JvView.h"

#include "runtime/Locale.h"
#include "view3d/window/EditorNavModes.h"

JvView::JvView(void* windowHandle, SysView* sysView, SysApp* sysApp, bool defaultFont, int environFlags)
    : App3DView(windowHandle, sysView, sysApp, defaultFont), environFactory_(environFlags)
{
}

JvView::~JvView()
{
    // The destructor body runs before the members are destroyed, so the world lets go of the
    // factory's address while it is still valid.
    if (vrml::Locale* world = locale())
        world->setEnvironScopeManFactory(nullptr);
}

void JvView::installEnvironScopeManFactory(vrml::Locale* locale)
{
    if (locale)
        locale->setEnvironScopeManFactory(&environFactory_);
}

void JvView::getNavigationModeNames(std::wstring& defaultMode, qwk::StringList& screenNames,
                                    qwk::StringList& internalNames)
{
    editNavigationModes(defaultMode, screenNames, internalNames);
}

void JvView::getNavigationTypeMap(std::wstring& defaultMode, qwk::StringList& typeNames,
                                  qwk::StringList& internalNames)
{
    previewNavigationTypes(defaultMode, typeNames, internalNames);
}
