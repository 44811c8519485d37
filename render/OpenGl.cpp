/*
 * Manages an OpenGL context on a drawing surface and wraps the fixed-function state for lights,
 * fog, materials and frames. createContext makes the surface current, probes version, limits and
 * entry points, then sets the state that later calls build on; the other calls that issue OpenGL
 * commands need the context current as well. Lights share a table of eight slots: a setter claims
 * one and returns its number, which the caller hands back to free it. Blending and lighting carry
 * over from call to call, so the order of frame reset, material and lighting calls matters.
 */
#include "render/OpenGl.h"

#include "base/Colors.h"
#include "base/ImageMan.h"
#include "base/Points.h"
#include "render/DrawingSurface.h"
#include "render/LightValues.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace vrml {

namespace {

// The leading decimal number of the text, or 1 when it starts with none.
int leadingNumber(const std::string& text)
{
    // The fallback of 1 lets an empty or odd version text still yield a usable number. Parsing
    // stops at the first non-digit, so "5.2" gives 5.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return 1;
    return std::atoi(text.c_str());
}

const char* glText(GLenum name)
{
    // glGetString returns null on failure, for instance without a current context; callers get an
    // empty text instead.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

void appendWords(std::vector<std::string>& out, const char* text)
{
    // Splits at white space, so that extension names can later be compared as whole words and not
    // as substrings of longer names.
    std::istringstream words(text ? text : "");
    std::string word;
    while (words >> word)
        out.push_back(word);
}

// The lighting equation weighs the diffuse and the specular term of a light
// alike by its colour times its intensity.
void setLightColours(GLenum light, const qwk::Color3F& color, double ambientIntensity, double intensity)
{
    // The ambient term is scaled by ambientIntensity alone, so a light of intensity 0 can still
    // add ambient light.
    const float ambient[4] = {float(color.r * ambientIntensity), float(color.g * ambientIntensity),
                              float(color.b * ambientIntensity), 1.0f};
    const float direct[4] = {float(color.r * intensity), float(color.g * intensity),
                             float(color.b * intensity), 1.0f};
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, direct);
    glLightfv(light, GL_SPECULAR, direct);
}

void setAttenuation(GLenum light, float constant, float linear, float quadratic)
{
    glLightf(light, GL_CONSTANT_ATTENUATION, constant);
    glLightf(light, GL_LINEAR_ATTENUATION, linear);
    glLightf(light, GL_QUADRATIC_ATTENUATION, quadratic);
}

void setLocalPosition(GLenum light, const qwk::Point3D& location)
{
    // With w = 1 this is a place, not a direction. OpenGL transforms it by the model-view matrix
    // current at this call, so that matrix must already be the one the location refers to.
    const float position[4] = {float(location.x), float(location.y), float(location.z), 1.0f};
    glLightfv(light, GL_POSITION, position);
}

// What a point and a spot light share: switched on, coloured, placed, and
// dimmed to half at the radius on top of the node's own attenuation.
void setLocalLight(GLenum light, double ambientIntensity, const qwk::Point3D& attenuation,
                   const qwk::Color3F& color, double intensity, const qwk::Point3D& location, double radius)
{
    glEnable(light);
    setLightColours(light, color, ambientIntensity, intensity);
    setLocalPosition(light, location);
    // The radius adds 0.5 / radius² to the quadratic factor, which makes 0.5 in the divisor at a
    // distance of one radius. A radius of 10 adds 0.005.
    setAttenuation(light, float(attenuation.x), float(attenuation.y),
                   float(0.5 / (radius * radius) + attenuation.z));
}

} // namespace

bool OpenGl::createContext(DrawingSurface* surface, bool, FontMan*)
{
    surface_ = surface;
    bool wasCurrent = false;
    // The probing and the default state below both need a current context. On failure the surface
    // stays remembered, until destroyContext or another createContext replaces it.
    if (!makeCurrent(wasCurrent))
        return false;
    probeExtensions();
    setDefaultState();
    checkGlError();
    // Leaves the context as it was found: it is released here only if this call made it current.
    if (!wasCurrent)
        release();
    return true;
}

void OpenGl::destroyContext()
{
    // The release must come before the pointer is cleared, since release goes through the surface.
    if (current && surface_)
        release();
    surface_ = nullptr;
}

bool OpenGl::makeCurrent(bool& wasCurrent)
{
    // wasCurrent tells the caller whether to release afterwards. It is false on every failure, and
    // also when the context had to be switched to here.
    wasCurrent = false;
    if (!surface_ || closing)
        return false;
    wasCurrent = surface_->isCurrent();
    if (!wasCurrent && !surface_->makeCurrent())
        return false;
    current = true;
    return true;
}

void OpenGl::release()
{
    if (surface_)
        surface_->doneCurrent();
    current = false;
}

void OpenGl::probeExtensions()
{
    const std::string versionText = glText(GL_VERSION);
    const size_t dot = versionText.find('.');
    // Encodes the version as major * 100 + minor: "2.1.0" becomes 201 and "1.5" becomes 105.
    // Without a dot the minor number counts as 1, so an empty text gives 101.
    const int major = leadingNumber(versionText.substr(0, dot));
    const int minor = dot == std::string::npos ? 1 : leadingNumber(versionText.substr(dot + 1));
    version = major * 100 + minor;

    // Cleared first, so that probing again does not pile up names from an earlier context.
    extensions.clear();
    appendWords(extensions, glText(GL_EXTENSIONS));
    appendWords(extensions, reinterpret_cast<const char*>(gluGetString(GLU_EXTENSIONS)));

    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // A query that yields nothing leaves the previous limit in place. The limit is then passed on
    // to the image manager.
    if (size > 0)
        maxTextureSize = size;
    qwk::ImageMan::instance()->setMaxTextureSize(maxTextureSize);
    // Starts at 1 because a failed query leaves the variable untouched.
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    textureUnits = std::max(1, int(units));

    auto has = [this](const char* name) {
        return std::find(extensions.begin(), extensions.end(), name) != extensions.end();
    };
    hasMultitexture = has("GL_ARB_multitexture");
    hasTexEnvCombine = has("GL_ARB_texture_env_combine");
    hasTexEnvDot3 = has("GL_ARB_texture_env_dot3");
    hasTexEnvCrossbar = has("GL_ARB_texture_env_crossbar");

    // Entry points are looked up through the surface, so it must be set and current by now.
    multiTexCoord2f = reinterpret_cast<MultiTexCoord2fFn>(surface_->getProcAddress("glMultiTexCoord2f"));
    activeTexture = reinterpret_cast<ActiveTextureFn>(surface_->getProcAddress("glActiveTexture"));
    // Without a way to select units only the first one is ever used.
    if (!hasUnitEntryPoints())
        textureUnits = 1;

    // Buffer objects are core from 1.5 on and an extension, with suffixed
    // names, before.
    genBuffers = nullptr;
    deleteBuffers = nullptr;
    bindBuffer = nullptr;
    bufferData = nullptr;
    bufferSubData = nullptr;
    mapBuffer = nullptr;
    unmapBuffer = nullptr;
    // Version 105 and up uses the plain names, an older one with the extension uses names such as
    // glGenBuffersARB, and otherwise the null suffix leaves all the pointers null.
    const char* suffix = version >= 105 ? "" : has("GL_ARB_vertex_buffer_object") ? "ARB" : nullptr;
    if (suffix) {
        auto entry = [this, suffix](const char* name) {
            return surface_->getProcAddress((std::string(name) + suffix).c_str());
        };
        genBuffers = reinterpret_cast<GenBuffersFn>(entry("glGenBuffers"));
        deleteBuffers = reinterpret_cast<DeleteBuffersFn>(entry("glDeleteBuffers"));
        bindBuffer = reinterpret_cast<BindBufferFn>(entry("glBindBuffer"));
        bufferData = reinterpret_cast<BufferDataFn>(entry("glBufferData"));
        bufferSubData = reinterpret_cast<BufferSubDataFn>(entry("glBufferSubData"));
        mapBuffer = reinterpret_cast<MapBufferFn>(entry("glMapBuffer"));
        unmapBuffer = reinterpret_cast<UnmapBufferFn>(entry("glUnmapBuffer"));
    }
}

void OpenGl::setDefaultState()
{
    glFrontFace(GL_CCW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Back faces are lit with reversed normals and so are not left dark.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    // Normals are brought back to unit length after the model-view transform, which would
    // otherwise let scaling change the brightness.
    glEnable(GL_NORMALIZE);
    // Sets just the blend factors; blending itself is switched on in setMaterial and off in
    // resetFrameState.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
}

void OpenGl::resetFrameState()
{
    glEnable(GL_DEPTH_TEST);
    // Must precede the clear: with depth writes off, glClear would leave the depth buffer
    // unchanged.
    glDepthMask(GL_TRUE);
    glEnable(GL_ALPHA_TEST);
    // Only fragments with an alpha of exactly 1 pass while this test is in force, so a frame
    // starts with opaque drawing.
    glAlphaFunc(GL_EQUAL, 1.0f);
    glDisable(GL_BLEND);
    transparentPass = false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    verticesSinceFlush_ = 0;
    checkGlError();
}

void OpenGl::countVerticesSent(int count, int batch)
{
    // Flushes once the running total reaches batch, then starts again from zero. With a batch of
    // 1000, two calls of 600 flush at 1200, and the extra 200 are not carried over.
    verticesSinceFlush_ += count;
    if (verticesSinceFlush_ < batch)
        return;
    glFlush();
    verticesSinceFlush_ = 0;
}

int OpenGl::allocLightSlot(int kind)
{
    // Takes the lowest free slot. Eight is the number of lights that OpenGL guarantees at least;
    // when all are taken the result is -1 and the light setters change nothing.
    for (int i = 0; i < 8; ++i) {
        if (lightSlots[i] == kGlLightFree) {
            lightSlots[i] = kind;
            return i;
        }
    }
    return -1;
}

void OpenGl::freeLightSlot(int slot)
{
    // Numbers out of range, including the -1 of a failed allocation, and slots already free are
    // ignored.
    if (slot < 0 || slot >= 8 || lightSlots[slot] == kGlLightFree)
        return;
    glDisable(GLenum(GL_LIGHT0 + slot));
    lightSlots[slot] = kGlLightFree;
}

void OpenGl::freeAllLightSlots()
{
    for (int i = 0; i < 8; ++i)
        freeLightSlot(i);
}

int OpenGl::setDirectionalLight(const DirLightValues& values)
{
    const int slot = allocLightSlot(kGlLightDirectional);
    if (slot < 0)
        return -1;
    const GLenum light = GLenum(GL_LIGHT0 + slot);
    glEnable(light);
    setLightColours(light, values.color, values.ambientIntensity, values.intensity);
    // w = 0: a light at infinity, shining along the direction.
    const qwk::Point3D& direction = values.direction;
    // OpenGL wants the vector towards the light, hence the negation: a direction of (0, 0, -1)
    // gives a position of (0, 0, 1, 0).
    const float position[4] = {float(-direction.x), float(-direction.y), float(-direction.z), 0.0f};
    glLightfv(light, GL_POSITION, position);
    setAttenuation(light, 1.0f, 0.0f, 0.0f);
    // A cutoff of 180 turns the cone off. It has to be set because the slot may last have held a
    // spot light, whose cone would otherwise remain.
    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    glLightf(light, GL_SPOT_EXPONENT, 0.0f);
    checkGlError();
    return slot;
}

int OpenGl::setPointLight(const PointLightValues& values)
{
    const int slot = allocLightSlot(kGlLightPoint);
    if (slot < 0)
        return -1;
    const GLenum light = GLenum(GL_LIGHT0 + slot);
    setLocalLight(light, values.ambientIntensity, values.attenuation, values.color, values.intensity,
                  values.location, values.radius);
    // Clears the cone a spot light may have left in this slot.
    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    glLightf(light, GL_SPOT_EXPONENT, 0.0f);
    checkGlError();
    return slot;
}

int OpenGl::setSpotLight(const SpotLightValues& values)
{
    const int slot = allocLightSlot(kGlLightSpot);
    if (slot < 0)
        return -1;
    const GLenum light = GLenum(GL_LIGHT0 + slot);
    setLocalLight(light, values.ambientIntensity, values.attenuation, values.color, values.intensity,
                  values.location, values.radius);
    const double beamWidth = values.beamWidth;
    const double cutOffAngle = values.cutOffAngle;
    // Converts radians to the degrees OpenGL expects.
    glLightf(light, GL_SPOT_CUTOFF, float(cutOffAngle * 57.29577951308232));
    // The intensity halves at the beam width.
    double exponent = 0.0;
    // OpenGL dims by the cosine of the off-axis angle raised to the exponent, so solving for one
    // half gives ln 2 / -ln(cos(beamWidth)). A beam width of π/3 has a cosine of 0.5 and gives 1;
    // one of 0.1 would give about 138 and is capped at 128, OpenGL's maximum. The limit just under
    // π/2 keeps the cosine above zero, and a beam as wide as the cone keeps an exponent of 0,
    // which means even light.
    if (beamWidth < cutOffAngle && beamWidth < 1.5607963267948965)
        exponent = std::min(128.0, std::log(2.0) / -std::log(std::cos(beamWidth)));
    glLightf(light, GL_SPOT_EXPONENT, float(exponent));
    const qwk::Point3D& direction = values.direction;
    const float spotDirection[3] = {float(direction.x), float(direction.y), float(direction.z)};
    // Like the position, the direction is transformed by the current model-view matrix.
    glLightfv(light, GL_SPOT_DIRECTION, spotDirection);
    checkGlError();
    return slot;
}

void OpenGl::setFog(const FogValues& fog)
{
    const bool linear = fog.linear;
    // A range of zero or less becomes 1, which keeps the division below defined.
    const double visibilityRange = fog.visibilityRange > 0.0 ? fog.visibilityRange : 1.0;
    glFogi(GL_FOG_MODE, linear ? GL_LINEAR : GL_EXP);
    const float fogColor[4] = {fog.color.r, fog.color.g, fog.color.b, 1.0f};
    glFogfv(GL_FOG_COLOR, fogColor);
    // Exponential fog keeps a share of e^(-density * distance) of the object's colour, so ln 10 /
    // range leaves a tenth at the visibility range. A range of 10 gives about 0.23; ranges below
    // about 2.3 are clamped to 1. Linear mode ignores the density and uses start and end instead.
    const double density = linear ? 0.35 : std::clamp(std::log(10.0) / visibilityRange, 0.0, 1.0);
    glFogf(GL_FOG_DENSITY, float(density));
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, float(fog.startDistance));
    glFogf(GL_FOG_END, float(visibilityRange));
    glEnable(GL_FOG);
    checkGlError();
}

bool OpenGl::setLighting(bool on)
{
    // The previous setting is returned so that a caller can restore it afterwards.
    const bool previous = lightingOn;
    if (on)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    lightingOn = on;
    return previous;
}

void OpenGl::setMaterial(double ambientIntensity, const qwk::Color3F& diffuse, const qwk::Color3F& emissive,
                         double shininess, const qwk::Color3F& specular, double transparency,
                         int largestComponents)
{
    // Transparency becomes alpha: 0.25 gives 0.75. An alpha below 1 fails the equality test set in
    // resetFrameState while that is in force.
    const float a = float(1.0 - transparency);
    const float ambient[4] = {float(diffuse.r * ambientIntensity), float(diffuse.g * ambientIntensity),
                              float(diffuse.b * ambientIntensity), a};
    const float diffuseRgba[4] = {diffuse.r, diffuse.g, diffuse.b, a};
    const float specularRgba[4] = {specular.r, specular.g, specular.b, a};
    // Blending is wanted for a transparent material or for a picture with 2 or 4 components, which
    // are those with alpha. It is switched on here but not off again, so it lasts beyond this
    // material.
    if (transparentPass &&
        (std::fabs(transparency) > 1e-5 || largestComponents == 2 || largestComponents == 4))
        glEnable(GL_BLEND);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuseRgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specularRgba);
    // Maps the 0 to 1 shininess onto OpenGL's range of 0 to 128, so 0.2 becomes 25.6.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, float(std::min(128.0, shininess * 128.0)));

    auto nearBlack = [](const qwk::Color3F& c) {
        return std::fabs(c.r) <= 1e-5f && std::fabs(c.g) <= 1e-5f && std::fabs(c.b) <= 1e-5f;
    };
    if (nearBlack(diffuse) && nearBlack(specular)) {
        // Nothing reflects: the shape shows its emissive colour, unlit.
        setLighting(false);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, diffuseRgba);
        glColor4f(emissive.r, emissive.g, emissive.b, a);
    } else {
        const float emission[4] = {emissive.r, emissive.g, emissive.b, a};
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
        // The current colour is set as well, for drawing that takes its colour from there and not
        // from the material.
        glColor4f(diffuse.r, diffuse.g, diffuse.b, a);
    }
}

std::string glErrorText(unsigned code)
{
    switch (code) {
    case 0:
        return "";
    case GL_INVALID_ENUM:
        return "OpenGl Error! : Invalid enum";
    case GL_INVALID_VALUE:
        return "OpenGl Error! : Invalid value";
    case GL_INVALID_OPERATION:
        return "OpenGl Error! : Invalid operation";
    case GL_STACK_OVERFLOW:
        return "OpenGl Error! : Stack overflow";
    case GL_STACK_UNDERFLOW:
        return "OpenGl Error! : Stack underflow";
    case GL_OUT_OF_MEMORY:
        return "OpenGl Error! : Out of memory";
    default:
        return "OpenGl Error! : Unknown type";
    }
}

void restoreListState()
{
    glCullFace(GL_BACK);
    glShadeModel(GL_SMOOTH);
    // Resets the texture matrix of the active unit, then returns to the model-view mode so that
    // later matrix calls do not alter the texture matrix.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    checkGlError();
}

std::string checkGlError()
{
    // Reading the error also clears it, so callers that drop the result still keep an old error
    // from showing up in a later check. The text is empty when there is no error and ends in a
    // line break otherwise.
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR)
        return "";
    return glErrorText(code) + "\n";
}

} // namespace vrml
