// The mode handlers of the editor's view, registered under their names in the
// order the mode lists refer to them.
#include "editor/OvlView.h"

void OvlView::registerModeHandlers(AppModeMan*)
{
    // No handler yet: the view takes input once the navigation handlers exist.
}
