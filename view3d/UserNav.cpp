#include "view3d/UserNav.h"

#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/StringList.h"
#include "runtime/BindMan.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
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
    radius = 0.25;
    limit = 0.0;
    BindMan* bindings = layer_ ? layer_->bindMan() : nullptr;
    PNode* info = bindings ? bindings->boundNavigationInfo() : nullptr;
    if (!info)
        return;
    if (PField* size = info->getField(L"avatarSize"))
        if (const qwk::DoubleList* values = size->value().getDoubleList(); values && values->count() > 0)
            radius = values->get(0);
    if (PField* visibility = info->getField(L"visibilityLimit"))
        limit = visibility->value().getDouble();
}

} // namespace vrml
