// The geometry tabs of the Shape dialog that edit sizes, radii, angles and
// flags of a primitive: Box, Cone, Cylinder, Sphere, Arc2D, ArcClose2D,
// Circle2D, Disk2D and Rectangle2D. Every change goes at once into the edited
// node and the preview's node.
#pragma once

#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"

#include <string>
#include <vector>

class DlgX3D_Shape;

// The number typed into the edit; false for text that is not one finite
// number. The geometry panels write nothing then.
bool typedEditNumber(ACtrlEditDouble& edit, double& value);

// The family: its spins and check boxes are tables of (control, field).
class PnGeometry : public NdPanel {
  public:
    PnGeometry(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
               const std::wstring& title, int split);

    // The rows from 45 down, then the check boxes 10 below them.
    void layout() override;
    // Range 0 to 15 in tenths; the maximum grows (angles: both bounds).
    void readValues() override;
    // Fills the controls, then the panel's navigation mode.
    void activate() override;
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;

  protected:
    struct SpinRow {
        NdCtrlSDoubleSpin* spin;
        std::wstring field;
        // Set for an angle shown in degrees or radians, stored in radians.
        NdCtrlAngle* angle = nullptr;
    };
    struct CheckRow {
        ACtrlCheckBox* box;
        std::wstring field;
    };

    void addSpin(NdCtrlSDoubleSpin& spin, const std::wstring& field, NdCtrlAngle* angle = nullptr);
    void addCheck(ACtrlCheckBox& box, const std::wstring& field);
    // Lays out the panel's own rows from y; answers the y below them.
    virtual int layoutValueRows(int y, const NdLayout& row);
    // Puts the node's values into the controls.
    virtual void fillControls();
    // "Examine", "Move2D", or "" to keep the mode.
    virtual std::wstring navigationMode() const = 0;
    // A value of a spin went into the nodes (false: refused, the node's value shown again).
    virtual bool writeSpin(const SpinRow& row);

    DlgX3D_Shape* shapeDialog() const;
    double fieldDouble(const std::wstring& field) const;
    // Writes a single-precision value to both nodes; false, writing nothing,
    // for a value the field cannot hold.
    bool writeFloat(const std::wstring& field, double value);
    // Reframes the preview when the scene left its framed size, and repaints it.
    void refit();

    int split_;
    std::vector<SpinRow> spins_;
    std::vector<CheckRow> checks_;
};

class PnBox : public PnGeometry {
  public:
    PnBox(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview, const std::wstring& title);
    void onEditKillFocus(int id) override;
    NdCtrlSVec3d& sizeRow() { return size_; }
    ACtrlCheckBox& solidBox() { return solid_; }

  protected:
    int layoutValueRows(int y, const NdLayout& row) override;
    void fillControls() override;
    std::wstring navigationMode() const override { return L"Examine"; }

  private:
    NdCtrlSVec3d size_;
    ACtrlCheckBox solid_;
};

class PnCone : public PnGeometry {
  public:
    PnCone(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
           const std::wstring& title);
    NdCtrlSDoubleSpin& bottomRadius() { return bottomRadius_; }
    NdCtrlSDoubleSpin& height() { return height_; }
    ACtrlCheckBox& sideBox() { return side_; }

  protected:
    std::wstring navigationMode() const override { return L"Examine"; }

  private:
    NdCtrlSDoubleSpin bottomRadius_;
    NdCtrlSDoubleSpin height_;
    ACtrlCheckBox bottom_;
    ACtrlCheckBox side_;
    ACtrlCheckBox solid_;
};

class PnCylinder : public PnGeometry {
  public:
    PnCylinder(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
               const std::wstring& title);
    NdCtrlSDoubleSpin& radius() { return radius_; }
    NdCtrlSDoubleSpin& height() { return height_; }

  protected:
    std::wstring navigationMode() const override { return L"Examine"; }

  private:
    NdCtrlSDoubleSpin radius_;
    NdCtrlSDoubleSpin height_;
    ACtrlCheckBox top_;
    ACtrlCheckBox bottom_;
    ACtrlCheckBox side_;
    ACtrlCheckBox solid_;
};

// The Sphere keeps the navigation mode and the viewer as they are.
class PnSphere : public PnGeometry {
  public:
    PnSphere(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
             const std::wstring& title);
    NdCtrlSDoubleSpin& radius() { return radius_; }

  protected:
    std::wstring navigationMode() const override { return L""; }

  private:
    NdCtrlSDoubleSpin radius_;
    ACtrlCheckBox solid_;
};

class PnCircle2D : public PnGeometry {
  public:
    PnCircle2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
               const std::wstring& title);
    NdCtrlSDoubleSpin& radius() { return radius_; }

  protected:
    std::wstring navigationMode() const override { return L"Move2D"; }

  private:
    NdCtrlSDoubleSpin radius_;
};

class PnDisk2D : public PnGeometry {
  public:
    PnDisk2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
             const std::wstring& title);
    NdCtrlSDoubleSpin& innerRadius() { return inner_; }
    NdCtrlSDoubleSpin& outerRadius() { return outer_; }

  protected:
    std::wstring navigationMode() const override { return L"Move2D"; }

  private:
    NdCtrlSDoubleSpin inner_;
    NdCtrlSDoubleSpin outer_;
    ACtrlCheckBox solid_;
};

// Width and height in a "Size" group; either writes the pair.
class PnRectangle2D : public PnGeometry {
  public:
    PnRectangle2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                  const std::wstring& title);
    NdCtrlSDoubleSpin& width() { return width_; }
    NdCtrlSDoubleSpin& height() { return height_; }

  protected:
    int layoutValueRows(int y, const NdLayout& row) override;
    void fillControls() override;
    bool writeSpin(const SpinRow& row) override;
    std::wstring navigationMode() const override { return L"Move2D"; }

  private:
    ACtrlGroupBox sizeGroup_;
    NdCtrlSDoubleSpin width_;
    NdCtrlSDoubleSpin height_;
    ACtrlCheckBox solid_;
};

// The unit button switches both angles' unit and writes nothing.
class PnArc2D : public PnGeometry {
  public:
    static constexpr int kUnitButton = 8050;

    PnArc2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
            const std::wstring& title);
    void onButtonClicked(int id) override;
    NdCtrlSDoubleSpin& radius() { return radius_; }
    NdCtrlAngleB& startAngle() { return start_; }
    NdCtrlAngle& endAngle() { return end_; }

  protected:
    int layoutValueRows(int y, const NdLayout& row) override;
    std::wstring navigationMode() const override { return L"Move2D"; }

  private:
    NdCtrlSDoubleSpin radius_;
    NdCtrlAngleB start_;
    NdCtrlAngle end_;
};

// "PIE" or "CHORD" as the closure type, and "Solid".
class PnArcClose2D : public PnArc2D {
  public:
    static constexpr int kPie = 8051;
    static constexpr int kChord = 8052;

    PnArcClose2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                 const std::wstring& title);
    void onButtonClicked(int id) override;
    NdCtrlRadio2& closureType() { return closure_; }

  protected:
    int layoutValueRows(int y, const NdLayout& row) override;
    void fillControls() override;

  private:
    NdCtrlRadio2 closure_;
    ACtrlCheckBox solid_;
};
