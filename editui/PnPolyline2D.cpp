/*
 * Edits a list of 2D points, or of triangles made of three points in a row, from the panel's
 * controls and from the preview's mover. The control select_ holds the working list, and changes
 * go there first. From it applyPointList passes on a changed number of points, applyCurrentPoint a
 * moved point and showCurrentIndex a new selection; the first two write the whole list into both
 * nodes. The mover reports back through notify, which leads into the same methods. It can be null,
 * and then the panel still edits the nodes.
 */
#include "editui/PnPolyline2D.h"

#include "appframe/NdLayout.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "editui/DlgX3D_Shape.h"
#include "editui/NumberExchange.h"
#include "editui/PnGeometry.h"
#include "runtime/ZField.h"
#include "view3d/Mover2DModeWorker.h"

#include <algorithm>
#include <array>

namespace {

using Triangle = std::array<qwk::Point2D, 3>;

const Triangle kDefaultTriangle{qwk::Point2D(0, 0), qwk::Point2D(1, 0), qwk::Point2D(0, 1)};

qwk::Point2D mid(const qwk::Point2D& a, const qwk::Point2D& b)
{
    return qwk::Point2D((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

// Starts from the first three points of the list, whichever triangle is current, so the list must
// hold at least three. With d = 1 the points (0,0), (1,0), (0,1) become (1,1), (2,1), (1,2).
Triangle firstMovedBy(const qwk::Point2DList& p, double d)
{
    const qwk::Point2D shift(d, d);
    return {p.get(0) + shift, p.get(1) + shift, p.get(2) + shift};
}

// Places a row's controls at the top y.
void placeAtTop(ACtrlSet& set, int y)
{
    for (ACtrl* c : set.ctrls())
        c->moveTo(y, c->rect().left);
}

} // namespace

PnPolyline2D::PnPolyline2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                           const std::wstring& title)
    : PnPolyline2D(dialog, element, preview, title, L"lineSegments", 93, L"Add Point",
                   L"Before current point", L"After current point", L"Add Point", L"Delete Point",
                   L"Delete current point", L"Delete Point")
{
}

PnPolyline2D::PnPolyline2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                           const std::wstring& title, const std::wstring& field, int typeId,
                           const std::wstring& addGroup, const std::wstring& beforeLabel,
                           const std::wstring& afterLabel, const std::wstring& addCaption,
                           const std::wstring& deleteGroup, const std::wstring& deleteLabel,
                           const std::wstring& deleteCaption)
    : NdPanel(dialog, element, preview, title, panelKeyForNodeType(title)), field_(field), typeId_(typeId),
      select_(kIndexEdit, 5610, kXEdit, kYEdit, L"Select Coordinate"), addGroup_(addGroup),
      before_(kAddBefore, beforeLabel, addCaption), after_(kAddAfter, afterLabel, addCaption),
      deleteGroup_(deleteGroup), delete_(kDelete, deleteLabel, deleteCaption)
{
    ctrls().addAll(select_);
    ctrls().add(addGroup_);
    ctrls().addAll(before_);
    ctrls().addAll(after_);
    ctrls().add(deleteGroup_);
    ctrls().addAll(delete_);
}

// The mover would otherwise keep a pointer to a destroyed panel. The listener is compared first,
// so that another panel that has registered since is not cut off.
PnPolyline2D::~PnPolyline2D()
{
    if (Mover2DModeWorker* m = mover(); m && m->listener() == this)
        m->clearListener();
}

DlgX3D_Shape* PnPolyline2D::shapeDialog() const
{
    return dynamic_cast<DlgX3D_Shape*>(dialog());
}

// Null when the dialog is not a DlgX3D_Shape or has no point mover, so callers test the result.
Mover2DModeWorker* PnPolyline2D::mover() const
{
    DlgX3D_Shape* dlg = shapeDialog();
    return dlg ? dlg->pointMover() : nullptr;
}

// Both group boxes are sized from the heights of the rows they enclose before they are placed; top
// then marks where the rows inside begin.
void PnPolyline2D::layout()
{
    const NdLayout row(15, 65, 310);
    const NdLayout inner(25, 90, 300);
    int y = 35;
    y += select_.layout(y, row) + 5;
    const int rowsHeight = before_.maxHeight() + after_.maxHeight() + 4;
    addGroup_.setSize(addGroup_.rect().width(), addGroup_.groupFrameHeight() + rowsHeight);
    int top = y + addGroup_.layoutAsGroup(y, row);
    for (NdCtrlSButton* r : {&before_, &after_}) {
        inner.placeTwo(16, r->label(), r->button());
        placeAtTop(*r, top);
        top += r->maxHeight();
    }
    y = top + 10;
    deleteGroup_.setSize(deleteGroup_.rect().width(),
                         deleteGroup_.groupFrameHeight() + delete_.maxHeight() + 4);
    top = y + deleteGroup_.layoutAsGroup(y, row);
    inner.placeTwo(16, delete_.label(), delete_.button());
    placeAtTop(delete_, top);
}

// Works on a copy of the node's list. A field without a value leaves the copy empty, which also
// clears the points of an earlier load from the control.
void PnPolyline2D::loadPoints()
{
    qwk::Point2DList points;
    if (const qwk::GenValue* value = vrml::ZNode(editedNode()).field(field_).value())
        if (const qwk::Point2DList* list = value->getPoint2DList())
            points.assign(*list);
    select_.setPoints(points);
}

// The points are loaded first because the mover is filled from select_, not from the node. Outside
// a Shape dialog, or without a mover, the panel is shown and the rest is skipped.
void PnPolyline2D::activate()
{
    loadPoints();
    invalidatePreview();
    ctrls().showAll(true);
    DlgX3D_Shape* dlg = shapeDialog();
    if (!dlg)
        return;
    dlg->setNavMode(L"Mover2D");
    Mover2DModeWorker* m = mover();
    if (!m)
        return;
    // The mover takes the points only while the preview node is of the type this panel edits.
    if (previewNode().typeId() == typeId_)
        m->setPoints2D(select_.points());
    m->setListener(this);
    dlg->refitPreviewToScene();
    m->selectPoint(select_.currentIndex());
    invalidatePreview();
}

bool PnPolyline2D::deactivate()
{
    ctrls().showAll(false);
    // Only this panel's own registration is withdrawn, as in the destructor.
    if (Mover2DModeWorker* m = mover(); m && m->listener() == this)
        m->clearListener();
    if (DlgX3D_Shape* dlg = shapeDialog())
        dlg->setNavMode(L"Move2D");
    return true;
}

void PnPolyline2D::writeList()
{
    vrml::ZNode(editedNode()).field(field_).setVec2List(select_.points());
    previewNode().field(field_).setVec2List(select_.points());
}

// For changes in the number of points: the mover gets the whole list anew, then the current index,
// which may have changed with it. The preview is refitted as well, unlike in applyCurrentPoint.
void PnPolyline2D::applyPointList()
{
    writeList();
    if (Mover2DModeWorker* m = mover()) {
        m->setPoints2D(select_.points());
        m->selectPoint(select_.currentIndex());
    }
    if (DlgX3D_Shape* dlg = shapeDialog())
        dlg->refitPreviewToScene();
    invalidatePreview();
}

// For a change of one point's position. The mover only has its current point set, and the view is
// not refitted, so it does not shift under a box being dragged. The mover needs a selected point
// and the index must lie inside the list, which it cannot in an empty one.
void PnPolyline2D::applyCurrentPoint()
{
    writeList();
    const int current = select_.currentIndex();
    Mover2DModeWorker* m = mover();
    if (m && m->currentIndex() >= 0 && current < select_.points().count()) {
        const qwk::Point2D p = select_.points().get(current);
        m->setCurrentPoint(qwk::Point3D(p.x, p.y, 0.0));
    }
    invalidatePreview();
}

void PnPolyline2D::showCurrentIndex()
{
    if (Mover2DModeWorker* m = mover())
        m->selectPoint(select_.currentIndex());
    invalidatePreview();
}

// An unknown id returns before applyPointList, so it causes no write to the nodes.
void PnPolyline2D::onButtonClicked(int id)
{
    switch (id) {
    case kAddBefore:
        select_.onAddBefore();
        break;
    case kAddAfter:
        select_.onAddAfter();
        break;
    case kDelete:
        select_.deleteCurrentPoint();
        break;
    default:
        return;
    }
    applyPointList();
}

void PnPolyline2D::onEditKillFocus(int id)
{
    // Choosing another point changes no coordinates, so the nodes are not written.
    if (id == kIndexEdit) {
        select_.onIndexEdited();
        showCurrentIndex();
        return;
    }
    if (id != kXEdit && id != kYEdit)
        return;
    qwk::Point2DList& points = select_.points();
    const int current = select_.currentIndex();
    if (current < points.count()) {
        ACtrlEditDouble& xEdit = select_.pointRow().x();
        ACtrlEditDouble& yEdit = select_.pointRow().y();
        qwk::Point2D p(0.0, 0.0);
        // Both edits are read whichever one lost the focus, into a local point. The list changes
        // only when both numbers are usable, so a bad y does not let a new x through.
        const bool read = typedEditNumber(xEdit, p.x) && typedEditNumber(yEdit, p.y);
        if (!read || !fitsFloatField(p.x) || !fitsFloatField(p.y)) {
            // A number the field cannot hold: the edits show the point again.
            select_.refreshCurrent();
            return;
        }
        points.set(current, p);
    }
    applyCurrentPoint();
}

void PnPolyline2D::onScroll(int code, int position, QWidget* scrollWindow)
{
    // Only a result of 1 makes the mover follow; the index is all that is passed on.
    if (select_.onScroll(code, position, scrollWindow) == 1)
        showCurrentIndex();
}

void PnPolyline2D::notify(ModeWorker*, int kind)
{
    Mover2DModeWorker* m = mover();
    if (!m)
        return;
    // After a drag the mover's position goes into the list first, without its z, and then into the
    // edits and nodes. After a selection in the preview the index travels from the mover to the
    // control.
    if (kind == kValueChanged) {
        const qwk::Point3D p = m->getCurrentPoint();
        const int current = select_.currentIndex();
        if (current < select_.points().count()) {
            select_.points().set(current, qwk::Point2D(p.x, p.y));
            select_.refreshCurrent();
        }
        applyCurrentPoint();
    } else if (kind == kElementChanged) {
        select_.setCurrentIndex(m->currentIndex());
        showCurrentIndex();
    }
}

// ---------------------------------------------------------------- Polypoint2D

PnPolypoint2D::PnPolypoint2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                             const std::wstring& title)
    : PnPolyline2D(dialog, element, preview, title, L"points", 94, L"Add Point", L"Before current point",
                   L"After current point", L"Add Point", L"Delete Point", L"Delete current point",
                   L"Delete Point")
{
}

// ---------------------------------------------------------------- TriangleSet2D

PnTriangleSet2D::PnTriangleSet2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                                 const std::wstring& title)
    : PnPolyline2D(dialog, element, preview, title, L"vertices", 123, L"Add Triangle",
                   L"Before current triangle", L"After current triangle", L"Add", L"Delete Triangle",
                   L"Delete current triangle", L"Delete")
{
}

// The current index is moved to the start of its triangle, so that the new points do not split it.
// With six points and index 4, b is 3 and the new triangle lies midway between points 0 .. 2 and 3
// .. 5. Before the first triangle it is the first one shifted by -1; if the current triangle is
// incomplete, the default stays.
void PnTriangleSet2D::addTriangleBefore()
{
    NdCtrlSelectMFVec2d& list = pointList();
    const int i = list.currentIndex();
    const int b = 3 * (i / 3);
    if (i % 3 != 0)
        list.setCurrentIndex(b);
    const qwk::Point2DList& p = list.points();
    const int n = p.count();
    Triangle t = kDefaultTriangle;
    if (n < 3)
        t = kDefaultTriangle;
    else if (n == 3 || b < 3)
        t = firstMovedBy(p, -1.0);
    else if (b + 2 < n)
        t = {mid(p.get(b - 3), p.get(b)), mid(p.get(b - 2), p.get(b + 1)), mid(p.get(b - 1), p.get(b + 2))};
    // All three points are worked out before the first insertion, because p refers to the live
    // list and inserting shifts its indexes.
    list.insertPointBefore(t[0]);
    list.insertPointAfter(t[1]);
    list.insertPointAfter(t[2]);
}

// Mirrors addTriangleBefore with e as the last index of the current triangle. With six points and
// index 1, e is 2, and since point 5 exists the new triangle lies midway between the two. Without
// a complete triangle behind it, the first triangle shifted by +1 is used, and with fewer than
// three points the default.
void PnTriangleSet2D::addTriangleAfter()
{
    NdCtrlSelectMFVec2d& list = pointList();
    const int i = list.currentIndex();
    const int e = 3 * (i / 3) + 2;
    if (i % 3 != 2)
        list.setCurrentIndex(e);
    const qwk::Point2DList& p = list.points();
    const int n = p.count();
    Triangle t = kDefaultTriangle;
    if (n < 3)
        t = kDefaultTriangle;
    else if (e + 3 < n)
        t = {mid(p.get(e - 2), p.get(e + 1)), mid(p.get(e - 1), p.get(e + 2)), mid(p.get(e), p.get(e + 3))};
    else
        t = firstMovedBy(p, 1.0);
    for (const qwk::Point2D& point : t)
        list.insertPointAfter(point);
}

void PnTriangleSet2D::deleteTriangle()
{
    // Only the points of the current triangle go: removing one point after
    // another with the index held in the list would reach into the triangle
    // before it when the last one is incomplete.
    NdCtrlSelectMFVec2d& list = pointList();
    // Rounds down to the triangle's first point: index 4 gives 3. In an empty list b is 0 and
    // equals n, so nothing is removed.
    const int b = 3 * (list.currentIndex() / 3);
    qwk::Point2DList& p = list.points();
    const int n = p.count();
    if (b >= n)
        return;
    // An incomplete last triangle ends at the list's end: with five points and b = 3, last is 4
    // and two points go. Removing from the highest index down keeps the lower ones valid.
    const int last = std::min(b + 2, n - 1);
    for (int k = last; k >= b; --k)
        p.removeAt(k);
    list.setCurrentIndex(b);
    list.refreshCount();
}

// Replaces the base's handling of single points but ends in the same applyPointList, so nodes,
// mover and preview are updated once, after the whole triangle is in or out.
void PnTriangleSet2D::onButtonClicked(int id)
{
    switch (id) {
    case kAddBefore:
        addTriangleBefore();
        break;
    case kAddAfter:
        addTriangleAfter();
        break;
    case kDelete:
        deleteTriangle();
        break;
    default:
        return;
    }
    applyPointList();
}
