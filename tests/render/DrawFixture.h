// Drawing tests: an EGL pbuffer, a render manager that draws on it, a camera
// on the layer and helpers that build shapes, meshes and lights by hand.
#pragma once

#include "base/Image.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "geometry/AgTable.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "render/EglSurface.h"
#include "render/ErPass.h"
#include "render/OgParam.h"
#include "render/OgRenderer.h"
#include "render/RnBGeometry.h"

#include "PassFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace drawtest {

struct Rgb {
    int c[3];
    bool operator==(const Rgb& o) const { return c[0] == o.c[0] && c[1] == o.c[1] && c[2] == o.c[2]; }
};

inline std::unique_ptr<vrml::EglSurface> makeSurface(int width, int height)
{
    // Mesa's software rasteriser, as every drawing test of the project uses.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return vrml::EglSurface::create(width, height);
}

inline std::unique_ptr<vrml::EglSurface> makeSurface(int size)
{
    return makeSurface(size, size);
}

// Each channel within tolerance.
inline bool near(const Rgb& a, const Rgb& b, int tolerance = 2)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a.c[i] - b.c[i]) > tolerance)
            return false;
    return true;
}

inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.c[0] << ", " << c.c[1] << ", " << c.c[2] << ")";
}

class DrawFixture {
  public:
    explicit DrawFixture(int size = 64) : size(size), surface(makeSurface(size)), pass(surface.get())
    {
        man().windowWidth = size;
        man().windowHeight = size;
        man().setBackgroundColor(qwk::Color3F(0.2f, 0.4f, 0.6f));
        vrml::RMData& view = man().layerAt(0)->viewData;
        view.fieldOfView = std::numbers::pi / 4;
        view.lightingOn = true;
        view.texturesOn = true;
        view.headlightOn = true;
        placeViewer(qwk::Point3D(0, 0, 10));
    }
    ~DrawFixture()
    {
        for (vrml::RenderNode* node : held_)
            node->release();
    }

    vrml::RenderMan& man() { return pass.man; }
    vrml::RnScene& scene() { return *pass.scene; }

    // The viewer at eye, turned by yaw about y and then pitched about x.
    void placeViewer(const qwk::Point3D& eye, double yaw = 0.0, double pitch = 0.0)
    {
        qwk::Matrix4D viewer;
        viewer.setIdentity();
        viewer.translate(eye);
        viewer.rotate(qwk::Rotation3D(qwk::Point3D(0, 1, 0), yaw));
        viewer.rotate(qwk::Rotation3D(qwk::Point3D(1, 0, 0), pitch));
        vrml::RMData& view = man().layerAt(0)->viewData;
        view.viewerToGlobal = viewer;
        view.globalToViewer.setInverse(viewer);
    }

    void frame() { pass.frame(); }
    // The frame pass alone: the records and their bounds, nothing drawn.
    void buildRecords()
    {
        vrml::ErPass records(&man().passOutput(), &man());
        records.build();
        man().updateLayerBounds();
    }
    Rgb pixel(int x, int y)
    {
        auto picture = surface->readPixels();
        const uint8_t* p = picture->pixelAt(x, y);
        return {{p[0], p[1], p[2]}};
    }
    Rgb centre() { return pixel(size / 2, size / 2); }

    // Keeps a node alive for the fixture's life, as a runtime link would.
    template <class T> T* hold(T* node)
    {
        node->addRef();
        held_.push_back(node);
        return node;
    }

    vrml::RnAppearance* material(const qwk::Color3F& diffuse, const qwk::Color3F& emissive = {},
                                 double transparency = 0.0, const qwk::Color3F& specular = {})
    {
        auto* a = pass.make<vrml::RnAppearance>();
        a->hasMaterial = true;
        a->diffuseColor = diffuse;
        a->emissiveColor = emissive;
        a->specularColor = specular;
        a->transparency = transparency;
        return a;
    }
    // Emissive only: diffuse and specular black, so the shape is unlit.
    vrml::RnAppearance* unlit(const qwk::Color3F& color, double transparency = 0.0)
    {
        return material(qwk::Color3F(), color, transparency);
    }

    // A mesh node whose tables the builder fills.
    vrml::RnBGeometry* mesh(bool surfaceGeometry, const std::function<void(qwk::BgGeom&)>& build)
    {
        return pass.mesh(surfaceGeometry, build);
    }

    vrml::RnShape* add(vrml::RenderNode* geometry, vrml::RenderNode* appearance = nullptr)
    {
        vrml::RnShape* s = pass.shape(geometry, appearance);
        scene().children.append(s);
        return s;
    }
    // The shape under a Transform that moves it to at.
    vrml::RnTransform* addAt(const qwk::Point3D& at, vrml::RenderNode* geometry,
                             vrml::RenderNode* appearance = nullptr)
    {
        auto* t = pass.transform(at);
        t->children.append(pass.shape(geometry, appearance));
        scene().children.append(t);
        return t;
    }

    int size;
    std::unique_ptr<vrml::EglSurface> surface;
    passtest::PassFixture pass;

  private:
    std::vector<vrml::RenderNode*> held_;
};

// Positions with optional per-vertex RGB colours.
inline void setVertices(qwk::BgGeom& g, const std::vector<qwk::Point3D>& points,
                        const std::vector<qwk::Color3F>& colors = {}, int setCount = 0)
{
    qwk::Point3DList list;
    for (const qwk::Point3D& p : points)
        list.add(p);
    qwk::BgVertsSetter v(g.verts());
    int flags = qwk::AgTable::XYZ;
    if (!colors.empty())
        flags |= qwk::AgTable::RGB;
    if (setCount > 0)
        flags |= qwk::AgTable::TEXCOORD;
    v.setCoords(list, flags, qwk::AgTable::NORMAL, setCount);
    if (!colors.empty()) {
        qwk::Color3FList c;
        for (const qwk::Color3F& color : colors)
            c.add(color);
        v.setColors(c);
    }
    for (int set = 0; set < setCount; ++set) {
        qwk::Point2DList coords;
        for (size_t i = 0; i < points.size(); ++i)
            coords.add(qwk::Point2D(0.5, 0.5));
        v.setTexCoords(set, coords);
    }
    v.commit();
}

// A square of side 2 in the z = 0 plane facing +z (or -z when back is set).
inline void square(qwk::BgGeom& g, bool back = false, const std::vector<qwk::Color3F>& colors = {},
                   int setCount = 0)
{
    std::vector<qwk::Point3D> corners{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    if (back)
        std::swap(corners[1], corners[3]);
    setVertices(g, corners, colors, setCount);
    qwk::BgIndSetter s(g.quads(), qwk::BgKind::QUADS, qwk::AgTable::NORMAL, 0);
    s.setSequentialIndices();
    s.fillNormals(qwk::Point3D(0, 0, back ? -1 : 1));
    s.commit();
}

// Points or line segments through the given points.
inline void pointsOrLines(qwk::BgGeom& g, int kind, const std::vector<qwk::Point3D>& points)
{
    setVertices(g, points);
    qwk::BgIndSetter s(g.lines(), kind, 0, 0);
    s.setSequentialIndices();
    s.commit();
}

} // namespace drawtest
