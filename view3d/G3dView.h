// The published state of a 3D view: one element whose attributes observers
// (toolbars, overlays, the runtime) listen to, and its saved per-world copy.
#pragma once

#include "base/Points.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenViewState.h"

#include <string>

namespace qwk {
class GStringList;
class StringList;
} // namespace qwk

namespace vrml {

class G3dViewState;
class View3D;

// Getters and setters find their attribute by name on each call, so every string used here has to
// match a name declared in the constructor. A misspelt one would not be caught by the compiler.
class G3dView : public qwk::GenElem {
  public:
    // Every attribute with its default; "isPreviewMode" last, FALSE.
    G3dView();

    // Null until set from outside; this class neither uses nor deletes it.
    View3D* view = nullptr;

    std::wstring getName() const { return getAttrString(L"name"); }
    void setName(const std::wstring& v) { publishString(L"name", v); }
    // There is no matching getter: observers follow the attribute itself. EnvGrid, for one, runs
    // its pending refit on an event from it.
    void setDrawing(bool v) { publishBool(L"drawing", v); }
    bool isWireframeOn() const { return getAttrBool(L"wireframeOn"); }
    void setWireframeOn(bool v) { publishBool(L"wireframeOn", v); }
    bool isViewpointsEnabled() const { return getAttrBool(L"viewpointsEnabled"); }
    void setViewpointsEnabled(bool v) { publishBool(L"viewpointsEnabled", v); }
    bool isLightingOn() const { return getAttrBool(L"lightingOn"); }
    void setLightingOn(bool v) { publishBool(L"lightingOn", v); }
    bool isTextureOn() const { return getAttrBool(L"textureOn"); }
    void setTextureOn(bool v) { publishBool(L"textureOn", v); }
    bool isReportFPS() const { return getAttrBool(L"reportFPS"); }
    void setReportFPS(bool v) { publishBool(L"reportFPS", v); }
    bool isFullScreen() const { return getAttrBool(L"fullScreen"); }
    void setFullScreen(bool v) { publishBool(L"fullScreen", v); }
    bool isNewView() const { return getAttrBool(L"newView"); }
    void setNewView(bool v) { publishBool(L"newView", v); }
    bool isActiveView() const { return getAttrBool(L"activeView"); }
    void setActiveView(bool v) { publishBool(L"activeView", v); }
    // The x component is the width and y the height, in the order setWinDim takes them.
    qwk::Point2D getWinDim() const { return getAttrPoint2D(L"winDim"); }
    void setWinDim(double width, double height);
    bool isPreviewMode() const { return getAttrBool(L"isPreviewMode"); }
    // Not part of G3dViewState, so restoring a snapshot does not switch preview mode.
    void setPreviewMode(bool v) { publishBool(L"isPreviewMode", v); }

    // What the view publishes of its active layer's navigation.
    qwk::Point3D getActiveLayerUserNavPos() const { return getAttrPoint3D(L"activeLayerUserNavPos"); }
    // This and the other active-layer values are copies. Nothing here reads the layer's
    // G3dUserNav, so they must be set again when its state or the active layer changes.
    void setActiveLayerUserNavPos(const qwk::Point3D& p) { setAttrPoint3D(L"activeLayerUserNavPos", p); }
    qwk::Point3D getActiveLayerCurZAxis() const { return getAttrPoint3D(L"activeLayerCurZAxis"); }
    // Points towards the viewer, as in G3dUserNav: (0, 0, 1) means looking along (0, 0, -1).
    void setActiveLayerCurZAxis(const qwk::Point3D& p) { setAttrPoint3D(L"activeLayerCurZAxis", p); }
    const qwk::GStringList* getActiveLayerScreenNavModeList() const
    {
        // The constructor assigns no list to this attribute, so be ready for a null pointer before
        // the first set. The same goes for the viewpoint list.
        return getAttrStringList(L"activeLayerScreenNavModeList");
    }
    void setActiveLayerScreenNavModeList(const qwk::StringList& list)
    {
        setAttrStringList(L"activeLayerScreenNavModeList", list);
    }
    std::wstring getActiveLayerCurInternalNavMode() const
    {
        return getAttrString(L"activeLayerCurInternalNavMode");
    }
    void setActiveLayerCurInternalNavMode(const std::wstring& v)
    {
        // Sets the internal name only. The screen name is a separate attribute, and a mode change
        // has to set both to keep them in step.
        publishString(L"activeLayerCurInternalNavMode", v);
    }
    std::wstring getActiveLayerCurScreenNavMode() const
    {
        return getAttrString(L"activeLayerCurScreenNavMode");
    }
    void setActiveLayerCurScreenNavMode(const std::wstring& v)
    {
        publishString(L"activeLayerCurScreenNavMode", v);
    }
    std::wstring getActiveLayerVpDescription() const { return getAttrString(L"activeLayerVpDescription"); }
    void setActiveLayerVpDescription(const std::wstring& v) { publishString(L"activeLayerVpDescription", v); }
    const qwk::GStringList* getActiveLayerVpList() const { return getAttrStringList(L"activeLayerVpList"); }
    void setActiveLayerVpList(const qwk::StringList& list) { setAttrStringList(L"activeLayerVpList", list); }
    qwk::Point3D getActiveLayerScreenDescriptionPt() const
    {
        return getAttrPoint3D(L"activeLayerScreenDescriptionPt");
    }
    void setActiveLayerScreenDescriptionPt(const qwk::Point3D& p)
    {
        setAttrPoint3D(L"activeLayerScreenDescriptionPt", p);
    }
    bool getActiveLayerDisplayViewpoint() const { return getAttrBool(L"activeLayerDisplayViewpoint"); }
    void setActiveLayerDisplayViewpoint(bool v) { publishBool(L"activeLayerDisplayViewpoint", v); }
    // Stores an integer serial in spite of the attribute's name; it starts at 0 and cannot be used
    // as a pointer.
    void setActiveLayerPtr(int serial) { setAttrInt(L"activeLayerPtr", serial); }

    // Overwrites every value field of the given snapshot, so nothing it held before is merged in.
    void saveState(G3dViewState& state) const;
    // Sets each saved attribute, each raising its event.
    void applyState(const G3dViewState& state);

  private:
    // Stores through the generic setter, so that listeners hear every assignment.
    void publishBool(const std::wstring& name, bool v);
    void publishString(const std::wstring& name, const std::wstring& v);
    void publish(const std::wstring& name, const qwk::GenValue& v);
};

// Holds plain values apart from the attributes: changing a field here raises no event and reaches
// the view only through applyState.
class G3dViewState : public qwk::GenViewStateItem {
  public:
    // Does not read the element; the fields keep the defaults below until saveState or copy fills
    // them.
    explicit G3dViewState(G3dView* element) : qwk::GenViewStateItem(element) {}

    GenViewStateItem* clone() const override;
    // Deletes the object itself, so it must have been created with new, as clone does, and must
    // not be used afterwards.
    void destroy() override { delete this; }
    // Only from another G3dViewState.
    void assignFrom(const GenViewStateItem& other) override;
    void copy(const G3dViewState& other);

    std::wstring name;
    // These defaults repeat the starting values that the G3dView constructor publishes, so
    // applying an unfilled snapshot returns those attributes to their initial state. Change both
    // places together.
    bool wireframeOn = false;
    bool viewpointsEnabled = true;
    bool lightingOn = true;
    bool textureOn = true;
    bool reportFPS = false;
    bool fullScreen = false;
    bool newView = true;
    bool activeView = true;
    // Width in x and height in y, the same 100 by 100 that the constructor passes to setWinDim.
    qwk::Point2D windowSize{100, 100};
};

} // namespace vrml
