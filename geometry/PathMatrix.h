// The mapping between a node's local frame and the viewer's: the path
// matrix from the scene root down to the node, and the user-navigation
// matrix on top of it, each with an inverse computed when first asked for.
#pragma once

#include "base/Matrix4D.h"

namespace qwk {

struct Rotation3D;

// Local coordinates to scene coordinates. The inverse is a cache: asking for
// it changes the object, so a const object cannot answer.
class PathMatrix {
  public:
    PathMatrix(); // identity, inverse valid
    explicit PathMatrix(const Matrix4D& path);
    virtual ~PathMatrix() = default;

    Matrix4D getMatrix() const { return path_; }
    // A singular path matrix inverts to the zero matrix.
    Matrix4D getInverse();
    Point3D transformPoint(const Point3D& p) const;

    bool pathInverseValid() const { return pathInverseValid_; }

  protected:
    void validatePathInverse();

    Matrix4D path_;
    Matrix4D pathInverse_;
    bool pathInverseValid_ = false;
};

// Adds the navigation matrix (scene coordinates to view coordinates).
class UserNavPathMatrix : public PathMatrix {
  public:
    UserNavPathMatrix(); // all identity, both inverses valid
    UserNavPathMatrix(const Matrix4D& userNav, const Matrix4D& path);
    ~UserNavPathMatrix() override = default;

    // Replaces both matrices; both inverses become stale.
    void set(const Matrix4D& userNav, const Matrix4D& path);

    Matrix4D localToViewMatrix() const; // userNav · path
    Matrix4D viewToLocalMatrix();       // pathInverse · userNavInverse
    Point3D viewToLocal(const Point3D& p);
    // The viewer's orientation in the node's local frame.
    Rotation3D viewerOrientation();

    bool userNavInverseValid() const { return userNavInverseValid_; }

  private:
    void validateInverses();

    Matrix4D userNav_;
    Matrix4D userNavInverse_;
    bool userNavInverseValid_ = false;
};

} // namespace qwk
