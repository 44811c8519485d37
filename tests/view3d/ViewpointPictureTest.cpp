// What the viewpoint commands and tours put on screen: three viewpoints, each
// looking from 5 units at a box of its own colour, read from a file as the
// snapshot tool reads it and drawn on a 128 x 128 EGL pbuffer.
#include "ViewTickFixture.h"

#include "base/BoundingBox.h"
#include "view3d/G3dUserNav.h"

#include <memory>

namespace vrml::test {
namespace {

// Each box is 2 wide and its neighbours stand 10 away. With the default field of view the picture
// reaches only about 2 units to either side at 5 units' distance, so each viewpoint sees one box
// alone.
constexpr const char* kThreeBoxes = "DEF Red Viewpoint { position 0 0 5 }\n"
                                    "DEF Green Viewpoint { position 10 0 5 }\n"
                                    "DEF Blue Viewpoint { position 20 0 5 }\n"
                                    "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 "
                                    "emissiveColor 1 0 0 } } geometry Box { } }\n"
                                    "Transform { translation 10 0 0 children Shape {\n"
                                    "  appearance Appearance { material Material { diffuseColor 0 1 0 "
                                    "emissiveColor 0 1 0 } } geometry Box { } } }\n"
                                    "Transform { translation 20 0 0 children Shape {\n"
                                    "  appearance Appearance { material Material { diffuseColor 0 0 1 "
                                    "emissiveColor 0 0 1 } } geometry Box { } } }\n";

constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

class ViewpointPicture : public SceneFileViewTest {
  protected:
    // An ASSERT or a skip in the base SetUp returns from that function only, so its outcome is
    // checked here before a scene is opened on a surface that may be null.
    void SetUp() override
    {
        SceneFileViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        open(kThreeBoxes);
        view->goToViewpoint(0);
        settle();
    }
    // Scans the whole picture for one pixel within 3 of the colour in each channel. A picture that
    // cannot be read counts as not found.
    bool anywhere(const Rgb& colour)
    {
        std::unique_ptr<qwk::Image> picture = surface->readPixels();
        for (int y = 0; picture && y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (pixelOf(*picture, x, y).near(colour))
                    return true;
        return false;
    }
};

TEST_F(ViewpointPicture, NextViewpointShowsEachBoxInTurn)
{
    ASSERT_TRUE(centre().near(kRed)) << centre();
    view->nextViewpoint();
    settle();
    EXPECT_TRUE(centre().near(kGreen)) << centre();
    view->nextViewpoint();
    settle();
    EXPECT_TRUE(centre().near(kBlue)) << centre();
}

TEST_F(ViewpointPicture, AViewpointTourFliesToEachBoxAndBack)
{
    view->startViewpointTour();
    // Ticks at 2.5 s (mid-flight), then 5.5, 11.5 and 17.5 s into the tour.
    struct Stop {
        // Seconds since the previous tick rather than since the start: the 2.5 s spent on the
        // mid-flight tick plus 3.0 gives 5.5.
        double after;
        Rgb colour;
    } stops[] = {{3.0, kGreen}, {6.0, kBlue}, {6.0, kRed}};
    ASSERT_TRUE(tickAfter(2.5));
    const Rgb midFlight = centre();
    EXPECT_FALSE(midFlight.near(kRed)) << midFlight;
    EXPECT_FALSE(midFlight.near(kGreen)) << midFlight;
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.after);
        tickAfter(s.after);
        EXPECT_TRUE(centre().near(s.colour)) << centre();
    }
}

TEST_F(ViewpointPicture, TheFrontViewOfTheLayerBoundsShowsEveryBox)
{
    // The boxes together span x from -1 to 21, more than any of the three viewpoints shows, so
    // finding all the colours proves that the view was moved to fit the bounds.
    qwk::DBoundingBox bounds;
    view->getActiveLayerBounds(bounds);
    ASSERT_NE(view->viewFromDirection(4, bounds), nullptr);
    settle();
    EXPECT_TRUE(anywhere(kRed));
    EXPECT_TRUE(anywhere(kGreen));
    EXPECT_TRUE(anywhere(kBlue));
}

using ViewpointCommand = ViewTickTest;

// Uses the other fixture because its surface counts the frames presented, which the file-based one
// does not.
TEST_F(ViewpointCommand, StraightenUpLeavesTheDrawingToTheNextTick)
{
    build(kThreeBoxes);
    view->goToViewpoint(0);
    settle();
    G3dUserNav* nav = locale->activeLayer()->g3dUserNav();
    // Rolls the viewer a quarter turn about its line of sight. Up along +x and right along -y are
    // still perpendicular and still look down -z, so only the roll is left to straighten.
    nav->setUp(qwk::Point3D(1, 0, 0));
    nav->setRight(qwk::Point3D(0, -1, 0));
    const int before = frames();
    view->straightenUp();
    EXPECT_EQ(frames(), before) << "no frame of its own";
    EXPECT_TRUE(tickAfter(0.04));
    EXPECT_EQ(frames(), before + 1);
}

} // namespace
} // namespace vrml::test
