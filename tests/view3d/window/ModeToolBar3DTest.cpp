// The mode toolbar over a live alternative view: the list and its selection,
// a user's choice, prefix selection, the description text, and the detach
// when the observed attributes go away.
#include "tests/view3d/window/MainFrame3DFixture.h"

#include "appframe/CommandRegistry.h"
#include "base/Points.h"
#include "docmodel/GenEvent.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/PWorld.h"
#include "view3d/G3dUserNav.h"
#include "view3d/window/FrameCommandIds.h"
#include "view3d/window/ModeToolBar3D.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolBar>

namespace appframe::test {
namespace {

TEST(FormatPoint3, PadsEachNumberToSevenCharacters)
{
    // Each number fills seven characters, right-aligned, after the opening bracket with its space
    // and after each comma: six spaces and 0, then five spaces and 10.
    EXPECT_EQ(formatPoint3(qwk::Point3D(0, 0, 10)), L"(       0,      0,     10 )");
    // -1.23456 is rounded to -1.235, which leaves one space of padding, while 0.5 and 12.5 gain no
    // trailing zeros.
    EXPECT_EQ(formatPoint3(qwk::Point3D(-1.23456, 0.5, 12.5)), L"(  -1.235,    0.5,   12.5 )");
}

class ModeToolBar3DTest : public MainFrame3DTest {
  protected:
    // The scene is opened first, so that the toolbar attaches to a document that already has its
    // view and world.
    void attach(const std::string& scene)
    {
        open(scene);
        ASSERT_TRUE(bar.createBar(&frame));
        bar.attach(document.appDoc());
    }

    // Still alive when the base TearDown closes the document and releases the view, because
    // members are destroyed only after TearDown.
    ModeToolBar3D bar{1, nullptr};
};

TEST_F(ModeToolBar3DTest, AttachingFillsTheListAndAUsersChoiceBecomesTheCurrentMode)
{
    attach(kThreeViewpoints);
    ModeCombo3D* combo = bar.combo();
    // The published mode reaches the list through the attribute event.
    view3d()->setCurrentNavModes(L"Fly", L"Fly");
    view3d()->syncViewAttributes();
    ASSERT_EQ(combo->count(), 7);
    EXPECT_EQ(combo->itemText(0), "Look At");
    EXPECT_EQ(combo->currentText(), "Fly");
    EXPECT_EQ(bar.toolBar()->objectName(), "ToolBar-5419");

    const int walk = combo->findText("Walk");
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the test emits it by hand.
    combo->setCurrentIndex(walk);
    emit combo->activated(walk);
    view3d()->syncViewAttributes();
    EXPECT_EQ(view3d()->getCurrentInternalNavMode(), L"Walk");
    EXPECT_EQ(view3d()->getCurrentScreenNavMode(), L"Walk");
    EXPECT_EQ(combo->currentText(), "Walk");

    // The match is on the start of the text and ignores case, so "loo" finds "Look At". A prefix
    // that fits no entry returns false and leaves the selection on "Walk".
    EXPECT_TRUE(combo->selectByText("loo"));
    EXPECT_EQ(combo->currentText(), "Look At");
    EXPECT_TRUE(combo->selectByText("wa"));
    EXPECT_EQ(combo->currentText(), "Walk");
    EXPECT_FALSE(combo->selectByText("xyz"));
    EXPECT_EQ(combo->currentText(), "Walk");
}

TEST_F(ModeToolBar3DTest, TheDescriptionShowsTheScreenPointWhileNoViewpointIsDisplayed)
{
    attach("Shape { geometry Box { } }\n");
    // The flag is cleared on the first layer's navigation object, and the sync carries it to the
    // view, as the assertion confirms.
    view->locale()->currentWorld()->topScope()->layers().at(0)->g3dUserNav()->displayViewpoint = false;
    view3d()->syncViewAttributes();
    ASSERT_FALSE(view3d()->isDisplayViewpoint());
    view3d()->setScreenDescriptionPoint(qwk::Point3D(1, 2, 3));
    view3d()->syncViewAttributes();
    EXPECT_EQ(bar.description()->text(), "(       1,      2,      3 )");
}

TEST_F(ModeToolBar3DTest, TheDescriptionShowsTheViewpointsDescriptionWhileOneIsDisplayed)
{
    attach(kThreeViewpoints);
    frame.commands().execute(frame3d::kViewpointEntryFirst + 1);
    view3d()->syncViewAttributes();
    ASSERT_TRUE(view3d()->isDisplayViewpoint());
    EXPECT_EQ(bar.description()->text(), QString::fromStdWString(view3d()->getNavDescription()));
    // A leading bracket would mean that the text is a formatted point and not a description.
    EXPECT_FALSE(bar.description()->text().startsWith("("));
}

TEST_F(ModeToolBar3DTest, OneObservedAttributeGoingAwayDetachesTheToolbarFromAll)
{
    attach(kThreeViewpoints);
    // With a single source, dropping one and dropping all would look the same.
    ASSERT_GT(bar.sources().size(), 1u);
    const QString description = bar.description()->text();
    const QString mode = bar.combo()->currentText();
    qwk::GenAttr* going = bar.sources().front();
    // The event is made by hand, so the attribute itself still exists; this one removal must empty
    // the whole source list.
    bar.handleAttrEvent(qwk::GenAttrEvent(qwk::GenEvent::kAttrRemoved, nullptr, going, L"isPreviewMode"));
    EXPECT_TRUE(bar.sources().empty());

    // The attributes still there publish to a toolbar that no longer listens.
    view3d()->setCurrentNavModes(L"Fly", L"Fly");
    view->locale()->currentWorld()->topScope()->layers().at(0)->g3dUserNav()->displayViewpoint = false;
    view3d()->setScreenDescriptionPoint(qwk::Point3D(1, 2, 3));
    view3d()->syncViewAttributes();
    EXPECT_EQ(bar.combo()->currentText(), mode);
    EXPECT_EQ(bar.description()->text(), description);
}

TEST_F(ModeToolBar3DTest, TheWorldGoingAwayWithTheViewsAttributesLeavesTheToolbarDetached)
{
    attach(kThreeViewpoints);
    ASSERT_FALSE(bar.sources().empty());
    // No event is made by hand here: taking the world from the view must itself lead to the
    // detach.
    view->detachWorld();
    EXPECT_TRUE(bar.sources().empty());
    EXPECT_EQ(bar.combo()->count(), 7) << "the list stays as it was";
}

} // namespace
} // namespace appframe::test
