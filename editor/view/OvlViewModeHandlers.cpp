// The mode handlers of the editor's view, registered under their names in the
// order the mode lists refer to them.
#include "editor/view/OvlView.h"
#include "view3d/NavModeHandlers.h"

void OvlView::registerModeHandlers(AppModeMan* manager)
{
    // "None" comes first, so that a mode name no handler has finds it.
    makeNavigationModeHandlers([this, manager](const std::wstring& name, AppModeHandler* handler) {
        addModeHandler(manager, name, handler);
    });
}
