/*
 * Maps between a node's local frame and the viewer's through a path matrix and a navigation
 * matrix. Inverses are cached behind validity flags, and the methods that need one first call the
 * validate method, which computes it at most once per matrix change.
 */
#include "geometry/PathMatrix.h"

#include "base/Rotation3D.h"

namespace qwk {

PathMatrix::PathMatrix() : pathInverseValid_(true)
{
    path_.setIdentity();
    pathInverse_.setIdentity();
}

// The valid flag keeps its default of false, so the inverse is computed on first request.
PathMatrix::PathMatrix(const Matrix4D& path) : path_(path) {}

void PathMatrix::validatePathInverse()
{
    if (pathInverseValid_)
        return;
    pathInverse_.setInverse(path_);
    pathInverseValid_ = true;
}

Matrix4D PathMatrix::getInverse()
{
    validatePathInverse();
    return pathInverse_;
}

Point3D PathMatrix::transformPoint(const Point3D& p) const
{
    return path_.transformPoint(p);
}

UserNavPathMatrix::UserNavPathMatrix() : userNavInverseValid_(true)
{
    userNav_.setIdentity();
    userNavInverse_.setIdentity();
}

UserNavPathMatrix::UserNavPathMatrix(const Matrix4D& userNav, const Matrix4D& path)
    : PathMatrix(path), userNav_(userNav)
{
}

void UserNavPathMatrix::set(const Matrix4D& userNav, const Matrix4D& path)
{
    // A matrix and its flag must change together, or the next query would answer with the inverse
    // of the old matrix.
    path_ = path;
    pathInverseValid_ = false;
    userNav_ = userNav;
    userNavInverseValid_ = false;
}

void UserNavPathMatrix::validateInverses()
{
    validatePathInverse();
    if (userNavInverseValid_)
        return;
    userNavInverse_.setInverse(userNav_);
    userNavInverseValid_ = true;
}

Matrix4D UserNavPathMatrix::localToViewMatrix() const
{
    Matrix4D m = path_;
    m.preMultiply(userNav_);
    return m;
}

Matrix4D UserNavPathMatrix::viewToLocalMatrix()
{
    validateInverses();
    // The inverse of a product reverses the order: navigation is undone first, then the path.
    Matrix4D m = pathInverse_;
    m.multiply(userNavInverse_);
    return m;
}

Point3D UserNavPathMatrix::viewToLocal(const Point3D& p)
{
    return viewToLocalMatrix().transformPoint(p);
}

Rotation3D UserNavPathMatrix::viewerOrientation()
{
    const Matrix4D m = viewToLocalMatrix();
    // Subtracting the image of the origin removes the translation. If the origin maps to (5, 0, 0)
    // and the x unit point to (6, 0, 0), the axis is (1, 0, 0).
    const Point3D o = m.transformPoint(Point3D(0.0, 0.0, 0.0));
    const Point3D x = m.transformPoint(Point3D(1.0, 0.0, 0.0));
    const Point3D y = m.transformPoint(Point3D(0.0, 1.0, 0.0));
    const Point3D z = m.transformPoint(Point3D(0.0, 0.0, 1.0));
    Rotation3D r;
    r.setFromAxes(Point3D(x.x - o.x, x.y - o.y, x.z - o.z), Point3D(y.x - o.x, y.y - o.y, y.z - o.z),
                  Point3D(z.x - o.x, z.y - o.y, z.z - o.z));
    return r;
}

} // namespace qwk
