/*
 * Declares the attributes that make up a 3D view's published state, gives most of them starting
 * values, and moves a subset to and from a snapshot. The element keeps no second copy of these
 * values, so reading and restoring both go through the attributes, where listeners hear the
 * changes. Saving runs from the element to a G3dViewState and applying runs back, while cloning or
 * copying a snapshot leaves the element alone.
 */
#include "view3d/G3dView.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

namespace {

struct AttrSpec {
    int type;
    // Points to a string literal, so the table can be constexpr and owns nothing.
    const wchar_t* name;
};

// In registration order.
constexpr AttrSpec kAttributes[] = {
    {qwk::kTypeSFBool, L"fullScreen"},
    {qwk::kTypeSFBool, L"newView"},
    {qwk::kTypeSFBool, L"activeView"},
    {qwk::kTypeSFVec2f, L"winDim"},
    {qwk::kTypeSFVec3d, L"activeLayerUserNavPos"},
    {qwk::kTypeSFVec3d, L"activeLayerCurZAxis"},
    {qwk::kTypeMFString, L"activeLayerScreenNavModeList"},
    {qwk::kTypeSFString, L"activeLayerCurInternalNavMode"},
    {qwk::kTypeSFString, L"activeLayerCurScreenNavMode"},
    {qwk::kTypeSFString, L"activeLayerVpDescription"},
    {qwk::kTypeMFString, L"activeLayerVpList"},
    {qwk::kTypeSFVec3d, L"activeLayerScreenDescriptionPt"},
    {qwk::kTypeSFBool, L"activeLayerDisplayViewpoint"},
    {qwk::kTypeSFInt32, L"activeLayerPtr"},
    {qwk::kTypeSFBool, L"drawing"},
    {qwk::kTypeSFString, L"name"},
    {qwk::kTypeSFInt32, L"genDocClass"},
    {qwk::kTypeSFBool, L"wireframeOn"},
    {qwk::kTypeSFBool, L"viewpointsEnabled"},
    {qwk::kTypeSFBool, L"blendingOn"},
    {qwk::kTypeSFBool, L"lightingOn"},
    {qwk::kTypeSFBool, L"textureOn"},
    {qwk::kTypeSFBool, L"reportFPS"},
    {qwk::kTypeSFFloat, L"lastFieldOfView"},
};

} // namespace

G3dView::G3dView() : qwk::GenElem(kViewStateType, L"G3dView", nullptr)
{
    // All names are declared before the first publish below. The attributes "name", "drawing" and
    // the two string lists are only declared here and get no value.
    for (const AttrSpec& a : kAttributes)
        addNewAttr(a.type, a.name, nullptr);
    qwk::GenValue value(qwk::kTypeSFInt32);
    value.setInt(0);
    publish(L"genDocClass", value);
    publishBool(L"wireframeOn", false);
    publishBool(L"viewpointsEnabled", true);
    publishBool(L"blendingOn", false);
    publishBool(L"lightingOn", true);
    publishBool(L"textureOn", true);
    publishBool(L"reportFPS", false);
    publishBool(L"fullScreen", false);
    publishBool(L"newView", true);
    qwk::GenValue fov(qwk::kTypeSFFloat);
    // Pi/4 radians, or 45 degrees, the same angle a new G3dUserNav starts with.
    fov.setDouble(0.785398163397448);
    publish(L"lastFieldOfView", fov);
    publishBool(L"activeView", true);
    setWinDim(100, 100);
    // One value object serves three attributes, so each publish has to come before the next
    // setPoint3D. The position and z axis equal the defaults of G3dUserNav.
    qwk::GenValue point(qwk::kTypeSFVec3d);
    point.setPoint3D(qwk::Point3D(0, 0, 10));
    publish(L"activeLayerUserNavPos", point);
    point.setPoint3D(qwk::Point3D(0, 0, 1));
    publish(L"activeLayerCurZAxis", point);
    publishString(L"activeLayerCurInternalNavMode", L"");
    publishString(L"activeLayerCurScreenNavMode", L"");
    publishString(L"activeLayerVpDescription", L"");
    point.setPoint3D(qwk::Point3D(0, 0, 0));
    publish(L"activeLayerScreenDescriptionPt", point);
    publishBool(L"activeLayerDisplayViewpoint", true);
    // Reuses the integer 0 made for "genDocClass"; value must not be changed in between.
    publish(L"activeLayerPtr", value);
    addNewAttr(qwk::kTypeSFBool, L"isPreviewMode", nullptr);
    publishBool(L"isPreviewMode", false);
}

void G3dView::publish(const std::wstring& name, const qwk::GenValue& v)
{
    // The helpers for booleans, strings and the window size end here. The type given to the
    // GenValue should be the one the attribute was declared with.
    setAttrValueByName(name, v);
}

void G3dView::publishBool(const std::wstring& name, bool v)
{
    qwk::GenValue value(qwk::kTypeSFBool);
    value.setBool(v);
    publish(name, value);
}

void G3dView::publishString(const std::wstring& name, const std::wstring& v)
{
    qwk::GenValue value(qwk::kTypeSFString);
    value.setString(v);
    publish(name, value);
}

void G3dView::setWinDim(double width, double height)
{
    // Width and height travel in one value, so no listener sees a new width beside an old height.
    qwk::GenValue value(qwk::kTypeSFVec2f);
    value.setPoint2D(qwk::Point2D(width, height));
    publish(L"winDim", value);
}

void G3dView::saveState(G3dViewState& state) const
{
    // Preview mode, blending, the last field of view, "drawing" and the active-layer attributes
    // are not saved, so a later applyState leaves them as they are.
    state.name = getName();
    state.wireframeOn = isWireframeOn();
    state.viewpointsEnabled = isViewpointsEnabled();
    state.lightingOn = isLightingOn();
    state.textureOn = isTextureOn();
    state.reportFPS = isReportFPS();
    state.fullScreen = isFullScreen();
    state.newView = isNewView();
    state.activeView = isActiveView();
    state.windowSize = getWinDim();
}

void G3dView::applyState(const G3dViewState& state)
{
    // The attributes change one after another. A listener called for "wireframeOn" still reads the
    // old window size, so it should not treat the view as fully restored.
    setName(state.name);
    setWireframeOn(state.wireframeOn);
    setViewpointsEnabled(state.viewpointsEnabled);
    setLightingOn(state.lightingOn);
    setTextureOn(state.textureOn);
    setReportFPS(state.reportFPS);
    setFullScreen(state.fullScreen);
    setNewView(state.newView);
    setActiveView(state.activeView);
    setWinDim(state.windowSize.x, state.windowSize.y);
}

qwk::GenViewStateItem* G3dViewState::clone() const
{
    // The cast holds because the constructor accepts only a G3dView. The copy refers to the same
    // element but takes its values from this snapshot, not from the view's present state.
    auto* copyOf = new G3dViewState(static_cast<G3dView*>(element()));
    copyOf->copy(*this);
    return copyOf;
}

void G3dViewState::assignFrom(const GenViewStateItem& other)
{
    if (auto* state = dynamic_cast<const G3dViewState*>(&other))
        copy(*state);
}

void G3dViewState::copy(const G3dViewState& other)
{
    // The element reference is not changed. A new saved field needs a line here as well as in
    // saveState and applyState.
    name = other.name;
    wireframeOn = other.wireframeOn;
    viewpointsEnabled = other.viewpointsEnabled;
    lightingOn = other.lightingOn;
    textureOn = other.textureOn;
    reportFPS = other.reportFPS;
    fullScreen = other.fullScreen;
    newView = other.newView;
    activeView = other.activeView;
    windowSize = other.windowSize;
}

} // namespace vrml
