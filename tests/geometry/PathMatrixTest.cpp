/*
 * Checks how points and the viewer's orientation are carried between the view and a node's local
 * frame through a navigation matrix and a path matrix. Going from local to view combines both
 * matrices, and going back undoes both. The inverses are computed when first needed and kept until
 * set() replaces the matrices, so the validity flags before and after a call are tested along with
 * its result.
 */
#include "geometry/PathMatrix.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qwk {
namespace {

void expectNear(const Point3D& a, const Point3D& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

Matrix4D translation(double x, double y, double z)
{
    Matrix4D m;
    m.setTranslation(Point3D(x, y, z));
    return m;
}

TEST(UserNavPathMatrix, DefaultMapsPointsToThemselves)
{
    // The default matrices are their own inverses, so both flags are true from the start and the
    // points come back exactly, without a tolerance.
    UserNavPathMatrix pm;
    EXPECT_TRUE(pm.pathInverseValid());
    EXPECT_TRUE(pm.userNavInverseValid());
    const Point3D p(3, -4, 5);
    EXPECT_EQ(pm.viewToLocal(p), p);
    EXPECT_EQ(pm.localToViewMatrix().transformPoint(p), p);
    EXPECT_EQ(pm.transformPoint(p), p);
    EXPECT_EQ(pm.viewerOrientation().angle, 0.0);
}

TEST(UserNavPathMatrix, ViewOriginMapsIntoTheNodeFrame)
{
    Matrix4D identity;
    identity.setIdentity();
    UserNavPathMatrix pm(identity, translation(0, 0, -5));
    // The path takes local z to z - 5, so view z = 0 belongs to local z = 5.
    expectNear(pm.viewToLocal(Point3D(0, 0, 0)), Point3D(0, 0, 5));

    // Navigation on top: the view origin sits 2 further back in the scene.
    pm.set(translation(0, 0, -2), translation(0, 0, -5));
    expectNear(pm.viewToLocal(Point3D(0, 0, 0)), Point3D(0, 0, 7));
    expectNear(pm.localToViewMatrix().transformPoint(Point3D(0, 0, 7)), Point3D(0, 0, 0));
}

TEST(UserNavPathMatrix, InvertsOnceUntilReplaced)
{
    Matrix4D nav;
    nav.setIdentity();
    nav.rotate(Rotation3D(Point3D(0, 1, 0), 0.5));
    UserNavPathMatrix pm(nav, translation(1, 2, 3));
    EXPECT_FALSE(pm.pathInverseValid());
    EXPECT_FALSE(pm.userNavInverseValid());

    // No inverse needed one way.
    pm.localToViewMatrix();
    EXPECT_FALSE(pm.pathInverseValid());

    // This direction needs both inverses, so one call sets both flags.
    const Point3D first = pm.viewToLocal(Point3D(1, 1, 1));
    EXPECT_TRUE(pm.pathInverseValid());
    EXPECT_TRUE(pm.userNavInverseValid());
    const Matrix4D cached = pm.getInverse();
    EXPECT_EQ(pm.viewToLocal(Point3D(1, 1, 1)), first);
    EXPECT_EQ(pm.getInverse(), cached);

    pm.set(nav, translation(0, 0, 0));
    // Both flags drop even though the navigation matrix passed in is the same as before: set()
    // does not compare.
    EXPECT_FALSE(pm.pathInverseValid());
    EXPECT_FALSE(pm.userNavInverseValid());
}

TEST(PathMatrix, SingularPathInvertsToZero)
{
    Matrix4D flat;
    // A scale of 0 in y flattens space, so the determinant is 1 * 0 * 1 = 0 and no inverse exists.
    flat.setScale(Point3D(1, 0, 1));
    PathMatrix pm(flat);
    EXPECT_FALSE(pm.pathInverseValid());
    EXPECT_EQ(pm.getInverse(), Matrix4D());
    // The flag says that the inverse has been worked out, not that the path can be inverted; the
    // result for a singular path is kept like any other.
    EXPECT_TRUE(pm.pathInverseValid());
    EXPECT_EQ(pm.getMatrix(), flat);
}

TEST(UserNavPathMatrix, ViewerOrientationUndoesTheFrameRotations)
{
    // A node turned by +0.4 about y sees the fixed viewer turned by -0.4;
    // navigation turned by +0.3 adds its own -0.3.
    Matrix4D path;
    path.setIdentity();
    path.translate(Point3D(5, 0, 0));
    path.rotate(Rotation3D(Point3D(0, 1, 0), 0.4));
    Matrix4D nav;
    nav.setIdentity();
    nav.rotate(Rotation3D(Point3D(0, 1, 0), 0.3));
    UserNavPathMatrix pm(nav, path);
    const Rotation3D r = pm.viewerOrientation();
    // An axis and angle describe the same rotation as both negated, so the sign is checked on the
    // product axis.y * angle, which is -(0.4 + 0.3). That product needs a unit axis, hence the
    // normalizing. The path's translation by 5 must not affect the result.
    Point3D axis = r.axis;
    axis.normalize();
    EXPECT_NEAR(std::fabs(r.angle), 0.7, 1e-12);
    EXPECT_NEAR(axis.y * r.angle, -0.7, 1e-12);
}

} // namespace
} // namespace qwk
