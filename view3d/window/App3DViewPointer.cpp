// The application 3D view's navigation step commands, which go through the
// current handler so that its switches apply, and the selection of the node
// under the cursor.
#include "appframe/core/AppModifiers.h"
#include "noderuntime/PNodeLocator.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PNode.h"
#include "runtime/ZNode.h"
#include "view3d/App3DModeHandler.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"

#include <memory>

// The cast gives null when no handler is current or the current one is of another kind, so the
// commands below test the result and return false. A handler also proves that view3d_ is set,
// which is why moveForward and moveBack read the step size without testing it again.
App3DModeHandler* App3DView::current3DHandler()
{
    return view3d_ ? dynamic_cast<App3DModeHandler*>(currentHandler()) : nullptr;
}

bool App3DView::canExamine()
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->canExamine();
}

bool App3DView::moveForward()
{
    // Along the view direction, as the Up key, a forward drag and the wheel move.
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->stepCommand(view3d_->getForwardStepSize());
}

bool App3DView::moveBack()
{
    App3DModeHandler* handler = current3DHandler();
    // The same stored step size as moveForward, negated: a size of 0.5 reaches the handler as
    // -0.5.
    return handler && handler->stepCommand(-view3d_->getForwardStepSize());
}

// The caller gives the distance here and in the three moves that follow; the stored step size
// plays no part.
bool App3DView::moveUp(double distance)
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->moveObjectUp(distance);
}

bool App3DView::moveDown(double distance)
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->moveObjectDown(distance);
}

bool App3DView::moveLeft(double distance)
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->moveObjectLeft(distance);
}

bool App3DView::moveRight(double distance)
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->moveObjectRight(distance);
}

// The turn and examine commands pass no amount, so the handler decides how far one step goes.
bool App3DView::turnLeft()
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->turnLeft();
}

bool App3DView::turnRight()
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->turnRight();
}

bool App3DView::turnUp()
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->turnUp();
}

bool App3DView::turnDown()
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->turnDown();
}

bool App3DView::examineLeft()
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->examineLeft();
}

bool App3DView::examineRight()
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->examineRight();
}

bool App3DView::examineUp()
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->examineUp();
}

bool App3DView::examineDown()
{
    App3DModeHandler* handler = current3DHandler();
    return handler && handler->examineDown();
}

// A miss returns before hitPath_ and the picked nodes are touched, so the earlier ones stay. A hit
// that is then turned down empties hitPath_ and leaves the picked nodes as they were.
bool App3DView::selectNodeAt(const AppModifiers&, int x, int y, bool restrict)
{
    if (!view3d_)
        return false;
    vrml::PNode* chosen = nullptr;
    {
        const std::unique_ptr<vrml::PNodeLocator> locator(view3d_->createNodeLocator());
        if (!locator->locate(x, y))
            return false;
        // This choice stands unless the path below contains an Inline or a prototype instance.
        chosen = locator->getHitNode();
        hitPath_.clear();
        // A click inside an inlined scene or a prototype instance selects the
        // outermost Inline or instance, not the shape within.
        for (vrml::PNode* node : locator->getHitPaths()) {
            // The node is stored before the test, so the path ends with the chosen container: for
            // a path of Transform, Inline and Shape, hitPath_ keeps the first two.
            hitPath_.push_back(node);
            if (node->typeName() == L"Inline" || vrml::ZNode(node).isProtoInstance()) {
                chosen = node;
                break;
            }
        }
    }
    // With restrict, the outermost node of the path must belong to the locale's top scope itself.
    // An empty path or a missing locale counts as outside, because membership can't be shown then.
    const bool outside =
        restrict && (hitPath_.empty() || !locale_ ||
                     hitPath_.front()->scope() != static_cast<vrml::PScope*>(locale_->topScope()));
    if (outside || !chosen) {
        hitPath_.clear();
        return false;
    }
    pickedNode_ = chosen;
    // Reset first, so that picking something other than a Shape leaves no parts of the Shape
    // picked before.
    pickedGeometry_ = pickedAppearance_ = pickedMaterial_ = nullptr;
    if (chosen->typeName() == L"Shape") {
        const vrml::ZNode shape(chosen);
        pickedGeometry_ = vrml::zNodeGeometry(shape).runtimeNode();
        const vrml::ZNode appearance = vrml::zNodeAppearance(shape);
        pickedAppearance_ = appearance.runtimeNode();
        // The material is reached through the appearance, so a Shape without one keeps a null
        // material.
        if (pickedAppearance_)
            pickedMaterial_ = vrml::zNodeMaterial(appearance).runtimeNode();
    }
    return true;
}
