// Background, TextureBackground and Fog copied into their render nodes, alone
// and through the layer update of a world with a view.
#include "../runtime/WorldFixture.h"

#include "base/ImageMan.h"
#include "noderuntime/BackgroundData.h"
#include "render/EnvironmentNodes.h"
#include "render/RnLayerData.h"
#include "render/TextureNodes.h"
#include "runtime/PScope.h"
#include "tests/common/ImageFixtures.h"

#include <filesystem>

namespace vrml::test {
namespace {

// Fixture for worlds with a view. The image manager is a single shared instance, so it is
// destroyed before and after each test to keep pictures loaded by one test out of the next. In
// TearDown the world goes first, while the manager it may have used still exists.
class BackgroundData : public ViewWorldTest {
  protected:
    void SetUp() override
    {
        qwk::ImageMan::destroyInstance();
        ViewWorldTest::SetUp();
    }
    void TearDown() override
    {
        ViewWorldTest::TearDown();
        qwk::ImageMan::destroyInstance();
    }
    RnBackground* background(const wchar_t* name) { return dynamic_cast<RnBackground*>(rn(name)); }
    // Copies the node's fields into its render node directly, without a layer update, so the node
    // need not be bound. The assertion leaves only this helper, not the calling test.
    void update(const wchar_t* name)
    {
        auto* data = dynamic_cast<X3DBackgroundData*>(named(name)->getPrivData());
        ASSERT_NE(data, nullptr);
        data->updateRenderNode(rn(name));
    }
    // The faces of the first table that hold a texture.
    std::vector<int> texturedFaces(const wchar_t* name)
    {
        std::vector<int> faces;
        for (int face = 0; face < kBackgroundFaceCount; ++face)
            if (background(name)->sideTexture(face))
                faces.push_back(face);
        return faces;
    }
    // Writes the value in place and then sends the field's event, since changing the value through
    // value() is a separate step from announcing it. A null value empties the field.
    void setNode(const wchar_t* node, const wchar_t* name, PNode* value)
    {
        PField* f = field(node, name);
        f->value().setSFNode(value, false);
        f->sendEvent(nullptr);
    }
    void writePng(const std::string& name)
    {
        imagefixtures::PngPicture png;
        png.width = 2;
        png.height = 2;
        // Two by two pixels with three bytes each, 12 bytes in all; the tests only ask whether a
        // picture was loaded, so its colour does not matter.
        png.rows.assign(2 * 2 * 3, 0x40);
        folder.write(name, imagefixtures::encodePng(png));
    }
    RnLayerData& record() { return *man().layerAt(0); }
};

TEST_F(BackgroundData, WithoutUrlsThereAreNoFacesAndTheSkyColourCounts)
{
    build("DEF BG Background { }\n");
    update(L"BG");
    RnBackground* rnb = background(L"BG");
    for (int face = 0; face < kBackgroundFaceCount; ++face) {
        EXPECT_EQ(rnb->sideTexture(face), nullptr);
        EXPECT_EQ(rnb->secondSideTexture(face), nullptr);
    }
    EXPECT_FALSE(rnb->hasTextures);
    // The one default sky colour, with no angle, paints the sky.
    EXPECT_EQ(rnb->skyColor.count(), 1);
    EXPECT_TRUE(rnb->hasColors);
}

TEST_F(BackgroundData, BothBackgroundsKeepTheBaseUrlTheWorldHandsThem)
{
    build("DEF BG Background { } DEF TB TextureBackground { }\n");
    named(L"BG")->setBaseUrl(L"/scenes/a.wrl");
    named(L"TB")->setBaseUrl(L"/scenes/b.wrl");
    EXPECT_EQ(dynamic_cast<X3DBackgroundData*>(named(L"BG")->getPrivData())->baseUrl(), L"/scenes/a.wrl");
    EXPECT_EQ(dynamic_cast<X3DBackgroundData*>(named(L"TB")->getPrivData())->baseUrl(), L"/scenes/b.wrl");
}

TEST_F(BackgroundData, FaceTexturesAreKeptAndShowTheirPictureOnceLoaded)
{
    writePng("sky.png");
    build("DEF BG Background { frontUrl \"sky.png\" topUrl \"missing.png\" }\n");
    update(L"BG");
    RnBackground* rnb = background(L"BG");
    // Face 2 is the front and face 5 the top. Both get a texture as soon as a url is given, even
    // though one file does not exist and the other is not loaded yet.
    EXPECT_EQ(texturedFaces(L"BG"), (std::vector<int>{2, 5}));
    RnTexture* front = rnb->sideTexture(2);
    EXPECT_EQ(front->owner(), named(L"BG"));
    // A texture without a picture does not count, so the flag stays false until loading has
    // finished.
    EXPECT_FALSE(rnb->hasTextures);

    // The first update requested the pictures, this call works through the requests, and a second
    // update is needed for hasTextures to notice the result.
    qwk::ImageMan::instance()->processRequests();
    update(L"BG");
    // The update keeps the texture object it made before instead of creating another, so pointers
    // to it stay valid across updates.
    EXPECT_EQ(rnb->sideTexture(2), front);
    EXPECT_NE(front->image(), nullptr);
    EXPECT_EQ(rnb->sideTexture(5)->image(), nullptr);
    // One loaded face is enough: the top is still without its picture.
    EXPECT_TRUE(rnb->hasTextures);

    // An empty url list takes the texture off the face. Only the top remains, and as it has no
    // picture the flag falls back to false.
    field(L"BG", L"frontUrl")->setStringList(qwk::StringList());
    update(L"BG");
    EXPECT_EQ(texturedFaces(L"BG"), std::vector<int>{5});
    EXPECT_FALSE(rnb->hasTextures);
}

// A Background inside an Inline names its pictures from the Inline's file:
// they resolve against that file's folder, not the main scene's.
TEST_F(BackgroundData, ABackgroundInsideAnInlineResolvesAgainstTheInlinesFile)
{
    std::filesystem::create_directory(folder.file("sub"));
    // The picture exists only in the sub folder, so resolving the name against the main scene's
    // folder would find nothing.
    writePng("sub/sky.png");
    write("sub/inner.wrl", "DEF BG Background { frontUrl \"sky.png\" }\n");
    build("DEF I Inline { url \"sub/inner.wrl\" }\n");
    PScope* content = named(L"I")->bodyScope();
    ASSERT_NE(content, nullptr);
    PNode* inner = content->findNamedNode(L"BG");
    ASSERT_NE(inner, nullptr);
    auto* data = dynamic_cast<X3DBackgroundData*>(inner->getPrivData());
    auto* rnb = dynamic_cast<RnBackground*>(inner->renderNode());
    ASSERT_NE(data, nullptr);
    ASSERT_NE(rnb, nullptr);
    // Called on the inner node's own data, because the update helper looks its node up by name
    // from the main scene. As before, one update requests the picture and the one after
    // processRequests takes it up.
    data->updateRenderNode(rnb);
    qwk::ImageMan::instance()->processRequests();
    data->updateRenderNode(rnb);
    ASSERT_NE(rnb->sideTexture(2), nullptr);
    EXPECT_NE(rnb->sideTexture(2)->image(), nullptr) << "sky.png is found beside inner.wrl";
    EXPECT_TRUE(rnb->hasTextures);
}

TEST_F(BackgroundData, TextureBackgroundFacesTakeSingleOrMultiTextures)
{
    build("DEF TB TextureBackground { frontTexture DEF M MultiTexture { } backTexture DEF I ImageTexture { } "
          "}\n");
    RnBackground* rnb = background(L"TB");
    update(L"TB");
    // A MultiTexture goes into the second table and a single texture into the first, and the other
    // table stays null for that face.
    EXPECT_EQ(rnb->secondSideTexture(2), rn(L"M"));
    EXPECT_EQ(rnb->sideTexture(2), nullptr);
    EXPECT_EQ(rnb->sideTexture(0), rn(L"I"));
    // Neither texture node names a picture, yet the flag is set: for a TextureBackground the
    // presence of a texture node counts, unlike the url faces of a Background.
    EXPECT_TRUE(rnb->hasTextures);

    // Changing the kind of texture on one face must also clear the entry in the other table, or
    // the face would hold both.
    setNode(L"TB", L"frontTexture", named(L"I"));
    update(L"TB");
    EXPECT_EQ(rnb->sideTexture(2), rn(L"I"));
    EXPECT_EQ(rnb->secondSideTexture(2), nullptr);

    setNode(L"TB", L"frontTexture", nullptr);
    setNode(L"TB", L"backTexture", nullptr);
    update(L"TB");
    for (int face : {0, 2}) {
        EXPECT_EQ(rnb->sideTexture(face), nullptr);
        EXPECT_EQ(rnb->secondSideTexture(face), nullptr);
    }
    EXPECT_FALSE(rnb->hasTextures);
}

// The comparison is case-sensitive: "exponential" in lower case and the empty string both fall
// back to linear. The update runs again for each case, so the flag has to change in both
// directions on the same render node.
TEST_F(BackgroundData, FogIsLinearUnlessExactlyExponential)
{
    build("DEF F Fog { color 0.5 0.25 1 visibilityRange 30 }\n");
    const struct {
        const wchar_t* type;
        bool linear;
    } cases[] = {{L"EXPONENTIAL", false}, {L"exponential", true}, {L"LINEAR", true}, {L"", true}};
    auto* data = dynamic_cast<X3DFogData*>(named(L"F")->getPrivData());
    ASSERT_NE(data, nullptr);
    auto* fog = asRnFog(rn(L"F"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        field(L"F", L"fogType")->setString(c.type);
        data->updateRenderNode(fog);
        EXPECT_EQ(fog->linear, c.linear);
    }
    EXPECT_EQ(fog->color.b, 1.0f);
    EXPECT_EQ(fog->color.g, 0.25f);
    EXPECT_EQ(fog->startDistance, 0.0);
    EXPECT_EQ(fog->visibilityRange, 30.0);
}

TEST_F(BackgroundData, TheLayerUpdateCopiesTheBoundBackgroundAndAVisibleFog)
{
    // CLEAR has a visibilityRange of 0, which means no fog, and a red colour that serves as a
    // marker for whether its fields were copied.
    build("DEF BG Background { skyColor [ 0 0 1, 1 1 1 ] skyAngle 1 }\n"
          "DEF CLEAR Fog { color 1 0 0 visibilityRange 0 }\n"
          "DEF F Fog { fogType \"EXPONENTIAL\" visibilityRange 20 }\n");
    named(L"BG")->receiveBool(L"set_bind", true, nullptr);
    named(L"CLEAR")->receiveBool(L"set_bind", true, nullptr);
    fullUpdate();
    EXPECT_EQ(record().background, rn(L"BG"));
    EXPECT_EQ(background(L"BG")->skyColor.count(), 2);
    EXPECT_EQ(background(L"BG")->skyAngle.count(), 1);
    // The bound fog is left out of the layer's record because its range is 0.
    EXPECT_EQ(record().fog, nullptr);
    // The field says 1 0 0 but the render node still holds 0 for red, so an invisible fog is not
    // even copied.
    EXPECT_EQ(asRnFog(rn(L"CLEAR"))->color.r, 0.0f);

    // Binding F replaces CLEAR as the bound fog, and its range of 20 makes it visible at the next
    // update.
    named(L"F")->receiveBool(L"set_bind", true, nullptr);
    fullUpdate();
    EXPECT_EQ(record().fog, rn(L"F"));
    EXPECT_FALSE(asRnFog(rn(L"F"))->linear);
    EXPECT_EQ(asRnFog(rn(L"F"))->visibilityRange, 20.0);
}

} // namespace
} // namespace vrml::test
