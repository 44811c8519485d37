/*
 * Checks how texture, texture transform and appearance nodes bring their field values to their
 * render nodes. An ImageTexture's update only queues a request; the image manager loads it in
 * processRequests, and a further update hands the image over and clears the change flags. A
 * PixelTexture copies its image within the update itself, and an appearance updates the textures
 * linked to it. The image manager and the clock are shared state, which the fixture resets for
 * each test.
 */
#include "EventRecorder.h"
#include "NodeRuntimeFixture.h"

#include "base/Image.h"
#include "base/ImageFetcher.h"
#include "base/ImageHandle.h"
#include "base/ImageHandleStack.h"
#include "base/ImageMan.h"
#include "base/ImageRequestStack.h"
#include "base/StringList.h"
#include "noderuntime/AppearanceData.h"
#include "noderuntime/MovieTextureData.h"
#include "noderuntime/TextureData.h"
#include "render/TextureNodes.h"
#include "runtime/EventMan.h"

#include "tests/common/ImageFixtures.h"
#include "tests/common/ScratchFolder.h"

#include <string>
#include <vector>

namespace vrml::test {
namespace {

// A pair has the equality that EXPECT_EQ needs, and its two numbers are printed when a check
// fails.
std::pair<double, double> xy(const qwk::Point2D& p)
{
    return {p.x, p.y};
}

// Meant for ASCII paths: each byte becomes one wide character, so a multi-byte character would
// come out as several.
std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// A PNG of the given colour type, every byte 200.
std::string writePng(const ScratchFolder& folder, const std::string& name, int width, int height,
                     int colorType, int components)
{
    imagefixtures::PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = colorType;
    // The rows are packed without padding, so components has to match colorType: 4 for RGBA, 3 for
    // RGB. A 2 x 2 RGBA picture takes 16 bytes.
    picture.rows.assign(size_t(width * height * components), 200);
    return folder.write(name, imagefixtures::encodePng(picture));
}

// A loader that finds nothing and counts how often it was asked.
class FailingFetcher : public qwk::ImageFetcher {
  public:
    explicit FailingFetcher(int* calls) : calls_(calls) {}
    qwk::ImageHandle* load(qwk::ImageHandleStack&, const qwk::StringList&, const std::wstring&,
                           std::wstring&) const override
    {
        ++*calls_;
        return nullptr;
    }

  private:
    // Points to a counter owned by the test. The load method is const and the fetcher itself is
    // handed over to the image manager, so the count is kept outside it.
    int* calls_;
};

// The time that movableClock reports. A test adds to it to let seconds pass without waiting; it is
// a global because the clock is passed on as a plain function, which carries no state.
int64_t gClockSeconds = 100;
qwk::ClockReading movableClock()
{
    return {gClockSeconds, 0};
}

// Base for the texture tests. Its update() copies one node to its render node directly, so a test
// decides exactly when each copy happens relative to the loading of images.
class TextureData : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        NodeRuntimeTest::SetUp();
        // Each test starts with an empty cache, queue and failure list.
        qwk::ImageMan::destroyInstance();
        gClockSeconds = 100;
        qwk::PWorldTime::setSource(&movableClock);
    }
    void TearDown() override
    {
        // The base class goes first, so whatever it releases can still give its images back to the
        // manager, which is destroyed last.
        NodeRuntimeTest::TearDown();
        qwk::ImageMan::destroyInstance();
    }

    static RnTexture* texture(PNode* n) { return asRnTexture(n->renderNode()); }
    static void update(PNode* n) { textureDataOf(n)->updateRenderNode(n->renderNode()); }
    void clear(PNode* n, const wchar_t* name)
    {
        PField* field = n->getField(name);
        // The value is changed in place, so the event that announces the change is sent by hand
        // afterwards.
        field->value().setSFNode(nullptr, false);
        field->sendEvent(nullptr);
    }
    static qwk::ImageMan& images() { return *qwk::ImageMan::instance(); }
    // An image value of width x height that the node's "image" field holds.
    void setImage(PNode* n, int width, int height, int components)
    {
        qwk::ImageHandle* image = images().createImage(width, height, components);
        n->getField(L"image")->setImage(image);
        // Drops the reference that came with creation. The field then keeps the image alive, and
        // replacing the field's value can free it.
        image->release();
    }
};

TEST_F(TextureData, ImageTextureWithoutUrlsStaysMarkedAndLoadsNothing)
{
    PNode* n = node(L"ImageTexture");
    update(n);
    // Without a url there is nothing to request, yet the flag stays set because the texture has no
    // image.
    EXPECT_EQ(texture(n)->changeFlags & kChangedValues, kChangedValues);
    EXPECT_EQ(texture(n)->image(), nullptr);
    EXPECT_TRUE(images().requests().isEmpty());
}

TEST_F(TextureData, ImageTextureLoadsAgainstItsOwnBaseThenTheLocalesOnceUrlIsEdited)
{
    ScratchFolder own;
    ScratchFolder scene;
    // Both pictures have the same name but different component counts, so the count tells which
    // folder was used: 4 for the node's own, 3 for the scene's.
    writePng(own, "pic.png", 2, 2, PNG_COLOR_TYPE_RGBA, 4);
    writePng(scene, "pic.png", 1, 1, PNG_COLOR_TYPE_RGB, 3);
    locale->setDocumentLocation(L"", widen(scene.file("scene.wrl")));

    PNode* n = node(L"ImageTexture", {{L"url", L"\"pic.png\""}, {L"repeatS", L"false"}});
    n->setBaseUrl(widen(own.file("scene.wrl")));
    update(n);
    EXPECT_EQ(texture(n)->image(), nullptr) << "queued, not yet loaded";
    EXPECT_NE(texture(n)->changeFlags, 0u);

    // Loading takes place here and not in update(), so a second update is needed before the render
    // node has the image.
    EXPECT_TRUE(images().processRequests());
    update(n);
    ASSERT_NE(texture(n)->image(), nullptr);
    EXPECT_EQ(textureDataOf(n)->getNumComponents(), 4) << "the picture of the node's own folder";
    EXPECT_FALSE(texture(n)->repeatS);
    EXPECT_TRUE(texture(n)->repeatT);
    EXPECT_TRUE(texture(n)->repeatR);
    EXPECT_EQ(texture(n)->changeFlags, 0u);

    // The same list set again still counts as an edit of "url".
    set(n, L"url", L"\"pic.png\"");
    // Editing url drops the node's own base and resets the component count to 0. The next update
    // therefore resolves the same name against the locale's document.
    EXPECT_EQ(static_cast<X3DStillTextureData*>(textureDataOf(n))->baseUrl(), L"");
    EXPECT_EQ(textureDataOf(n)->getNumComponents(), 0);
    update(n);
    EXPECT_EQ(texture(n)->baseUrl(), widen(scene.file("scene.wrl")));
    images().processRequests();
    update(n);
    EXPECT_EQ(textureDataOf(n)->getNumComponents(), 3) << "the picture of the scene's folder";
    EXPECT_EQ(texture(n)->changeFlags, 0u);
}

TEST_F(TextureData, AListThatFailedIsHeldBackForTheRetryDelay)
{
    int calls = 0;
    images().setFetcher(std::make_unique<FailingFetcher>(&calls));
    PNode* n = node(L"ImageTexture", {{L"url", L"\"missing.png\""}});
    update(n);
    images().processRequests();
    EXPECT_EQ(calls, 1);

    // The load failed at second 100. At 109 the list is still held back and at 111 it is tried
    // again, so the delay lies between 9 and 11 seconds.
    gClockSeconds += 9;
    update(n);
    EXPECT_TRUE(images().requests().isEmpty()) << "held back";
    EXPECT_NE(texture(n)->changeFlags, 0u) << "still waiting for its image";

    gClockSeconds += 2;
    update(n);
    images().processRequests();
    EXPECT_EQ(calls, 2) << "tried again once the delay ran out";
}

TEST_F(TextureData, PixelTextureStoresAPowerOfTwoCopy)
{
    struct Case {
        int width, height, components;
        int storedWidth, storedHeight;
    };
    // Each side goes up to the next power of two but not beyond 1024: 3 x 5 becomes 4 x 8, and
    // 2000 x 10 becomes 1024 x 16. A 4 x 2 image keeps its size and is copied all the same.
    const Case cases[] = {{3, 5, 3, 4, 8}, {2000, 10, 4, 1024, 16}, {4, 2, 1, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        PNode* n = node(L"PixelTexture", {{L"repeatT", L"false"}});
        setImage(n, c.width, c.height, c.components);
        update(n);
        qwk::ImageHandle* stored = texture(n)->image();
        ASSERT_NE(stored, nullptr);
        EXPECT_NE(stored, n->getField(L"image")->value().getImage()) << "a copy";
        // A count of 2 would mean that the update kept the reference it made the copy with, and
        // the copy would then outlive its use by the node.
        EXPECT_EQ(stored->refCount(), 1) << "the render node's reference alone";
        EXPECT_EQ(stored->image()->width(), c.storedWidth);
        EXPECT_EQ(stored->image()->height(), c.storedHeight);
        EXPECT_EQ(textureDataOf(n)->getNumComponents(), c.components);
        EXPECT_TRUE(texture(n)->repeatS);
        EXPECT_FALSE(texture(n)->repeatT);
        EXPECT_EQ(texture(n)->changeFlags, 0u);
    }
}

TEST_F(TextureData, PixelTextureGivesBackTheCopyItReplacesOrLoses)
{
    PNode* n = node(L"PixelTexture", {{L"repeatS", L"false"}});
    setImage(n, 3, 3, 3);
    update(n);
    const int cached = images().cache().count();

    // A new image: the field lets go of the old source, the node of the old
    // copy, so the cache holds as many as before.
    setImage(n, 5, 5, 4);
    update(n);
    EXPECT_EQ(images().cache().count(), cached);
    // The width of 5 is rounded up to 8, which shows that the copy was made anew from the second
    // image.
    EXPECT_EQ(texture(n)->image()->image()->width(), 8);

    n->getField(L"image")->setImage(nullptr);
    update(n);
    EXPECT_EQ(texture(n)->image(), nullptr);
    EXPECT_EQ(textureDataOf(n)->getNumComponents(), 0);
    EXPECT_TRUE(texture(n)->repeatS) << "reset to repeat";
    EXPECT_NE(texture(n)->changeFlags, 0u) << "no image: still marked";
    // The cache is empty only if both the field's source image and the render node's copy have
    // been released.
    EXPECT_EQ(images().cache().count(), 0);
}

TEST_F(TextureData, MultiTextureDecodesItsKeywordsAndLinksItsTextures)
{
    // A mode is split at its comma into a colour and an alpha keyword, and without a comma the
    // alpha code is 0. Case matters, so "modulate" gives 0 and 0, while "MODULATE" gives 1 and 0.
    // A hyphen belongs to the keyword: "MODULATEINVCOLOR-ADDALPHA" is a single colour mode with
    // code 16.
    struct Case {
        const wchar_t* mode;
        int colorMode, alphaMode;
    };
    const Case cases[] = {
        {L"MODULATE2X,ADD", 3, 5}, {L"modulate", 0, 0}, {L"MODULATE, REPLACE", 1, 0},
        {L"MODULATE", 1, 0},       {L"", 0, 0},         {L"MODULATEINVCOLOR-ADDALPHA,DOTPRODUCT3", 16, 20},
    };
    std::wstring modes;
    // Each mode is put in quotes, so the list keeps one entry per case, the empty string included,
    // and indices match the table.
    for (const Case& c : cases)
        modes += L"\"" + std::wstring(c.mode) + L"\" ";
    PNode* n = node(L"MultiTexture", {{L"mode", modes.c_str()},
                                      {L"source", L"\"DIFFUSE\" \"FACTOR\" \"diffuse\""},
                                      {L"function", L"\"ALPHAREPLICATE\" \"\""},
                                      {L"alpha", L"0.25"},
                                      {L"color", L"1 0 0.5"}});
    PNode* first = node(L"ImageTexture");
    PNode* second = node(L"PixelTexture");
    link(n, L"texture", first);
    link(n, L"texture", second);
    // Only the second texture is given an image; the first has neither url nor image and so keeps
    // the multi-texture marked below.
    setImage(second, 2, 2, 3);

    auto* multi = dynamic_cast<RnMultiTexture*>(n->renderNode());
    update(n);
    // Fatal on a mismatch, because the loop reads the code lists by the index of the case.
    ASSERT_EQ(multi->colorModeCodes.count(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(testing::Message() << i);
        EXPECT_EQ(multi->colorModeCodes.get(i), cases[i].colorMode);
        EXPECT_EQ(multi->alphaModeCodes.get(i), cases[i].alphaMode);
    }
    EXPECT_EQ(multi->sourceCodes.get(0), 1);
    EXPECT_EQ(multi->sourceCodes.get(1), 3);
    // Lower-case "diffuse" is not recognised and gives 0, where "DIFFUSE" gives 1.
    EXPECT_EQ(multi->sourceCodes.get(2), 0);
    EXPECT_EQ(multi->functionCodes.get(0), 2);
    EXPECT_EQ(multi->functionCodes.get(1), 0);
    EXPECT_FLOAT_EQ(multi->alpha, 0.25f);
    EXPECT_EQ(multi->color, qwk::Color3F(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(multi->textures.nodes, (std::vector<RenderNode*>{first->renderNode(), second->renderNode()}));
    EXPECT_NE(texture(second)->image(), nullptr) << "each texture updated at once";
    EXPECT_EQ(multi->changeFlags, kChangedAncestor) << "the first texture still waits for an image";

    // Once the texture that was waiting is gone, the next update finds nothing outstanding and
    // clears the flags.
    n->getField(L"texture")->removeNode(first, nullptr);
    update(n);
    EXPECT_EQ(multi->textures.nodes, (std::vector<RenderNode*>{second->renderNode()}));
    EXPECT_EQ(multi->changeFlags, 0u);
    EXPECT_EQ(MultiTextureData::decodeMode(L"ADDSMOOTH"), 9);
    EXPECT_EQ(MultiTextureData::decodeSource(L"SPECULAR"), 2);
    EXPECT_EQ(MultiTextureData::decodeFunction(L"COMPLEMENT"), 1);
}

TEST_F(TextureData, TextureTransformCopiesItsValues)
{
    PNode* n = node(
        L"TextureTransform",
        {{L"center", L"0.5 0.25"}, {L"rotation", L"1.5"}, {L"scale", L"2 3"}, {L"translation", L"-1 4"}});
    auto* transform = asRnTextureTransform(n->renderNode());
    textureTransformDataOf(n)->updateRenderNode(transform);
    // These values are all exact in binary, so comparing the doubles without a tolerance is sound.
    EXPECT_EQ(xy(transform->center), xy(qwk::Point2D(0.5, 0.25)));
    EXPECT_DOUBLE_EQ(transform->rotation, 1.5);
    EXPECT_EQ(xy(transform->scale), xy(qwk::Point2D(2, 3)));
    EXPECT_EQ(xy(transform->translation), xy(qwk::Point2D(-1, 4)));
    EXPECT_EQ(transform->changeFlags, 0u);
}

// Adds the appearance's own update. It also brings the linked textures and transforms up to date,
// so these tests never call update() on them.
class Appearance : public TextureData {
  protected:
    RnAppearance* look(PNode* n) { return asRnAppearance(n->renderNode()); }
    void updateLook(PNode* n) { appearanceDataOf(n)->updateRenderNode(n->renderNode()); }
};

TEST_F(Appearance, CopiesTheMaterialAndLinksEachChildByItsClass)
{
    PNode* n = node(L"Appearance");
    link(n, L"material",
         node(L"Material", {{L"diffuseColor", L"0.1 0.2 0.3"},
                            {L"ambientIntensity", L"0.5"},
                            {L"shininess", L"0.75"},
                            {L"emissiveColor", L"1 0 0"},
                            {L"specularColor", L"0 1 0"},
                            {L"transparency", L"0.5"}}));
    PNode* pixel = node(L"PixelTexture");
    setImage(pixel, 2, 2, 4);
    PNode* transform = node(L"TextureTransform", {{L"rotation", L"2"}});
    link(n, L"texture", pixel);
    link(n, L"textureTransform", transform);
    updateLook(n);

    RnAppearance* a = look(n);
    EXPECT_TRUE(a->hasMaterial);
    EXPECT_EQ(a->diffuseColor, qwk::Color3F(0.1f, 0.2f, 0.3f));
    EXPECT_DOUBLE_EQ(a->ambientIntensity, 0.5);
    EXPECT_DOUBLE_EQ(a->shininess, 0.75);
    EXPECT_EQ(a->emissiveColor, qwk::Color3F(1, 0, 0));
    EXPECT_EQ(a->specularColor, qwk::Color3F(0, 1, 0));
    EXPECT_EQ(a->transparency, 0.0) << "a 4-component texture carries the alpha";
    EXPECT_EQ(a->textureComponents, 4);
    EXPECT_EQ(a->texture.get(), pixel->renderNode());
    EXPECT_EQ(a->multiTexture.get(), nullptr);
    EXPECT_EQ(a->textureTransform.get(), transform->renderNode());
    EXPECT_EQ(a->multiTextureTransform.get(), nullptr);
    EXPECT_NE(texture(pixel)->image(), nullptr) << "the texture updated with the appearance";
    EXPECT_DOUBLE_EQ(asRnTextureTransform(transform->renderNode())->rotation, 2.0);
    EXPECT_EQ(a->changeFlags, 0u);

    // The multi-texture pair replaces the single pair, which is let go.
    PNode* multi = node(L"MultiTexture");
    PNode* multiTransform = node(L"MultiTextureTransform");
    link(multiTransform, L"textureTransform", transform);
    // A node of the wrong kind, linked on purpose to show that it is left out of the list of
    // transforms.
    link(multiTransform, L"textureTransform", node(L"Material"));
    clear(n, L"texture");
    link(n, L"texture", multi);
    link(n, L"textureTransform", multiTransform);
    // Counted before the update, while the appearance still holds the old texture's render node,
    // so that letting go of it shows as exactly one less.
    const int pixelRefs = pixel->renderNode()->refCount();
    updateLook(n);
    EXPECT_EQ(a->texture.get(), nullptr);
    EXPECT_EQ(a->multiTexture.get(), multi->renderNode());
    EXPECT_EQ(a->textureTransform.get(), nullptr);
    EXPECT_EQ(a->multiTextureTransform.get(), multiTransform->renderNode());
    EXPECT_EQ(pixel->renderNode()->refCount(), pixelRefs - 1);
    auto* transforms = dynamic_cast<RnMultiTextureTransform*>(multiTransform->renderNode());
    EXPECT_EQ(transforms->textureTransforms.nodes, (std::vector<RenderNode*>{transform->renderNode()}))
        << "only texture transforms are listed";
    EXPECT_EQ(transforms->changeFlags, 0u);
    // The earlier texture had overridden the Material's transparency with 0. With it gone, the
    // Material's own 0.5 is back.
    EXPECT_EQ(a->transparency, 0.5) << "the multi-texture has no image";

    clear(n, L"material");
    updateLook(n);
    EXPECT_FALSE(a->hasMaterial);
    // With no Material to take colours from, the base colour is opaque white.
    EXPECT_EQ(a->baseColor, qwk::Color4F(1, 1, 1, 1));
}

TEST_F(Appearance, ATextureStillLoadingMarksTheAppearanceAgain)
{
    ScratchFolder folder;
    writePng(folder, "late.png", 1, 1, PNG_COLOR_TYPE_RGB, 3);
    // Alone, and inside a multi-texture.
    for (bool inMulti : {false, true}) {
        SCOPED_TRACE(inMulti ? "in a MultiTexture" : "alone");
        // Each round needs an empty cache. A picture already loaded in the first round could be
        // found at once in the second, and the waiting state would not be seen.
        qwk::ImageMan::destroyInstance();
        PNode* n = node(L"Appearance");
        PNode* image = node(L"ImageTexture", {{L"url", L"\"late.png\""}});
        image->setBaseUrl(widen(folder.file("scene.wrl")));
        PNode* multi = inMulti ? node(L"MultiTexture") : nullptr;
        if (multi)
            link(multi, L"texture", image);
        link(n, L"texture", multi ? multi : image);
        updateLook(n);
        EXPECT_EQ(look(n)->changeFlags & kChangedValues, kChangedValues)
            << "updated again when the image comes";

        images().processRequests();
        // One call goes down through the appearance, the multi-texture if there is one, and the
        // image, and clears the flags of each.
        updateLook(n);
        EXPECT_NE(texture(image)->image(), nullptr);
        EXPECT_EQ(look(n)->changeFlags, 0u);
        EXPECT_EQ(texture(image)->changeFlags, 0u);
        if (multi) {
            EXPECT_EQ(multi->renderNode()->changeFlags, 0u);
        }
    }
}

TEST_F(Appearance, TextureAlphaAndBlending)
{
    // Textures with 2 or 4 components carry their own alpha, so the Material's transparency is
    // ignored and alpha is 1. With 1 or 3 components alpha is 1 - transparency, so 0.25 gives
    // 0.75, and blending is on when the result is below 1. With 0 components alpha is still 1 -
    // 0.5 = 0.5, but blending stays off. Without a texture or without a Material the expected
    // alpha is 1.
    struct Case {
        int components;      // -1: no texture
        double transparency; // -1: no Material
        double alpha;
        bool blending;
    };
    const Case cases[] = {
        {4, 0.5, 1.0, false}, {2, 0.5, 1.0, false}, {3, 0.5, 0.5, true}, {1, 0.25, 0.75, true},
        {3, 0.0, 1.0, false}, {0, 0.5, 0.5, false}, {3, -1, 1.0, false}, {-1, 0.5, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.components << " components, transparency " << c.transparency);
        PNode* n = node(L"Appearance");
        if (c.components >= 0) {
            PNode* tex = node(L"ImageTexture");
            // The count is set by hand, so the cases need no picture files and no loading.
            textureDataOf(tex)->setNumComponents(c.components);
            link(n, L"texture", tex);
        }
        // The temporary string made from the transparency lives until the whole link call has
        // ended, so the pointer taken from it stays valid while the Material is built.
        if (c.transparency >= 0)
            link(n, L"material",
                 node(L"Material", {{L"transparency", std::to_wstring(c.transparency).c_str()}}));
        // Both results start out wrong, alpha at an impossible -1 and transparent at the opposite
        // of what is expected, so a value that is never written fails the check.
        shape->alpha = -1;
        shape->transparent = !c.blending;
        appearanceDataOf(n)->computeTransparency(*shape);
        EXPECT_DOUBLE_EQ(shape->alpha, c.alpha);
        EXPECT_EQ(shape->transparent, c.blending);
    }
}

class MovieTexture : public TextureData {};

TEST_F(MovieTexture, NeverPlaysAndNeverWritesItsDuration)
{
    run();
    PNode* n = node(L"MovieTexture", {{L"url", L"\"clip.mpg\""}, {L"loop", L"true"}});
    // The node must be in the event manager's list, or the empty log below would only show that
    // the steps never reached it.
    ASSERT_TRUE(world()->eventMan()->movieTextures.contains(n));
    const std::wstring duration = n->getField(L"duration")->value().toString();
    EventRecorder outputs;
    outputs.watch(n, {L"duration", L"isActive"});
    for (double t : {1.0, 2.0, 50.0})
        world()->eventMan()->processEvents(t, world());
    // The recorder stops before the later update, so its log covers the three time steps alone.
    outputs.detach();
    EXPECT_TRUE(outputs.log.empty());
    EXPECT_FALSE(n->getField(L"isActive")->value().getBool());
    EXPECT_EQ(n->getField(L"duration")->value().toString(), duration);
    update(n);
    EXPECT_EQ(texture(n)->image(), nullptr);
}

TEST_F(MovieTexture, SpeedIsTakenOnlyWhileInactiveAndUrlAsksForANewLoad)
{
    PNode* n = node(L"MovieTexture", {{L"speed", L"1"}});
    auto speed = [&] { return n->getField(L"speed")->value().getDouble(); };
    qwk::GenValue value(qwk::kTypeSFFloat);
    value.setDouble(2.0);

    set(n, L"isActive", L"true");
    // While isActive is true the 2.0 is dropped and speed stays at 1. The second attempt, after
    // isActive is false again, uses the plain field name, which is accepted just like the set_
    // form.
    n->receiveEvent(L"set_speed", value, nullptr);
    EXPECT_EQ(speed(), 1.0) << "dropped while the movie plays";
    set(n, L"isActive", L"false");
    n->receiveEvent(L"speed", value, nullptr);
    EXPECT_EQ(speed(), 2.0);

    // Set as though a load had already been tried, so that the reset made by the set_url event can
    // be seen.
    n->urlLoadAttempted = true;
    qwk::GenValue urls(qwk::kTypeMFString);
    ASSERT_TRUE(urls.fromString(L"\"other.mpg\""));
    n->receiveEvent(L"set_url", urls, nullptr);
    EXPECT_FALSE(n->urlLoadAttempted);
    qwk::StringList now;
    stringListOf(&n->getField(L"url")->value(), now);
    ASSERT_EQ(now.count(), 1);
    EXPECT_EQ(now.get(0), L"other.mpg");

    n->setBaseUrl(L"/some/where.wrl");
    set(n, L"url", L"\"clip.mpg\"");
    // As with an ImageTexture, setting url directly drops the base that the node was given.
    EXPECT_TRUE(static_cast<MovieTextureData*>(textureDataOf(n))->baseUrl().empty());
}

} // namespace
} // namespace vrml::test
