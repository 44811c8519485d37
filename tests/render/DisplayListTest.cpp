#include "render/ErGeometry.h"

#include "DrawFixture.h"
#include "ProbeRenderer.h"

#include <GL/gl.h>

#include <stdexcept>

using namespace vrml;
using drawtest::DrawFixture;
using drawtest::Rgb;

namespace {

const Rgb kRed{{255, 0, 0}};

bool isList(DrawFixture& f, uint32_t name)
{
    EXPECT_TRUE(f.surface->makeCurrent());
    const bool list = glIsList(name) == GL_TRUE;
    f.surface->doneCurrent();
    return list;
}

} // namespace

// Meshes go to display lists with buffer objects off (and when they cannot
// be drawn from arrays).
TEST(DisplayLists, CompiledOnceSharedByInstancesAndReplacedAfterAChange)
{
    DrawFixture f;
    ASSERT_NE(f.surface, nullptr);
    f.man().renderer().openGl().bufferObjectsOn = false;
    RnBox* box = f.pass.box(2);
    f.add(box, f.unlit(qwk::Color3F(1, 0, 0)));
    f.addAt(qwk::Point3D(3, 0, 0), box, f.unlit(qwk::Color3F(1, 0, 0)));
    f.frame();

    const uint32_t name = box->displayList;
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(isList(f, name));
    // Both shape records of the one geometry node replay the same list.
    EXPECT_EQ(f.pass.root().shapes().at(0)->geometry->displayList(), name);
    EXPECT_EQ(f.pass.root().groups().at(0)->shapes().at(0)->geometry->displayList(), name);

    f.frame();
    EXPECT_EQ(box->displayList, name);
    EXPECT_TRUE(drawtest::near(f.centre(), kRed));

    // A change drops the list; the manager deletes it after the frame.
    box->setChanged(kChangedValues);
    f.pass.touch(box);
    EXPECT_EQ(box->displayList, 0u);
    EXPECT_TRUE(isList(f, name));
    f.man().afterFrame();
    EXPECT_FALSE(isList(f, name));
    f.frame();
    EXPECT_NE(box->displayList, 0u);
    EXPECT_TRUE(isList(f, box->displayList));
    EXPECT_TRUE(drawtest::near(f.centre(), kRed));
}

TEST(DisplayLists, AFailedCompileLeavesNoListBehind)
{
    DrawFixture f;
    ASSERT_NE(f.surface, nullptr);
    RnBox* failing = f.pass.box(2);
    RnBox* other = f.pass.box(1);
    f.add(failing, f.unlit(qwk::Color3F(1, 0, 0)));
    f.addAt(qwk::Point3D(3, 0, 0), other, f.unlit(qwk::Color3F(0, 1, 0)));
    f.buildRecords();

    drawtest::ProbeRenderer renderer(f.surface.get());
    renderer.openGl().displayListsOn = true;
    renderer.openGl().bufferObjectsOn = false;
    GLint compiling = 0;
    renderer.probe = [&](const ErBGeometry& mesh) {
        if (mesh.renderNode() != failing)
            return;
        glGetIntegerv(GL_LIST_INDEX, &compiling);
        throw std::runtime_error("mesh emission failed");
    };
    renderer.render(f.man().passOutput());

    EXPECT_EQ(renderer.lastDrawFailure(), "mesh emission failed");
    ASSERT_NE(compiling, 0);
    EXPECT_EQ(failing->displayList, 0u);
    EXPECT_FALSE(isList(f, uint32_t(compiling)));
    // The frame went on: the next geometry compiled a list of its own.
    EXPECT_NE(other->displayList, 0u);
    EXPECT_TRUE(isList(f, other->displayList));
    ASSERT_TRUE(f.surface->makeCurrent());
    GLint listAfter = -1;
    glGetIntegerv(GL_LIST_INDEX, &listAfter);
    f.surface->doneCurrent();
    EXPECT_EQ(listAfter, 0);

    // The next frame compiles the geometry afresh.
    renderer.probe = nullptr;
    renderer.render(f.man().passOutput());
    EXPECT_NE(failing->displayList, 0u);
    EXPECT_TRUE(isList(f, failing->displayList));
    EXPECT_TRUE(drawtest::near(f.centre(), kRed));
}
