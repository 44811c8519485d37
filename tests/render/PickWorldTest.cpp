// Picks in worlds built from scene files, whose render nodes have runtime
// owners: the paths handed out, the outputs of a hit and the sensor picks.
#include "tests/runtime/WorldFixture.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "render/RNodePath.h"
#include "render/RenderMan.h"
#include "render/ShapeNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vrml::test {
namespace {

// Scene text goes through show() first; pathOf() and pickSensors() then work on the render nodes
// and frame records it leaves. Expected paths are given by DEF names, so a test can compare them
// without knowing node addresses.
class PickWorld : public ViewWorldTest {
  protected:
    // Builds the scene and runs one frame pass in a 100 x 100 window; the
    // default viewpoint looks down −z from (0, 0, 10).
    void show(const std::string& scene)
    {
        build(scene);
        // The window size has to be in place before draw(), because the picks map pixels to rays
        // by it: (50, 50) is the centre of the view.
        fullUpdate();
        man().windowWidth = 100;
        man().windowHeight = 100;
        man().draw();
    }
    // Names are listed from the root down, the order in which paths are compared node by node.
    RNodePath pathOf(const std::vector<const wchar_t*>& names)
    {
        RNodePath path;
        for (const wchar_t* name : names)
            path.nodes.push_back(rn(name));
        return path;
    }
    // The returned count is kept apart from the paths because the two can differ: nested sensors
    // give 2 with one path, and hidden ones give −1 with none.
    struct SensorPick {
        int count = 0;
        RNodePathList paths;
        qwk::Point3D point;
        qwk::Point3D rayPoint1;
        qwk::Point3D rayPoint2;
    };
    void pickSensors(SensorPick& out, int x = 50, int y = 50)
    {
        qwk::Point3D normal;
        qwk::Point2D tex;
        out.count = man().pickSensors(x, y, out.point, normal, tex, out.paths, out.rayPoint1, out.rayPoint2);
    }
};

TEST_F(PickWorld, HitOnABoxInsideATransform)
{
    // Turned a quarter about y, the box shows the viewer its own −x face.
    show("DEF T Transform { translation 0.25 0 0 rotation 0 1 0 1.5707963267948966 children\n"
         "  DEF S Shape { appearance Appearance { texture ImageTexture { } } geometry Box { } } }\n");
    qwk::Point3D point;
    qwk::Point3D normal;
    qwk::Point2D tex;
    RNodePath path;
    qwk::Matrix4D matrix;
    PLayer* key = nullptr;
    qwk::DBoundingBox box;
    // The viewing ray runs along x = 0 while the box is centred on x = 0.25, so the hit lies off
    // the middle of the face and a mirrored texture coordinate would show.
    RnShape* shape = man().pick(50, 50, point, normal, tex, path, matrix, key, box);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(static_cast<RenderNode*>(shape), rn(L"S"));
    EXPECT_LT(point.distance(qwk::Point3D(0, 0, 1)), 1e-9);
    EXPECT_LT(normal.distance(qwk::Point3D(-1, 0, 0)), 1e-9) << "in the box's own coordinates";
    // On the −x face the hit lies at z = −0.25 of the box, halfway up.
    EXPECT_NEAR(tex.x, 0.375, 1e-9);
    EXPECT_NEAR(tex.y, 0.5, 1e-9);
    EXPECT_TRUE(path.equals(pathOf({L"T", L"S"})));
    EXPECT_TRUE(matrix == path.getMatrix());
    // The turn does not affect the translation column, which keeps the 0.25 of the Transform.
    EXPECT_NEAR(matrix.at(0, 3), 0.25, 1e-12);
    EXPECT_EQ(key, locale->activeLayer());
    // A cube turned by a quarter still spans 2 along x, so the box runs from 0.25 − 1 to 0.25 + 1,
    // in layer coordinates and not in the shape's own.
    EXPECT_NEAR(box.min.x, -0.75, 1e-9);
    EXPECT_NEAR(box.max.x, 1.25, 1e-9);
}

TEST_F(PickWorld, InnerSensorIsHandedOutAndTheOuterPathIsNotUnderThePoint)
{
    show("DEF G Group { children [\n"
         "  DEF OUTER TouchSensor { }\n"
         "  DEF T Transform { children [ DEF INNER TouchSensor { } Shape { geometry Box { } } ] }\n"
         "] }\n");
    SensorPick p;
    pickSensors(p);
    // Both sensors are counted, but only the path of the inner one is handed out.
    EXPECT_EQ(p.count, 2);
    ASSERT_EQ(p.paths.count(), 1);
    EXPECT_TRUE(p.paths.get(0)->equals(pathOf({L"G", L"T", L"INNER"})));
    EXPECT_LT(p.point.distance(qwk::Point3D(0, 0, 1)), 1e-9);
    EXPECT_LT(p.rayPoint1.distance(qwk::Point3D(0, 0, 10)), 1e-9);
    // The second ray point lies one unit further along the viewing direction than the first.
    EXPECT_LT(p.rayPoint2.distance(qwk::Point3D(0, 0, 9)), 1e-9);

    EXPECT_TRUE(man().pickPath(50, 50, pathOf({L"G", L"T", L"INNER"})));
    EXPECT_FALSE(man().pickPath(50, 50, pathOf({L"G", L"OUTER"})));
    // With the default field of view of 0.785398 the ray through (2, 2) is about 3.6 units off the
    // axis at z = 1, far outside a box that ends at 1.
    EXPECT_FALSE(man().pickPath(2, 2, pathOf({L"G", L"T", L"INNER"}))) << "nothing under a corner";
}

TEST_F(PickWorld, SensorPicks)
{
    struct Case {
        const char* name;
        const char* scene;
        int count;
        std::vector<std::vector<const wchar_t*>> handedOut;
    };
    // In the first case the small box has its front face at z = 3.25, ahead of the sensor's box at
    // z = 1, which turns the count into −1.
    const Case cases[] = {
        {"geometry without sensors in front hides the sensor",
         "Group { children [ TouchSensor { } Shape { geometry Box { } } ] }\n"
         "Transform { translation 0 0 3 children Shape { geometry Box { size 0.5 0.5 0.5 } } }\n",
         -1,
         {}},
        {"enabled sensors and Anchors are collected, a disabled sensor is not",
         "DEF G Group { children [\n"
         "  DEF ON TouchSensor { }\n"
         "  DEF OFF TouchSensor { enabled FALSE }\n"
         "  DEF A Anchor { children Shape { geometry Box { } } }\n"
         "] }\n",
         2,
         {{L"G", L"ON"}, {L"G", L"A"}}},
        {"two coplanar shapes at one depth unite their sensors",
         "DEF G1 Group { children [ DEF S1 TouchSensor { } Shape { geometry Box { } } ] }\n"
         "DEF G2 Group { children [ DEF S2 TouchSensor { } Shape { geometry Box { } } ] }\n",
         2,
         {{L"G1", L"S1"}, {L"G2", L"S2"}}},
        {"a shape of transparency 1 is not drawn but is picked",
         "DEF G Group { children [ DEF TS TouchSensor { }\n"
         "  Shape { appearance Appearance { material Material { transparency 1 } } geometry Box { } } ] }\n",
         1,
         {{L"G", L"TS"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.scene);
        SensorPick p;
        pickSensors(p);
        EXPECT_EQ(p.count, c.count);
        // Stops the test on a wrong number of paths, since get() gives null for an index out of
        // range and the loop dereferences it.
        ASSERT_EQ(p.paths.count(), static_cast<int>(c.handedOut.size()));
        for (size_t i = 0; i < c.handedOut.size(); ++i) {
            EXPECT_TRUE(p.paths.get(static_cast<int>(i))->equals(pathOf(c.handedOut[i]))) << i;
        }
        // Empties the dump of released render nodes between scenes, as one fixture serves the
        // whole table.
        man().afterFrame();
    }
}

} // namespace
} // namespace vrml::test
