// The reference grid of a layer's environment: a Switch of a 2D grid (XY
// plane) and a 3D grid (XZ plane, vertical axis, ticks) the editor shows and fits.
#pragma once

#include "base/Points.h"
#include "docmodel/GenAttrListener.h"
#include "docmodel/GenViewState.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"

#include <string>

namespace vrml {

class Locale;
class PLayer;
class View3D;

// Fits the spacing so that the grid's half width (N x spacing) becomes the
// power of ten that covers the box's largest distance from the origin along
// an axis; a line count below 1 counts as 10. False when nothing changes.
bool fitGridSpacing(const qwk::Point3D& boxMin, const qwk::Point3D& boxMax, double& spacing, int& lineCount);

class EnvGrid : public qwk::GenAttrListener, public qwk::GenViewStateItem {
  public:
    explicit EnvGrid(PLayer* owner);
    EnvGrid(const EnvGrid&) = delete;
    EnvGrid& operator=(const EnvGrid&) = delete;
    ~EnvGrid() override;

    // Stores the arguments, observes the view element's "isPreviewMode" and
    // "drawing" and builds the grid's nodes in the scope.
    void attach(View3D* view, PLayer* owner, const ZScope& environment, Locale* world);

    void setVisible(bool on);
    bool isVisible() const { return on_; }
    // whichChoice: -1 when off, 0 for dimension 2, 1 for dimension 3; any
    // other dimension leaves the Switch alone.
    void updateSwitch();
    qwk::Point3D getGridCenter() const { return center_; }
    void setGridCenter(const qwk::Point3D& center);
    double getGridSpacing() const { return spacing_; }
    void setGridSpacing(double spacing);
    int getGridLineCount() const { return lineCount_; }
    void setGridLineCount(int count);
    int getDimension() const { return dimension_; }
    void setRefitPending(bool pending) { refitPending_ = pending; }
    bool isRefitPending() const { return refitPending_; }
    // False, with nothing changed, when the box gives the present spacing.
    bool fitToBox(const qwk::Point3D& boxMin, const qwk::Point3D& boxMax, int dimension);
    // Fits to the active layer's bounds as last drawn.
    bool fitToScene();

    // The Switch "Grid"; empty until built.
    const ZNode& gridSwitch() const { return switch_; }
    const ZNode& lineSet2D() const { return lines2D_; }
    const ZNode& lineSet3D() const { return lines3D_; }

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"TrG3dGrid"; }

    // A snapshot carries the present settings; it is never attached.
    qwk::GenViewStateItem* clone() const override;
    void destroy() override { delete this; }
    // Applies a snapshot's settings to an attached grid: the lines are rebuilt
    // when the centre, spacing or line count differ, then the Switch follows.
    void assignFrom(const qwk::GenViewStateItem& other) override;

  private:
    void buildScene();
    void buildGrid2DLines();
    void buildGrid3DLines();
    void rebuildLines();

    PLayer* owner_;
    View3D* view_ = nullptr;
    ZScope scope_;
    Locale* world_ = nullptr;
    ZNode switch_;
    ZNode shape2D_;
    ZNode shape3D_;
    ZNode lines2D_;
    ZNode lines3D_;
    ZNode coord2D_;
    ZNode coord3D_;
    bool on_ = false;
    qwk::Point3D center_;
    double spacing_ = 1.0;
    int lineCount_ = 10;
    int dimension_ = 3;
    bool refitPending_ = false;
};

} // namespace vrml
