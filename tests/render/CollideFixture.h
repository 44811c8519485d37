// Collision tests: one active scene layer with an avatar of 0.25, 1.6, 0.75,
// walls and blocks built as quad meshes, and one collision call per case.
#pragma once

#include "base/Rotation3D.h"
#include "render/RnBGeometry.h"
#include "render/RnText.h"

#include "DrawFixture.h"
#include "PassFixture.h"

#include <array>
#include <vector>

namespace collidetest {

using Quad = std::array<qwk::Point3D, 4>;

struct Outcome {
    bool result = false;
    bool stopped = false;
    qwk::Point3D motion;
};

// An axis-aligned box's six faces.
inline std::vector<Quad> boxFaces(const qwk::Point3D& lo, const qwk::Point3D& hi)
{
    const double x[2] = {lo.x, hi.x};
    const double y[2] = {lo.y, hi.y};
    const double z[2] = {lo.z, hi.z};
    auto p = [&](int i, int j, int k) { return qwk::Point3D(x[i], y[j], z[k]); };
    return {
        {p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0)}, {p(0, 0, 1), p(0, 1, 1), p(1, 1, 1), p(1, 0, 1)},
        {p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), p(0, 0, 1)}, {p(1, 0, 0), p(1, 0, 1), p(1, 1, 1), p(1, 1, 0)},
        {p(0, 0, 0), p(0, 0, 1), p(1, 0, 1), p(1, 0, 0)}, {p(0, 1, 0), p(1, 1, 0), p(1, 1, 1), p(0, 1, 1)}};
}

// A wall in the plane z = at, from x -5 to 5 and from below the feet to above the head.
inline Quad wallZ(double at)
{
    return {qwk::Point3D(-5, -3, at), qwk::Point3D(5, -3, at), qwk::Point3D(5, 3, at),
            qwk::Point3D(-5, 3, at)};
}

inline Quad wallX(double at)
{
    return {qwk::Point3D(at, -3, -5), qwk::Point3D(at, -3, 5), qwk::Point3D(at, 3, 5),
            qwk::Point3D(at, 3, -5)};
}

// A floor in the plane y = at, 20 units wide around the origin.
inline Quad floorY(double at)
{
    return {qwk::Point3D(-10, at, -10), qwk::Point3D(-10, at, 10), qwk::Point3D(10, at, 10),
            qwk::Point3D(10, at, -10)};
}

class CollideFixture {
  public:
    CollideFixture() { pass.scene->activeLayer = true; }

    // A surface mesh of quads, or the same corners as lines or points.
    vrml::RnBGeometry* mesh(const std::vector<Quad>& quads, int kind = qwk::BgKind::QUADS)
    {
        std::vector<qwk::Point3D> corners;
        for (const Quad& q : quads)
            corners.insert(corners.end(), q.begin(), q.end());
        const bool surface = kind == qwk::BgKind::QUADS;
        auto* node = new vrml::RnBGeometry(nullptr, &pass.man, surface);
        node->timeStamp = pass.now;
        node->surface = surface;
        drawtest::setVertices(node->geom(), corners);
        qwk::BgIndSetter s(surface ? node->geom().quads() : node->geom().lines(), kind, 0, 0);
        s.setSequentialIndices();
        s.commit();
        node->geom().verts().resetBoundingBox();
        return node;
    }
    // A Text whose box covers the quad.
    vrml::RnText* text(const Quad& quad)
    {
        auto* node = pass.make<vrml::RnText>();
        for (const qwk::Point3D& p : quad)
            node->bounds.extend(p);
        node->lines.push_back(std::make_unique<vrml::RnCharLine>(
            true, 0, 0, 1, 1, std::vector<uint16_t>{'W'}, std::vector<double>{}, std::vector<double>{}));
        return node;
    }
    // A shape of the geometry in the list, the scene's children by default.
    vrml::RnShape* add(vrml::RenderNode* geometry, vrml::RnChildren* list = nullptr)
    {
        vrml::RnShape* s = pass.shape(geometry);
        (list ? *list : pass.scene->children).append(s);
        return s;
    }
    // The viewer at eye, turned by yaw about the vertical axis.
    void placeViewer(const qwk::Point3D& eye, double yaw = 0.0)
    {
        qwk::Matrix4D viewer;
        viewer.setIdentity();
        viewer.translate(eye);
        viewer.rotate(qwk::Rotation3D(qwk::Point3D(0, 1, 0), yaw));
        vrml::RMData& view = pass.man.layerAt(0)->viewData;
        view.viewerToGlobal = viewer;
        view.globalToViewer.setInverse(viewer);
    }
    // Runs a frame pass over the scene, then one collision test.
    Outcome collide(const qwk::Point3D& motion, bool terrain = false)
    {
        pass.frame();
        Outcome out;
        out.motion = motion;
        out.result = pass.man.collide(qwk::Point3D(), out.motion, terrain, out.stopped, passtest::fakeKey(0));
        return out;
    }

    passtest::PassFixture pass;
};

} // namespace collidetest
