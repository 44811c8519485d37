// The embedded 3D control without a GL context: what exists right after
// creation, placing the viewer on a box (boxes without finite bounds
// included), and the panel dialog that carries the control.
#include "view3d/window/ACtrlX3D.h"
#include "appframe/WnCButton.h"
#include "appframe/core/AppDoc.h"
#include "base/BoundingBox.h"
#include "base/Points.h"
#include "runtime/Locale.h"
#include "view3d/View3D.h"
#include "view3d/window/AX3DPanelDlg.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/JdDoc.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace appframe::test {
namespace {

// Checks the embedded control without showing a window: what create() leaves behind, where
// viewBox() puts the viewer, and how the panel dialog carries the control. The viewBox() tests
// rest on one relation: the returned vector runs from the eye to the centre of the box, so eye
// plus vector must give that centre. Its length is the viewing distance, which together with the
// radius is kept in the control from one call to the next.
double length(const qwk::Point3D& p)
{
    return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
}

qwk::DBoundingBox boxOf(const qwk::Point3D& min, const qwk::Point3D& max)
{
    qwk::DBoundingBox box;
    box.extend(min);
    box.extend(max);
    return box;
}

bool isFinite(const qwk::Point3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The control is declared after its parent widget and so is destroyed first, while the parent
// still exists.
class ACtrlX3DTest : public ::testing::Test {
  protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can use the
    // host and view without checking create() again.
    void SetUp() override { ASSERT_TRUE(ctrl.create(&parent)); }

    QWidget parent;
    ACtrlX3D ctrl{8004, 1, 7};
};

TEST_F(ACtrlX3DTest, DocumentWorldAndViewExistWhenCreateReturns)
{
    EXPECT_EQ(ctrl.getHeight(), 350);
    ASSERT_NE(ctrl.host(), nullptr);
    EXPECT_EQ(ctrl.host()->geometry(), QRect(320, 40, 350, 350));
    EXPECT_EQ(ctrl.host()->property("ctrlId").toInt(), 8004);
    EXPECT_EQ(ctrl.host()->hostedView(), ctrl.view());
    EXPECT_NE(dynamic_cast<JdDoc*>(ctrl.document()), nullptr) << "kind 1 is the alternative document";
    EXPECT_EQ(ctrl.document()->view(), ctrl.view());
    ASSERT_NE(ctrl.getView3D(), nullptr);
    EXPECT_NE(ctrl.getScene(), nullptr);
    EXPECT_EQ(ctrl.view()->sysView(), ctrl.host());
    EXPECT_TRUE(ctrl.create(&parent)) << "a second create keeps what exists";

    ctrl.enable(false);
    EXPECT_FALSE(ctrl.host()->isEnabled());
    // isHidden() is asked because isVisible() would be false in any case: the parent is never
    // shown.
    ctrl.show(false);
    EXPECT_TRUE(ctrl.host()->isHidden());
}

TEST_F(ACtrlX3DTest, ViewBoxFramesAlongTheViewDirection)
{
    // Read once and reused after several calls, so the checks also require that viewBox() moves
    // the eye along this direction without turning it.
    const qwk::Point3D direction = ctrl.getView3D()->getViewDirection();

    // An empty box: distance 1, radius 0.
    qwk::Point3D toCentre = ctrl.viewBox(qwk::DBoundingBox(), true);
    EXPECT_DOUBLE_EQ(ctrl.viewingDistance(), 1.0);
    EXPECT_DOUBLE_EQ(ctrl.storedRadius(), 0.0);
    EXPECT_NEAR(length(toCentre), 1.0, 1e-9);

    // The edges are 2, 4 and 6. The distance follows the largest one, 3.4 * 6 = 20.4, and the
    // radius is half the diagonal, sqrt(1 + 4 + 9) = sqrt(14).
    const qwk::DBoundingBox box = boxOf(qwk::Point3D(-1, -2, -3), qwk::Point3D(1, 2, 3));
    toCentre = ctrl.viewBox(box, true);
    EXPECT_NEAR(ctrl.viewingDistance(), 20.4, 1e-9);
    EXPECT_NEAR(ctrl.storedRadius(), std::sqrt(14.0), 1e-9);
    EXPECT_NEAR(toCentre.x, 20.4 * direction.x, 1e-9);
    EXPECT_NEAR(toCentre.z, 20.4 * direction.z, 1e-9);
    // The box is centred on the origin, so the eye lies at minus the returned vector.
    const qwk::Point3D eye = ctrl.getView3D()->getUserNavPosition();
    EXPECT_NEAR(eye.z, -20.4 * direction.z, 1e-6);

    // Without recompute: the last distance, recentred on the new box.
    const qwk::DBoundingBox moved = boxOf(qwk::Point3D(9, 9, 9), qwk::Point3D(11, 11, 11));
    toCentre = ctrl.viewBox(moved, false);
    EXPECT_NEAR(length(toCentre), 20.4, 1e-6);
    // The smaller box has a radius of sqrt(3), yet the stored one stays, as it belongs to the kept
    // distance.
    EXPECT_NEAR(ctrl.storedRadius(), std::sqrt(14.0), 1e-9);
    const qwk::Point3D after = ctrl.getView3D()->getUserNavPosition();
    EXPECT_NEAR(after.x + toCentre.x, 10.0, 1e-6);
    EXPECT_NEAR(after.z + toCentre.z, 10.0, 1e-6);
}

// A box flagged infinite or holding no finite bounds used to put the viewer
// at an infinite or NaN distance.
TEST_F(ACtrlX3DTest, BoxesWithoutFiniteBoundsFrameAsTheEmptyScene)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The corners are finite on purpose: were the flag ignored, edge 2 would give a distance of
    // 6.8 instead of 1.
    qwk::DBoundingBox flagged = boxOf(qwk::Point3D(1, 1, 1), qwk::Point3D(3, 3, 3));
    flagged.infinite = true;
    // The middle between minus and plus infinity is not a number, so this box has no usable
    // centre.
    qwk::DBoundingBox unbounded = boxOf(qwk::Point3D(-inf, 0, 0), qwk::Point3D(inf, 1, 1));
    qwk::DBoundingBox invalid = boxOf(qwk::Point3D(4, 4, 4), qwk::Point3D(6, 6, 6));
    invalid.valid = false;
    struct Row {
        const char* name;
        qwk::DBoundingBox box;
        qwk::Point3D centre;
    };
    const Row rows[] = {
        {"flagged infinite", flagged, qwk::Point3D(2, 2, 2)},
        {"infinite corners", unbounded, qwk::Point3D(0, 0, 0)},
        {"not valid", invalid, qwk::Point3D(5, 5, 5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const qwk::Point3D toCentre = ctrl.viewBox(row.box, true);
        EXPECT_DOUBLE_EQ(ctrl.viewingDistance(), 1.0);
        EXPECT_DOUBLE_EQ(ctrl.storedRadius(), 0.0);
        const qwk::Point3D eye = ctrl.getView3D()->getUserNavPosition();
        ASSERT_TRUE(isFinite(eye) && isFinite(toCentre));
        EXPECT_NEAR(length(toCentre), 1.0, 1e-9);
        // A finite centre is still used even when the size is not, so the flagged box is viewed
        // around (2, 2, 2). Only a box without such a centre falls back to the origin.
        if (isFinite(row.box.center())) {
            EXPECT_NEAR(eye.x + toCentre.x, row.centre.x, 1e-9);
            EXPECT_NEAR(eye.y + toCentre.y, row.centre.y, 1e-9);
        } else {
            EXPECT_NEAR(eye.x + toCentre.x, 0.0, 1e-9) << "around the origin";
        }
    }
}

// Records whether the preview's view already existed when buildDialog() ran. The flag starts
// false, so true proves both that the call came and that it came late enough.
class RedBoxDialog : public AX3DPanelDlg {
  public:
    RedBoxDialog() : AX3DPanelDlg(1, 2, L"Preview", 1) {}
    void buildDialog() override { built = preview().view() != nullptr; }
    bool built = false;
};

TEST(AX3DPanelDlg, CarriesThePreviewAndBuildsOnceItExists)
{
    RedBoxDialog dialog;
    EXPECT_EQ(dialog.preview().id(), 8004);
    EXPECT_EQ(dialog.preview().kind(), 1);
    EXPECT_EQ(dialog.preview().value(), 2);
    EXPECT_EQ(dialog.firstValue(), 1);
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.built);
    ASSERT_NE(dialog.preview().host(), nullptr);
    // As a child widget of the dialog, the host is deleted by Qt together with it.
    EXPECT_EQ(dialog.preview().host()->parentWidget(), &dialog);
}

} // namespace
} // namespace appframe::test
