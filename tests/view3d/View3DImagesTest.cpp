// Images decoded at the end of a tick: the next tick refreshes the textures
// that waited for them, and leaves the rest of the scene as it was.
#include "ViewTickFixture.h"

#include "base/ImageMan.h"
#include "base/PngWriter.h"
#include "render/TextureNodes.h"
#include "runtime/RUpdater.h"

namespace vrml::test {
namespace {

class ViewImages : public ViewTickTest {
  protected:
    void TearDown() override
    {
        ViewTickTest::TearDown();
        // The cache goes after the nodes that hold its images.
        qwk::ImageMan::destroyInstance();
    }
};

TEST_F(ViewImages, ADecodedImageRefreshesOnlyTheTextureThatWaitedForIt)
{
    qwk::Image red(2, 2, 3);
    const uint8_t rgb[3] = {255, 0, 0};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            red.setPixel(x, y, rgb);
    ASSERT_TRUE(qwk::savePng(red, folder.file("red.png")));
    build("DEF Other Transform { translation 3 0 0 children Shape { geometry DEF Plain Box { } } }\n"
          "Shape { appearance Appearance { texture DEF Tex ImageTexture { url \"red.png\" } }\n"
          "        geometry Box { } }\n");
    auto* texture = dynamic_cast<RnTexture*>(named(L"Tex")->renderNode());
    ASSERT_NE(texture, nullptr);

    tickAfter(0.04);
    EXPECT_EQ(texture->image(), nullptr) << "requested in the frame, decoded after it";
    EXPECT_FALSE(view->getRUpdater()->needsFullRebuild()) << "no full rebuild for a new image";
    const double plainStamp = named(L"Plain")->renderNode()->timeStamp;

    tickAfter(0.04);
    EXPECT_NE(texture->image(), nullptr) << "the next frame takes the image";
    EXPECT_EQ(named(L"Plain")->renderNode()->timeStamp, plainStamp) << "an untouched node is not refreshed";
}

} // namespace
} // namespace vrml::test
