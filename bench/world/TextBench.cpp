// Text off screen through OpenGL: building one font's glyph lists, and
// drawing many lines of text with one list call per line.
#include "../BenchScale.h"

#include "base/StringList.h"
#include "render/EglSurface.h"
#include "render/ErGeometry.h"
#include "render/FontMan.h"
#include "render/GlFont.h"
#include "render/OgRenderer.h"
#include "render/RnText.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace vrml;

namespace {

// Both benchmarks make an off-screen surface current, get a sans-serif font and end every timed
// round with glFinish, so that the figure covers the finished work and not just its submission.
// The first builds the lists of a new font each round; the second builds them once and draws
// prepared lines with them. The context must stay current until the label has been read, since the
// renderer's name comes from OpenGL.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kGlyphsPerFont = 127;
constexpr int kCharsPerLine = 20;

// Software OpenGL (llvmpipe) is what these figures are about.
std::unique_ptr<EglSurface> makeSurface()
{
    // The last argument, 0, keeps a value already set in the environment. The variable has to be
    // in place before the surface is created.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return EglSurface::create(kWidth, kHeight);
}

std::string rendererName()
{
    // glGetString can return null, for instance with no current context, and a null must not
    // become a std::string.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

qwk::StringList sans()
{
    qwk::StringList list;
    list.add(L"SANS");
    return list;
}

// A new font's lists each time, from the face through the outline builder.
void BM_BuildFontLists(benchmark::State& state)
{
    auto surface = makeSurface();
    if (!surface || !surface->makeCurrent()) {
        state.SkipWithError("no EGL context");
        return;
    }
    OgRenderer renderer(nullptr, surface.get(), false, true);
    FontMan fonts;
    fonts.init(false, &renderer.openGl());
    const GlFont* measured = fonts.findFont(sans(), L"PLAIN", L"");
    if (!measured) {
        state.SkipWithError("no sans-serif face");
        return;
    }
    for (auto _ : state) {
        // Only the measurements of the font found are copied, so every round starts with a font
        // that has no lists yet.
        GlFont font(measured->faceName, measured->size, measured->weight, measured->italic,
                    measured->extrusion);
        if (!renderer.openGl().buildFont(font)) {
            state.SkipWithError("the font's lists could not be built");
            // Leaving by break, not return, still reaches doneCurrent.
            break;
        }
        glFinish();
        state.PauseTiming();
        // Deleted untimed, so that lists do not gather in the context from round to round.
        glDeleteLists(font.listBase, font.glyphCount);
        font.listBase = 0;
        state.ResumeTiming();
    }
    state.SetLabel(rendererName());
    state.SetItemsProcessed(state.iterations() * kGlyphsPerFont);
    surface->doneCurrent();
}

// Lines of 20 letters filling the view, drawn whole: one list call each.
void BM_DrawTextLines(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    auto surface = makeSurface();
    if (!surface || !surface->makeCurrent()) {
        state.SkipWithError("no EGL context");
        return;
    }
    // The fonts go first, while the renderer's context can still take their lists.
    std::unique_ptr<OgRenderer> owner;
    FontMan fonts;
    // Created only now because it takes the address of fonts, although its pointer is declared
    // earlier.
    owner = std::make_unique<OgRenderer>(&fonts, surface.get(), false, true);
    OgRenderer& renderer = *owner;
    GlFont* font = fonts.findFont(sans(), L"PLAIN", L"");
    fonts.processRequests(&renderer.openGl());
    if (!font || font->listBase == 0) {
        state.SkipWithError("no font with lists");
        return;
    }
    ErText record(nullptr);
    record.font = font;
    const std::vector<uint16_t> chars(kCharsPerLine, uint16_t{'W'});
    const std::vector<double> zeros(kCharsPerLine, 0.0);
    for (int i = 0; i < lines; ++i) {
        // Lines are spread evenly from the bottom of the view: four lines lie at -1, -0.5, 0 and
        // 0.5.
        const double y = -1.0 + 2.0 * i / lines;
        record.lines.push_back(
            std::make_unique<ErCharLine>(RnCharLine(true, -1.0, y, 0.1, 2.0 / lines, chars, zeros, zeros)));
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The view spans -1 to 1 both ways, the range the line positions were worked out for.
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.drawText(record);
        glFinish();
    }
    state.SetLabel(rendererName());
    state.SetComplexityN(lines);
    state.SetItemsProcessed(state.iterations() * lines * kCharsPerLine);
    surface->doneCurrent();
}

} // namespace

BENCHMARK(BM_BuildFontLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTextLines)
    ->Arg(benchSize(250))
    ->Arg(benchSize(500))
    ->Arg(benchSize(1000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
