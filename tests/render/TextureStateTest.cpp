// What texturing leaves in OpenGL: the lighting and environment of a textured
// shape, texture matrices, combiners, coordinate generation and unbinding.
#include "base/StringList.h"
#include "render/ErAppearance.h"
#include "render/ErGeometry.h"
#include "render/OgTextures.h"
#include "render/TexIdDataList.h"

#include "ProbeRenderer.h"
#include "TextureFixture.h"

#include <array>

using namespace texturetest;
using drawtest::DrawFixture;

namespace {

// The fixture's context current for direct calls to the renderer.
class Current {
  public:
    // The constructor cannot assert, so it keeps the result of makeCurrent in ok and the test
    // checks it right after. Declare this object after the fixture: locals are destroyed in
    // reverse order, so the context is given up while the surface still exists.
    explicit Current(DrawFixture& f) : f_(f) { ok = f_.surface->makeCurrent(); }
    // Runs on every way out of the scope, also when a failed ASSERT returns from the test early.
    ~Current() { f_.surface->doneCurrent(); }
    bool ok = false;

  private:
    DrawFixture& f_;
};

// Reads the environment of the texture unit that is active at the call; each unit has its own. A
// query that OpenGL refuses leaves v at 0.
GLint envValue(GLenum name)
{
    GLint v = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, name, &v);
    return v;
}

// Returns the active unit's texture matrix in column order. The query does not depend on the
// current matrix mode.
std::array<double, 16> textureMatrix()
{
    std::array<double, 16> m{};
    glGetDoublev(GL_TEXTURE_MATRIX, m.data());
    return m;
}

std::array<double, 16> identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// A 2D affine map in GL's column order (a c e / b d f).
struct Affine {
    // Maps (x, y) to (a*x + c*y + e, b*x + d*y + f); the defaults are the identity.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // The argument is applied before this map, although the name reads the other way. Scale (2,
    // 3).then(translate(0.5, 0.25)) moves first and scales afterwards, so the offset comes out as
    // e = 2 * 0.5 = 1 and f = 3 * 0.25 = 0.75.
    Affine then(const Affine& m) const // this * m: m applies first
    {
        return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
    }
    // The offset goes to elements 12 and 13, the fourth column, and z passes through unchanged.
    std::array<double, 16> matrix() const { return {a, b, 0, 0, c, d, 0, 0, 0, 0, 1, 0, e, f, 0, 1}; }
};

Affine translate(double x, double y)
{
    return {1, 0, 0, 1, x, y};
}

// Compares with a tolerance because OpenGL may hold matrices in single precision, while the
// expected values are computed in double.
void expectMatrix(const std::array<double, 16>& actual, const std::array<double, 16>& expected)
{
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "element " << i;
}

// The lists of textures and modes are independent: modes may be shorter or empty, and nothing is
// filled in here. The tests for missing mode entries rely on that.
vrml::RnMultiTexture* multiTexture(DrawFixture& f, const std::vector<vrml::RenderNode*>& textures,
                                   std::initializer_list<const wchar_t*> modes)
{
    auto* node = f.pass.make<vrml::RnMultiTexture>();
    qwk::StringList modeList;
    for (const wchar_t* mode : modes)
        modeList.add(mode);
    node->setCodes(qwk::StringList(), modeList, qwk::StringList());
    for (vrml::RenderNode* texture : textures)
        node->textures.append(texture);
    return node;
}

// Repeats one texel four times for a 2 x 2 picture, so a sample has the same colour wherever it
// falls. The texel must have exactly as many bytes as components, because makeImage copies the
// whole vector into the picture: 3 components give 12 bytes.
ImagePtr uniformImage(int components, std::vector<uint8_t> texel)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 4; ++i)
        bytes.insert(bytes.end(), texel.begin(), texel.end());
    return makeImage(2, 2, components, bytes);
}

} // namespace

// Lighting, colour material and environment while a textured shape is drawn.
TEST(TextureState, LightingAndEnvironmentOfATexturedShape)
{
    struct Case {
        const char* name;
        int components;
        bool colorNode;
        bool lighting;
        bool colorMaterial;
        GLint environment;
    };
    // Four components count as a colour texture for applyTextures (next test), yet the RGBA row
    // expects lighting. The lighting therefore cannot be derived from that result alone; the
    // three-component texture is the one that turns it off. With a colour node, lighting is off in
    // both rows, and the component count chooses between colour material and GL_REPLACE.
    const Case cases[] = {
        {"an RGB texture is drawn unlit", 3, false, false, false, GL_MODULATE},
        {"an intensity texture is lit with the material", 1, false, true, false, GL_MODULATE},
        {"an RGBA texture is lit with the material", 4, false, true, false, GL_MODULATE},
        {"a colour node with a 1-component texture uses colour material", 1, true, false, true, GL_MODULATE},
        {"a colour node with an RGB texture replaces", 3, true, false, false, GL_REPLACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        ImagePtr image = uniformImage(c.components, std::vector<uint8_t>(size_t(c.components), 255));
        vrml::RnAppearance* a = f.material(qwk::Color3F(1, 0, 0));
        a->setTexture(texture(f, image.get()));
        vrml::RnBGeometry* square = texturedSquare(f, 1.0, 1.0);
        // Setting the flag is enough, though texturedSquare supplies no colours: the test reads
        // OpenGL state and no pixels.
        square->hasColor = c.colorNode;
        f.add(square, a);
        f.buildRecords();
        drawtest::ProbeRenderer probe(f.surface.get());
        // The expectations stand inside the callback, so a shape that was not drawn would pass
        // unnoticed without this flag.
        bool seen = false;
        probe.probe = [&](const vrml::ErBGeometry&) {
            seen = true;
            EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
            EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, c.lighting);
            EXPECT_EQ(glIsEnabled(GL_COLOR_MATERIAL) == GL_TRUE, c.colorMaterial);
            EXPECT_EQ(envValue(GL_TEXTURE_ENV_MODE), c.environment);
        };
        probe.render(f.man().passOutput());
        EXPECT_TRUE(seen);
    }
}

TEST(TextureState, OnlyThreeOrMoreComponentsCountAsAColourTexture)
{
    DrawFixture f;
    Current current(f);
    ASSERT_TRUE(current.ok);
    for (int components = 1; components <= 4; ++components) {
        ImagePtr image = uniformImage(components, std::vector<uint8_t>(size_t(components), 255));
        vrml::ErTexture record(nullptr);
        record.setImage(image.get());
        // The return value tells whether a colour texture was applied: false for 1 and 2
        // components, true for 3 and 4.
        EXPECT_EQ(f.man().renderer().applyTextures(&record, nullptr, nullptr, nullptr, false, 0.0),
                  components >= 3)
            << components;
        // Unbind before clearing: the record still points to its cache entry, which clear() drops.
        // Emptying the cache lets each component count start without the entry of the one before.
        f.man().renderer().unbindTextures(&record, nullptr);
        f.man().renderer().textureCache().clear();
    }
}

TEST(TextureState, TextureTransformMatrix)
{
    struct Case {
        const char* name;
        qwk::Point2D center;
        double rotation;
        qwk::Point2D scale;
        qwk::Point2D translation;
        std::array<double, 16> expected;
    };
    const double r = 0.3;
    // A turn by +r, counter-clockwise: the x axis goes to (cos r, sin r) and the y axis to (-sin
    // r, cos r).
    const Affine rotate{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    const Affine scale{2, 0, 0, 3, 0, 0};
    // In the last row the rightmost map acts first. The origin moves to (0.1, 0.2), then by the
    // centre to (0.6, 0.45), turns to about (0.440, 0.607), scales to (0.880, 1.822) and ends,
    // less the centre, at about (0.380, 1.572). These are elements 12 and 13 of the expected
    // matrix.
    const Case cases[] = {
        {"rotation 0.0 issues no rotation", {}, 0.0, {1, 1}, {}, identity()},
        {"a centre within 1e-5 of zero counts as zero", {0.000001, 0}, r, {1, 1}, {}, rotate.matrix()},
        {"centre, scale, rotation and translation in that order",
         {0.5, 0.25},
         r,
         {2, 3},
         {0.1, 0.2},
         translate(-0.5, -0.25)
             .then(scale)
             .then(rotate)
             .then(translate(0.5, 0.25))
             .then(translate(0.1, 0.2))
             .matrix()},
    };
    DrawFixture f;
    Current current(f);
    ASSERT_TRUE(current.ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing resets the matrix between the cases, so the call has to replace it. If it
        // multiplied onto the old one, the last case would also carry the rotation of the second.
        vrml::setTextureTransform(c.center, c.rotation, c.scale, c.translation);
        // The call must hand back modelview mode; otherwise matrix calls that follow would change
        // the texture matrix instead of placing shapes.
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        glMatrixMode(GL_TEXTURE);
        const std::array<double, 16> m = textureMatrix();
        glMatrixMode(GL_MODELVIEW);
        // Selects the second case, which needs an exact comparison. Turning by 0.3 about a centre
        // of 0.000001 would leave offsets of about -4.5e-8 and 3.0e-7, both within the 1e-6
        // tolerance of expectMatrix.
        if (c.center.x != 0.0 && c.center.x < 1e-5) {
            // Left out, not a translation there and back that leaves a rounding.
            EXPECT_EQ(m[12], 0.0);
            EXPECT_EQ(m[13], 0.0);
        }
        expectMatrix(m, c.expected);
    }
}

// The transform of the appearance holds while the shape is drawn, and the
// matrix is the identity again afterwards.
TEST(TextureState, TextureMatrixHoldsForTheShapeOnly)
{
    DrawFixture f;
    ImagePtr image = makeImage(2, 2, 3, checkerBytes());
    vrml::RnAppearance* a = textured(f, texture(f, image.get()));
    auto* transform = f.pass.make<vrml::RnTextureTransform>();
    // Just the translation is set, so the expected matrix also relies on the node's defaults for
    // centre, rotation and scale having no effect.
    transform->translation = qwk::Point2D(0.5, 0.25);
    a->setTextureTransform(transform);
    f.add(texturedSquare(f, 1.0, 1.0), a);
    f.buildRecords();
    drawtest::ProbeRenderer probe(f.surface.get());
    // Starts as all zeros, which differs from the expected matrix on the diagonal, so the test
    // fails if the probe is not called.
    std::array<double, 16> during{};
    probe.probe = [&](const vrml::ErBGeometry&) { during = textureMatrix(); };
    probe.render(f.man().passOutput());
    expectMatrix(during, translate(0.5, 0.25).matrix());
    probe.probe = nullptr;
    // The matrix is now read outside the probe, so the test needs the context current itself.
    Current current(f);
    ASSERT_TRUE(current.ok);
    probe.render(f.man().passOutput());
    expectMatrix(textureMatrix(), identity());
}

TEST(TextureState, CombinerOfAStage)
{
    // Values set before each call, to see what the call leaves alone.
    constexpr GLint kUntouchedMode = GL_DECAL;
    // GL_ADD is not the expected result of any mode in the table, so finding it means the function
    // was not written.
    constexpr GLint kUntouchedCombine = GL_ADD;
    // OpenGL accepts 1, 2 and 4 as a scale. Any other marker would be refused and leave the old
    // value; 1 would hide the calls that reset the scale to 1.
    constexpr float kUntouchedScale = 2.0f;
    // Differs from the two alphas a call may write here: the fixed 0.5 and the 0.75 passed in.
    constexpr float kUntouchedConstant = 0.25f;
    struct Case {
        const char* name;
        int stage;
        int colorMode;
        int alphaMode;
        bool combineExtension;
        GLint mode;
        GLint combineRgb;
        GLint combineAlpha;
        float scale;
        float constant;
        GLint source0Rgb;
        // Compared just for rows whose alpha function is set. The SUBTRACT row uses this default:
        // at stage 1 its colour starts from GL_PREVIOUS but its alpha from the primary colour.
        GLint source0Alpha = GL_PRIMARY_COLOR;
    };
    // Equal codes 1/1 and 2/2 take the plain environment and leave the combiner values alone. The
    // same colour code with alpha code 0 goes through GL_COMBINE, writes the scale and leaves the
    // alpha function as it was.
    const Case cases[] = {
        {"MODULATE for colour and alpha is the plain modulate environment", 0, 1, 1, true, GL_MODULATE,
         kUntouchedCombine, kUntouchedCombine, kUntouchedScale, kUntouchedConstant, GL_TEXTURE},
        {"REPLACE for both is the plain replace environment", 0, 2, 2, true, GL_REPLACE, kUntouchedCombine,
         kUntouchedCombine, kUntouchedScale, kUntouchedConstant, GL_TEXTURE},
        {"no mode sets nothing", 0, 0, 0, true, kUntouchedMode, kUntouchedCombine, kUntouchedCombine,
         kUntouchedScale, kUntouchedConstant, GL_TEXTURE},
        {"MODULATE alone combines the colour and leaves the alpha", 0, 1, 0, true, GL_COMBINE, GL_MODULATE,
         kUntouchedCombine, 1.0f, kUntouchedConstant, GL_PRIMARY_COLOR},
        {"a later stage starts from the stage before", 1, 1, 0, true, GL_COMBINE, GL_MODULATE,
         kUntouchedCombine, 1.0f, kUntouchedConstant, GL_PREVIOUS},
        {"MODULATE2X scales by 2", 0, 3, 0, true, GL_COMBINE, GL_MODULATE, kUntouchedCombine, 2.0f,
         kUntouchedConstant, GL_PRIMARY_COLOR},
        {"MODULATE4X scales by 4", 0, 4, 0, true, GL_COMBINE, GL_MODULATE, kUntouchedCombine, 4.0f,
         kUntouchedConstant, GL_PRIMARY_COLOR},
        {"ADDSMOOTH sets only the combine mode and scale 1", 0, 9, 0, true, GL_COMBINE, kUntouchedCombine,
         kUntouchedCombine, 1.0f, kUntouchedConstant, GL_TEXTURE},
        {"BLENDDIFFUSEALPHA weighs the texture by a constant alpha of 0.5", 0, 10, 0, true, GL_COMBINE,
         GL_INTERPOLATE, kUntouchedCombine, 1.0f, 0.5f, GL_TEXTURE},
        {"BLENDFACTORALPHA weighs the texture by the MultiTexture's alpha", 0, 12, 12, true, GL_COMBINE,
         GL_INTERPOLATE, GL_INTERPOLATE, 1.0f, 0.75f, GL_TEXTURE, GL_TEXTURE},
        {"BLENDTEXTUREALPHA weighs the texture by its own alpha", 1, 11, 11, true, GL_COMBINE, GL_INTERPOLATE,
         GL_INTERPOLATE, 1.0f, kUntouchedConstant, GL_TEXTURE, GL_TEXTURE},
        {"SELECTARG1 replaces with the stage before", 1, 18, 0, true, GL_COMBINE, GL_REPLACE,
         kUntouchedCombine, 1.0f, kUntouchedConstant, GL_PREVIOUS},
        {"DOTPRODUCT3 uses the dot3 function", 0, 20, 0, true, GL_COMBINE, 0x8740, kUntouchedCombine, 1.0f,
         kUntouchedConstant, GL_PRIMARY_COLOR},
        {"SUBTRACT for the alpha starts from the primary colour", 1, 8, 8, true, GL_COMBINE, GL_SUBTRACT,
         GL_SUBTRACT, 1.0f, kUntouchedConstant, GL_PREVIOUS},
        {"without the combine extension every stage modulates", 1, 4, 0, false, GL_MODULATE,
         kUntouchedCombine, kUntouchedCombine, kUntouchedScale, kUntouchedConstant, GL_TEXTURE},
    };
    DrawFixture f;
    Current current(f);
    ASSERT_TRUE(current.ok);
    vrml::OgRenderer& renderer = f.man().renderer();
    // The loop switches this flag and puts it back to true, which is the right value to restore
    // only because it is asserted here.
    ASSERT_TRUE(renderer.openGl().hasTexEnvCombine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float untouchedColour[4] = {0, 0, 0, kUntouchedConstant};
        // The environment persists on the unit, so the markers are written again for each case;
        // otherwise a row could see what the row before it left.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, kUntouchedMode);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, kUntouchedCombine);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, kUntouchedCombine);
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, kUntouchedScale);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, untouchedColour);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);

        renderer.openGl().hasTexEnvCombine = c.combineExtension;
        // The stage chooses the sources, not the unit. The rows for stage 1 are written to and
        // read from the unit already active, so a caller has to select the unit first.
        renderer.setTextureCombiner(c.stage, c.colorMode, c.alphaMode, 0.75f);
        renderer.openGl().hasTexEnvCombine = true;
        // OpenGL ignores a call with a refused value and records an error. Without this check such
        // a call could pass as a value left alone.
        EXPECT_EQ(vrml::checkGlError(), "");

        EXPECT_EQ(envValue(GL_TEXTURE_ENV_MODE), c.mode);
        EXPECT_EQ(envValue(GL_COMBINE_RGB), c.combineRgb);
        EXPECT_EQ(envValue(GL_COMBINE_ALPHA), c.combineAlpha);
        EXPECT_EQ(envValue(GL_SOURCE0_RGB), c.source0Rgb);
        if (c.combineAlpha != kUntouchedCombine) {
            EXPECT_EQ(envValue(GL_SOURCE0_ALPHA), c.source0Alpha);
        }
        // Interpolation gives source 0 the weight w and source 1 the weight 1 - w. With the
        // constant alpha 0.75 the result is three quarters texture and one quarter colour so far.
        if (c.combineRgb == GL_INTERPOLATE) {
            // The colour so far takes the other weight.
            EXPECT_EQ(envValue(GL_SOURCE1_RGB), c.stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS);
        }
        float scale = 0;
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &scale);
        EXPECT_EQ(scale, c.scale);
        float colour[4] = {};
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[3], c.constant);
    }
}

// "OFF" keeps the unit on but gives it neither a combiner nor a texture.
TEST(TextureState, OffLeavesTheUnitEnabledWithoutACombiner)
{
    DrawFixture f;
    Current current(f);
    ASSERT_TRUE(current.ok);
    ImagePtr image = makeImage(2, 2, 3, checkerBytes());
    vrml::ErMultiTexture multi(nullptr);
    multi.textures.push_back(std::make_unique<vrml::ErTexture>(nullptr));
    multi.textures.back()->setImage(image.get());
    multi.colorModeCodes.add(17);
    multi.alphaModeCodes.add(0);
    // GL_DECAL marks an environment that was not written, and the disabled unit shows that the
    // call itself enables texturing.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glDisable(GL_TEXTURE_2D);

    vrml::OgRenderer& renderer = f.man().renderer();
    // False although the picture has three components: a stage that is off does not count as a
    // colour texture. Nor is its picture uploaded, as the empty cache below shows.
    EXPECT_FALSE(renderer.applyTextures(nullptr, &multi, nullptr, nullptr, false, 0.0));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(envValue(GL_TEXTURE_ENV_MODE), GL_DECAL);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(renderer.textureCache().size(), 0u);
}

TEST(TextureState, CoordinateGenerationModes)
{
    // GL_REFLECTION_MAP is none of the modes the generator sets.
    constexpr GLint kUntouched = GL_REFLECTION_MAP;
    struct Case {
        std::vector<int> modes;
        GLint generation;
        GLenum plane;
        bool enabled;
    };
    // A plane of 0 means there is no plane to compare.
    const Case cases[] = {
        {{1, 5, 10, 11}, GL_SPHERE_MAP, 0, true},
        {{6, 8}, GL_OBJECT_LINEAR, GL_OBJECT_PLANE, true},
        {{2, 3, 4, 7, 9}, GL_EYE_LINEAR, GL_EYE_PLANE, true},
        {{0, 12}, kUntouched, 0, false},
    };
    DrawFixture f;
    Current current(f);
    ASSERT_TRUE(current.ok);
    // OpenGL transforms an eye plane by the inverse of the modelview matrix when it is set. With
    // the identity, the query returns the plane as it was passed.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (const Case& c : cases) {
        for (int mode : c.modes) {
            SCOPED_TRACE(mode);
            // A plane along z differs from both expected planes, so one that was not set is
            // noticed.
            const double otherPlane[4] = {0, 0, 1, 0};
            for (GLenum coord : {GL_S, GL_T}) {
                glTexGeni(coord, GL_TEXTURE_GEN_MODE, kUntouched);
                glTexGendv(coord, GL_OBJECT_PLANE, otherPlane);
                glTexGendv(coord, GL_EYE_PLANE, otherPlane);
            }
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);

            vrml::setTexGenMode(mode);
            for (GLenum coord : {GL_S, GL_T}) {
                GLint generation = 0;
                glGetTexGeniv(coord, GL_TEXTURE_GEN_MODE, &generation);
                EXPECT_EQ(generation, c.generation);
                if (c.plane != 0) {
                    double plane[4] = {};
                    // Plane (1, 0, 0) for s and (0, 1, 0) for t make the coordinates follow x and
                    // y.
                    glGetTexGendv(coord, c.plane, plane);
                    EXPECT_EQ(plane[0], coord == GL_S ? 1.0 : 0.0);
                    EXPECT_EQ(plane[1], coord == GL_T ? 1.0 : 0.0);
                    EXPECT_EQ(plane[2], 0.0);
                }
            }
            EXPECT_EQ(glIsEnabled(GL_TEXTURE_GEN_S) == GL_TRUE, c.enabled);
            EXPECT_EQ(glIsEnabled(GL_TEXTURE_GEN_T) == GL_TRUE, c.enabled);
        }
    }
}

// After a textured and a multi-textured shape, one with generated
// coordinates, no unit keeps a texture, generation or another unit selected.
TEST(TextureState, ShapesLeaveNoTextureBoundAndGenerationOff)
{
    DrawFixture f;
    ImagePtr checker = makeImage(2, 2, 3, checkerBytes());
    ImagePtr white = uniformImage(3, {255, 255, 255});
    vrml::RnBGeometry* generated = texturedSquare(f, 1.0, 1.0);
    qwk::BgVertsSetter(generated->geom().verts()).setTexGenMode(0, L"COORD", qwk::DoubleList());
    f.addAt(qwk::Point3D(-2, 0, 0), generated, textured(f, texture(f, checker.get())));
    f.addAt(qwk::Point3D(2, 0, 0), texturedSquare(f, 1.0, 1.0, 2),
            textured(f, multiTexture(f, {texture(f, checker.get()), texture(f, white.get())},
                                     {L"MODULATE", L"MODULATE"})));
    f.frame();
    // Three texture nodes give two entries: the single texture and the first stage use the same
    // picture, flags and transparency.
    EXPECT_EQ(f.man().renderer().textureCache().size(), 2u);

    Current current(f);
    ASSERT_TRUE(current.ok);
    vrml::OpenGl& gl = f.man().renderer().openGl();
    ASSERT_TRUE(gl.hasUnitEntryPoints());
    // With a single unit the second stage would be left out, and the checks on unit 1 would show
    // nothing.
    ASSERT_GE(gl.textureUnits, 2);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    for (int unit = 0; unit < 2; ++unit) {
        SCOPED_TRACE(unit);
        // Binding, enabling and generation belong to a unit, so each must be selected before it is
        // queried.
        gl.activeTexture(unsigned(GL_TEXTURE0 + unit));
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
    }
    gl.activeTexture(GL_TEXTURE0);
}

// Two MODULATE stages show the product of their textures, and a single
// texture drawn after them is on unit 0 again with its own coordinates.
TEST(TextureState, MultiTextureModulatesAndASingleTextureFollowsOnUnitZero)
{
    DrawFixture f;
    ImagePtr first = uniformImage(3, {255, 128, 64});
    ImagePtr second = uniformImage(3, {128, 255, 255});
    ImagePtr checker = makeImage(2, 2, 3, checkerBytes());
    f.addAt(qwk::Point3D(-2, 0, 0), texturedSquare(f, 1.9, 1.0, 2),
            textured(f, multiTexture(f, {texture(f, first.get()), texture(f, second.get())},
                                     {L"MODULATE", L"MODULATE"})));
    f.addAt(qwk::Point3D(2, 0, 0), texturedSquare(f, 1.9, 1.0), textured(f, texture(f, checker.get())));
    f.frame();
    // The product per channel: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128 and 64 * 255 / 255 =
    // 64.
    EXPECT_TRUE(drawtest::near(f.pixel(16, 32), {{128, 128, 64}})) << f.pixel(16, 32);
    // The view is about 8.28 wide, so columns 40 and 55 lie near x = 1.1 and 3.0, either side of
    // the square's centre at 2. Rows 25 and 40 lie below and above y = 0, which gives one sample
    // per texel.
    const std::vector<drawtest::Rgb> quarters{f.pixel(40, 25), f.pixel(55, 25), f.pixel(40, 40),
                                              f.pixel(55, 40)};
    const std::vector<drawtest::Rgb> expected{kRed, kGreen, kBlue, kWhite};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(drawtest::near(quarters[i], expected[i])) << i << ": " << quarters[i];
}

// A MultiTexture without modes modulates every texture, as MODULATE would.
TEST(TextureState, TexturesWithoutAModeEntryModulate)
{
    DrawFixture f;
    ImagePtr first = uniformImage(3, {255, 128, 64});
    ImagePtr second = uniformImage(3, {128, 255, 255});
    f.add(texturedSquare(f, kCoveringHalfSide, 1.0, 2),
          textured(f, multiTexture(f, {texture(f, first.get()), texture(f, second.get())}, {L"MODULATE"})));
    f.frame();
    // The first texture alone would show 255, 128, 64 and the second alone 128, 255, 255, so the
    // product proves that both stages took part.
    EXPECT_TRUE(drawtest::near(f.centre(), {{128, 128, 64}})) << "one entry for two textures: " << f.centre();

    DrawFixture none;
    none.add(
        texturedSquare(none, kCoveringHalfSide, 1.0, 2),
        textured(none, multiTexture(none, {texture(none, first.get()), texture(none, second.get())}, {})));
    none.frame();
    EXPECT_TRUE(drawtest::near(none.centre(), {{128, 128, 64}})) << "no entries: " << none.centre();
}

// Stages beyond the platform's units are left out; without the unit entry
// points the first texture is bound on the current unit.
TEST(TextureState, AMultiTextureUsesTheUnitsThereAre)
{
    struct Case {
        const char* name;
        int units;
        bool entryPoints;
        size_t textures;
    };
    const Case cases[] = {
        {"two units for two stages", 2, true, 2},
        {"one unit", 1, true, 1},
        {"no entry points", 8, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        Current current(f);
        ASSERT_TRUE(current.ok);
        ImagePtr first = makeImage(2, 2, 3, checkerBytes());
        ImagePtr second = uniformImage(3, {255, 255, 255});
        vrml::ErMultiTexture multi(nullptr);
        for (qwk::ImageHandle* image : {first.get(), second.get()}) {
            multi.textures.push_back(std::make_unique<vrml::ErTexture>(nullptr));
            multi.textures.back()->setImage(image);
            multi.colorModeCodes.add(1);
            multi.alphaModeCodes.add(0);
        }
        vrml::OgRenderer& renderer = f.man().renderer();
        vrml::OpenGl& gl = renderer.openGl();
        // Kept because the test needs the function to select unit 0 even in the case that hides it
        // from the renderer.
        const vrml::OpenGl::ActiveTextureFn activeTexture = gl.activeTexture;
        // Not restored, since every case builds its own fixture and renderer. In the last case the
        // count of 8 has no effect: without the entry point one texture is used.
        gl.textureUnits = c.units;
        if (!c.entryPoints)
            gl.activeTexture = nullptr;

        renderer.applyTextures(nullptr, &multi, nullptr, nullptr, false, 0.0);
        // Put back before the checks, which call through this pointer.
        gl.activeTexture = activeTexture;
        // The cache size counts the stages that were uploaded; one without a unit does not even
        // get a texture.
        EXPECT_EQ(renderer.textureCache().size(), c.textures);
        gl.activeTexture(GL_TEXTURE0);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        ASSERT_NE(multi.textures[0]->texture(), nullptr);
        EXPECT_EQ(GLuint(bound), multi.textures[0]->texture()->name());
        // Unbinding has to run under the same conditions as applying, so the entry point is hidden
        // again for this call.
        if (!c.entryPoints)
            gl.activeTexture = nullptr;
        renderer.unbindTextures(nullptr, &multi);
        gl.activeTexture = activeTexture;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
    }
}
