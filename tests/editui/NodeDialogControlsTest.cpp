// What the node dialogs add to the composite controls: the angle's unit
// switch right after construction, the colour grid's enabled state, and a
// panel destroyed with its composites before any window existed.
#include "appframe/ColorControls.h"
#include "appframe/NdCtrls.h"
#include "tests/editui/NodeDialogTestSupport.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace editui::test {
namespace {

TEST(NodeDialogControls, AngleUnitSwitchFromConstruction)
{
    // Checked before createAll, so the captions and limits must come from the constructor alone.
    // 1800 steps at one decimal make 180.0 degrees.
    NdCtrlAngleB angle(9250, 5610, 8050, L"Angle:");
    EXPECT_EQ(angle.button().getCaption(), L"Rad");
    EXPECT_EQ(angle.secondLabel().getText(), L"  (degrees)");
    EXPECT_EQ(angle.decimals(), 1);
    EXPECT_EQ(angle.minSteps(), 0);
    EXPECT_EQ(angle.maxSteps(), 1800);

    QWidget parent;
    ASSERT_TRUE(angle.createAll(&parent));
    auto* button = qobject_cast<QPushButton*>(angle.button().window());
    ASSERT_NE(button, nullptr);
    struct Step {
        const char* caption;
        const wchar_t* unit;
        int decimals;
        int maxSteps;
    };
    // The button names the unit that a click would switch to, so "Deg" goes with radians. 314
    // steps at two decimals make 3.14. The leading spaces count in the comparison: two after
    // construction, three after a toggle.
    const Step clicks[] = {{"Deg", L"   (radians)", 2, 314}, {"Rad", L"   (degrees)", 1, 1800}};
    for (const Step& s : clicks) {
        angle.toggleUnit();
        EXPECT_EQ(button->text(), QString(s.caption));
        EXPECT_EQ(angle.secondLabel().getText(), s.unit);
        EXPECT_EQ(angle.decimals(), s.decimals);
        EXPECT_EQ(angle.minSteps(), 0);
        EXPECT_EQ(angle.maxSteps(), s.maxSteps);
    }
}

class PickCounter : public ColorGridCButtonListener {
  public:
    void colorPicked(int, int, const qwk::Color3F&) override { ++picks; }
    int picks = 0;
};

TEST(NodeDialogControls, ADisabledColourGridStaysSoAndIgnoresClicks)
{
    ACtrlColorGridButton grid(8060, 80, 40, 4, 2, 20, 20, 4, 2);
    PickCounter listener;
    grid.grid().setListener(&listener);
    // Disabled while there is no window yet, so the state has to be kept and applied by create.
    grid.enable(false);
    QWidget parent;
    ASSERT_TRUE(grid.create(&parent));
    ASSERT_NE(grid.window(), nullptr);
    EXPECT_FALSE(grid.window()->isEnabled());
    // Tries both ways in: the grid's own click method and a real mouse event on the widget.
    grid.grid().click(5, 5);
    QTest::mouseClick(grid.window(), Qt::LeftButton, {}, QPoint(25, 5));
    EXPECT_EQ(listener.picks, 0);

    grid.enable(true);
    EXPECT_TRUE(grid.window()->isEnabled());
    // The same point as before now counts, which shows that the earlier zero came from the
    // disabled state and not from missing a cell.
    grid.grid().click(5, 5);
    EXPECT_EQ(listener.picks, 1);
}

// A panel holding composites as members, as the concrete panels do.
class CompositePanel : public RecordingNdPanel {
  public:
    // Members are initialised before this body runs, so the composites are complete when they are
    // added. On destruction they go before the base part does.
    CompositePanel(DlgNd* dialog, Log& log) : RecordingNdPanel(dialog, "P", log)
    {
        ctrls().addAll(color);
        ctrls().addAll(angle);
        ctrls().addAll(node);
        ctrls().add(grid);
    }
    NdCtrlColor color{8050, L"Color:"};
    NdCtrlAngleB angle{9250, 5610, 8051, L"Angle:"};
    NdCtrlSSButton2 node{8052, 8053, L"Material:", L"New", L"Delete"};
    ACtrlColorGridButton grid{8060, 80, 40, 4, 2, 20, 20, 4, 2};
};

TEST(NodeDialogControls, APanelOfANeverOpenedDialogGoesWithoutWindows)
{
    Log log;
    auto dialog = std::make_unique<TestNodeDlg>(102, log);
    // Handed over to the dialog by addPanel and never deleted here, so the pointer must not be
    // used after dialog.reset().
    auto* panel = new CompositePanel(dialog.get(), log);
    dialog->addPanel(panel);
    panel->grid.enable(false);
    EXPECT_EQ(panel->color.swatch().window(), nullptr);
    dialog.reset();
    // The log is declared before the dialog and outlives it, so it can still show that the panel
    // was never laid out.
    EXPECT_TRUE(std::find(log.begin(), log.end(), "P layout") == log.end());
}

} // namespace
} // namespace editui::test
