/*
 * Takes an off-screen OpenGL surface from creation through drawing to reading back. The tests get
 * their surfaces from one helper, which asks for software rendering before it creates anything,
 * and they draw only after makeCurrent has succeeded. They also pin down the refusal of bad sizes
 * and the rule that a thread has one current context at a time.
 */
#include "render/EglSurface.h"
#include "base/Image.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

using vrml::EglSurface;

namespace {

// The last argument of setenv is 0, so a value already set in the environment stays in force.
std::unique_ptr<EglSurface> makeSurface(int width, int height)
{
    // Mesa's software rasteriser, as every drawing test of the project uses.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return EglSurface::create(width, height);
}

} // namespace

TEST(EglSurface, DrawsOffScreenAndReadsRowsFromTheBottom)
{
    auto surface = makeSurface(8, 4);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width(), 8);
    EXPECT_EQ(surface->height(), 4);
    EXPECT_FALSE(surface->isCurrent());
    ASSERT_TRUE(surface->makeCurrent());
    EXPECT_TRUE(surface->isCurrent());

    // Red clears the whole buffer, then the bottom row alone turns blue.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The scissor box limits glClear too, and its origin is the lower left corner, so the blue
    // covers row 0 only.
    glScissor(0, 0, 8, 1);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    auto image = surface->readPixels();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 8);
    ASSERT_EQ(image->height(), 4);
    ASSERT_EQ(image->components(), 3);
    // Column 7 is the last of 8, so both probes sit at the far end of their rows.
    const uint8_t* bottom = image->pixelAt(7, 0);
    const uint8_t* top = image->pixelAt(7, 3);
    EXPECT_EQ(bottom[0], 0);
    EXPECT_EQ(bottom[2], 255);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[2], 0);
    // Reading leaves a current context current.
    EXPECT_TRUE(surface->isCurrent());
    surface->doneCurrent();
    EXPECT_FALSE(surface->isCurrent());
}

TEST(EglSurface, FindsEntryPointsAndRefusesImpossibleSizes)
{
    auto surface = makeSurface(4, 4);
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(surface->getProcAddress("glActiveTexture"), nullptr);
    EXPECT_NE(surface->getProcAddress("glMultiTexCoord2f"), nullptr);

    int maxWidth = 0;
    int maxHeight = 0;
    ASSERT_TRUE(EglSurface::maximumSize(maxWidth, maxHeight));
    EXPECT_GT(maxWidth, 0);
    EXPECT_GT(maxHeight, 0);

    std::string error;
    EXPECT_EQ(EglSurface::create(0, 4, &error), nullptr);
    EXPECT_FALSE(error.empty());
    error.clear();
    // One pixel past the reported limit must fail, with an error text that names the pbuffer.
    EXPECT_EQ(EglSurface::create(maxWidth + 1, 4, &error), nullptr);
    EXPECT_NE(error.find("pbuffer"), std::string::npos) << error;
}

TEST(EglSurface, TwoSurfacesKeepTheirOwnContexts)
{
    auto a = makeSurface(4, 4);
    auto b = makeSurface(4, 4);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(a->makeCurrent());
    ASSERT_TRUE(b->makeCurrent());
    // Making b current on this thread displaces a without a call to a->doneCurrent.
    EXPECT_FALSE(a->isCurrent());
    EXPECT_TRUE(b->isCurrent());
    // Destroying the current surface leaves no context current.
    b.reset();
    EXPECT_FALSE(a->isCurrent());
}
