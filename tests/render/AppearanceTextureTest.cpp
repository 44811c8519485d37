/*
 * Checks how the appearance and texture nodes reset their parameters, turn strings into numeric
 * codes, and fetch and give back images. The material and multi-texture tests need at most a
 * RenderMan and work on the nodes' public fields. The image tests share one fixture and follow a
 * fixed path: updateImage queues a request and answers null, processRequests on the image manager
 * carries it out, and a further updateImage hands over the handle. The reference count of that
 * handle and the length of the request queue show who holds what at each step.
 */
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRequestStack.h"
#include "base/PWorldTime.h"
#include "base/StringList.h"
#include "render/MultiTextureCodes.h"
#include "render/RenderMan.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"

#include "tests/common/ImageFixtures.h"
#include "tests/common/ScratchFolder.h"

#include "RenderTestNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vrml;
using rendertest::ProbeNode;

namespace {

qwk::StringList strings(std::initializer_list<const wchar_t*> items)
{
    qwk::StringList list;
    for (const wchar_t* s : items)
        list.add(s);
    return list;
}

// Copies the list into a vector so that one EXPECT_EQ checks length, order and values together.
std::vector<int32_t> codes(const qwk::LongList& list)
{
    std::vector<int32_t> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

} // namespace

TEST(AppearanceNode, ResetMaterialGivesTheDefaultsAndKeepsTheLinks)
{
    RenderMan man;
    auto* appearance = new RnAppearance(nullptr, &man);
    auto* texture = new RnTexture(nullptr, &man);
    auto* transform = new RnTextureTransform(nullptr, &man);
    auto* multi = new RnMultiTexture(nullptr, &man);
    auto* multiTransform = new RnMultiTextureTransform(nullptr, &man);
    appearance->setTexture(texture);
    appearance->setTextureTransform(transform);
    appearance->setMultiTexture(multi);
    appearance->setMultiTextureTransform(multiTransform);
    EXPECT_EQ(appearance->baseColor, qwk::Color4F(1, 1, 1, 1));

    // Each material field gets a value unlike its default, so a field that resetMaterial passed
    // over would fail below.
    appearance->hasMaterial = true;
    appearance->diffuseColor = qwk::Color3F(0.1f, 0.2f, 0.3f);
    appearance->transparency = 0.5;
    appearance->textureComponents = 4;
    appearance->ambientIntensity = 0.9;
    appearance->shininess = 0.7;
    appearance->emissiveColor = qwk::Color3F(1, 0, 0);
    appearance->specularColor = qwk::Color3F(0, 1, 0);
    appearance->resetMaterial();

    EXPECT_FALSE(appearance->hasMaterial);
    EXPECT_EQ(appearance->diffuseColor, qwk::Color3F(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(appearance->transparency, 0.0);
    EXPECT_EQ(appearance->textureComponents, 0);
    // The default is the float 0.2f widened to double, about 0.200000003, so an exact comparison
    // with the double 0.2 would fail.
    EXPECT_EQ(appearance->ambientIntensity, static_cast<double>(0.2f));
    EXPECT_EQ(appearance->shininess, static_cast<double>(0.2f));
    EXPECT_EQ(appearance->emissiveColor, qwk::Color3F(0, 0, 0));
    EXPECT_EQ(appearance->specularColor, qwk::Color3F(0, 0, 0));
    EXPECT_EQ(appearance->baseColor, qwk::Color4F(1, 1, 1, 1));
    EXPECT_EQ(appearance->texture.get(), texture);
    EXPECT_EQ(appearance->textureTransform.get(), transform);
    EXPECT_EQ(appearance->multiTexture.get(), multi);
    EXPECT_EQ(appearance->multiTextureTransform.get(), multiTransform);
    appearance->release();
}

TEST(MultiTextureNode, CodesFromTheStringFields)
{
    // Each mode string yields one colour code and one alpha code at its own index: "ADD,REPLACE"
    // gives 5 from ADD and 2 from REPLACE, while "MODULATE" alone gives 1 and leaves alpha at 0.
    struct Case {
        std::vector<const wchar_t*> mode;
        std::vector<int32_t> colorModes;
        std::vector<int32_t> alphaModes;
    };
    // A single comma or a single space parts the two keywords, but the comma and space together in
    // "MODULATE, ADD" leave the alpha code at 0. Lower-case and empty strings give 0 for both and
    // still take up a place.
    const Case cases[] = {
        {{L"MODULATE", L"ADD,REPLACE"}, {1, 5}, {0, 2}},
        {{L"MODULATE, ADD"}, {1}, {0}},
        {{L"DOTPRODUCT3 OFF", L"modulate", L""}, {20, 0, 0}, {17, 0, 0}},
    };
    RenderMan man;
    for (const Case& c : cases) {
        auto* multi = new RnMultiTexture(nullptr, &man);
        qwk::StringList mode;
        for (const wchar_t* m : c.mode)
            mode.add(m);
        // The function and source lists have four entries whatever the length of the mode list.
        // Unknown or wrongly cased words become 0 instead of being dropped, so later entries keep
        // their index.
        multi->setCodes(strings({L"COMPLEMENT", L"ALPHAREPLICATE", L"", L"other"}), mode,
                        strings({L"DIFFUSE", L"SPECULAR", L"FACTOR", L"diffuse"}));
        EXPECT_EQ(codes(multi->colorModeCodes), c.colorModes);
        EXPECT_EQ(codes(multi->alphaModeCodes), c.alphaModes);
        EXPECT_EQ(codes(multi->functionCodes), (std::vector<int32_t>{1, 2, 0, 0}));
        EXPECT_EQ(codes(multi->sourceCodes), (std::vector<int32_t>{1, 2, 3, 0}));
        multi->release();
    }
}

TEST(MultiTextureNode, ModeKeywordsAreExactAndNumberedFromOne)
{
    struct Case {
        const wchar_t* keyword;
        int32_t code;
    };
    // Code 0 means no match. Case counts: "Modulate" gives 0 where "MODULATE" gives 1.
    const Case cases[] = {{L"MODULATE", 1},     {L"ADDSMOOTH", 9}, {L"MODULATEINVCOLOR-ADDALPHA", 16},
                          {L"DOTPRODUCT3", 20}, {L"Modulate", 0},  {L"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(multiTextureModeCode(c.keyword), c.code);
}

TEST(MultiTextureNode, ResetParametersKeepsTheTextures)
{
    RenderMan man;
    auto* multi = new RnMultiTexture(nullptr, &man);
    auto* texture = new RnTexture(nullptr, &man);
    multi->textures.append(texture);
    multi->alpha = 0.5f;
    multi->color = qwk::Color3F(0.1f, 0.2f, 0.3f);
    // Gives each of the four code lists one entry, so that the zero counts below can come only
    // from the reset.
    multi->setCodes(strings({L"COMPLEMENT"}), strings({L"ADD"}), strings({L"FACTOR"}));

    multi->resetParameters();
    EXPECT_EQ(multi->alpha, 1.0f);
    EXPECT_EQ(multi->color, qwk::Color3F(1, 1, 1));
    EXPECT_EQ(multi->functionCodes.count(), 0);
    EXPECT_EQ(multi->colorModeCodes.count(), 0);
    EXPECT_EQ(multi->alphaModeCodes.count(), 0);
    EXPECT_EQ(multi->sourceCodes.count(), 0);
    EXPECT_EQ(multi->textures.nodes, std::vector<RenderNode*>{texture});
    multi->release();
}

namespace {

// A manager fresh for each case, so that no cached picture or held-back
// failure carries over, and PNG files beside a scene.
class TextureImage : public testing::Test {
  protected:
    void SetUp() override
    {
        // The manager is a singleton, so one left by an earlier test in the same process has to go
        // before a new one is fetched.
        qwk::ImageMan::destroyInstance();
        images = qwk::ImageMan::instance();
        ASSERT_TRUE(folder.ok());
        imagefixtures::PngPicture png;
        png.width = 4;
        png.height = 4;
        png.rows.assign(4 * 4 * 3, 0x7f);
        const imagefixtures::Bytes bytes = imagefixtures::encodePng(png);
        folder.write("a.png", std::string(bytes.begin(), bytes.end()));
        folder.write("b.png", std::string(bytes.begin(), bytes.end()));
        // The file exists but its content is no PNG, so the load fails on the data and not on a
        // missing file.
        folder.write("broken.png", "not a picture");
        // The fixture writes no scene.wrl; the path only gives relative names such as "a.png" a
        // folder to resolve against.
        base = wide(folder.path() + "/scene.wrl");
        texture = new RnTexture(nullptr, &man);
        // The fixture's own reference, which TearDown gives back.
        texture->addRef();
    }
    void TearDown() override
    {
        // The texture may still hold an image, so it is released and the frame finished before the
        // image manager is destroyed.
        texture->release();
        man.afterFrame();
        qwk::ImageMan::destroyInstance();
    }

    // Widens byte by byte, which needs a path in plain ASCII.
    static std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    int queued() { return images->requests().count(); }

    ScratchFolder folder;
    RenderMan man;
    qwk::ImageMan* images = nullptr;
    std::wstring base;
    RnTexture* texture = nullptr;
};

} // namespace

TEST_F(TextureImage, WhileLoadingAsksOnceAndStaysMarked)
{
    const qwk::StringList urls = strings({L"a.png"});
    // Cleared first, so the flags read below were set by this one call.
    texture->clearChangeFlags();
    EXPECT_EQ(texture->updateImage(*images, urls, base), nullptr);
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(texture->changeFlags, 0x78u);

    texture->clearChangeFlags();
    EXPECT_EQ(texture->updateImage(*images, urls, base), nullptr);
    // The request of the first call is still waiting; the second call finds it and adds no other.
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(texture->changeFlags, 0x78u);
}

TEST_F(TextureImage, LoadedImageIsHeldWithOneReference)
{
    const qwk::StringList urls = strings({L"a.png"});
    texture->updateImage(*images, urls, base);
    ASSERT_TRUE(images->processRequests());

    texture->clearChangeFlags();
    qwk::ImageHandle* first = texture->updateImage(*images, urls, base);
    ASSERT_NE(first, nullptr);
    // Asking again returns the same handle and takes no second reference, so the count below is 2
    // and not 3.
    EXPECT_EQ(texture->updateImage(*images, urls, base), first);
    EXPECT_EQ(first->refCount(), 2); // the cache's and the texture's
    EXPECT_EQ(texture->changeFlags, 0u);
    EXPECT_EQ(queued(), 0);

    // An empty list gives the image back, asks for nothing, marks nothing.
    EXPECT_EQ(texture->updateImage(*images, qwk::StringList(), base), nullptr);
    // The texture's reference is gone and the cache's remains: 2 - 1 = 1.
    EXPECT_EQ(first->refCount(), 1);
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(texture->changeFlags, 0u);
}

TEST_F(TextureImage, ChangedBaseUrlGivesTheImageBackAndAsksAgain)
{
    const qwk::StringList urls = strings({L"a.png"});
    texture->updateImage(*images, urls, base);
    images->processRequests();
    qwk::ImageHandle* first = texture->updateImage(*images, urls, base);
    ASSERT_NE(first, nullptr);
    first->retain(); // keeps the handle readable after the texture lets go
    ASSERT_EQ(first->refCount(), 3);

    // Both bases lie in the same folder, so "a.png" names the same file, yet the changed base
    // alone makes the texture drop its handle (3 to 2) and queue a new request.
    EXPECT_EQ(texture->updateImage(*images, urls, wide(folder.path() + "/other.x3d")), nullptr);
    EXPECT_EQ(first->refCount(), 2);
    EXPECT_EQ(queued(), 1);
    first->release();
}

TEST_F(TextureImage, DestructorGivesTheImageBack)
{
    const qwk::StringList urls = strings({L"b.png"});
    texture->updateImage(*images, urls, base);
    images->processRequests();
    qwk::ImageHandle* handle = texture->updateImage(*images, urls, base);
    ASSERT_NE(handle, nullptr);
    handle->retain();
    ASSERT_EQ(handle->refCount(), 3);

    texture->release();
    man.afterFrame();
    // Of the cache's, the texture's and the test's references, the texture's has gone.
    EXPECT_EQ(handle->refCount(), 2);
    handle->release();
    // TearDown releases the member again, so it must point to a live node holding one reference.
    texture = new RnTexture(nullptr, &man);
    texture->addRef();
}

TEST_F(TextureImage, FailedLoadKeepsAnsweringNullWithoutQueueingAgain)
{
    const qwk::StringList urls = strings({L"broken.png"});
    texture->updateImage(*images, urls, base);
    // True here tells that requests were processed, not that the picture could be read.
    ASSERT_TRUE(images->processRequests());
    for (int call = 0; call < 3; ++call) {
        // Clearing in each round shows that every failed call sets the flags anew, while the queue
        // stays empty.
        texture->clearChangeFlags();
        EXPECT_EQ(texture->updateImage(*images, urls, base), nullptr);
        EXPECT_EQ(texture->changeFlags, 0x78u);
        EXPECT_EQ(queued(), 0);
    }
}
