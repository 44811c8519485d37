// The point-list tabs of the Shape dialog (Polyline2D, Polypoint2D,
// TriangleSet2D): the list is edited in the panel or by dragging its boxes in
// the preview, and every change writes the whole list into both nodes.
#pragma once

#include "appframe/NdCtrlSelectors.h"
#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"
#include "view3d/ModeWorker.h"

#include <string>

class DlgX3D_Shape;
class Mover2DModeWorker;

class PnPolyline2D : public NdPanel, public ModeWorkerListener {
  public:
    static constexpr int kIndexEdit = 9250;
    static constexpr int kXEdit = 9251;
    static constexpr int kYEdit = 9252;
    static constexpr int kAddBefore = 8050;
    static constexpr int kAddAfter = 8051;
    static constexpr int kDelete = 8052;

    PnPolyline2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                 const std::wstring& title);
    // Stops being heard by the mover.
    ~PnPolyline2D() override;

    void layout() override;
    void activate() override;
    bool deactivate() override;
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;
    void notify(ModeWorker* worker, int kind) override;

    // The node's field into the point-list control.
    void loadPoints();
    // The control's list into both nodes and the mover, its index selected.
    void applyPointList();
    // The whole list into both nodes; the mover's current box follows.
    void applyCurrentPoint();
    // The control's current index into the mover.
    void showCurrentIndex();

    NdCtrlSelectMFVec2d& pointList() { return select_; }
    const std::wstring& fieldName() const { return field_; }

  protected:
    PnPolyline2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                 const std::wstring& title, const std::wstring& field, int typeId,
                 const std::wstring& addGroup, const std::wstring& beforeLabel,
                 const std::wstring& afterLabel, const std::wstring& addCaption,
                 const std::wstring& deleteGroup, const std::wstring& deleteLabel,
                 const std::wstring& deleteCaption);
    DlgX3D_Shape* shapeDialog() const;
    Mover2DModeWorker* mover() const;
    // Writes the control's list into the field of both nodes.
    void writeList();

  private:
    std::wstring field_;
    int typeId_;
    NdCtrlSelectMFVec2d select_;
    ACtrlGroupBox addGroup_;
    NdCtrlSButton before_;
    NdCtrlSButton after_;
    ACtrlGroupBox deleteGroup_;
    NdCtrlSButton delete_;
};

class PnPolypoint2D : public PnPolyline2D {
  public:
    PnPolypoint2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                  const std::wstring& title);
};

// The buttons add and delete whole triangles, three points each.
class PnTriangleSet2D : public PnPolyline2D {
  public:
    PnTriangleSet2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                    const std::wstring& title);
    void onButtonClicked(int id) override;

    void addTriangleBefore();
    void addTriangleAfter();
    // Deletes the points of the current triangle that are there.
    void deleteTriangle();
};
