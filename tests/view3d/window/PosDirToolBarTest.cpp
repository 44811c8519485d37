// The position toolbar over a live alternative view: the shown numbers, moving
// and turning the observer from the edits, and non-finite numbers refused.
#include "tests/view3d/window/MainFrame3DFixture.h"

#include "appframe/CommandRegistry.h"
#include "base/Points.h"
#include "view3d/window/FrameCommandIds.h"
#include "view3d/window/PosDirToolBar.h"

#include <QLineEdit>
#include <QToolBar>

#include <cmath>

namespace appframe::test {
namespace {

// Checks the position toolbar from both sides: values flow from the view into the edits, and typed
// text flows back through the frame's commands. SetUp opens a document, creates the bar on the
// frame and attaches it to the view, in that order. A test then types into a group of three edits,
// executes the matching command and reads the view. It calls syncViewAttributes before reading the
// edits again, because they then have to show the view's values and not the typed text.
class PosDirToolBarTest : public MainFrame3DTest {
  protected:
    void SetUp() override
    {
        open(kThreeViewpoints);
        ASSERT_TRUE(bar.createBar(&frame));
        bar.attach(view3d());
    }

    // The member pointer chooses the group, positionEdit or directionEdit, and the index 0 to 2 is
    // x, y, z. This only fills in text; the test still has to execute the command.
    void type(QLineEdit* (PosDirToolBar::*edit)(int) const, const char* x, const char* y, const char* z)
    {
        (bar.*edit)(0)->setText(x);
        (bar.*edit)(1)->setText(y);
        (bar.*edit)(2)->setText(z);
    }

    QString shown(QLineEdit* (PosDirToolBar::*edit)(int) const) const
    {
        return (bar.*edit)(0)->text() + " " + (bar.*edit)(1)->text() + " " + (bar.*edit)(2)->text();
    }

    PosDirToolBar bar{1, nullptr};
};

TEST_F(PosDirToolBarTest, AttachingShowsPositionAndDirectionWithFourDecimals)
{
    EXPECT_EQ(shown(&PosDirToolBar::positionEdit), "0 0 10.0000");
    EXPECT_EQ(shown(&PosDirToolBar::directionEdit), "0 0 -1.0000");
    // A third rounds to four decimals. 1e-6 prints as 0.0000, while the zeros above print as a
    // bare 0.
    bar.showPosition(qwk::Point3D(-1.0 / 3.0, 1e-6, 2.5));
    EXPECT_EQ(shown(&PosDirToolBar::positionEdit), "-0.3333 0.0000 2.5000");
    EXPECT_EQ(bar.toolBar()->objectName(), "ToolBar-5501");
    const QFontMetrics metrics(bar.positionEdit(0)->font());
    EXPECT_GE(bar.positionEdit(0)->width(), metrics.horizontalAdvance("-100.0000"));
}

TEST_F(PosDirToolBarTest, MoveObserverReadsBadTextAsZeroAndTheEventsRefreshTheEdits)
{
    type(&PosDirToolBar::positionEdit, "1", "2", "abc");
    // Cleared so that the flag found set below must come from the command.
    view->setRedrawWanted(false);
    ASSERT_TRUE(frame.commands().execute(frame3d::kMoveObserver));
    const qwk::Point3D p = view3d()->getUserNavPosition();
    EXPECT_DOUBLE_EQ(p.x, 1.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0);
    EXPECT_DOUBLE_EQ(p.z, 0.0);
    EXPECT_TRUE(view->redrawWanted());
    view3d()->syncViewAttributes();
    EXPECT_EQ(shown(&PosDirToolBar::positionEdit), "1.0000 2.0000 0");
}

TEST_F(PosDirToolBarTest, TurnObserverLooksAlongTheTypedDirection)
{
    type(&PosDirToolBar::directionEdit, "1", "0", "0");
    ASSERT_TRUE(frame.commands().execute(frame3d::kTurnObserver));
    const qwk::Point3D d = view3d()->getViewDirection();
    EXPECT_NEAR(d.x, 1.0, 1e-6);
    EXPECT_NEAR(d.z, 0.0, 1e-6);
    view3d()->syncViewAttributes();
    EXPECT_EQ(shown(&PosDirToolBar::directionEdit), "1.0000 0 0");
}

// An infinite number would turn the viewer's matrices into NaN for good.
TEST_F(PosDirToolBarTest, NonFiniteNumbersChangeNothingAndTheCurrentValuesShowAgain)
{
    struct Row {
        int command;
        const char* x;
        const char* y;
        const char* z;
    };
    // 1e999 is beyond the range of a double. The rows with a finite z type 0 there, while the view
    // has z 10 and direction z -1, so applying just the finite parts would also be noticed.
    const Row rows[] = {
        {frame3d::kMoveObserver, "1e999", "0", "0"},
        {frame3d::kMoveObserver, "0", "-1e999", "0"},
        {frame3d::kTurnObserver, "0", "0", "1e999"},
        {frame3d::kTurnObserver, "-1e999", "1", "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.command << " " << row.x << " " << row.y << " " << row.z);
        const qwk::Point3D position = view3d()->getUserNavPosition();
        const qwk::Point3D direction = view3d()->getViewDirection();
        const auto edit = row.command == frame3d::kMoveObserver ? &PosDirToolBar::positionEdit
                                                                : &PosDirToolBar::directionEdit;
        type(edit, row.x, row.y, row.z);
        frame.commands().execute(row.command);
        view3d()->syncViewAttributes();
        const qwk::Point3D after = view3d()->getUserNavPosition();
        const qwk::Point3D turned = view3d()->getViewDirection();
        // One NaN or infinity among the six numbers makes the whole sum non-finite.
        EXPECT_TRUE(std::isfinite(after.x + after.y + after.z + turned.x + turned.y + turned.z));
        EXPECT_DOUBLE_EQ(after.z, position.z);
        EXPECT_DOUBLE_EQ(turned.z, direction.z);
        // The refused text must be gone from the edits too. As nothing was applied, the next row
        // starts from the same state.
        EXPECT_EQ(shown(&PosDirToolBar::positionEdit), "0 0 10.0000");
        EXPECT_EQ(shown(&PosDirToolBar::directionEdit), "0 0 -1.0000");
    }
}

} // namespace
} // namespace appframe::test
