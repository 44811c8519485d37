/*
 * Draws one box under a transform and counts the meshes that reach the renderer, to pin down which
 * records are skipped. The box's position decides the first two cases; the others change fields in
 * the built records before rendering. Together they separate culling by view volume and bounds
 * from layers and layout groups left out as a whole.
 */
#include "render/ErGroup.h"
#include "render/ErLayer.h"

#include "DrawFixture.h"
#include "ProbeRenderer.h"

using namespace vrml;
using drawtest::DrawFixture;

// The number of meshes drawn after the records are adjusted by hand.
TEST(CullingAndLayers, WhatIsSkipped)
{
    struct Case {
        const char* name;
        qwk::Point3D groupAt;
        std::function<void(DrawFixture&)> adjust;
        int meshes;
    };
    const Case cases[] = {
        {"a group in view is drawn", {0, 0, 0}, nullptr, 1},
        {"a group outside the view volume draws nothing", {1000, 0, 0}, nullptr, 0},
        {"a perspective layout group skips a group with invalid bounds",
         {0, 0, 0},
         [](DrawFixture& f) { f.pass.root().groups().at(0)->bounds.valid = false; },
         0},
        {"an orthographic one draws it",
         {0, 0, 0},
         [](DrawFixture& f) {
             f.pass.root().groups().at(0)->bounds.valid = false;
             f.pass.layer().layoutGroups.front()->perspective = false;
         },
         1},
        {"a layout group of zero width is not drawn",
         {0, 0, 0},
         [](DrawFixture& f) { f.pass.layer().layoutGroups.front()->viewport[2] = 0; },
         0},
        {"a layer that is not drawn is skipped",
         {0, 0, 0},
         [](DrawFixture& f) { f.pass.layer().drawn = false; },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        ASSERT_NE(f.surface, nullptr);
        f.addAt(c.groupAt, f.pass.box(2), f.unlit(qwk::Color3F(1, 0, 0)));
        f.buildRecords();
        // The records exist only after buildRecords and are read by render, so the changes by hand
        // must fall between the two.
        if (c.adjust)
            c.adjust(f);
        drawtest::ProbeRenderer renderer(f.surface.get());
        renderer.render(f.man().passOutput());
        EXPECT_EQ(renderer.meshes, c.meshes);
    }
}
