#include "view3d/window/ACtrlX3D.h"

#include "appframe/GlViewBinding.h"
#include "appframe/WnApp.h"
#include "appframe/WnCButton.h"
#include "appframe/core/AppDoc.h"
#include "base/BoundingBox.h"
#include "base/Points.h"
#include "editor/frame/AppFactories.h"
#include "runtime/Locale.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {

// The control's rectangle in dialog pixels.
constexpr CtrlRect kRect{320, 40, 670, 390};

bool isFinite(const qwk::Point3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A box with finite bounds around something.
bool isFramable(const qwk::DBoundingBox& box)
{
    return box.valid && !box.empty && !box.infinite && isFinite(box.min) && isFinite(box.max);
}

// Half the diagonal; 0 for a box that is not valid, is infinite or is empty.
double radiusOf(const qwk::DBoundingBox& box)
{
    if (!isFramable(box))
        return 0.0;
    const double dx = box.max.x - box.min.x;
    const double dy = box.max.y - box.min.y;
    const double dz = box.max.z - box.min.z;
    const double radius = 0.5 * std::sqrt(dx * dx + dy * dy + dz * dz);
    return std::isfinite(radius) ? radius : 0.0;
}

// Sizes the hosted view each time its host is shown or resized: only once the
// host is shown is its device-pixel ratio that of the screen it is on.
class HostSizeFollower : public QObject {
  public:
    HostSizeFollower(WnCButton* host, AppView* view) : QObject(host), host_(host), view_(view)
    {
        host->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            fitViewToSurface(view_, host_->surface());
        return false;
    }

  private:
    WnCButton* host_;
    AppView* view_;
};

} // namespace

ACtrlX3D::ACtrlX3D(int id, int kind, int value) : ACtrl(id, kRect), kind_(kind), value_(value) {}

ACtrlX3D::~ACtrlX3D()
{
    delete window();
    if (doc_)
        doc_->close();
    if (view_)
        view_->release();
}

WnCButton* ACtrlX3D::host() const
{
    return static_cast<WnCButton*>(window());
}

bool ACtrlX3D::create(QWidget* parent)
{
    if (window())
        return true;
    if (!createWindow(
            parent, [](QWidget* p) { return new WnCButton(p); }, false))
        return false;
    WnCButton* button = host();
    // The host is no framework document: the document gets none.
    doc_ = createAppDoc(kind_, nullptr);
    errors_ = doc_->getErrorHandler();
    AppView* made = createAppView(kind_, button->getWindowHandle(), button, getApp(), doc_->root(), errors_);
    view_ = dynamic_cast<App3DView*>(made);
    if (!view_) {
        qWarning("The preview's view factory made no 3D view for kind %d", kind_);
        if (made)
            made->release();
        return true;
    }
    doc_->setView(view_);
    doc_->attachWorld(view_);
    button->setHostedView(view_);
    // In device pixels: at any display scale the view draws into the whole framebuffer.
    fitViewToSurface(view_, button->surface());
    new HostSizeFollower(button, view_);
    return true;
}

void ACtrlX3D::invalidate()
{
    if (WnCButton* button = host())
        button->invalidate(false);
}

qwk::GenElem* ACtrlX3D::getDocumentRoot() const
{
    return doc_ ? doc_->root() : nullptr;
}

vrml::View3D* ACtrlX3D::getView3D() const
{
    return view_ ? view_->view3d() : nullptr;
}

vrml::FullPScope* ACtrlX3D::getScene() const
{
    return view_ && view_->locale() ? view_->locale()->topScope() : nullptr;
}

void ACtrlX3D::addModeHandler(const std::wstring& name, AppModeHandler* handler)
{
    if (view_)
        view_->addModeHandler(view_->modeMan(), name, handler);
}

qwk::Point3D ACtrlX3D::viewBox(const qwk::DBoundingBox& box, bool recompute)
{
    // A box without finite bounds frames as an empty scene does: an infinite
    // extent would put the viewer at an infinite distance.
    const bool usable = isFramable(box);
    qwk::Point3D centre = box.center();
    if (!isFinite(centre))
        centre = qwk::Point3D(0.0, 0.0, 0.0);
    if (recompute) {
        double largest = 0.0;
        if (usable)
            largest = std::max({box.max.x - centre.x, box.max.y - centre.y, box.max.z - centre.z});
        distance_ = std::isfinite(largest) ? std::max(largest * 6.8, 1.0) : 1.0;
        radius_ = radiusOf(box);
    }
    vrml::View3D* view = getView3D();
    if (!view)
        return qwk::Point3D(0.0, 0.0, 0.0);
    const qwk::Point3D direction = view->getViewDirection();
    const qwk::Point3D eye(centre.x - distance_ * direction.x, centre.y - distance_ * direction.y,
                           centre.z - distance_ * direction.z);
    view->setUserNavPosition(eye);
    view->lookAtPoint(centre);
    return qwk::Point3D(centre.x - eye.x, centre.y - eye.y, centre.z - eye.z);
}

bool ACtrlX3D::radiusKept(double radius) const
{
    return 0.5 * radius_ <= radius && radius <= 2.0 * radius_;
}

bool ACtrlX3D::fitViewToScene()
{
    vrml::View3D* view = getView3D();
    if (!view)
        return false;
    qwk::DBoundingBox box;
    view->getActiveLayerBounds(box);
    if (radiusKept(radiusOf(box)))
        return false;
    viewBox(box, true);
    return true;
}

void ACtrlX3D::refitViewToScene()
{
    vrml::View3D* view = getView3D();
    if (!view)
        return;
    qwk::DBoundingBox box;
    view->getActiveLayerBounds(box);
    viewBox(box, !radiusKept(radiusOf(box)));
}
