// What the view's pictures show of textures and lights: an image that arrives
// between frames, the Texture and Lighting switches, and a picture drawn on
// a surface of its own.
#include "ViewTickFixture.h"

#include "base/ImageMan.h"
#include "base/PngWriter.h"
#include "render/OgRenderer.h"
#include "render/TexIdDataList.h"
#include "render/TextureNodes.h"

#include <GL/gl.h>

#include <map>

namespace vrml::test {
namespace {

// An unlit box: white without its texture, the texture's colour with it.
constexpr const char* kTexturedBox =
    "Viewpoint { position 0 0 10 }\n"
    "Shape { appearance Appearance { texture DEF Tex ImageTexture { url \"green.png\" } }\n"
    "        geometry Box { } }\n";

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kTextureGreen{0, 200, 0};

class ViewTexturedPicture : public ViewTickTest {
  protected:
    void TearDown() override
    {
        ViewTickTest::TearDown();
        // The cache goes after the nodes that hold its images.
        qwk::ImageMan::destroyInstance();
    }
    // The PNG the box's ImageTexture names, written next to the scene.
    void writeTexture()
    {
        qwk::Image green(2, 2, 3);
        const uint8_t rgb[3] = {uint8_t(kTextureGreen.r), uint8_t(kTextureGreen.g), uint8_t(kTextureGreen.b)};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                green.setPixel(x, y, rgb);
        ASSERT_TRUE(qwk::savePng(green, folder.file("green.png")));
    }
    // The textured box, drawn until its image was taken up.
    void showTexturedBox()
    {
        writeTexture();
        build(kTexturedBox);
        settle();
        ASSERT_TRUE(centre().near(kTextureGreen)) << centre();
    }
    // The view's cached texture names, each with whether its context knows it.
    std::map<uint32_t, bool> viewTextures()
    {
        std::map<uint32_t, bool> names;
        EXPECT_TRUE(surface->inner->makeCurrent());
        for (const auto& entry : man().renderer().textureCache().entries())
            names[entry->name()] = glIsTexture(entry->name()) == GL_TRUE;
        surface->inner->doneCurrent();
        return names;
    }
};

TEST_F(ViewTexturedPicture, AnImageDecodedAfterAFrameShowsInTheNext)
{
    writeTexture();
    build(kTexturedBox);
    auto* texture = dynamic_cast<RnTexture*>(named(L"Tex")->renderNode());
    ASSERT_NE(texture, nullptr);

    tickAfter(0.04);
    EXPECT_TRUE(centre().near(kWhite)) << "no image yet, the box is untextured: " << centre();

    const int before = frames();
    EXPECT_TRUE(tickAfter(0.04));
    EXPECT_EQ(frames(), before + 1);
    EXPECT_TRUE(centre().near(kTextureGreen)) << "the next frame shows the texture: " << centre();
}

TEST_F(ViewTexturedPicture, TheTextureSwitchReachesThePicture)
{
    showTexturedBox();
    view->setTexture(false);
    tickAfter(0.04);
    EXPECT_TRUE(centre().near(kWhite)) << "textures off, the box's own colour: " << centre();
    view->setTexture(true);
    tickAfter(0.04);
    EXPECT_TRUE(centre().near(kTextureGreen)) << "and back on: " << centre();
}

TEST_F(ViewTexturedPicture, TheLightingSwitchReachesThePicture)
{
    // Lit only by the scene's light, the headlight off: with lighting off
    // nothing lights the box.
    build("Viewpoint { position 0 0 10 }\n"
          "DirectionalLight { direction 0 0 -1 }\n"
          "Shape { appearance Appearance { material Material { diffuseColor 1 1 1 } } geometry Box { } }\n");
    locale->activeLayer()->g3dUserNav()->headlight = false;
    settle();
    const Rgb lit = centre();
    EXPECT_GT(lit.r, 150) << lit;
    view->setLighting(false);
    tickAfter(0.04);
    EXPECT_LT(centre().r, 60) << "the scene's light is off: " << centre();
    view->setLighting(true);
    tickAfter(0.04);
    EXPECT_TRUE(centre().near(lit)) << centre();
}

TEST_F(ViewTexturedPicture, APictureShowsTheTextureAndLeavesTheViewsTexturesAlone)
{
    showTexturedBox();
    const std::map<uint32_t, bool> before = viewTextures();
    ASSERT_FALSE(before.empty()) << "the view uploaded the texture";
    for (const auto& [name, known] : before)
        EXPECT_TRUE(known) << name;

    qwk::Image picture;
    ASSERT_TRUE(view->renderToBitmap(picture, 64, 48));
    EXPECT_TRUE(pixelOf(picture, 32, 24).near(kTextureGreen)) << pixelOf(picture, 32, 24);
    EXPECT_TRUE(pixelOf(picture, 0, 0).near(kClear)) << pixelOf(picture, 0, 0);

    EXPECT_EQ(viewTextures(), before) << "the same names, still textures of the view's context";
    const int drawn = frames();
    view->requestRedraw();
    tickAfter(0.04);
    EXPECT_GT(frames(), drawn);
    EXPECT_TRUE(centre().near(kTextureGreen)) << "the view's next frame: " << centre();
}

} // namespace
} // namespace vrml::test
