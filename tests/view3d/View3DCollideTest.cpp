#include "../runtime/RuntimeFixture.h"

#include "base/Points.h"
#include "render/RenderMan.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/RUpdater.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"

namespace vrml::test {
namespace {

class View3DCollide : public RuntimeTest {
  protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        view = locale->attachView(nullptr, false);
        ASSERT_NE(view, nullptr);
        layer = top()->layers().at(0);
        // Layer records and a frame pass, so that the layer can be swept.
        // The first update fills the records and the view data, the second
        // finds nothing left to do.
        for (int i = 0; i < 2; ++i) {
            view->getRUpdater()->rebuildLayers();
            view->getRenderMan()->draw();
        }
    }
    View3D* view = nullptr;
    PLayer* layer = nullptr;
};

TEST_F(View3DCollide, WithoutATestTheMoveIsAllowed)
{
    // Unknown to the render manager, the layer would answer false if asked.
    struct Case {
        const char* name;
        bool activeView;
        bool collision;
    };
    const Case cases[] = {{"collision switched off", true, false}, {"view not active", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->getViewElem()->setActiveView(c.activeView);
        bool blocked = true, stopped = true;
        qwk::Point3D motion(0, 0, -1);
        EXPECT_TRUE(view->collide(qwk::Point3D(), motion, c.collision, false, blocked, stopped, nullptr));
        EXPECT_FALSE(blocked);
        EXPECT_FALSE(stopped);
        EXPECT_EQ(motion, qwk::Point3D(0, 0, -1));
    }
}

TEST_F(View3DCollide, ASuccessfulTestAsksForAnUpdate)
{
    view->getViewElem()->setActiveView(true);
    ASSERT_FALSE(view->getRUpdater()->needsUpdate());
    bool blocked = true, stopped = true;
    qwk::Point3D motion(0, 0, -1);
    EXPECT_TRUE(view->collide(qwk::Point3D(), motion, true, false, blocked, stopped, layer));
    EXPECT_FALSE(blocked);
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(view->getRUpdater()->needsUpdate());

    // The layer's own test goes through the view.
    motion = qwk::Point3D(0, 0, 0);
    EXPECT_FALSE(layer->collide(qwk::Point3D(), motion, true, true, blocked, stopped))
        << "a zero move with terrain following makes no progress";
    EXPECT_TRUE(stopped);
}

TEST_F(View3DCollide, AFailedTestRequestsNothing)
{
    view->getViewElem()->setActiveView(true);
    ASSERT_FALSE(view->getRUpdater()->needsUpdate());
    bool blocked = true, stopped = true;
    qwk::Point3D motion(0, 0, -1);
    EXPECT_FALSE(view->collide(qwk::Point3D(), motion, true, false, blocked, stopped, nullptr))
        << "no layer record for the key";
    EXPECT_FALSE(view->getRUpdater()->needsUpdate());
}

} // namespace
} // namespace vrml::test
