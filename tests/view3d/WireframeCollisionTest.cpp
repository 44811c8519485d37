// Collision in a built world meets the same surfaces whether the view draws
// them filled or as lines.
#include "tests/runtime/WorldFixture.h"

#include "base/Points.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "view3d/G3dView.h"

#include <vector>

namespace vrml::test {
namespace {

// The viewer starts at (0, 0, 10) looking down -z. A Box wall ahead, a
// Sphere to the right and an IndexedFaceSet wall to the left, each one unit
// away and out of the way of steps towards the others.
const char* kWalls = R"(
Transform { translation 0 0 9 children Shape { geometry Box { size 1 10 0.02 } } }
Transform { translation 3 0 10 children Shape { geometry Sphere { radius 2 } } }
Shape { geometry IndexedFaceSet { solid FALSE
  coord Coordinate { point [ -1 -5 9, -1 -5 11, -1 5 11, -1 5 9 ] } coordIndex [ 0 1 2 3 -1 ] } }
)";

class WireframeCollision : public ViewWorldTest {
  protected:
    struct Step {
        qwk::Point3D motion;
        bool stopped = false;
    };
    // One frame's update and pass, then each step's sweep from the start.
    std::vector<Step> walk()
    {
        fullUpdate();
        man().draw();
        std::vector<Step> steps;
        for (const qwk::Point3D& towards :
             {qwk::Point3D(0, 0, -2), qwk::Point3D(2, 0, 0), qwk::Point3D(-2, 0, 0)}) {
            Step step;
            step.motion = towards;
            bool blocked = false;
            EXPECT_TRUE(view->collide(qwk::Point3D(0, 0, 10), step.motion, true, false, blocked, step.stopped,
                                      current()->layers().at(0)));
            steps.push_back(step);
        }
        return steps;
    }
};

TEST_F(WireframeCollision, WallsStopTheViewerInWireframeAsWhenFilled)
{
    build(kWalls);
    // The viewer stays where it starts: no frame fits the view to the scene.
    view->clearActiveLayerReframe();
    view->getViewElem()->setActiveView(true);
    const std::vector<Step> filled = walk();
    view->getViewElem()->setWireframeOn(true);
    const std::vector<Step> lines = walk();
    const char* walls[] = {"the Box", "the Sphere", "the IndexedFaceSet"};
    for (size_t i = 0; i < filled.size(); ++i) {
        SCOPED_TRACE(walls[i]);
        ASSERT_TRUE(filled[i].stopped) << "the filled wall stops the viewer";
        EXPECT_TRUE(lines[i].stopped);
        EXPECT_LT(lines[i].motion.distance(filled[i].motion), 1e-9) << "where the filled wall stops it";
    }
}

} // namespace
} // namespace vrml::test
