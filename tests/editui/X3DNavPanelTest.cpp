// The navigation read-outs over a preview's view: what each attribute event
// writes into the row's label, and either side going first.
#include "editui/X3DNavPanel.h"

#include "appframe/NdCtrls.h"
#include "base/Points.h"
#include "view3d/View3D.h"
#include "view3d/window/ACtrlX3D.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace editui::test {
namespace {

// Gives each test a fresh preview with its view, and two rows whose labels receive the read-outs.
// The parent is declared before the preview and so destroyed after it, as the preview is created
// in it.
class X3DNavPanelTest : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(preview->create(&parent));
        view = preview->getView3D();
        ASSERT_NE(view, nullptr);
    }

    QWidget parent;
    std::unique_ptr<ACtrlX3D> preview = std::make_unique<ACtrlX3D>(8004, 1, 0);
    vrml::View3D* view = nullptr;
    NdCtrlSButton2 row2{9001, 9002, L"Shown first", L"Fit", L"Reset"};
    NdCtrlSButton3 row3{9001, 9002, 9003, L"Shown first", L"Fit", L"Reset", L"Top"};
};

TEST_F(X3DNavPanelTest, EventsWriteTheViewerIntoTheLabel)
{
    struct Row {
        const char* name;
        bool position;
        bool direction;
        qwk::Point3D at;
        bool turn; // send a direction event after the position event
        const wchar_t* shown;
    };
    // Coordinates are rounded to three decimals: 1.23456 shows as 1.235. 2147484 times 1000 is
    // 2147484000, just above the 32-bit maximum of 2147483647, and is shown with six significant
    // digits and an exponent instead. With both flags on, the direction text stays because its
    // event comes after the position's.
    const Row rows[] = {
        {"position", true, false, {1.5, 2, -10}, false, L"Position: (1.5, 2, -10)"},
        {"rounded", true, false, {1.23456, 0, 0}, false, L"Position: (1.235, 0, 0)"},
        {"beyond 32-bit rounding", true, false, {2147484, 0, 0}, false, L"Position: (2.14748e+006, 0, 0)"},
        {"position off", false, true, {3, 3, 3}, false, L"Shown first"},
        {"direction", false, true, {3, 3, 3}, true, L"Direction: (0, 0, -1)"},
        {"both, last wins", true, true, {4, 5, 6}, true, L"Direction: (0, 0, -1)"},
        {"neither", false, false, {4, 5, 6}, true, L"Shown first"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (int kind : {2, 3}) {
            SCOPED_TRACE(kind);
            // A different pose first, so that every value below changes.
            view->setUserNavPosition(qwk::Point3D(0, 0, 1));
            view->lookAtPoint(qwk::Point3D(1, 0, 1));
            view->syncViewAttributes();
            // Held through the base class so that both kinds share the checks below; it is
            // destroyed at the end of each pass, before the next panel attaches to the same view.
            std::unique_ptr<X3DNavPanel> readout;
            ACtrlStatic& label = kind == 2 ? row2.label() : row3.label();
            label.setText(L"Shown first");
            if (kind == 2) {
                auto panel = std::make_unique<X3DNavPanel2>();
                panel->showPosition = r.position;
                panel->showDirection = r.direction;
                panel->attach(&row2, view);
                readout = std::move(panel);
            } else {
                auto panel = std::make_unique<X3DNavPanel3>();
                panel->showPosition = r.position;
                panel->showDirection = r.direction;
                panel->attach(&row3, view);
                readout = std::move(panel);
            }
            // Set again in case attaching has already written to the label; what is read below
            // then comes from the events alone.
            label.setText(L"Shown first");
            view->setUserNavPosition(r.at);
            if (r.turn)
                view->lookAtPoint(qwk::Point3D(r.at.x, r.at.y, r.at.z - 1));
            view->syncViewAttributes();
            EXPECT_EQ(label.getText(), r.shown);
            EXPECT_EQ(readout->listenerName(), L"X3DNavPanel");
        }
    }
}

TEST_F(X3DNavPanelTest, BeforeAttachTheLabelKeepsItsText)
{
    // This panel is not attached, so it has no view and the events must pass it by.
    X3DNavPanel2 readout;
    row2.label().setText(L"Shown first");
    view->setUserNavPosition(qwk::Point3D(1, 2, 3));
    view->syncViewAttributes();
    EXPECT_EQ(row2.label().getText(), L"Shown first");
    EXPECT_EQ(readout.view(), nullptr);
}

TEST_F(X3DNavPanelTest, TheViewGoingFirstSilencesTheReadout)
{
    X3DNavPanel2 readout;
    readout.attach(&row2, view);
    EXPECT_FALSE(readout.sources().empty());
    // The view goes with its preview, so the member view must not be used from here on.
    preview.reset();
    EXPECT_EQ(readout.view(), nullptr);
    EXPECT_TRUE(readout.sources().empty());
}

TEST_F(X3DNavPanelTest, TheReadoutGoingFirstLeavesTheViewClean)
{
    {
        // The inner scope destroys the panel while the view and the row live on; the events after
        // it must find no listener left behind.
        X3DNavPanel3 readout;
        readout.attach(&row3, view);
    }
    row3.label().setText(L"Shown first");
    view->setUserNavPosition(qwk::Point3D(1, 2, 3));
    view->syncViewAttributes();
    EXPECT_EQ(row3.label().getText(), L"Shown first");
}

} // namespace
} // namespace editui::test
