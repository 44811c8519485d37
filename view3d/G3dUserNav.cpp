#include "view3d/G3dUserNav.h"

namespace vrml {

G3dUserNav::G3dUserNav(PLayer* layer, UserNav* nav) : layer_(layer), nav_(nav) {}

G3dUserNav::~G3dUserNav() = default;

void G3dUserNav::setModeNames(const std::wstring& screen, const std::wstring& internal)
{
    screenMode_ = screen;
    internalMode_ = internal;
}

void G3dUserNav::setModeLists(const qwk::StringList& screen, const qwk::StringList& internal)
{
    screenModes_.clear();
    internalModes_.clear();
    for (int i = 0; i < screen.count(); ++i)
        screenModes_.add(screen.get(i));
    for (int i = 0; i < internal.count(); ++i)
        internalModes_.add(internal.get(i));
}

void G3dUserNav::updateAttributes()
{
    position_ = qwk::Point3D();
    zAxis_ = qwk::Point3D(0, 0, 1);
    forwardStep_ = 1.0;
}

} // namespace vrml
