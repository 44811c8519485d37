#include "runtime/DocumentLocation.h"

#include "base/Url.h"
#include "runtime/Locale.h"
#include "runtime/PWorld.h"
#include "x3ddoc/G3dDoc.h"

namespace vrml {

bool followDocumentLocation(const G3dDoc* document, Locale* locale)
{
    if (!document || !locale)
        return false;
    const std::wstring base = document->absPath();
    const std::wstring name = document->getAttrString(L"filename");
    if (base == locale->getBaseUrl() && name == locale->worldUrl())
        return false;
    // The same folder under another file name (a save with a new extension)
    // resolves every URL as before: nothing to load again.
    const bool moved = qwk::Url(base).getDirectory() != qwk::Url(locale->getBaseUrl()).getDirectory();
    locale->setDocumentLocation(name, base);
    if (moved)
        if (PWorld* world = locale->mainWorld())
            world->applyBaseUrl();
    return moved;
}

} // namespace vrml
