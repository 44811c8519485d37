// Pictures of the view's world drawn on a surface of their own, and a scene
// file seen through the view from loading to the frames of its ticks.
#include "ViewTickFixture.h"

#include "render/RenderNode.h"
#include "view3d/SceneSnapshot.h"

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
    const uint32_t list = box->displayList;
    ASSERT_NE(list, 0u) << "the view compiled the box";

    qwk::Image picture;
    ASSERT_TRUE(view->renderToBitmap(picture, 64, 48));
    ASSERT_EQ(picture.width(), 64);
    ASSERT_EQ(picture.height(), 48);
    EXPECT_EQ(picture.components(), 3);
    EXPECT_TRUE(pixelOf(picture, 32, 24).near(kRed)) << pixelOf(picture, 32, 24);
    EXPECT_TRUE(pixelOf(picture, 0, 0).near(kClear)) << pixelOf(picture, 0, 0);

    EXPECT_EQ(box->displayList, list);
    ASSERT_TRUE(surface->inner->makeCurrent());
    EXPECT_TRUE(glIsList(list)) << "still a list of the view's context";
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

// A red box read from a file as the snapshot tool reads it, then shown by a
// view on a 128 x 128 surface, frame by frame on the hand clock.
class SceneThroughView : public ::testing::Test {
  protected:
    static constexpr int kSide = 128;

    void SetUp() override
    {
        int maxWidth = 0, maxHeight = 0;
        if (!EglSurface::maximumSize(maxWidth, maxHeight))
            GTEST_SKIP() << "no EGL display";
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        surface = EglSurface::create(kSide, kSide);
        ASSERT_NE(surface, nullptr);
        const std::string path = folder.write("box.wrl", std::string("#VRML V2.0 utf8\n") + kRedBox);
        document = std::make_unique<G3dDoc>(widen(path), &errors, false);
        ASSERT_TRUE(document->loadFile(widen(path)));
        locale = openSceneForView(*document, surface.get(), &errors);
        ASSERT_NE(locale, nullptr);
        view = locale->view();
        view->setTickSleep(std::chrono::microseconds(0));
        view->getRenderMan()->setBackgroundColor(qwk::Color3F(0.2f, 0.4f, 0.6f));
        view->resize(kSide, kSide);
        clock.setTo(1.0);
    }
    void TearDown() override { locale.reset(); }

    Rgb pixel(int x, int y) { return pixelOf(*surface->readPixels(), x, y); }

    HandClock clock;
    RecordingErrors errors;
    ScratchFolder folder;
    std::unique_ptr<G3dDoc> document;
    std::unique_ptr<EglSurface> surface;
    std::unique_ptr<Locale> locale;
    View3D* view = nullptr;
};

TEST_F(SceneThroughView, TheFirstTickDrawsTheBoxAndANearerViewerSeesMoreOfIt)
{
    EXPECT_TRUE(view->idleStep());
    EXPECT_TRUE(pixel(kSide / 2, kSide / 2).near(kRed)) << pixel(kSide / 2, kSide / 2);
    for (int i = 0; i < 10; ++i) {
        clock.advance(0.04);
        if (!view->idleStep())
            break;
    }
    const int edgeX = kSide - 8;
    ASSERT_TRUE(pixel(edgeX, kSide / 2).near(kClear)) << pixel(edgeX, kSide / 2);
    PLayer* layer = locale->activeLayer();
    const qwk::Point3D at = layer->g3dUserNav()->getPosition();
    layer->g3dUserNav()->setPosition(qwk::Point3D(at.x, at.y, 2.2));
    layer->userNav().updateViewerMatrix();
    clock.advance(0.04);
    EXPECT_TRUE(view->idleStep());
    EXPECT_TRUE(pixel(edgeX, kSide / 2).near(kRed)) << pixel(edgeX, kSide / 2);
    EXPECT_TRUE(errors.errors.empty());
}

} // namespace
} // namespace vrml::test
