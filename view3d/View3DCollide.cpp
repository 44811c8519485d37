// The 3D view's collision test for the runtime's navigation.
#include "base/Points.h"
#include "base/QwkErrorHandler.h"
#include "render/RenderMan.h"
#include "runtime/Locale.h"
#include "runtime/RUpdater.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"

#include <exception>
#include <string>

namespace vrml {

bool View3D::collide(const qwk::Point3D& position, qwk::Point3D& motion, bool collision, bool terrain,
                     bool& blocked, bool& stopped, PLayer* layer)
{
    blocked = false;
    stopped = false;
    if (!viewElem_ || !viewElem_->isActiveView() || !collision)
        return true;
    if (!renderMan_)
        return false;
    bool result = false;
    try {
        result = renderMan_->collide(position, motion, terrain, stopped, layer);
    } catch (const std::exception& failure) {
        // The step is refused, and the reason goes to the world's error list.
        const std::string what = failure.what();
        if (qwk::QwkErrorHandler* errors = locale_ ? locale_->errorHandler() : nullptr)
            errors->addWarning(L"Collision test failed: " + std::wstring(what.begin(), what.end()));
        return false;
    }
    if (result && updater_)
        updater_->setNeedsUpdate();
    return result;
}

} // namespace vrml
