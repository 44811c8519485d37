// The navigation modes the editor's and the preview's worlds offer their layers.
#include "runtime/Locale.h"

#include "runtime/PWorld.h"

namespace vrml {

namespace {

void setWorldNavModes(PWorld* world, const std::wstring& defaultMode, const qwk::StringList& screenNames,
                      const qwk::StringList& internalNames)
{
    // The world also hands them to the layers it already has.
    if (world && world->topScope())
        world->setNavigationModes(defaultMode, screenNames, internalNames);
}

} // namespace

void Locale::setMainWorldNavModes(const std::wstring& defaultMode, const qwk::StringList& screenNames,
                                  const qwk::StringList& internalNames)
{
    setWorldNavModes(mainWorld(), defaultMode, screenNames, internalNames);
}

void Locale::setPreviewWorldNavModes(const std::wstring& defaultMode, const qwk::StringList& screenNames,
                                     const qwk::StringList& internalNames)
{
    setWorldNavModes(previewWorld(), defaultMode, screenNames, internalNames);
}

} // namespace vrml
