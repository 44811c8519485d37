// Texture drawing tests: pictures made in memory, texture and appearance
// nodes that hold them, and a textured square that fills the view.
#pragma once

#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "render/TextureNodes.h"

#include "DrawFixture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace texturetest {

struct ReleaseImage {
    void operator()(qwk::ImageHandle* image) const { image->release(); }
};
// The test's own reference on a picture, given back when the test ends.
using ImagePtr = std::unique_ptr<qwk::ImageHandle, ReleaseImage>;

// A picture of the manager's, rows from the bottom up.
inline ImagePtr makeImage(int width, int height, int components, const std::vector<uint8_t>& bytes)
{
    ImagePtr handle(qwk::ImageMan::instance()->createImage(width, height, components));
    std::memcpy(handle->image()->pixels(), bytes.data(), bytes.size());
    return handle;
}

// The 2 x 2 RGB checker: bottom row red, green; top row blue, white.
inline std::vector<uint8_t> checkerBytes()
{
    return {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
}

inline const drawtest::Rgb kRed{{255, 0, 0}};
inline const drawtest::Rgb kGreen{{0, 255, 0}};
inline const drawtest::Rgb kBlue{{0, 0, 255}};
inline const drawtest::Rgb kWhite{{255, 255, 255}};

// A texture node holding the image (one reference of its own).
inline vrml::RnTexture* texture(drawtest::DrawFixture& f, qwk::ImageHandle* image, bool repeatS = true,
                                bool repeatT = true)
{
    auto* node = f.pass.make<vrml::RnTexture>();
    image->retain();
    node->adoptImage(image);
    node->setRepeatFlags(repeatS, repeatT, true);
    return node;
}

// An appearance without material (unlit in white) with the texture node.
inline vrml::RnAppearance* textured(drawtest::DrawFixture& f, vrml::RenderNode* textureNode,
                                    double transparency = 0.0)
{
    auto* a = f.pass.make<vrml::RnAppearance>();
    a->baseColor = qwk::Color4F(1, 1, 1, 1);
    a->transparency = transparency;
    if (textureNode && textureNode->typeCode() == vrml::kRnMultiTexture)
        a->setMultiTexture(textureNode);
    else if (textureNode)
        a->setTexture(textureNode);
    return a;
}

// A square of half side h at z = 0 facing +z whose texture coordinates run
// from 0 to k on both axes, with sets copies of them.
inline vrml::RnBGeometry* texturedSquare(drawtest::DrawFixture& f, double h, double k, int sets = 1)
{
    return f.mesh(true, [&](qwk::BgGeom& g) {
        qwk::Point3DList points;
        for (const qwk::Point3D& p :
             {qwk::Point3D(-h, -h, 0), qwk::Point3D(h, -h, 0), qwk::Point3D(h, h, 0), qwk::Point3D(-h, h, 0)})
            points.add(p);
        qwk::BgVertsSetter v(g.verts());
        v.setCoords(points, qwk::AgTable::XYZ | qwk::AgTable::TEXCOORD, qwk::AgTable::NORMAL, sets);
        qwk::Point2DList coords;
        for (const qwk::Point2D& c :
             {qwk::Point2D(0, 0), qwk::Point2D(k, 0), qwk::Point2D(k, k), qwk::Point2D(0, k)})
            coords.add(c);
        for (int set = 0; set < sets; ++set)
            v.setTexCoords(set, coords);
        v.commit();
        qwk::BgIndSetter s(g.quads(), qwk::BgKind::QUADS, qwk::AgTable::NORMAL, 0);
        s.setSequentialIndices();
        s.fillNormals(qwk::Point3D(0, 0, 1));
        s.commit();
    });
}

// Half the side of a square at z = 0 that just covers the fixture's view
// from 10 away with a field of view of 45 degrees.
constexpr double kCoveringHalfSide = 4.2;

} // namespace texturetest
