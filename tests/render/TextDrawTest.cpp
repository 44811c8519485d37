// Text lines drawn on an EGL pbuffer with the fonts of fonts-liberation:
// glyph pixels and gaps, whole-line against glyph-by-glyph drawing, codes
// without glyphs, and the state drawing leaves behind.
#include "DrawFixture.h"
#include "ScopedFontSource.h"

#include "base/StringList.h"
#include "render/ErGeometry.h"
#include "render/FontMan.h"
#include "render/GlFont.h"
#include "render/RnText.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vrml {
namespace {

using drawtest::Rgb;

constexpr int kSize = 128;
// The line's origin and its scale: one em is kScale units.
constexpr double kX = -2.0;
constexpr double kBaseline = -1.5;
constexpr double kScale = 4.0;
const Rgb kRed{{255, 0, 0}};
const Rgb kClear{{51, 102, 153}};

// Pixels per unit at z = 0, seen from 10 units with a field of view of 45°.
double pixelsPerUnit()
{
    return (kSize / 2.0) / (10.0 * std::tan(std::numbers::pi / 8));
}

int pixelY(double emAboveBaseline)
{
    return static_cast<int>(
        std::lround(kSize / 2.0 + (kBaseline + emAboveBaseline * kScale) * pixelsPerUnit()));
}

qwk::StringList sans()
{
    qwk::StringList list;
    list.add(L"SANS");
    return list;
}

struct Line {
    bool whole;
    std::u16string chars;
    std::vector<double> dx = {};
    std::vector<double> dy = {};
};

std::unique_ptr<RnCharLine> charLine(const Line& line)
{
    std::vector<uint16_t> codes(line.chars.begin(), line.chars.end());
    std::vector<double> dx = line.dx, dy = line.dy;
    dx.resize(codes.size(), 0.0);
    dy.resize(codes.size(), 0.0);
    return std::make_unique<RnCharLine>(line.whole, kX, kBaseline, kScale, kScale, codes, dx, dy);
}

// One unlit red text shape in a "SANS" font made just before the frame, as
// the Text layout makes it during the update; the picture after the frames.
std::unique_ptr<qwk::Image> drawLines(const std::vector<Line>& lines, int frames = 1)
{
    drawtest::DrawFixture f(kSize);
    GlFont* font = f.man().fontMan().findFont(sans(), L"PLAIN", L"");
    EXPECT_NE(font, nullptr);
    EXPECT_EQ(font ? font->listBase : 1u, 0u) << "made without lists";
    auto* text = f.pass.make<RnText>();
    text->font = font;
    for (const Line& line : lines)
        text->lines.push_back(charLine(line));
    text->bounds.extend(qwk::Point3D(-5, -5, -1));
    text->bounds.extend(qwk::Point3D(5, 5, 1));
    f.add(text, f.unlit(qwk::Color3F(1, 0, 0)));
    for (int i = 0; i < frames; ++i)
        f.frame();
    return f.surface->readPixels();
}

Rgb at(const qwk::Image& image, int x, int y)
{
    const uint8_t* p = image.pixelAt(x, y);
    return {{p[0], p[1], p[2]}};
}

// Runs of text-coloured pixels along a row; every other pixel must be the
// clear colour.
int inkRuns(const qwk::Image& image, int y)
{
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const Rgb c = at(image, x, y);
        const bool ink = drawtest::near(c, kRed);
        EXPECT_TRUE(ink || drawtest::near(c, kClear)) << "at " << x << ", " << y << ": " << c;
        if (ink && !inside)
            ++runs;
        inside = ink;
    }
    return runs;
}

// The leftmost and rightmost columns holding text colour, -1 when none.
std::pair<int, int> inkColumns(const qwk::Image& image)
{
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (drawtest::near(at(image, x, y), kRed)) {
                if (left < 0)
                    left = x;
                right = x;
            }
    return {left, right};
}

bool samePixels(const qwk::Image& a, const qwk::Image& b)
{
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.pixelAt(0, 0), b.pixelAt(0, 0), size_t(a.width()) * a.height() * 3) == 0;
}

TEST(TextDraw, GlyphsShowTheTextColourAndTheirGapsTheBackground)
{
    struct Case {
        std::u16string text;
        double rowEm;
        int runs;
    } cases[] = {
        {u"HI", 0.6, 3},  // two stems of H and one of I above the crossbar
        {u"HI", 0.95, 0}, // above the capitals
        {u"O", 0.36, 2},  // the ring's two sides around its hole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " at " + std::to_string(c.rowEm));
        const std::unique_ptr<qwk::Image> picture = drawLines({{true, c.text}});
        EXPECT_EQ(inkRuns(*picture, pixelY(c.rowEm)), c.runs);
    }
}

TEST(TextDraw, WholeAndGlyphByGlyphLinesAgreeAndOffsetsMoveTheGlyphs)
{
    const std::unique_ptr<qwk::Image> whole = drawLines({{true, u"HI"}});
    const auto [left, right] = inkColumns(*whole);
    ASSERT_GE(left, 0);
    EXPECT_TRUE(samePixels(*whole, *drawLines({{false, u"HI"}})));
    // The second frame replays the text's compiled list.
    EXPECT_TRUE(samePixels(*whole, *drawLines({{true, u"HI"}}, 2)));

    // An offset on the first glyph moves the pen for the rest of the line.
    const std::unique_ptr<qwk::Image> moved = drawLines({{false, u"HI", {0.25, 0.0}}});
    const auto [movedLeft, movedRight] = inkColumns(*moved);
    const double shift = 0.25 * kScale * pixelsPerUnit();
    EXPECT_NEAR(movedLeft - left, shift, 1.0);
    EXPECT_NEAR(movedRight - right, shift, 1.0);
    // A y offset on the second glyph lifts the I alone.
    const std::unique_ptr<qwk::Image> lifted = drawLines({{false, u"HI", {}, {0.0, 0.5}}});
    EXPECT_EQ(inkRuns(*lifted, pixelY(0.6)), 3);
    EXPECT_EQ(inkRuns(*lifted, pixelY(1.0)), 1);
}

TEST(TextDraw, CodesWithoutGlyphsDrawNothingAndTakeNoRoom)
{
    const std::unique_ptr<qwk::Image> plain = drawLines({{true, u"HI"}});
    for (const bool whole : {true, false})
        for (const std::u16string text : {u"H\u007fI", u"H\u00e9I", u"H\u4e00I", u"\uffffHI"}) {
            SCOPED_TRACE(std::to_string(int(text[0] == 'H' ? text[1] : text[0])) +
                         (whole ? " whole" : " by glyph"));
            EXPECT_TRUE(samePixels(*plain, *drawLines({{whole, text}})));
        }
}

TEST(TextDraw, AFontThatCannotBeBuiltDrawsNothingAndTheFrameIsDrawnOnce)
{
    drawtest::DrawFixture f(kSize);
    const test::ScopedFontSource noFaces(test::ScopedFontSource::none());
    GlFont* font = f.man().fontMan().addFont(std::make_unique<GlFont>(L"Arial", 12, 400, false, 0.01f));
    auto* text = f.pass.make<RnText>();
    text->font = font;
    text->lines.push_back(charLine({true, u"HI"}));
    text->bounds.extend(qwk::Point3D(-5, -5, -1));
    text->bounds.extend(qwk::Point3D(5, 5, 1));
    f.add(text, f.unlit(qwk::Color3F(1, 0, 0)));
    f.frame();
    EXPECT_EQ(font->listBase, 0u);
    EXPECT_TRUE(f.man().fontMan().hasFailed(L"Arial", 400, false));
    EXPECT_EQ(inkColumns(*f.surface->readPixels()).first, -1);
    ASSERT_TRUE(f.surface->makeCurrent());
    OgParam param;
    EXPECT_FALSE(f.man().renderer().renderLayers(f.man().passOutput(), param)) << "no second drawing";
    f.surface->doneCurrent();
}

// The state around one drawText call: unchanged without a usable font; with
// one, back faces culled, smooth shading and no texture matrix, as after any
// geometry, and everything else as before.
TEST(TextDraw, DrawingLeavesTheStateAsItWasOrAsAfterAnyGeometry)
{
    struct GlState {
        GLboolean cull, genS, genT, lighting;
        GLint cullMode, shading, listBase, matrixMode;
        double textureScale, modelX;
    };
    const auto read = [] {
        GlState s{};
        s.cull = glIsEnabled(GL_CULL_FACE);
        s.genS = glIsEnabled(GL_TEXTURE_GEN_S);
        s.genT = glIsEnabled(GL_TEXTURE_GEN_T);
        s.lighting = glIsEnabled(GL_LIGHTING);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullMode);
        glGetIntegerv(GL_SHADE_MODEL, &s.shading);
        glGetIntegerv(GL_LIST_BASE, &s.listBase);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        double m[16];
        glGetDoublev(GL_TEXTURE_MATRIX, m);
        s.textureScale = m[0];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        s.modelX = m[12];
        return s;
    };
    enum Font { kNone, kWithoutLists, kBuilt };
    for (const Font kind : {kNone, kWithoutLists, kBuilt}) {
        SCOPED_TRACE(kind);
        drawtest::DrawFixture f(kSize);
        FontMan& fonts = f.man().fontMan();
        ErText record(nullptr);
        record.lines.push_back(std::make_unique<ErCharLine>(*charLine({true, u"HI"})));
        record.lines.push_back(std::make_unique<ErCharLine>(*charLine({false, u"HI"})));
        if (kind == kWithoutLists)
            record.font = fonts.addFont(std::make_unique<GlFont>(L"Arial", 12, 400, false, 0.01f));
        if (kind == kBuilt) {
            record.font = fonts.findFont(sans(), L"PLAIN", L"");
            fonts.processRequests(&f.man().renderer().openGl());
            ASSERT_NE(record.font->listBase, 0u);
        }
        ASSERT_TRUE(f.surface->makeCurrent());
        glEnable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glEnable(GL_LIGHTING);
        glCullFace(GL_FRONT);
        glShadeModel(GL_FLAT);
        glListBase(5);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glScaled(2, 2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(1, 2, 3);
        const GlState before = read();
        f.man().renderer().drawText(record);
        const GlState after = read();
        GlState expected = before;
        if (kind == kBuilt) {
            expected.cullMode = GL_BACK;
            expected.shading = GL_SMOOTH;
            expected.textureScale = 1.0;
        }
        EXPECT_EQ(after.cull, expected.cull);
        EXPECT_EQ(after.genS, expected.genS);
        EXPECT_EQ(after.genT, expected.genT);
        EXPECT_EQ(after.lighting, expected.lighting);
        EXPECT_EQ(after.cullMode, expected.cullMode);
        EXPECT_EQ(after.shading, expected.shading);
        EXPECT_EQ(after.listBase, expected.listBase);
        EXPECT_EQ(after.matrixMode, expected.matrixMode);
        EXPECT_EQ(after.textureScale, expected.textureScale);
        EXPECT_EQ(after.modelX, expected.modelX);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        f.surface->doneCurrent();
    }
}

} // namespace
} // namespace vrml
