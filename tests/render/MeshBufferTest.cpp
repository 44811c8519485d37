#include "render/ErGeometry.h"
#include "render/OgMeshBuffer.h"
#include "render/OgRenderer.h"

#include "DrawFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>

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
