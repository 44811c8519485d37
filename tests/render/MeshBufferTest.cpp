#include "render/ErGeometry.h"
#include "render/OgMeshBuffer.h"
#include "render/OgRenderer.h"
#include "render/PrimitiveSurfaces.h"

#include "DrawFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

using namespace vrml;
using drawtest::DrawFixture;
using drawtest::Rgb;

namespace {

const Rgb kGreen{{0, 255, 0}};

bool isBuffer(DrawFixture& f, unsigned name)
{
    EXPECT_TRUE(f.surface->makeCurrent());
    auto isBufferFn = reinterpret_cast<GLboolean (*)(GLuint)>(f.surface->getProcAddress("glIsBuffer"));
    const bool buffer = isBufferFn && isBufferFn(name) == GL_TRUE;
    f.surface->doneCurrent();
    return buffer;
}

} // namespace

// A mesh at or above the size limit is filled into buffer objects once and
// drawn from them each frame, without a display list; a change drops the
// buffers, which go after the frame, and the next frame fills new ones.
TEST(MeshBuffers, FilledOnceDrawnEachFrameAndReplacedAfterAChange)
{
    DrawFixture f;
    ASSERT_NE(f.surface, nullptr);
    OpenGl& gl = f.man().renderer().openGl();
    ASSERT_TRUE(gl.hasBufferObjects());
    gl.bufferMinVertices = 1;
    RnBox* box = f.pass.box(2);
    f.add(box, f.unlit(qwk::Color3F(0, 1, 0)));
    f.frame();

    EXPECT_EQ(box->displayList, 0u);
    const uint32_t key = box->meshBuffer;
    ASSERT_NE(key, 0u);
    const OgMeshBuffer* buffers = f.man().renderer().meshBuffer(key);
    ASSERT_NE(buffers, nullptr);
    ASSERT_FALSE(buffers->passes().empty());
    const unsigned name = buffers->passes().front().buffer;
    EXPECT_TRUE(isBuffer(f, name));
    EXPECT_TRUE(drawtest::near(f.centre(), kGreen));

    f.man().needsDraw = true;
    f.frame();
    EXPECT_EQ(box->meshBuffer, key);
    EXPECT_EQ(box->displayList, 0u);
    EXPECT_TRUE(drawtest::near(f.centre(), kGreen));

    box->setChanged(kChangedValues);
    f.pass.touch(box);
    EXPECT_EQ(box->meshBuffer, 0u);
    EXPECT_TRUE(isBuffer(f, name));
    f.man().afterFrame();
    EXPECT_FALSE(isBuffer(f, name));
    EXPECT_EQ(f.man().renderer().meshBuffer(key), nullptr);
    f.frame();
    EXPECT_NE(box->meshBuffer, 0u);
    EXPECT_NE(box->meshBuffer, key);
    EXPECT_TRUE(drawtest::near(f.centre(), kGreen));
}

// Below the size limit, or with buffer objects off, a mesh is compiled into
// a display list as before.
TEST(MeshBuffers, SmallMeshesAndBuffersOffKeepDisplayLists)
{
    for (const bool on : {true, false}) {
        DrawFixture f;
        ASSERT_NE(f.surface, nullptr);
        OpenGl& gl = f.man().renderer().openGl();
        gl.bufferObjectsOn = on;
        gl.bufferMinVertices = on ? 1000 : 1;
        RnBox* box = f.pass.box(2);
        f.add(box, f.unlit(qwk::Color3F(0, 1, 0)));
        f.frame();
        EXPECT_EQ(box->meshBuffer, 0u) << on;
        EXPECT_NE(box->displayList, 0u) << on;
        EXPECT_EQ(f.man().renderer().meshBufferBytes(), 0u) << on;
        EXPECT_TRUE(drawtest::near(f.centre(), kGreen)) << on;
    }
}

namespace {

OpenGl::UnmapBufferFn realUnmap = nullptr;

} // namespace

// A buffer is filled through a mapping; when the mapping fails, or the
// mapped contents are lost, it is filled from a staging copy instead, gives
// the same picture and keeps the reason.
TEST(MeshBuffers, FailedMappingFallsBackToStagedFillAndKeepsTheReason)
{
    struct Case {
        const char* name;
        OpenGl::MapBufferFn map;
        OpenGl::UnmapBufferFn unmap;
    };
    const Case cases[] = {
        {"mapped", nullptr, nullptr},
        {"no mapping", [](unsigned, unsigned) -> void* { return nullptr; }, nullptr},
        {"contents lost", nullptr,
         [](unsigned target) -> unsigned char {
             realUnmap(target);
             return GL_FALSE;
         }},
    };
    for (const Case& c : cases) {
        DrawFixture f;
        ASSERT_NE(f.surface, nullptr);
        OpenGl& gl = f.man().renderer().openGl();
        ASSERT_TRUE(gl.hasBufferMapping());
        gl.bufferMinVertices = 1;
        realUnmap = gl.unmapBuffer;
        if (c.map)
            gl.mapBuffer = c.map;
        if (c.unmap)
            gl.unmapBuffer = c.unmap;
        RnBox* box = f.pass.box(2);
        f.add(box, f.unlit(qwk::Color3F(0, 1, 0)));
        f.frame();
        const OgMeshBuffer* buffers = f.man().renderer().meshBuffer(box->meshBuffer);
        ASSERT_NE(buffers, nullptr) << c.name;
        EXPECT_EQ(buffers->mappingFailure().empty(), !c.map && !c.unmap) << c.name;
        EXPECT_TRUE(drawtest::near(f.centre(), kGreen)) << c.name;
        f.man().needsDraw = true;
        f.frame();
        EXPECT_TRUE(drawtest::near(f.centre(), kGreen)) << c.name;
    }
}

// Equal primitives show one surface: their records read one set of tables and
// their nodes draw from one set of buffers, which stays while any of them
// draws from it and goes with the last.
TEST(MeshBuffers, EqualPrimitivesShareOneSurfaceAndOneSetOfBuffers)
{
    DrawFixture f;
    ASSERT_NE(f.surface, nullptr);
    f.man().renderer().openGl().bufferMinVertices = 1;
    const double xs[] = {-2.5, 0.0, 2.5};
    RnBox* equal[3];
    for (int i = 0; i < 3; ++i) {
        equal[i] = f.pass.box(1);
        f.addAt(qwk::Point3D(xs[i], 0, 0), equal[i], f.unlit(qwk::Color3F(0, 1, 0)));
    }
    RnBox* other = f.pass.box(1.5);
    f.addAt(qwk::Point3D(0, 2.5, 0), other, f.unlit(qwk::Color3F(0, 1, 0)));
    f.frame();

    const uint32_t shared = equal[0]->meshBuffer;
    ASSERT_NE(shared, 0u);
    EXPECT_EQ(equal[1]->meshBuffer, shared);
    EXPECT_EQ(equal[2]->meshBuffer, shared);
    EXPECT_NE(other->meshBuffer, shared);
    EXPECT_NE(other->meshBuffer, 0u);
    EXPECT_EQ(f.man().primitiveSurfaces().liveCount(), 2u);
    auto column = [&f](double x) { return int(std::lround(f.size / 2 + x * f.size / 8.28)); };
    for (const double x : xs)
        EXPECT_TRUE(drawtest::near(f.pixel(column(x), f.size / 2), kGreen)) << x;

    // One of them changes: it leaves the shared buffers to the other two.
    equal[1]->size = qwk::Point3D(0.8, 0.8, 0.8);
    equal[1]->setChanged(kChangedValues);
    f.pass.touch(equal[1]);
    f.man().afterFrame();
    ASSERT_NE(f.man().renderer().meshBuffer(shared), nullptr);
    f.frame();
    EXPECT_EQ(equal[0]->meshBuffer, shared);
    EXPECT_EQ(equal[2]->meshBuffer, shared);
    EXPECT_NE(equal[1]->meshBuffer, shared);
    for (const double x : xs)
        EXPECT_TRUE(drawtest::near(f.pixel(column(x), f.size / 2), kGreen)) << x;

    // The last two change too: the shared buffers go.
    for (RnBox* box : {equal[0], equal[2]}) {
        box->size = qwk::Point3D(0.8, 0.8, 0.8);
        box->setChanged(kChangedValues);
        f.pass.touch(box);
    }
    f.man().afterFrame();
    EXPECT_EQ(f.man().renderer().meshBuffer(shared), nullptr);
    f.frame();
    EXPECT_EQ(equal[0]->meshBuffer, equal[1]->meshBuffer) << "now equal to the first changed one";
    EXPECT_EQ(equal[2]->meshBuffer, equal[1]->meshBuffer);
}
