#include "runtime/BindMan.h"

namespace vrml {

void BindMan::clear()
{
    backgrounds.clearList();
    fogs.clearList();
    navigationInfos.clearList();
    viewpoints.clearList();
}

} // namespace vrml
