#include "view3d/UserNav.h"

#include "base/Matrix4D.h"
#include "base/StringList.h"
#include "view3d/G3dUserNav.h"

namespace vrml {

void UserNav::buildScreenNavModes(qwk::StringList& internalNames, qwk::StringList& screenNames)
{
    internalNames.clear();
    screenNames.clear();
}

qwk::Matrix4D UserNav::getGlobalToViewer() const
{
    if (state_)
        return state_->getGlobalToViewerMatrix();
    qwk::Matrix4D m;
    m.setIdentity();
    return m;
}

qwk::Matrix4D UserNav::getViewerToGlobal() const
{
    if (state_)
        return state_->getViewerToGlobalMatrix();
    qwk::Matrix4D m;
    m.setIdentity();
    return m;
}

void UserNav::getAvatarRadiusAndVisibilityLimit(double& radius, double& limit) const
{
    // No binding manager answers a bound NavigationInfo yet.
    radius = 0.25;
    limit = 0.0;
}

} // namespace vrml
