/*
 * Drives the tabs that edit a primitive's measures and flags, mostly from two tables of (control,
 * field) rows that the panel constructors fill. The base class walks these tables to place, fill
 * and write the controls; panels that do not fit the one-number-per-spin scheme, such as Box and
 * Rectangle2D, override single steps. A scroll or an edit losing focus leads to a check of the
 * number before either node changes. A written measure is followed by a refit of the preview, a
 * flag by a repaint alone. After a refused number the controls are filled again from the edited
 * node.
 */
#include "editui/PnGeometry.h"

#include "appframe/NdLayout.h"
#include "appframe/QtText.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "editui/DlgX3D_Shape.h"
#include "editui/NumberExchange.h"
#include "runtime/ZField.h"

#include <QLineEdit>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInverse180 = 1.0 / 180.0;

// Puts every control of the set at the top y.
void placeAtTop(ACtrlSet& set, int y)
{
    // Only the top changes here. Each control keeps its present left, so the placing across the
    // row has to come first.
    for (ACtrl* c : set.ctrls())
        c->moveTo(y, c->rect().left);
}

// A spin row: label, edit, spin; answers its height.
int placeSpinRow(NdCtrlSDoubleSpin& spin, int y, const NdLayout& row)
{
    // The order matters: placeThree sets the places across the row, then placeAtTop moves the
    // controls down to y. The answer is the height of the tallest control, which callers add to y
    // to get the next row.
    row.placeThree(23, spin.label(), spin.edit(), spin.spin());
    placeAtTop(spin, y);
    return spin.maxHeight();
}

} // namespace

// The panel key is derived from the title, so a changed title can also change the key. split_ is
// kept for layout(), where it is the middle position of each row between 15 and 310.
PnGeometry::PnGeometry(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                       const std::wstring& title, int split)
    : NdPanel(dialog, element, preview, title, panelKeyForNodeType(title)), split_(split)
{
}

DlgX3D_Shape* PnGeometry::shapeDialog() const
{
    // Null when there is no dialog or it is of another type, so callers test the result before
    // use.
    return dynamic_cast<DlgX3D_Shape*>(dialog());
}

// The rows hold plain pointers and own nothing: the controls are members of the derived panels.
// The calls stand in constructor bodies, where those members are already built. In the base
// layout, the order of the calls is the order on screen.
void PnGeometry::addSpin(NdCtrlSDoubleSpin& spin, const std::wstring& field, NdCtrlAngle* angle)
{
    spins_.push_back(SpinRow{&spin, field, angle});
    ctrls().addAll(spin);
}

void PnGeometry::addCheck(ACtrlCheckBox& box, const std::wstring& field)
{
    checks_.push_back(CheckRow{&box, field});
    ctrls().add(box);
}

int PnGeometry::layoutValueRows(int y, const NdLayout& row)
{
    // Angles place themselves, since they carry more than the plain three-control row; both
    // branches answer a height. With two rows of 25 from y 45, the answer is 95.
    for (const SpinRow& r : spins_)
        y += r.angle ? r.angle->layout(y, row) : placeSpinRow(*r.spin, y, row);
    return y;
}

void PnGeometry::layout()
{
    const NdLayout row(15, split_, 310);
    // layoutValueRows is virtual, so the check boxes start below whatever rows the panel has. If
    // the rows end at 95, the first box stands at 105 and each further one directly below the
    // last.
    int y = layoutValueRows(45, row) + 10;
    for (const CheckRow& r : checks_) {
        row.placeOne(0, *r.box);
        r.box->moveTo(y, r.box->rect().left);
        y += r.box->getHeight();
    }
}

void PnGeometry::readValues()
{
    // A panel without spin rows, such as Box, passes through here unchanged. Angles grow at both
    // bounds because they may also go below 0, while lengths keep 0 as their minimum.
    for (const SpinRow& r : spins_) {
        r.spin->setRange(0.0, 15.0, 1);
        r.spin->setGrowth(r.angle ? kGrowBoth : kGrowMax);
    }
}

// Answers 0 for a field without a value. Angles come back in radians, as stored.
double PnGeometry::fieldDouble(const std::wstring& field) const
{
    const qwk::GenValue* value = vrml::ZNode(editedNode()).field(field).value();
    return value ? value->getDouble() : 0.0;
}

void PnGeometry::fillControls()
{
    for (const SpinRow& r : spins_) {
        // An angle is filled through its NdCtrlAngle, which takes the stored radians and shows
        // them in the unit now chosen. The plain spin would show the radians as they are.
        if (r.angle)
            r.angle->setValue(fieldDouble(r.field));
        else
            r.spin->setValue(fieldDouble(r.field));
    }
    for (const CheckRow& r : checks_) {
        const qwk::GenValue* value = vrml::ZNode(editedNode()).field(r.field).value();
        r.box->setChecked(value && value->getBool());
    }
}

void PnGeometry::activate()
{
    // Fills before showing, so the controls appear with the node's present values. The call is
    // virtual and reaches the panel's own version.
    fillControls();
    invalidatePreview();
    ctrls().showAll(true);
    const std::wstring mode = navigationMode();
    if (DlgX3D_Shape* dlg = shapeDialog(); dlg && !mode.empty())
        dlg->setNavMode(mode);
}

// The test comes before both writes, so the edited node and the preview's node either both take
// the value or both stay as they were.
bool PnGeometry::writeFloat(const std::wstring& field, double value)
{
    if (!fitsFloatField(value))
        return false;
    vrml::ZNode(editedNode()).field(field).setDouble(value);
    previewNode().field(field).setDouble(value);
    return true;
}

void PnGeometry::refit()
{
    // The fit comes before the repaint, so the repaint shows the new framing. Without a Shape
    // dialog only the repaint remains.
    if (DlgX3D_Shape* dlg = shapeDialog())
        dlg->fitPreviewToScene();
    invalidatePreview();
}

bool PnGeometry::writeSpin(const SpinRow& row)
{
    double value = row.spin->edit().getValue();
    // The nodes store radians, so a degree entry is converted before the range test: 90 becomes 90
    // * kPi / 180, about 1.5708. With radians shown the number goes on unchanged.
    if (row.angle && row.angle->degreesShown())
        value = value * kPi * kInverse180;
    if (writeFloat(row.field, value))
        return true;
    // A number the field cannot hold: the edit shows the node's value again.
    if (row.angle)
        row.angle->setValue(fieldDouble(row.field));
    else
        row.spin->setValue(fieldDouble(row.field));
    return false;
}

void PnGeometry::onScroll(int code, int position, QWidget* scrollWindow)
{
    // Each spin is offered the scroll and tells by its answer whether it was its own. writeSpin is
    // virtual, so a rectangle writes its pair from here, and a refused value causes no refit.
    for (const SpinRow& r : spins_)
        if (r.spin->onScroll(code, position, scrollWindow)) {
            if (writeSpin(r))
                refit();
        }
}

void PnGeometry::onEditKillFocus(int id)
{
    for (const SpinRow& r : spins_)
        if (r.spin->edit().id() == id) {
            double typed = 0.0;
            // The raw text is tested before applyEditText, so text that is no number never reaches
            // the spin. The parsed number serves only as this test: writeSpin reads the value
            // again from the edit.
            if (!typedEditNumber(r.spin->edit(), typed)) {
                // Not a number a field can hold: the edit shows the node's value again.
                fillControls();
                return;
            }
            r.spin->applyEditText();
            if (writeSpin(r))
                refit();
        }
}

void PnGeometry::onButtonClicked(int id)
{
    // The box has already changed when this runs, so its state is read and not toggled. An id that
    // matches no row does nothing.
    for (const CheckRow& r : checks_)
        if (r.box->id() == id) {
            const bool on = r.box->isChecked();
            vrml::ZNode(editedNode()).field(r.field).setBool(on);
            previewNode().field(r.field).setBool(on);
            invalidatePreview();
        }
}

bool typedEditNumber(ACtrlEditDouble& edit, double& value)
{
    // The text is parsed directly where the control's window is a line edit. With any other window
    // there is no text to test, so the control's own value is taken and accepted.
    auto* line = qobject_cast<QLineEdit*>(edit.window());
    if (!line) {
        value = edit.getValue();
        return true;
    }
    return parseDoubleField(fromQString(line->text()), value);
}

// ---------------------------------------------------------------- Box

PnBox::PnBox(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
             const std::wstring& title)
    : PnGeometry(dialog, element, preview, title, 65), size_(9250, 9251, 9252, L"Size"),
      solid_(8050, L"Solid")
{
    // The three size edits are not entered in spins_, so the base class neither places, fills nor
    // writes them. The overrides below do that.
    ctrls().addAll(size_);
    addCheck(solid_, L"solid");
}

int PnBox::layoutValueRows(int y, const NdLayout& row)
{
    row.placeFour(33, size_.label(), size_.x(), size_.y(), size_.z());
    placeAtTop(size_, y);
    return y + size_.maxHeight();
}

void PnBox::fillControls()
{
    // The base fills the Solid box from its table. The size follows here, as one field feeds three
    // edits, and a node without a size shows 2, 2, 2.
    PnGeometry::fillControls();
    const qwk::GenValue* value = vrml::ZNode(editedNode()).field(L"size").value();
    const qwk::Point3D size = value ? value->getPoint3D() : qwk::Point3D(2, 2, 2);
    size_.x().setValue(size.x);
    size_.y().setValue(size.y);
    size_.z().setValue(size.z);
}

void PnBox::onEditKillFocus(int id)
{
    // No call to the base is needed, since this panel has no spin rows it could handle.
    if (id != size_.x().id() && id != size_.y().id() && id != size_.z().id())
        return;
    qwk::Point3D size;
    // All three edits are checked whichever one lost focus, because the field is written as a
    // whole. One bad component refuses the entire vector: with 2, "abc", 4 nothing is written and
    // all three edits go back to the node's size.
    if (!typedEditNumber(size_.x(), size.x) || !typedEditNumber(size_.y(), size.y) ||
        !typedEditNumber(size_.z(), size.z) || !fitsFloatField(size.x) || !fitsFloatField(size.y) ||
        !fitsFloatField(size.z)) {
        fillControls();
        return;
    }
    vrml::ZNode(editedNode()).field(L"size").setVec3(size);
    previewNode().field(L"size").setVec3(size);
    refit();
}

// ---------------------------------------------------------------- Cone, Cylinder, Sphere

PnCone::PnCone(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
               const std::wstring& title)
    : PnGeometry(dialog, element, preview, title, 105), bottomRadius_(9250, 5610, L"Bottom Radius"),
      height_(9251, 5611, L"Height"), bottom_(8050, L"Bottom"), side_(8051, L"Side"), solid_(8052, L"Solid")
{
    addSpin(bottomRadius_, L"bottomRadius");
    addSpin(height_, L"height");
    addCheck(bottom_, L"bottom");
    addCheck(side_, L"side");
    addCheck(solid_, L"solid");
}

PnCylinder::PnCylinder(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                       const std::wstring& title)
    : PnGeometry(dialog, element, preview, title, 75), radius_(9250, 5610, L"Radius"),
      height_(9251, 5611, L"Height"), top_(8050, L"Top"), bottom_(8051, L"Bottom"), side_(8052, L"Side"),
      solid_(8053, L"Solid")
{
    addSpin(radius_, L"radius");
    addSpin(height_, L"height");
    addCheck(top_, L"top");
    addCheck(bottom_, L"bottom");
    addCheck(side_, L"side");
    addCheck(solid_, L"solid");
}

PnSphere::PnSphere(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                   const std::wstring& title)
    : PnGeometry(dialog, element, preview, title, 75), radius_(9250, 5610, L"Radius"), solid_(8050, L"Solid")
{
    addSpin(radius_, L"radius");
    addCheck(solid_, L"solid");
}

// ---------------------------------------------------------------- Circle2D, Disk2D, Rectangle2D

PnCircle2D::PnCircle2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                       const std::wstring& title)
    : PnGeometry(dialog, element, preview, title, 75), radius_(9250, 5610, L"Radius")
{
    addSpin(radius_, L"radius");
}

PnDisk2D::PnDisk2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                   const std::wstring& title)
    : PnGeometry(dialog, element, preview, title, 105), inner_(9250, 5610, L"Inner Radius"),
      outer_(9251, 5611, L"Outer Radius"), solid_(8050, L"Solid")
{
    addSpin(inner_, L"innerRadius");
    addSpin(outer_, L"outerRadius");
    addCheck(solid_, L"solid");
}

PnRectangle2D::PnRectangle2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                             const std::wstring& title)
    : PnGeometry(dialog, element, preview, title, 75), sizeGroup_(L"Size"), width_(9250, 5610, L"Width"),
      height_(9251, 5611, L"Height"), solid_(8050, L"Solid")
{
    ctrls().add(sizeGroup_);
    // Both rows name the same field, which holds a pair. The base class's fill and write take one
    // number per field, so this panel overrides both.
    addSpin(width_, L"size");
    addSpin(height_, L"size");
    addCheck(solid_, L"solid");
}

int PnRectangle2D::layoutValueRows(int y, const NdLayout& row)
{
    // The frame's height is set before the group is laid out, from the two rows it must hold plus
    // 4.
    sizeGroup_.setSize(sizeGroup_.rect().width(),
                       sizeGroup_.groupFrameHeight() + width_.maxHeight() + height_.maxHeight() + 4);
    int top = y + sizeGroup_.layoutAsGroup(y, row);
    // The rows inside the frame are inset by 10 on each side: an outer row from 15 to 310 gives an
    // inner one from 25 to 300. The answer is the frame's bottom, so the second row's height is
    // not needed.
    const NdLayout inner(row.left + 10, 90, row.right - 10);
    top += placeSpinRow(width_, top, inner);
    placeSpinRow(height_, top, inner);
    return sizeGroup_.rect().bottom;
}

void PnRectangle2D::fillControls()
{
    // The base version is not called, as it would read the pair as a single number. Therefore the
    // Solid box is filled here too.
    const qwk::GenValue* value = vrml::ZNode(editedNode()).field(L"size").value();
    const qwk::Point2D size = value ? value->getPoint2D() : qwk::Point2D(2, 2);
    width_.setValue(size.x);
    height_.setValue(size.y);
    const qwk::GenValue* solid = vrml::ZNode(editedNode()).field(L"solid").value();
    solid_.setChecked(solid && solid->getBool());
}

bool PnRectangle2D::writeSpin(const SpinRow&)
{
    // The row argument is unused: either spin writes the pair, taking the other half from its
    // edit. A refusal fills both spins again.
    const qwk::Point2D size(width_.edit().getValue(), height_.edit().getValue());
    if (!fitsFloatField(size.x) || !fitsFloatField(size.y)) {
        fillControls();
        return false;
    }
    vrml::ZNode(editedNode()).field(L"size").setVec2(size);
    previewNode().field(L"size").setVec2(size);
    return true;
}

// ---------------------------------------------------------------- Arc2D, ArcClose2D

PnArc2D::PnArc2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                 const std::wstring& title)
    : PnGeometry(dialog, element, preview, title, 75), radius_(9250, 5610, L"Radius"),
      start_(9251, 5611, kUnitButton, L"Start Angle"), end_(9252, 5612, L"End Angle")
{
    addSpin(radius_, L"radius");
    // The angle control is passed twice, as the spin that scrolls and as the angle that knows its
    // unit. Without the second argument its value would be written without conversion from
    // degrees.
    addSpin(start_, L"startAngle", &start_);
    addSpin(end_, L"endAngle", &end_);
}

int PnArc2D::layoutValueRows(int y, const NdLayout& row)
{
    y += placeSpinRow(radius_, y, row);
    y += start_.layout(y, row);
    y += end_.layout(y, row);
    return y;
}

void PnArc2D::onButtonClicked(int id)
{
    if (id == kUnitButton) {
        start_.toggleUnit();
        // The end angle follows the start angle's new unit instead of toggling itself, so the two
        // cannot drift apart. The nodes hold radians and need no write.
        if (start_.degreesShown())
            end_.showDegrees();
        else
            end_.showRadians();
        return;
    }
    PnGeometry::onButtonClicked(id);
}

PnArcClose2D::PnArcClose2D(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                           const std::wstring& title)
    : PnArc2D(dialog, element, preview, title), closure_(kPie, kChord, L"ClosureType", L"PIE", L"CHORD"),
      solid_(8053, L"Solid")
{
    ctrls().addAll(closure_);
    addCheck(solid_, L"solid");
}

int PnArcClose2D::layoutValueRows(int y, const NdLayout& row)
{
    y = PnArc2D::layoutValueRows(y, row);
    // The 5 is the gap above the radio row and is added again because layout answers only a
    // height. From y 120 with a row of 20, it stands at 125 and the answer is 145.
    return y + closure_.layout(y + 5, row) + 5;
}

void PnArcClose2D::fillControls()
{
    PnArc2D::fillControls();
    const qwk::GenValue* value = vrml::ZNode(editedNode()).field(L"closureType").value();
    // Only the exact text CHORD selects the second button. A missing value or other text shows
    // PIE.
    if (value && value->getString() == L"CHORD")
        closure_.selectSecond();
    else
        closure_.selectFirst();
}

void PnArcClose2D::onButtonClicked(int id)
{
    if (id == kPie || id == kChord) {
        if (id == kPie)
            closure_.selectFirst();
        else
            closure_.selectSecond();
        // The text is taken from the selection just made, where 1 is the second button, so the
        // nodes get what the control shows.
        const wchar_t* text = closure_.getSelection() == 1 ? L"CHORD" : L"PIE";
        vrml::ZNode(editedNode()).field(L"closureType").setString(text);
        previewNode().field(L"closureType").setString(text);
        invalidatePreview();
        return;
    }
    // The rest goes up the chain: PnArc2D takes the unit button, and PnGeometry finds Solid in its
    // table.
    PnArc2D::onButtonClicked(id);
}
