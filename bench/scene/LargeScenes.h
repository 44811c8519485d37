// Scenes of the shapes users open, generated as X3D classic text of a given
// size: node-heavy (many small groups), array-heavy (large face sets) and mixed.
#pragma once

#include "base/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace largescenes {

// Builds X3D text by appending to one string, with coordinates, colours and indices drawn from a
// generator with a fixed seed, so the same arguments give the same text on each run. sceneOfShape
// picks a scene builder, whose loop tests the size before adding a whole group or shape; the text
// therefore ends complete, usually a little past the size asked for. The helpers share one Numbers
// by reference and each draw advances it, so adding, dropping or reordering a draw changes the
// numbers that follow.
enum class Shape { NodeHeavy, ArrayHeavy, Mixed };

struct SceneText {
    std::string text;
    // Added up by the builders from fixed amounts per block of text, not by parsing, so a change
    // to the nodes in a template needs the same change in its count.
    int64_t nodes = 0;
};

// A fixed sequence of numbers, the same on every run.
class Numbers {
  public:
    explicit Numbers(uint32_t seed) : seed_(seed) {}
    // In [0, 1).
    double next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on.
        seed_ = seed_ * 1664525u + 1013904223u;
        // The low 8 bits, the least random of such a generator, are dropped; the other 24 fit a
        // double exactly, so the result stays below 1. Seed 17 becomes 1042201148, then 4071098 /
        // 2^24, about 0.24266.
        return static_cast<double>(seed_ >> 8) / static_cast<double>(1u << 24);
    }
    // Both ends are included and high must not be below low: between(200, 2000) scales by 1801,
    // giving offsets 0 to 1800.
    int between(int low, int high) { return low + static_cast<int>(next() * (high - low + 1)); }

  private:
    uint32_t seed_;
};

inline const char* kHeader = "#X3D V3.2 utf8\nPROFILE Immersive\n";

inline void appendNumber(std::string& out, double value)
{
    qwk::appendGeneral(out, value, 6);
}

inline void appendTriple(std::string& out, Numbers& numbers, double scale, double shift)
{
    for (int k = 0; k < 3; ++k) {
        if (k > 0)
            out += ' ';
        // Maps the draw to a range starting at shift and scale wide: 1000 and -500 turn 0.24266
        // into about -257.34.
        appendNumber(out, numbers.next() * scale + shift);
    }
}

// DEF Nk Transform { Shape { Appearance { Material } Box } }: five nodes a group.
inline void appendSmallGroup(std::string& out, Numbers& numbers, int64_t index)
{
    out += "DEF N";
    out += std::to_string(index);
    out += " Transform {\n  translation ";
    appendTriple(out, numbers, 1000.0, -500.0);
    out += "\n  rotation 0 1 0 ";
    appendNumber(out, numbers.next() * 6.28);
    out += "\n  children [\n    Shape {\n      appearance Appearance { material Material { diffuseColor ";
    appendTriple(out, numbers, 1.0, 0.0);
    out += " transparency ";
    appendNumber(out, numbers.next() * 0.5);
    out += " } }\n      geometry Box { size ";
    appendTriple(out, numbers, 4.0, 0.5);
    out += " }\n    }\n  ]\n}\n";
}

// An IndexedFaceSet of `points` random points and as many triangles.
inline void appendFaceSet(std::string& out, Numbers& numbers, int points, int triangles)
{
    // Starts at the geometry field, so the caller must have a Shape open and close it afterwards.
    out += "geometry IndexedFaceSet {\n  coord Coordinate { point [\n";
    for (int i = 0; i < points; ++i) {
        out += "    ";
        appendTriple(out, numbers, 200.0, -100.0);
        out += ",\n";
    }
    out += "  ] }\n  coordIndex [\n";
    for (int i = 0; i < triangles; ++i) {
        out += "    ";
        for (int k = 0; k < 3; ++k) {
            // Needs at least one point. The three draws are independent, so a triangle may repeat
            // a corner.
            out += std::to_string(numbers.between(0, points - 1));
            out += ' ';
        }
        // In coordIndex, -1 ends a face.
        out += "-1,\n";
    }
    out += "  ]\n}\n";
}

inline SceneText nodeHeavyScene(size_t bytes, int64_t maxGroups = INT64_MAX)
{
    SceneText scene;
    // With SIZE_MAX, passed when only maxGroups should limit the scene, the sum wraps to 511 and
    // the string grows as needed.
    scene.text.reserve(bytes + 512);
    scene.text += kHeader;
    Numbers numbers(17);
    for (int64_t i = 0; i < maxGroups && scene.text.size() < bytes; ++i) {
        appendSmallGroup(scene.text, numbers, i);
        scene.nodes += 5;
    }
    return scene;
}

inline SceneText arrayHeavyScene(size_t bytes)
{
    SceneText scene;
    scene.text.reserve(bytes + 200000);
    scene.text += kHeader;
    Numbers numbers(29);
    for (int i = 0; scene.text.size() < bytes; ++i) {
        const int points = numbers.between(200, 2000);
        scene.text += "Shape {\n  appearance Appearance { material Material { diffuseColor 0.8 0.7 0.6 } }\n";
        appendFaceSet(scene.text, numbers, points, points);
        scene.text += "}\n";
        // Shape, Appearance, Material, IndexedFaceSet and Coordinate.
        scene.nodes += 5;
    }
    return scene;
}

// A city block: DEF'd Transforms each holding a textured face set of 50 to
// 500 points, a street lamp prototype instanced every 25 blocks, and an
// animation routed to every 50th block.
inline SceneText mixedScene(size_t bytes)
{
    SceneText scene;
    scene.text.reserve(bytes + 50000);
    scene.text += kHeader;
    scene.text += "PROTO Lamp [ initializeOnly SFVec3f at 0 0 0 inputOutput SFColor tint 1 1 0.8 ] {\n"
                  "  Transform { translation IS at children Shape {\n"
                  "    appearance Appearance { material Material { emissiveColor IS tint } }\n"
                  "    geometry Sphere { radius 0.3 } } }\n"
                  "}\n"
                  "DEF Clock TimeSensor { cycleInterval 20 loop TRUE }\n"
                  "DEF Sway PositionInterpolator { key [ 0 0.5 1 ] keyValue [ 0 0 0, 0 0.5 0, 0 0 0 ] }\n"
                  "ROUTE Clock.fraction_changed TO Sway.set_fraction\n";
    // Clock and Sway; the nodes inside the Lamp prototype's body are not counted.
    scene.nodes += 2;
    std::string routes;
    Numbers numbers(41);
    // Routes are kept apart until the end, so their length counts towards the limit here.
    for (int i = 0; scene.text.size() + routes.size() < bytes; ++i) {
        const int points = numbers.between(50, 500);
        scene.text += "DEF B";
        scene.text += std::to_string(i);
        scene.text += " Transform {\n  translation ";
        appendTriple(scene.text, numbers, 2000.0, -1000.0);
        scene.text += "\n  children Shape {\n  appearance Appearance {\n    texture ImageTexture { url "
                      "\"textures/facade_";
        scene.text += std::to_string(i % 64);
        scene.text += ".png\" }\n    material Material { diffuseColor ";
        appendTriple(scene.text, numbers, 1.0, 0.0);
        scene.text += " }\n  }\n";
        // Half as many triangles as points, rounded down: 51 points give 25.
        appendFaceSet(scene.text, numbers, points, points / 2);
        scene.text += "}\n}\n";
        // Transform, Shape, Appearance, ImageTexture, Material, IndexedFaceSet and Coordinate.
        scene.nodes += 7;
        if (i % 25 == 0) {
            scene.text += "Lamp { at ";
            appendTriple(scene.text, numbers, 2000.0, -1000.0);
            scene.text += " }\n";
            ++scene.nodes;
        }
        if (i % 50 == 0)
            routes += "ROUTE Sway.value_changed TO B" + std::to_string(i) + ".set_translation\n";
    }
    scene.text += routes;
    return scene;
}

inline SceneText sceneOfShape(Shape shape, size_t bytes)
{
    switch (shape) {
    case Shape::NodeHeavy:
        return nodeHeavyScene(bytes);
    case Shape::ArrayHeavy:
        return arrayHeavyScene(bytes);
    case Shape::Mixed:
        break;
    }
    return mixedScene(bytes);
}

} // namespace largescenes
