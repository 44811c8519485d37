// The renderer's hold on one drawing surface's OpenGL context: making it
// current, the light slots, the extension probe and the global state it sets.
#pragma once

#include <string>
#include <vector>

namespace qwk {
struct Color3F;
struct Point3D;
} // namespace qwk

namespace vrml {

class DrawingSurface;
class FontMan;
class GlFont;
struct DirLightValues;
struct FogValues;
struct PointLightValues;
struct SpotLightValues;

// The kind of light held by an OpenGL light slot.
enum GlLightKind : int { kGlLightFree = 0, kGlLightDirectional = 1, kGlLightPoint = 2, kGlLightSpot = 3 };

class OpenGl {
  public:
    using ActiveTextureFn = void (*)(unsigned unit);
    using MultiTexCoord2fFn = void (*)(unsigned unit, float s, float t);
    using GenBuffersFn = void (*)(int count, unsigned* names);
    using DeleteBuffersFn = void (*)(int count, const unsigned* names);
    using BindBufferFn = void (*)(unsigned target, unsigned name);
    using BufferDataFn = void (*)(unsigned target, long size, const void* data, unsigned usage);
    using BufferSubDataFn = void (*)(unsigned target, long offset, long size, const void* data);
    using MapBufferFn = void* (*)(unsigned target, unsigned access);
    using UnmapBufferFn = unsigned char (*)(unsigned target);

    OpenGl() = default;
    OpenGl(const OpenGl&) = delete;
    OpenGl& operator=(const OpenGl&) = delete;
    virtual ~OpenGl() = default;

    // Binds the wrapper to the surface, which owns the context: makes it
    // current, probes, sets the default state and releases it. False when the
    // context cannot be made current (nothing will be drawn then).
    bool createContext(DrawingSurface* surface, bool offScreen, FontMan* fonts);
    // Forgets the surface; the surface keeps its context.
    void destroyContext();
    // False without a surface, once closing, or when the surface refuses.
    // wasCurrent tells whether the context already was current, so that
    // nested users leave it current.
    bool makeCurrent(bool& wasCurrent);
    // Makes no context current and clears the current flag.
    void release();
    DrawingSurface* surface() const { return surface_; }

    void probeExtensions();
    void setDefaultState();
    void resetFrameState();

    // First free slot 0..7 for the kind, -1 when all are taken.
    int allocLightSlot(int kind);
    // Switches the slot's light off and frees the slot.
    void freeLightSlot(int slot);
    void freeAllLightSlots();
    // Each light takes a free slot of its kind; the slot, -1 when none is free.
    int setDirectionalLight(const DirLightValues& values);
    int setPointLight(const PointLightValues& values);
    int setSpotLight(const SpotLightValues& values);
    void setFog(const FogValues& fog);
    // Returns the previous state.
    bool setLighting(bool on);
    void setMaterial(double ambientIntensity, const qwk::Color3F& diffuse, const qwk::Color3F& emissive,
                     double shininess, const qwk::Color3F& specular, double transparency,
                     int largestComponents);

    // Whether texture units can be selected: both multi-texture entry points exist.
    bool hasUnitEntryPoints() const { return activeTexture && multiTexCoord2f; }
    // Whether a buffer object can be filled through a mapping: both entry points exist.
    bool hasBufferMapping() const { return mapBuffer && unmapBuffer; }
    // Whether vertex data can be held in buffer objects: every entry point exists.
    bool hasBufferObjects() const
    {
        return genBuffers && deleteBuffers && bindBuffer && bufferData && bufferSubData;
    }

    // Counts vertices sent to be drawn and flushes once batch vertices have
    // gone since the last flush. A software OpenGL bins every primitive of
    // a frame before it draws any: flushing every so many vertices keeps
    // those bins small, whether the vertices come from one large mesh or
    // from many small ones.
    void countVerticesSent(int count, int batch = kFlushVertices);
    // The vertices sent between two flushes; a whole number of triangles and
    // of quads.
    static constexpr int kFlushVertices = 12 * 8192;
    // The batch of draws that fill buffer objects: the buffers' memory comes
    // on top of the binned primitives then, so those are flushed four times
    // as often (10,000 meshes of 100 triangles: 38 MB less at peak). Later
    // frames keep the larger batch, whose fewer flushes draw faster.
    static constexpr int kFillingFlushVertices = kFlushVertices / 4;

    // Reserves the font's 128 display lists on this context and compiles its
    // glyphs from the face its metrics came from; makes the context current
    // when it is not. False, leaving the font without lists, when the context
    // cannot be made current or the glyphs cannot be built.
    bool buildFont(GlFont& font);

    int lightSlots[8] = {};
    bool displayListsOn = true;
    // Faces, lines and points go to OpenGL as client arrays; off, one vertex
    // at a time. Both give the same vertices and so the same pictures.
    bool vertexArraysOn = true;
    // Meshes are drawn each frame from buffer objects filled once instead of
    // from a display list, which would hold a second copy of their arrays
    // and takes longer to compile; off (or without buffer objects), every
    // mesh is compiled into a list. Both give the same pictures.
    bool bufferObjectsOn = true;
    // The fewest vertices a mesh has to have to be drawn from buffer
    // objects; smaller ones are compiled into a list.
    int bufferMinVertices = 1;
    // Buffer objects are filled by writing into a mapping of them, without a
    // copy of their arrays on the side; off (or without the entry points,
    // or when a mapping fails), batch by batch through a staging copy. Both
    // give the same pictures.
    bool bufferMappingOn = true;
    bool current = false;
    bool closing = false;
    bool transparentPass = false;
    bool lightingOn = false;
    ActiveTextureFn activeTexture = nullptr;
    MultiTexCoord2fFn multiTexCoord2f = nullptr;
    GenBuffersFn genBuffers = nullptr;
    DeleteBuffersFn deleteBuffers = nullptr;
    BindBufferFn bindBuffer = nullptr;
    BufferDataFn bufferData = nullptr;
    BufferSubDataFn bufferSubData = nullptr;
    MapBufferFn mapBuffer = nullptr;
    UnmapBufferFn unmapBuffer = nullptr;
    int version = 100;
    std::vector<std::string> extensions;
    int maxTextureSize = 512;
    int textureUnits = 1;
    bool hasMultitexture = false;
    bool hasTexEnvCombine = false;
    bool hasTexEnvDot3 = false;
    bool hasTexEnvCrossbar = false;

  private:
    DrawingSurface* surface_ = nullptr;
    int verticesSinceFlush_ = 0;
};

// Reads and clears the OpenGL error code: its text with a line feed, empty
// when there was no error.
std::string checkGlError();
// The text for one error code ("" for 0).
std::string glErrorText(unsigned code);
// The state a shape leaves after its list or its text: back faces culled,
// smooth shading, an identity texture matrix, model-view current.
void restoreListState();

} // namespace vrml
