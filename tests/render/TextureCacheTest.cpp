// The renderer's texture cache: what shares a texture, what holds an entry,
// the private copy for transparency and the release of cached textures.
#include "render/ErAppearance.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/TexIdDataList.h"

#include "ProbeRenderer.h"
#include "TextureFixture.h"

using namespace texturetest;
using drawtest::DrawFixture;

namespace {

// The shape under the i-th Transform of the scene.
const vrml::ErShape& placedShape(DrawFixture& f, size_t i)
{
    return *f.pass.root().groups().at(i)->shapes().at(0);
}

vrml::ErTexture* textureRecord(DrawFixture& f, size_t i)
{
    return placedShape(f, i).appearance->texture.get();
}

// The RGBA texel at (0, 0) of a texture, read back from OpenGL.
std::vector<uint8_t> firstTexel(DrawFixture& f, uint32_t name)
{
    EXPECT_TRUE(f.surface->makeCurrent());
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    f.surface->doneCurrent();
    pixels.resize(4);
    return pixels;
}

} // namespace

TEST(TextureCache, SharedOnlyForEqualImageWrapFlagsAndTransparency)
{
    struct Case {
        const char* name;
        bool secondRepeatS;
        double secondTransparency;
        size_t textures;
    };
    const Case cases[] = {
        {"equal flags and transparency share one texture", true, 0.0, 1},
        {"different repeat flags give two", false, 0.0, 2},
        {"different transparencies give two", true, 0.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        ImagePtr image = makeImage(2, 2, 3, checkerBytes());
        f.addAt(qwk::Point3D(-2, 0, 0), f.pass.box(1), textured(f, texture(f, image.get(), true, true)));
        f.addAt(qwk::Point3D(2, 0, 0), f.pass.box(1),
                textured(f, texture(f, image.get(), c.secondRepeatS, true), c.secondTransparency));
        f.frame();
        EXPECT_EQ(f.man().renderer().textureCache().size(), c.textures);
    }
}

TEST(TextureCache, ARecordKeepsItsEntryUntilItsImageChanges)
{
    DrawFixture f;
    ImagePtr first = makeImage(2, 2, 3, checkerBytes());
    ImagePtr second = makeImage(2, 2, 3, std::vector<uint8_t>(12, 255));
    vrml::RnTexture* node = texture(f, first.get());
    f.add(f.pass.box(2), textured(f, node));
    f.frame();
    vrml::TexIdData* entry = f.pass.root().shapes().at(0)->appearance->texture->texture();
    ASSERT_NE(entry, nullptr);
    f.frame();
    EXPECT_EQ(f.pass.root().shapes().at(0)->appearance->texture->texture(), entry);

    second->retain();
    node->adoptImage(second.get());
    f.pass.touch(node);
    f.pass.touch(f.pass.root().shapes().at(0)->appearance->renderNode());
    f.frame();
    vrml::ErTexture* record = f.pass.root().shapes().at(0)->appearance->texture.get();
    ASSERT_NE(record->texture(), nullptr);
    EXPECT_NE(record->texture(), entry);
    EXPECT_EQ(record->texture()->image(), second.get());
    EXPECT_EQ(f.man().renderer().textureCache().size(), 2u);
}

// Transparency on an RGB image is uploaded from a copy with alpha: the image
// manager's picture, which other shapes share, never changes.
TEST(TextureCache, TransparencyGetsATextureOfItsOwnAndLeavesTheImageAlone)
{
    DrawFixture f;
    ImagePtr image = makeImage(2, 2, 3, checkerBytes());
    f.addAt(qwk::Point3D(-2, 0, 0), f.pass.box(1), textured(f, texture(f, image.get()), 0.25));
    f.addAt(qwk::Point3D(0, 0, 0), f.pass.box(1), textured(f, texture(f, image.get())));
    f.addAt(qwk::Point3D(2, 0, 0), f.pass.box(1), textured(f, texture(f, image.get()), 0.5));
    f.buildRecords();

    // The opaque shape stays opaque and unlit. Its colour and its texture
    // (below) have alpha 1, so the alpha test of the blended pass discards
    // all of its fragments: it shows as drawn in the first pass.
    const vrml::ErShape& opaque = placedShape(f, 1);
    EXPECT_FALSE(opaque.isTransparent());
    drawtest::ProbeRenderer probe(f.surface.get());
    std::vector<std::pair<bool, float>> opaqueDraws; // (lighting, colour alpha)
    probe.probe = [&](const vrml::ErBGeometry& mesh) {
        if (&mesh != opaque.geometry->meshRecord())
            return;
        float colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        opaqueDraws.emplace_back(glIsEnabled(GL_LIGHTING) == GL_TRUE, colour[3]);
    };
    probe.render(f.man().passOutput());
    EXPECT_EQ(opaqueDraws, (std::vector<std::pair<bool, float>>{{false, 1.0f}, {false, 1.0f}}));

    EXPECT_EQ(firstTexel(f, textureRecord(f, 0)->texture()->name()), (std::vector<uint8_t>{255, 0, 0, 191}));
    EXPECT_EQ(firstTexel(f, textureRecord(f, 2)->texture()->name()), (std::vector<uint8_t>{255, 0, 0, 127}));
    EXPECT_EQ(firstTexel(f, textureRecord(f, 1)->texture()->name()), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(probe.textureCache().size(), 3u);

    const qwk::Image& picture = *image->image();
    EXPECT_EQ(picture.components(), 3);
    const std::vector<uint8_t> checker = checkerBytes();
    EXPECT_TRUE(std::equal(checker.begin(), checker.end(), picture.pixels()));
}

TEST(TextureCache, AnEntryHoldsOneReferenceOnItsImage)
{
    ImagePtr image = makeImage(2, 2, 3, checkerBytes());
    const int alone = image->refCount();
    {
        vrml::TexIdDataList cache(nullptr);
        vrml::TexIdData* entry = cache.findOrAdd(7, image.get(), true, false, 0.0f);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(image->refCount(), alone + 1);
        EXPECT_EQ(cache.findOrAdd(7, image.get(), true, false, 0.0f), entry);
        EXPECT_EQ(cache.find(image.get(), true, false, 0.0f), entry);
        EXPECT_EQ(cache.find(image.get(), false, false, 0.0f), nullptr);
        EXPECT_EQ(cache.findOrAdd(0, image.get(), true, false, 0.0f), nullptr);
        EXPECT_EQ(cache.findOrAdd(8, nullptr, true, false, 0.0f), nullptr);
        EXPECT_EQ(image->refCount(), alone + 1);
        cache.clear();
        EXPECT_EQ(image->refCount(), alone);
        EXPECT_EQ(cache.find(image.get(), true, false, 0.0f), nullptr);
        cache.findOrAdd(9, image.get(), false, false, 0.0f);
    }
    // The list's own destruction gives back what it still held.
    EXPECT_EQ(image->refCount(), alone);
}

// Replacing the scene empties the cache: the images are given back and the
// texture names deleted with the context.
TEST(TextureCache, ReleaseAllEmptiesTheCacheAndDeletesTheNames)
{
    DrawFixture f;
    ImagePtr image = makeImage(2, 2, 3, checkerBytes());
    const int alone = image->refCount();
    vrml::RnTexture* node = texture(f, image.get());
    f.add(f.pass.box(2), textured(f, node));
    f.frame();
    vrml::TexIdDataList& cache = f.man().renderer().textureCache();
    ASSERT_EQ(cache.size(), 1u);
    const uint32_t name = cache.entries().front()->name();

    f.man().releaseAll();
    f.man().afterFrame();
    EXPECT_EQ(cache.size(), 0u);
    // The scene's nodes and records are gone too: only the test's own reference is left.
    EXPECT_EQ(image->refCount(), alone);
    ASSERT_TRUE(f.surface->makeCurrent());
    EXPECT_FALSE(glIsTexture(name));
    f.surface->doneCurrent();
}
