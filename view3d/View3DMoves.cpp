// The navigation commands and viewer queries of the view: each applies one
// operation of the active layer's navigation; none acts without that layer.
#include "view3d/View3D.h"

#include "base/Points.h"
#include "runtime/PLayer.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

namespace vrml {

namespace {

using Move = bool (UserNav::*)(double);

// False without a layer or when collision stops the move.
bool moveOn(PLayer* layer, Move move, double amount)
{
    // The layer test comes first and short-circuits, so the member pointer is never applied to a
    // null layer.
    return layer && (layer->userNav().*move)(amount);
}

} // namespace

// The result is always true, which lets the move commands chain it after moveOn with && and still
// return whether the viewer moved.
bool View3D::afterViewerMoved()
{
    // Commands faster than the throttle move the viewer every time; the
    // tick draws what the throttle held back.
    redrawNow(false);
    return true;
}

bool View3D::moveForward(double amount)
{
    // A refused move ends the chain before afterViewerMoved, so no redraw is asked for and the
    // caller gets false.
    return moveOn(navigationLayer(), &UserNav::moveForward, amount) && afterViewerMoved();
}

bool View3D::moveSideways(double amount)
{
    return moveOn(navigationLayer(), &UserNav::moveSideways, amount) && afterViewerMoved();
}

bool View3D::moveVertical(double amount)
{
    return moveOn(navigationLayer(), &UserNav::moveVertical, amount) && afterViewerMoved();
}

void View3D::turnHorizontal(double amount)
{
    // Turns report no result, unlike the moves: with a layer present the redraw always follows.
    // The amount is narrowed to float for the navigation call.
    if (PLayer* layer = navigationLayer()) {
        layer->userNav().turnHorizontal(static_cast<float>(amount));
        afterViewerMoved();
    }
}

void View3D::turnVertical(double amount)
{
    if (PLayer* layer = navigationLayer()) {
        layer->userNav().turnVertical(static_cast<float>(amount));
        afterViewerMoved();
    }
}

void View3D::examineHorizontal(double amount)
{
    if (PLayer* layer = navigationLayer()) {
        layer->userNav().examineHorizontal(static_cast<float>(amount));
        afterViewerMoved();
    }
}

void View3D::examineVertical(double amount)
{
    if (PLayer* layer = navigationLayer()) {
        layer->userNav().examineVertical(static_cast<float>(amount));
        afterViewerMoved();
    }
}

void View3D::examineRotate(double dx, double dy)
{
    // Both offsets go into one call, so a diagonal drag costs one redraw instead of the two that
    // examineHorizontal and examineVertical would ask for.
    if (PLayer* layer = navigationLayer()) {
        layer->userNav().examineByOffset(static_cast<float>(dx), static_cast<float>(dy));
        afterViewerMoved();
    }
}

void View3D::lookAtPoint(const qwk::Point3D& point)
{
    if (PLayer* layer = navigationLayer()) {
        layer->userNav().lookAtPoint(point);
        afterViewerMoved();
    }
}

void View3D::setUserNavPosition(const qwk::Point3D& point)
{
    // The layer is kept beside its navigation object because both are needed: one takes the
    // position, the other updates the matrix.
    PLayer* layer = navigationLayer();
    G3dUserNav* nav = layer ? layer->g3dUserNav() : nullptr;
    if (!nav)
        return;
    nav->setPosition(point);
    // The matrix update must stand between the new position and the redraw, or the frame could be
    // drawn from the matrix of the old position.
    layer->userNav().updateViewerMatrix();
    afterViewerMoved();
}

void View3D::setViewDirection(const qwk::Point3D& direction)
{
    if (PLayer* layer = navigationLayer()) {
        layer->setViewDirection(direction);
        afterViewerMoved();
    }
}

qwk::Point3D View3D::getUserNavPosition() const
{
    PLayer* layer = navigationLayer();
    const G3dUserNav* nav = layer ? layer->g3dUserNav() : nullptr;
    // Without a navigation object a default-constructed point comes back, which a caller cannot
    // distinguish from a real position of the same value.
    return nav ? nav->getPosition() : qwk::Point3D();
}

qwk::Point3D View3D::getViewDirection() const
{
    PLayer* layer = navigationLayer();
    const G3dUserNav* nav = layer ? layer->g3dUserNav() : nullptr;
    return nav ? nav->getViewDirection() : qwk::Point3D();
}

void View3D::getViewerPose(qwk::Point3D& position, qwk::Point3D& direction) const
{
    PLayer* layer = navigationLayer();
    // Unlike the two getters above, this leaves both outputs untouched when there is no navigation
    // object, so callers must initialise them.
    if (const G3dUserNav* nav = layer ? layer->g3dUserNav() : nullptr) {
        position = nav->getPosition();
        direction = nav->getViewDirection();
    }
}

double View3D::getUnitsPerPixel() const
{
    PLayer* layer = navigationLayer();
    // 0.0 stands for no layer; a caller that divides by the result has to check for it first.
    return layer ? layer->userNav().getUnitsPerPixel() : 0.0;
}

} // namespace vrml
