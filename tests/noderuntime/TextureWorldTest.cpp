// Textures in a built world: the render updater reaches the appearance through
// its shape, and an image decoded between two frames shows on the next one,
// also under a Collision.
#include "../runtime/WorldFixture.h"

#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"

#include "tests/common/ImageFixtures.h"

namespace vrml::test {
namespace {

std::pair<double, double> xy(const qwk::Point2D& p)
{
    return {p.x, p.y};
}

const char* kScene = R"(
DEF T Transform { children [
  DEF S Shape {
    appearance DEF AP Appearance {
      material Material { transparency 0.5 }
      texture DEF TEX ImageTexture { url "pic.png" repeatT FALSE }
      textureTransform DEF TT TextureTransform { scale 2 3 }
    }
    geometry Box { }
  }
  DEF TS TouchSensor { }
] }
)";

class TextureWorld : public ViewWorldTest {
  protected:
    void TearDown() override
    {
        ViewWorldTest::TearDown();
        qwk::ImageMan::destroyInstance();
    }
    void writePicture()
    {
        imagefixtures::PngPicture picture;
        picture.width = 2;
        picture.height = 2;
        picture.colorType = PNG_COLOR_TYPE_RGBA;
        picture.rows.assign(16, 128);
        folder.write("pic.png", imagefixtures::encodePng(picture));
    }
    // One frame's update, without the full rebuild's marks.
    void frame()
    {
        updater().setNeedsUpdate();
        updater().rebuildLayers();
    }
};

TEST_F(TextureWorld, AnImageDecodedBetweenFramesReachesTheAppearance)
{
    writePicture();
    build(kScene);
    fullUpdate();
    auto* appearance = asRnAppearance(rn(L"AP"));
    auto* texture = asRnTexture(rn(L"TEX"));
    ASSERT_NE(appearance, nullptr);
    EXPECT_EQ(asRnShape(rn(L"S"))->appearance.get(), appearance);
    EXPECT_EQ(appearance->texture.get(), texture);
    EXPECT_EQ(appearance->textureTransform.get(), rn(L"TT"));
    EXPECT_EQ(xy(asRnTextureTransform(rn(L"TT"))->scale), xy(qwk::Point2D(2, 3)));
    EXPECT_EQ(texture->image(), nullptr) << "queued on the first frame";
    EXPECT_NE(texture->changeFlags, 0u);

    // The scene's own folder is the node's base URL.
    EXPECT_TRUE(qwk::ImageMan::instance()->processRequests());
    frame();
    ASSERT_NE(texture->image(), nullptr);
    EXPECT_EQ(texture->image()->image()->components(), 4);
    EXPECT_TRUE(texture->repeatS);
    EXPECT_FALSE(texture->repeatT);
    EXPECT_EQ(appearance->textureComponents, 4);
    EXPECT_EQ(appearance->transparency, 0.0);
    for (const wchar_t* name : {L"T", L"S", L"AP", L"TEX", L"TT", L"TS"})
        EXPECT_EQ(rn(name)->changeFlags, 0u) << std::wstring(name);
    EXPECT_EQ(current()->layers().at(0)->renderChangeCode(), 0) << "nothing left for the next frame";

    // An edit reaches the render nodes on the next frame.
    field(L"TT", L"rotation")->setDouble(0.5);
    frame();
    EXPECT_DOUBLE_EQ(asRnTextureTransform(rn(L"TT"))->rotation, 0.5);
}

// A Collision draws as a plain group: a texture still loading under it keeps
// the way down marked, so the image decoded later reaches its Shape.
TEST_F(TextureWorld, AnImageDecodedBetweenFramesReachesAShapeInsideACollision)
{
    writePicture();
    build(R"(
DEF C Collision { children [
  DEF S Shape {
    appearance DEF AP Appearance { texture DEF TEX ImageTexture { url "pic.png" } }
    geometry Box { }
  }
] }
)");
    fullUpdate();
    auto* texture = asRnTexture(rn(L"TEX"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->image(), nullptr) << "queued on the first frame";
    EXPECT_NE(rn(L"C")->changeFlags, 0u) << "the Collision stays marked on the way to the texture";

    EXPECT_TRUE(qwk::ImageMan::instance()->processRequests());
    frame();
    ASSERT_NE(texture->image(), nullptr);
    EXPECT_EQ(asRnAppearance(rn(L"AP"))->texture.get(), texture);
    for (const wchar_t* name : {L"C", L"S", L"AP", L"TEX"})
        EXPECT_EQ(rn(name)->changeFlags, 0u) << std::wstring(name);
}

// A prototype instance in "texture" or "textureTransform" stands for the first
// node of its body, whose render node the appearance links and refreshes.
TEST_F(TextureWorld, InstancesAsTextureAndTransformLinkTheirBodyNodes)
{
    writePicture();
    build("PROTO Pic [ ] { ImageTexture { url \"pic.png\" } }\n"
          "PROTO Scaled [ ] { TextureTransform { scale 2 3 } }\n"
          "DEF S Shape { appearance DEF AP Appearance { texture DEF TEX Pic { } "
          "textureTransform DEF TT Scaled { } } geometry Box { } }\n");
    fullUpdate();
    auto* appearance = asRnAppearance(rn(L"AP"));
    ASSERT_NE(appearance, nullptr);
    RenderNode* texture = named(L"TEX")->protoBodyRoot()->renderNode();
    RenderNode* transform = named(L"TT")->protoBodyRoot()->renderNode();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(appearance->texture.get(), texture);
    EXPECT_EQ(appearance->textureTransform.get(), transform);
    EXPECT_EQ(xy(asRnTextureTransform(transform)->scale), xy(qwk::Point2D(2, 3)));

    EXPECT_TRUE(qwk::ImageMan::instance()->processRequests());
    frame();
    EXPECT_NE(asRnTexture(texture)->image(), nullptr);
}

} // namespace
} // namespace vrml::test
