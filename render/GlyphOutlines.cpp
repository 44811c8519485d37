#include "render/GlyphOutlines.h"

#include "render/FontFace.h"
#include "render/GlFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace vrml {

namespace {

constexpr int kLastGlyphCode = 126;
// Curves are cut into chords that stray at most this far from them, in em.
constexpr double kChordError = 0.001;
// A bound on the chords of one curve, against absurd control points.
constexpr int kMaxChords = 256;

using Vertex = std::array<double, 3>;
using Contour = std::vector<Vertex>;

// The outline in em units, one closed point list per contour, curves
// flattened; the closing point is not repeated.
struct Flattener {
    double unitsPerEm = 1.0;
    std::vector<Contour> contours;

    Vertex at(const FT_Vector* v) const { return {v->x / unitsPerEm, v->y / unitsPerEm, 0.0}; }
    void add(const Vertex& p)
    {
        Contour& c = contours.back();
        if (c.empty() || c.back()[0] != p[0] || c.back()[1] != p[1])
            c.push_back(p);
    }
    // Chords for a curve whose second derivative is at most bound long: the
    // chord error over a step h is at most h^2 * bound / 8.
    static int chords(double bound)
    {
        const int n = static_cast<int>(std::ceil(std::sqrt(bound / (8.0 * kChordError))));
        return std::clamp(n, 1, kMaxChords);
    }
};

Flattener& flattener(void* user)
{
    return *static_cast<Flattener*>(user);
}

double length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

int moveTo(const FT_Vector* to, void* user)
{
    Flattener& f = flattener(user);
    f.contours.emplace_back();
    f.add(f.at(to));
    return 0;
}

int lineTo(const FT_Vector* to, void* user)
{
    Flattener& f = flattener(user);
    f.add(f.at(to));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    Flattener& f = flattener(user);
    const Vertex p0 = f.contours.back().back();
    const Vertex p1 = f.at(control);
    const Vertex p2 = f.at(to);
    // B'' = 2 (p0 - 2 p1 + p2) everywhere on a quadratic curve.
    const int n = Flattener::chords(2.0 * length(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]));
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        const double a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
        f.add({a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1], 0.0});
    }
    return 0;
}

int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    Flattener& f = flattener(user);
    const Vertex p0 = f.contours.back().back();
    const Vertex p1 = f.at(control1);
    const Vertex p2 = f.at(control2);
    const Vertex p3 = f.at(to);
    // B'' = 6 ((1 - t) (p0 - 2 p1 + p2) + t (p1 - 2 p2 + p3)).
    const double bound = 6.0 * std::max(length(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]),
                                        length(p1[0] - 2 * p2[0] + p3[0], p1[1] - 2 * p2[1] + p3[1]));
    const int n = Flattener::chords(bound);
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        f.add({a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1],
               0.0});
    }
    return 0;
}

// Drops the repeated closing point and contours that enclose no area.
void tidy(std::vector<Contour>& contours)
{
    for (Contour& c : contours)
        if (c.size() > 1 && c.front()[0] == c.back()[0] && c.front()[1] == c.back()[1])
            c.pop_back();
    std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
}

// What the tessellator hands back: independent triangles, as vertex pointers
// into the contours or into the points it made where edges cross.
struct Triangles {
    std::vector<const double*> corners;
    std::deque<Vertex> made;
    bool failed = false;
};

void GLAPIENTRY onBegin(GLenum, void*) {}

void GLAPIENTRY onVertex(void* vertex, void* data)
{
    static_cast<Triangles*>(data)->corners.push_back(static_cast<const double*>(vertex));
}

// Asking for edge flags makes the tessellator give triangles only.
void GLAPIENTRY onEdgeFlag(GLboolean, void*) {}

void GLAPIENTRY onCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    auto* triangles = static_cast<Triangles*>(data);
    triangles->made.push_back({coords[0], coords[1], coords[2]});
    *out = triangles->made.back().data();
}

void GLAPIENTRY onError(GLenum, void* data)
{
    static_cast<Triangles*>(data)->failed = true;
}

struct TessDeleter {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

template <class Fn> _GLUfuncptr callback(Fn fn)
{
    // The tessellator takes every callback as a void function and calls it
    // with the signature its kind has.
    return reinterpret_cast<_GLUfuncptr>(fn);
}

// Fills the contours by the outline's fill rule; false when the
// tessellator reports an error.
bool fill(std::vector<Contour>& contours, bool evenOdd, Triangles& out)
{
    const std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess)
        return false;
    gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, callback(onBegin));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, callback(onVertex));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA, callback(onEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, callback(onCombine));
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, callback(onError));
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE,
                    evenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess.get(), 0.0, 0.0, 1.0);
    gluTessBeginPolygon(tess.get(), &out);
    for (Contour& contour : contours) {
        gluTessBeginContour(tess.get());
        for (Vertex& v : contour)
            gluTessVertex(tess.get(), v.data(), v.data());
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    return !out.failed && out.corners.size() % 3 == 0;
}

// The front face at z = 0 facing +z, the back face at z = -depth facing -z,
// inside one triangle block that emitSides continues.
void emitFaces(const Triangles& triangles, double depth)
{
    std::vector<const double*> front = triangles.corners;
    for (size_t i = 0; i + 2 < front.size(); i += 3) {
        const double* a = front[i];
        const double* b = front[i + 1];
        const double* c = front[i + 2];
        // Counter-clockwise seen from +z, whatever order the tessellator chose.
        if ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) < 0)
            std::swap(front[i + 1], front[i + 2]);
    }
    glNormal3d(0.0, 0.0, 1.0);
    for (const double* v : front)
        glVertex3d(v[0], v[1], 0.0);
    glNormal3d(0.0, 0.0, -1.0);
    for (size_t i = 0; i + 2 < front.size(); i += 3)
        for (size_t k : {i, i + 2, i + 1})
            glVertex3d(front[k][0], front[k][1], -depth);
}

// Two triangles per contour edge, facing away from the filled side: with
// clockwise filling the inside lies right of each edge, else left of it.
void emitSides(const std::vector<Contour>& contours, bool clockwiseFill, double depth)
{
    for (const Contour& contour : contours) {
        for (size_t i = 0; i < contour.size(); ++i) {
            const Vertex& p = contour[i];
            const Vertex& q = contour[(i + 1) % contour.size()];
            const Vertex& a = clockwiseFill ? p : q;
            const Vertex& b = clockwiseFill ? q : p;
            const double dx = b[0] - a[0];
            const double dy = b[1] - a[1];
            const double len = length(dx, dy);
            if (len == 0.0)
                continue;
            glNormal3d(-dy / len, dx / len, 0.0);
            glVertex3d(a[0], a[1], 0.0);
            glVertex3d(b[0], b[1], 0.0);
            glVertex3d(b[0], b[1], -depth);
            glVertex3d(a[0], a[1], 0.0);
            glVertex3d(b[0], b[1], -depth);
            glVertex3d(a[0], a[1], -depth);
        }
    }
}

// The glyph's contours in em units; false when the glyph cannot be loaded
// as an outline.
bool loadContours(FT_Face face, FT_UInt glyph, Flattener& shape, bool& evenOdd, bool& clockwiseFill)
{
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
        return false;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_Outline& outline = face->glyph->outline;
    evenOdd = (outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;
    clockwiseFill = FT_Outline_Get_Orientation(&outline) == FT_ORIENTATION_TRUETYPE;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    shape.unitsPerEm = face->units_per_EM;
    if (FT_Outline_Decompose(&outline, &funcs, &shape) != 0)
        return false;
    tidy(shape.contours);
    return true;
}

} // namespace

bool buildGlyphLists(const FontFace& face, const GlFont& font, uint32_t listBase)
{
    FT_Face ft = face.handle();
    const double depth = font.extrusion;
    for (int code = 0; code <= kLastGlyphCode; ++code) {
        const FT_UInt glyph = FT_Get_Char_Index(ft, static_cast<FT_ULong>(code));
        Flattener shape;
        Triangles triangles;
        bool evenOdd = false;
        bool clockwiseFill = true;
        if (glyph != 0) {
            if (!loadContours(ft, glyph, shape, evenOdd, clockwiseFill))
                return false;
            if (!shape.contours.empty() && !fill(shape.contours, evenOdd, triangles))
                return false;
        }
        glNewList(listBase + static_cast<uint32_t>(code), GL_COMPILE);
        if (glyph != 0) {
            // One block per glyph: a line of text is few draws, not three per glyph.
            if (!shape.contours.empty()) {
                glBegin(GL_TRIANGLES);
                emitFaces(triangles, depth);
                emitSides(shape.contours, clockwiseFill, depth);
                glEnd();
            }
            glTranslated(font.advanceX[code], 0.0, 0.0);
        }
        glEndList();
    }
    // The last reserved list holds nothing, so codes drawn through it show nothing.
    for (int code = kLastGlyphCode + 1; code < font.glyphCount; ++code) {
        glNewList(listBase + static_cast<uint32_t>(code), GL_COMPILE);
        glEndList();
    }
    return true;
}

} // namespace vrml
