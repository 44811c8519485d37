// Fonts' display lists on an EGL pbuffer: what each glyph list draws and how
// far it moves the pen, when the lists are built and deleted, and what a
// font that cannot be made or built leaves behind.
#include "DrawFixture.h"
#include "ScopedFontSource.h"

#include "base/StringList.h"
#include "render/FontMan.h"
#include "render/GlFont.h"
#include "render/OpenGl.h"
#include "tests/common/RequireEnv.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vrml {
namespace {

qwk::StringList families(std::initializer_list<const wchar_t*> names)
{
    qwk::StringList list;
    for (const wchar_t* n : names)
        list.add(n);
    return list;
}

// A bare OpenGL wrapper on a pbuffer, with the context current for the test.
class GlyphLists : public ::testing::Test {
  protected:
    void SetUp() override
    {
        surface = drawtest::makeSurface(32);
        if (!surface)
            ORVEL_ENV_MISSING() << "no EGL display";
        ASSERT_TRUE(gl.createContext(surface.get(), true, nullptr));
        ASSERT_TRUE(surface->makeCurrent());
    }
    void TearDown() override
    {
        if (surface)
            surface->doneCurrent();
    }

    // The number of feedback values the list draws, with culling off and
    // the em square inside the view.
    int drawnValues(uint32_t list)
    {
        std::vector<GLfloat> buffer(1 << 16);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 2, -1, 2, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glCallList(list);
        return glRenderMode(GL_RENDER);
    }
    // How far the list moves the pen along x and y, called count times.
    std::pair<double, double> penAfter(uint32_t list, int count)
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        for (int i = 0; i < count; ++i)
            glCallList(list);
        double m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        return {m[12], m[13]};
    }

    std::unique_ptr<EglSurface> surface;
    OpenGl gl;
};

TEST_F(GlyphLists, EachGlyphDrawsItsOutlineAndMovesThePenByItsAdvance)
{
    FontMan fonts;
    ASSERT_TRUE(fonts.init(true, &gl));
    GlFont* font = fonts.defaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->listBase, 0u) << "a font is made without lists";
    fonts.processRequests(&gl);
    ASSERT_NE(font->listBase, 0u);
    EXPECT_EQ(font->glyphCount, 128);
    for (int code = 0; code < 128; ++code)
        EXPECT_TRUE(glIsList(font->listBase + code)) << code;

    struct Case {
        int code;
        bool draws;
    } cases[] = {{'A', true}, {'g', true}, {'O', true}, {'~', true}, {' ', false},
                 {0, false},  {9, false},  {31, false}, {127, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(drawnValues(font->listBase + c.code) > 0, c.draws);
        const auto [x, y] = penAfter(font->listBase + c.code, 4);
        EXPECT_NEAR(x, 4 * font->advanceX[c.code], 1e-5);
        EXPECT_EQ(y, 0.0);
    }
    EXPECT_GT(font->advanceX[int{' '}], 0.0f) << "space moves the pen";
    EXPECT_EQ(font->advanceX[9], 0.0f) << "an unmapped control code has no advance";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlyphLists, TheDestructorDeletesTheListsUnlessTheRendererIsClosing)
{
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "open");
        auto font = std::make_unique<GlFont>(L"Arial", 12, 400, false, 0.01f);
        ASSERT_TRUE(gl.buildFont(*font));
        const uint32_t base = font->listBase;
        ASSERT_TRUE(glIsList(base + 'A'));
        gl.closing = closing;
        font.reset();
        gl.closing = false;
        ASSERT_TRUE(surface->makeCurrent());
        for (uint32_t list : {base, base + 'A', base + 127})
            EXPECT_EQ(glIsList(list) == GL_TRUE, closing) << list - base;
        if (closing)
            glDeleteLists(base, 128);
    }
}

// A font source that counts what it is asked, finding faces only while told to.
struct CountingSource {
    std::map<std::tuple<std::wstring, int, bool>, int> asked;
    bool finds = false;

    FontSource source()
    {
        return [this](const std::wstring& face, int weight, bool italic) -> std::optional<FontFile> {
            ++asked[{face, weight, italic}];
            return finds ? fontconfigFontFile(face, weight, italic) : std::nullopt;
        };
    }
};

TEST_F(GlyphLists, AFontThatCannotBeMadeOrBuiltIsRecordedAndNeverTriedAgain)
{
    CountingSource counting;
    const test::ScopedFontSource scoped(counting.source());
    FontMan fonts;
    EXPECT_FALSE(fonts.init(true, &gl)) << "no default font";
    EXPECT_TRUE(fonts.hasFailed(L"Times New Roman", 400, false));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(fonts.findFont(families({L"Unknown Face", L"SANS"}), L"BOLD", L""), nullptr);
        EXPECT_EQ(fonts.createFont(L"Times New Roman", 400, false, &gl), nullptr);
    }
    EXPECT_EQ((counting.asked[{L"Unknown Face", 700, false}]), 1);
    EXPECT_EQ((counting.asked[{L"Arial", 700, false}]), 1);
    EXPECT_EQ((counting.asked[{L"Times New Roman", 400, false}]), 1);

    // Metrics found, outlines not: the font stays, without lists, and its
    // build is not tried again on later renders.
    counting.finds = true;
    GlFont* sans = fonts.findFont(families({L"SANS"}), L"PLAIN", L"");
    ASSERT_NE(sans, nullptr);
    counting.finds = false;
    for (int render = 0; render < 3; ++render)
        fonts.processRequests(&gl);
    EXPECT_EQ(sans->listBase, 0u);
    EXPECT_TRUE(fonts.hasFailed(L"Arial", 400, false));
    EXPECT_EQ((counting.asked[{L"Arial", 400, false}]), 2) << "once for the metrics, once for the lists";
    EXPECT_EQ(fonts.findFont(families({L"SANS"}), L"PLAIN", L""), sans);
}

TEST_F(GlyphLists, ASecondRequestForAFontBuildsNothingAgain)
{
    FontMan fonts;
    ASSERT_TRUE(fonts.init(false, &gl));
    GlFont* first = fonts.findFont(families({L"SANS"}), L"ITALIC", L"");
    ASSERT_NE(first, nullptr);
    fonts.processRequests(&gl);
    const uint32_t base = first->listBase;
    ASSERT_NE(base, 0u);
    EXPECT_EQ(fonts.findFont(families({L"SANS"}), L"ITALIC", L""), first);
    fonts.processRequests(&gl);
    EXPECT_EQ(first->listBase, base);
    EXPECT_EQ(fonts.fonts().size(), 1u);
}

} // namespace
} // namespace vrml
