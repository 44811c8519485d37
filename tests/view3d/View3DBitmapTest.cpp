// Pictures of the view's world drawn on a surface of their own, and a scene
// file seen through the view from loading to the frames of its ticks.
#include "ViewTickFixture.h"

#include "render/OgMeshBuffer.h"
#include "render/OgRenderer.h"
#include "render/RenderNode.h"

#include <GL/gl.h>

namespace vrml::test {
namespace {

using ViewBitmap = ViewTickTest;

TEST_F(ViewBitmap, APictureOfTheWorldLeavesTheViewsListsAndFramesAlone)
{
    build(kRedBox);
    settle();
    ASSERT_TRUE(centre().near(kRed)) << centre();
    RenderNode* box = named(L"B")->renderNode();
    ASSERT_NE(box, nullptr);
    const uint32_t key = box->meshBuffer;
    const OgMeshBuffer* buffers = man().renderer().meshBuffer(key);
    ASSERT_NE(buffers, nullptr) << "the view filled buffers of the box";
    ASSERT_FALSE(buffers->passes().empty());
    const unsigned buffer = buffers->passes().front().buffer;

    qwk::Image picture;
    ASSERT_TRUE(view->renderToBitmap(picture, 64, 48));
    ASSERT_EQ(picture.width(), 64);
    ASSERT_EQ(picture.height(), 48);
    EXPECT_EQ(picture.components(), 3);
    EXPECT_TRUE(pixelOf(picture, 32, 24).near(kRed)) << pixelOf(picture, 32, 24);
    EXPECT_TRUE(pixelOf(picture, 0, 0).near(kClear)) << pixelOf(picture, 0, 0);

    EXPECT_EQ(box->meshBuffer, key);
    EXPECT_EQ(box->displayList, 0u);
    ASSERT_TRUE(surface->inner->makeCurrent());
    auto isBuffer = reinterpret_cast<GLboolean (*)(GLuint)>(surface->inner->getProcAddress("glIsBuffer"));
    ASSERT_NE(isBuffer, nullptr);
    EXPECT_TRUE(isBuffer(buffer)) << "still a buffer of the view's context";
    surface->inner->doneCurrent();
    const int before = frames();
    view->requestRedraw();
    tickAfter(0.04);
    EXPECT_EQ(frames(), before + 1);
    EXPECT_TRUE(centre().near(kRed)) << "the view's next frame: " << centre();
}

TEST_F(ViewBitmap, APictureWithoutSizeIsRefusedAndTheImageStays)
{
    build(kRedBox);
    settle();
    qwk::Image image(2, 2, 3);
    EXPECT_FALSE(view->renderToBitmap(image, 0, 48));
    EXPECT_FALSE(view->renderToBitmap(image, 64, 0));
    EXPECT_EQ(image.width(), 2);
    int maxWidth = 0, maxHeight = 0;
    ASSERT_TRUE(EglSurface::maximumSize(maxWidth, maxHeight));
    EXPECT_FALSE(view->renderToBitmap(image, maxWidth + 1, 8));
    EXPECT_EQ(image.width(), 2);
}

// A red box read from a file as the snapshot tool reads it, seen from its
// viewpoint 10 units away.
class SceneThroughView : public SceneFileViewTest {
  protected:
    void SetUp() override
    {
        SceneFileViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        open(std::string("Viewpoint { position 0 0 10 }\n") + kRedBox);
    }
    bool tick() { return tickAfter(0.04); }
    // The mean x of the red pixels of the middle row; -1 without any.
    double boxX()
    {
        std::unique_ptr<qwk::Image> picture = surface->readPixels();
        int count = 0, sum = 0;
        for (int x = 0; x < kSide; ++x)
            if (pixelOf(*picture, x, kSide / 2).near(kRed)) {
                ++count;
                sum += x;
            }
        return count > 0 ? double(sum) / count : -1.0;
    }
};

TEST_F(SceneThroughView, MovesTurnsAndExamineShowInTheNextTick)
{
    EXPECT_TRUE(tick());
    EXPECT_NEAR(boxX(), kSide / 2, 1.5) << "the box at the image centre";
    const int edgeX = kSide / 2 + 24;
    ASSERT_TRUE(pixel(edgeX, kSide / 2).near(kClear)) << pixel(edgeX, kSide / 2);

    EXPECT_TRUE(view->moveForward(4));
    tick();
    EXPECT_TRUE(pixel(edgeX, kSide / 2).near(kRed)) << "the nearer box: " << pixel(edgeX, kSide / 2);

    locale->activeLayer()->g3dUserNav()->setCenterOfRotation(qwk::Point3D(0, 0, 0));
    for (int i = 0; i < 5; ++i)
        view->examineHorizontal(1);
    tick();
    EXPECT_NE(view->getUserNavPosition().x, 0.0) << "the viewer went round";
    // Seen at an angle, the nearer side looks larger: the red run's middle
    // leaves the centre by a few pixels, where a turn would move it by dozens.
    EXPECT_NEAR(boxX(), kSide / 2, 6) << "examined about its centre, the box stays";

    for (int i = 0; i < 2; ++i)
        view->turnHorizontal(1);
    tick();
    const double x = boxX();
    EXPECT_GE(x, 0.0) << "still in sight";
    EXPECT_LT(x, kSide / 2 - 10) << "turned right, the box moves to the left";
    EXPECT_TRUE(errors.errors.empty());
}

} // namespace
} // namespace vrml::test
