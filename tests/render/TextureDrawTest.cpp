// Pixel tests of texture upload, wrapping, components, the unlit colour and
// coordinate generation, drawn on an EGL pbuffer.
#include "render/EnvironmentNodes.h"
#include "render/ErAppearance.h"
#include "render/RnLayerData.h"
#include "render/TexIdDataList.h"

#include "TextureFixture.h"

using namespace texturetest;
using drawtest::DrawFixture;
using drawtest::Rgb;

namespace {

// The colour in the middle of each quarter: bottom left, bottom right, top
// left, top right.
std::vector<Rgb> quarters(DrawFixture& f)
{
    const int a = f.size / 4;
    const int b = 3 * f.size / 4;
    return {f.pixel(a, a), f.pixel(b, a), f.pixel(a, b), f.pixel(b, b)};
}

void expectColours(const std::vector<Rgb>& actual, const std::vector<Rgb>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(drawtest::near(actual[i], expected[i])) << "sample " << i << ": " << actual[i];
}

} // namespace

TEST(TextureDraw, EachQuarterShowsItsTexelWithNearestFiltering)
{
    DrawFixture f;
    ImagePtr image = makeImage(2, 2, 3, checkerBytes());
    f.add(texturedSquare(f, kCoveringHalfSide, 1.0), textured(f, texture(f, image.get())));
    f.frame();
    expectColours(quarters(f), {kRed, kGreen, kBlue, kWhite});
}

// Coordinates from 0 to 2: repeat shows the checker twice on each axis, clamp
// stretches the last texel over the second half.
TEST(TextureDraw, RepeatAndClampWrapTheCoordinates)
{
    struct Case {
        const char* name;
        bool repeatS;
        bool repeatT;
        // Samples at an eighth, three eighths, five and seven eighths of the
        // view's width, along the bottom row and along the top row.
        std::vector<Rgb> bottom;
        std::vector<Rgb> top;
    };
    const Case cases[] = {
        {"repeat", true, true, {kRed, kGreen, kRed, kGreen}, {kBlue, kWhite, kBlue, kWhite}},
        {"clamp", false, false, {kRed, kGreen, kGreen, kGreen}, {kBlue, kWhite, kWhite, kWhite}},
        {"repeat s, clamp t", true, false, {kRed, kGreen, kRed, kGreen}, {kBlue, kWhite, kBlue, kWhite}},
        {"clamp s, repeat t", false, true, {kRed, kGreen, kGreen, kGreen}, {kBlue, kWhite, kWhite, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        ImagePtr image = makeImage(2, 2, 3, checkerBytes());
        f.add(texturedSquare(f, kCoveringHalfSide, 2.0),
              textured(f, texture(f, image.get(), c.repeatS, c.repeatT)));
        f.frame();
        std::vector<Rgb> bottom;
        std::vector<Rgb> top;
        for (int x : {8, 24, 40, 56}) {
            bottom.push_back(f.pixel(x, 8));
            top.push_back(f.pixel(x, 56));
        }
        expectColours(bottom, c.bottom);
        expectColours(top, c.top);
    }
}

TEST(TextureDraw, ComponentCountsUploadAsLuminanceLuminanceAlphaRgbAndRgba)
{
    struct Case {
        int components;
        std::vector<uint8_t> texel;
        Rgb expected;
    };
    const Case cases[] = {
        {1, {100}, {{100, 100, 100}}},
        {2, {150, 255}, {{150, 150, 150}}},
        {3, {10, 200, 90}, {{10, 200, 90}}},
        {4, {200, 30, 120, 255}, {{200, 30, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        DrawFixture f;
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 4; ++i)
            bytes.insert(bytes.end(), c.texel.begin(), c.texel.end());
        ImagePtr image = makeImage(2, 2, c.components, bytes);
        f.add(texturedSquare(f, kCoveringHalfSide, 1.0), textured(f, texture(f, image.get())));
        f.frame();
        expectColours({f.centre()}, {c.expected});

        // The texture's own format, as OpenGL holds it.
        ASSERT_TRUE(f.surface->makeCurrent());
        const auto& entries = f.man().renderer().textureCache().entries();
        ASSERT_EQ(entries.size(), 1u);
        glBindTexture(GL_TEXTURE_2D, entries.front()->name());
        GLint alphaBits = 0;
        GLint luminanceBits = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminanceBits);
        EXPECT_EQ(alphaBits > 0, c.components == 2 || c.components == 4);
        EXPECT_EQ(luminanceBits > 0, c.components <= 2);
        glBindTexture(GL_TEXTURE_2D, 0);
        f.surface->doneCurrent();
    }
}

// An RGB texture turns the lighting off: the material is ignored and the
// texture modulates the appearance's unlit colour.
TEST(TextureDraw, RgbTextureIsDrawnInTheUnlitColourModulatedByTheTexture)
{
    DrawFixture f;
    ImagePtr image = makeImage(2, 2, 3, std::vector<uint8_t>(12, 255));
    vrml::RnAppearance* a = f.material(qwk::Color3F(0, 0, 1));
    a->baseColor = qwk::Color4F(1.0f, 0.5f, 0.25f, 1.0f);
    a->setTexture(texture(f, image.get()));
    f.add(texturedSquare(f, kCoveringHalfSide, 1.0), a);
    f.frame();
    expectColours({f.centre()}, {{{255, 128, 64}}});
}

// Unlit texturing, with no Material to take a colour from, shows the texture
// as it is: modulated by white.
TEST(TextureDraw, WithoutMaterialATextureShowsAtFullBrightness)
{
    struct Case {
        const char* name;
        std::function<void(DrawFixture&, vrml::RnTexture*)> build;
    };
    const Case cases[] = {
        {"an appearance without Material",
         [](DrawFixture& f, vrml::RnTexture* t) {
             auto* a = f.pass.make<vrml::RnAppearance>();
             a->setTexture(t);
             f.add(texturedSquare(f, kCoveringHalfSide, 1.0), a);
         }},
        {"the faces of a background",
         [](DrawFixture& f, vrml::RnTexture* t) {
             auto* background = f.hold(new vrml::RnBackground(nullptr, &f.man(), 6));
             background->setSkyGround({}, {}, {}, {}, true);
             for (int face = 0; face < vrml::RnBackground::kFaceCount; ++face)
                 background->setSideTexture(face, t);
             f.man().layerAt(0)->background = background;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        ImagePtr image = makeImage(2, 2, 3, {200, 100, 50, 200, 100, 50, 200, 100, 50, 200, 100, 50});
        c.build(f, texture(f, image.get()));
        f.frame();
        expectColours({f.centre()}, {{{200, 100, 50}}});
        f.man().layerAt(0)->background = nullptr;
    }
}

// COORD generation takes s and t from the object's x and y, so a square from
// -1 to 1 repeats the checker twice across where its own coordinates (0 to 1)
// would show it once.
TEST(TextureDraw, GeneratedCoordinatesReplaceTheMeshCoordinates)
{
    for (bool generated : {false, true}) {
        SCOPED_TRACE(generated ? "COORD" : "explicit");
        DrawFixture f;
        ImagePtr image = makeImage(2, 2, 3, checkerBytes());
        vrml::RnBGeometry* square = texturedSquare(f, 1.0, 1.0);
        if (generated)
            qwk::BgVertsSetter(square->geom().verts()).setTexGenMode(0, L"COORD", qwk::DoubleList());
        f.placeViewer(qwk::Point3D(0, 0, 1.0 / std::tan(std::numbers::pi / 8)));
        f.add(square, textured(f, texture(f, image.get())));
        f.frame();
        std::vector<Rgb> row;
        for (int x : {8, 24, 40, 56})
            row.push_back(f.pixel(x, 8));
        expectColours(row, generated ? std::vector<Rgb>{kRed, kGreen, kRed, kGreen}
                                     : std::vector<Rgb>{kRed, kRed, kGreen, kGreen});
    }
}
