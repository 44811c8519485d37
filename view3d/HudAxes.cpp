/*
 * Draws three coloured arrows with letters in a layout layer of their own and keeps them in step
 * with the viewer's orientation. attach stores its arguments, subscribes to the navigation and
 * view elements, then builds the nodes once per scope. Later attribute events lead to
 * updateOrientation, which rewrites rotations and creates no nodes. The handles switch_ and root_
 * stay empty until the build succeeds, and the methods that write to the nodes test them first.
 */
#include "view3d/HudAxes.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "docmodel/GenEvent.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/ZField.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"
#include "view3d/X3dModelBuilder.h"
#include "x3dcatalog/NodeTypes.h"

#include <numbers>

namespace vrml {

namespace {

constexpr double kAxisLength = 30.0;
constexpr double kHalfPi = std::numbers::pi / 2;

// A share of the arrow's length; the shares are single-precision numbers.
double part(float multiplier, double length)
{
    return static_cast<double>(multiplier) * length;
}

ZNode addTransform(const ZNode& parent)
{
    return parent.addNewChild(L"children", typeIdOf(NodeType::Transform));
}

ZNode addColoredShape(const ZNode& parent, const qwk::Color3F& color)
{
    ZNode shape = parent.addNewChild(L"children", typeIdOf(NodeType::Shape));
    shape.newAppearanceNode(typeIdOf(NodeType::Appearance))
        .newMaterialNode(typeIdOf(NodeType::Material))
        .field(L"diffuseColor")
        .setColor(color);
    return shape;
}

// Runs in the constructor's base initialiser, before owner_ is set, so it takes the layer as an
// argument and accepts null.
qwk::GenElem* navElement(PLayer* layer)
{
    return layer ? layer->g3dUserNav() : nullptr;
}

} // namespace

HudAxes::HudAxes(PLayer* owner) : qwk::GenViewStateItem(navElement(owner)), owner_(owner) {}

HudAxes::~HudAxes()
{
    detachAll();
}

void HudAxes::attach(View3D* view, PLayer* owner, const ZScope& environment, Locale* world)
{
    view_ = view;
    owner_ = owner;
    scope_ = environment;
    world_ = world;
    if (G3dUserNav* nav = owner ? owner->g3dUserNav() : nullptr) {
        attachToAttr(nav, L"viewerToGlobal");
        attachToAttr(nav, L"fieldOfView");
        attachToAttr(nav, L"curZAxis");
    }
    if (G3dView* element = view ? view->getViewElem() : nullptr) {
        attachToAttr(element, L"winDim");
        attachToAttr(element, L"isPreviewMode");
    }
    buildScene();
}

void HudAxes::buildScene()
{
    // The name set below is what this test finds, so a second build in the same scope adds
    // nothing. A different HudAxes attached to that scope then keeps empty handles, and its
    // updates do nothing.
    if (scope_.isEmpty() || !scope_.findNamedNode(L"HudAxesSwitch").isEmpty())
        return;
    ZNode layerSet = scope_.createNode(typeIdOf(NodeType::LayerSet));
    qwk::LongList order;
    // X3D counts the layers of a LayerSet from 1, so this selects the layout layer made next.
    order.add(1);
    layerSet.field(L"order").setIntList(order);
    ZNode layoutLayer = buildLayoutLayer(layerSet, L"RIGHT", L"BOTTOM", 80, 80);
    ZNode axesSwitch = layoutLayer.addNewChild(L"children", typeIdOf(NodeType::Switch));
    if (axesSwitch.isEmpty())
        return;
    switch_ = axesSwitch;
    scope_.setNodeName(switch_, L"HudAxesSwitch");
    switch_.field(L"whichChoice").setInt(0);
    // Distance and rotation sit in separate transforms: root_ turns the arrows about their own
    // origin, 400 units down the negative z axis, instead of swinging them around the camera.
    ZNode away = addTransform(switch_);
    away.field(L"translation").setVec3(qwk::Point3D(0, 0, -400));
    root_ = addTransform(away);

    ZNode x = addTransform(root_);
    // buildAxis draws along +Y. A quarter turn of -90 degrees about z carries +Y to +X; for the Z
    // arrow, +90 degrees about x carries +Y to +Z.
    x.field(L"rotation").setRotation(qwk::Rotation3D(qwk::Point3D(0, 0, 1), -kHalfPi));
    buildAxis(x, qwk::Color3F(1, 0, 0), kAxisLength, L"X", 0);
    ZNode y = addTransform(root_);
    buildAxis(y, qwk::Color3F(0, 1, 0), kAxisLength, L"Y", 1);
    ZNode z = addTransform(root_);
    z.field(L"rotation").setRotation(qwk::Rotation3D(qwk::Point3D(1, 0, 0), kHalfPi));
    buildAxis(z, qwk::Color3F(0, 0, 1), kAxisLength, L"Z", 2);
    // Sets the current pose at once, without waiting for the first event.
    updateOrientation();
}

// Builds one arrow along the local +Y axis. The index must be 0 to 2, as it picks the slots in the
// label arrays, and the letter decides which axis rotation is undone for the label.
void HudAxes::buildAxis(const ZNode& axis, const qwk::Color3F& color, double length,
                        const std::wstring& letter, int index)
{
    ZNode shaftPlace = addTransform(axis);
    // Cylinders and cones are centred on their origin, so each is moved by half its height. With
    // length 30 the shaft is 21 high around 10.5 and spans 0 to 21; the head is 9 high around 25.5
    // and spans 21 to 30; the letter sits at 33.
    shaftPlace.field(L"translation").setVec3(qwk::Point3D(0, part(0.35f, length), 0));
    ZNode shaft = addColoredShape(shaftPlace, color).newGeometryNode(typeIdOf(NodeType::Cylinder));
    shaft.field(L"height").setDouble(part(0.7f, length));
    shaft.field(L"radius").setDouble(part(0.06f, length));

    ZNode headPlace = addTransform(axis);
    headPlace.field(L"translation").setVec3(qwk::Point3D(0, part(0.85f, length), 0));
    ZNode head = addColoredShape(headPlace, color).newGeometryNode(typeIdOf(NodeType::Cone));
    head.field(L"height").setDouble(part(0.3f, length));
    head.field(L"bottomRadius").setDouble(part(0.12f, length));

    ZNode labelPlace = addTransform(axis);
    labelPlace.field(L"translation").setVec3(qwk::Point3D(0, part(1.1f, length), 0));
    // Undoes the axis rotation, so that only the root's turn remains to undo.
    ZNode unturn = addTransform(labelPlace);
    if (letter == L"X")
        unturn.field(L"rotation").setRotation(qwk::Rotation3D(qwk::Point3D(0, 0, 1), kHalfPi));
    else if (letter == L"Z")
        unturn.field(L"rotation").setRotation(qwk::Rotation3D(qwk::Point3D(1, 0, 0), -kHalfPi));
    // A transform of its own, because updateOrientation replaces its whole rotation and would
    // otherwise wipe out the fixed counter-turn above it.
    labelTransforms_[index] = addTransform(unturn);
    labelShapes_[index] = labelTransforms_[index].addNewChild(L"children", typeIdOf(NodeType::Shape));
    ZNode text = labelShapes_[index].newGeometryNode(typeIdOf(NodeType::Text));
    qwk::StringList letters;
    letters.add(letter);
    text.field(L"string").setStringList(letters);
    text.newFontStyleNode(typeIdOf(NodeType::FontStyle)).field(L"size").setDouble(part(0.4f, length));
}

void HudAxes::setVisible(bool visible)
{
    // Stored even when there are no nodes yet, so that clone can carry it. Preview mode hides the
    // axes without changing this flag.
    visible_ = visible;
    if (switch_.isEmpty())
        return;
    const bool preview = world_ && world_->isPreviewMode();
    switch_.field(L"whichChoice").setInt(preview || !visible ? -1 : 0);
}

// Along a label's chain the rotations are inverse(r), the axis turn, its undoing, then r. They
// cancel out, which leaves the letter upright while its position still follows the arrow.
void HudAxes::updateOrientation()
{
    if (root_.isEmpty() || !owner_)
        return;
    const qwk::Rotation3D r = owner_->userNav().getOrientation();
    for (const ZNode& label : labelTransforms_)
        label.field(L"rotation").setRotation(r);
    qwk::Rotation3D inverse = r;
    inverse.invert();
    root_.field(L"rotation").setRotation(inverse);
}

void HudAxes::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    // Kind 3 drops the subscriptions on both elements, not just the sender's, and forgets the
    // view.
    if (event.kind == 3) {
        detachAll();
        view_ = nullptr;
        return;
    }
    if (event.kind != 1 || root_.isEmpty())
        return;
    const std::wstring& name = event.attrName;
    // The event only triggers the update; the pose itself is read afresh from the owner's
    // navigation.
    if (name == L"viewerToGlobal" || name == L"winDim" || name == L"fieldOfView" || name == L"curZAxis")
        updateOrientation();
}

// Copying is deleted, so a new object is made with the same owner and flag. Its node handles stay
// empty.
qwk::GenViewStateItem* HudAxes::clone() const
{
    auto* copy = new HudAxes(owner_);
    copy->visible_ = visible_;
    return copy;
}

void HudAxes::assignFrom(const qwk::GenViewStateItem& other)
{
    // Items of another type and self-assignment are ignored.
    if (const auto* axes = dynamic_cast<const HudAxes*>(&other); axes && axes != this)
        setVisible(axes->visible_);
}

} // namespace vrml
