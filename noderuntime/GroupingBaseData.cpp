/*
 * Builds a grouping node's local matrix and its inverse from centre, rotation, scale, scale
 * orientation and translation, and copies them to the render node. The constructors cache pointers
 * to the fields, and readValues takes their current values. invalidateMatrix marks the pair stale,
 * refreshMatrix recomputes both together and clears the mark, and updateRenderNode runs the whole
 * path. Scales close to zero are replaced alike in both matrices, so that the inverse exists and
 * matches.
 */
#include "noderuntime/GroupingBaseData.h"

#include "base/PWorldTime.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "render/GroupingNodes.h"

#include <cmath>

namespace vrml {

namespace {

using Mat3 = double[3][3];

qwk::Point3D pointOf(const qwk::GenValue* value, const qwk::Point3D& fallback)
{
    return value ? value->getPoint3D() : fallback;
}

qwk::Rotation3D rotationOf(const qwk::GenValue* value)
{
    return value ? value->getRotation() : qwk::Rotation3D();
}

// The cut-off must stay equal to the one in safeScale. A scale of 0.5 gives 2, while 0 counts as
// about 0.0001 and gives about 10000 instead of infinity.
double inverseScale(double s)
{
    // The inverse of the replacement itself, so that the pair stays inverse.
    return std::fabs(s) > 1e-5 ? 1.0 / s : 1.0 / X3DTransformBaseData::kScaleFloor;
}

void rotationOf(const qwk::Rotation3D& r, Mat3& out)
{
    qwk::Matrix4D m;
    m.setRotation(r);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = m.at(i, j);
}

// B·diag(s)·Bᵀ: a scale along the axes B turns to.
void orientedScale(const Mat3& b, const qwk::Point3D& s, Mat3& out)
{
    // Each entry is summed directly over the three axes, without intermediate matrices; when b is
    // the identity the result is just diag(s).
    const double d[3] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = b[i][0] * d[0] * b[j][0] + b[i][1] * d[1] * b[j][1] + b[i][2] * d[2] * b[j][2];
}

// The linear part into the upper left of out, the translation into its last
// column, the last row (0, 0, 0, 1).
void assemble(const Mat3& linear, const qwk::Point3D& t, qwk::Matrix4D& out)
{
    // Supplies the last row, which nothing below writes.
    out.setIdentity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.at(i, j) = linear[i][j];
    out.at(0, 3) = t.x;
    out.at(1, 3) = t.y;
    out.at(2, 3) = t.z;
}

qwk::Point3D apply(const Mat3& m, const qwk::Point3D& p)
{
    return qwk::Point3D(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z,
                        m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                        m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z);
}

// T·C·R·SR·S·SR⁻¹·C⁻¹: the linear part R·SR·S·SR⁻¹; the translations
// around it only move the origin, to T + C - (R·SR·S·SR⁻¹)·C.
template <class Values> void matrixFrom(const Mat3& r, const Mat3& so, const Values& v, qwk::Matrix4D& out)
{
    Mat3 k;
    orientedScale(so, X3DTransformBaseData::safeScale(v.scale), k);
    Mat3 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = r[i][0] * k[0][j] + r[i][1] * k[1][j] + r[i][2] * k[2][j];
    // Scaling by 2 about the centre (1, 0, 0), without rotation or translation, puts the origin at
    // 1 - 2 = -1; the centre then maps to 2 - 1 = 1 and stays in place.
    assemble(m, v.translation + v.center - apply(m, v.center), out);
}

// C·SR·S⁻¹·SR⁻¹·R⁻¹·C⁻¹·T⁻¹: the linear part SR·S⁻¹·SR⁻¹·R⁻¹ (a rotation's
// inverse is its transpose); the origin goes to C - (that)·(C + T).
template <class Values> void inverseFrom(const Mat3& r, const Mat3& so, const Values& v, qwk::Matrix4D& out)
{
    Mat3 k;
    orientedScale(so, qwk::Point3D(inverseScale(v.scale.x), inverseScale(v.scale.y), inverseScale(v.scale.z)),
                  k);
    Mat3 n;
    // The swapped indices of r apply its transpose without building it. This holds only while r is
    // a pure rotation.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            n[i][j] = k[i][0] * r[j][0] + k[i][1] * r[j][1] + k[i][2] * r[j][2];
    // For the same example the origin goes to 1 - 0.5 = 0.5, and the centre again maps to 0.5 +
    // 0.5 = 1.
    assemble(n, v.center - apply(n, v.center + v.translation), out);
}

} // namespace

// Holds the float nearest to 0.0001 widened to double, so code needing this value should use the
// constant and not write the number again.
const double X3DTransformBaseData::kScaleFloor = static_cast<double>(0.0001f);

X3DGroupingData::X3DGroupingData(PNode* owner)
    : NodePrivData(owner), children_(cacheField(owner, L"children"))
{
}

X3DLocationBaseData::X3DLocationBaseData(PNode* owner) : X3DGroupingData(owner)
{
    localMatrix.setIdentity();
    inverseMatrix.setIdentity();
}

void X3DLocationBaseData::invalidateMatrix()
{
    localMatrix.setIdentity();
    inverseMatrix.setIdentity();
}

X3DTransformBaseData::X3DTransformBaseData(PNode* owner)
    : X3DLocationBaseData(owner), center_(cacheValue(owner, L"center")),
      rotation_(cacheValue(owner, L"rotation")), scale_(cacheValue(owner, L"scale")),
      scaleOrientation_(cacheValue(owner, L"scaleOrientation")),
      translation_(cacheValue(owner, L"translation"))
{
}

void X3DTransformBaseData::invalidateMatrix()
{
    // Until the next refreshMatrix both matrices read as identity, so refresh before using them.
    X3DLocationBaseData::invalidateMatrix();
    matrixDirty = true;
}

qwk::Point3D X3DTransformBaseData::safeScale(const qwk::Point3D& scale)
{
    auto floor = [](double s) { return std::fabs(s) <= 1e-5 ? kScaleFloor : s; };
    return qwk::Point3D(floor(scale.x), floor(scale.y), floor(scale.z));
}

X3DTransformBaseData::Values X3DTransformBaseData::readValues() const
{
    Values v;
    v.center = pointOf(center_, qwk::Point3D());
    v.rotation = rotationOf(rotation_);
    // A missing scale must fall back to ones; zeros would be raised to the floor and shrink the
    // content to almost nothing.
    v.scale = pointOf(scale_, qwk::Point3D(1.0, 1.0, 1.0));
    v.scaleOrientation = rotationOf(scaleOrientation_);
    v.translation = pointOf(translation_, qwk::Point3D());
    return v;
}

void X3DTransformBaseData::composeMatrix(const Values& v, qwk::Matrix4D& out)
{
    Mat3 r;
    Mat3 so;
    rotationOf(v.rotation, r);
    rotationOf(v.scaleOrientation, so);
    matrixFrom(r, so, v, out);
}

void X3DTransformBaseData::composeInverse(const Values& v, qwk::Matrix4D& out)
{
    Mat3 r;
    Mat3 so;
    rotationOf(v.rotation, r);
    rotationOf(v.scaleOrientation, so);
    inverseFrom(r, so, v, out);
}

void X3DTransformBaseData::computeMatrix(qwk::Matrix4D& out) const
{
    // Works from the current fields and leaves the stored matrices and matrixDirty alone.
    composeMatrix(readValues(), out);
}

void X3DTransformBaseData::computeInverseMatrix(qwk::Matrix4D& out) const
{
    composeInverse(readValues(), out);
}

void X3DTransformBaseData::refreshMatrix()
{
    // Tested here as well, so that an up-to-date matrix costs no field reads.
    if (matrixDirty)
        refreshMatrix(readValues());
}

void X3DTransformBaseData::refreshMatrix(const Values& v)
{
    // With the flag clear, v is ignored: changed values take effect only after invalidateMatrix.
    if (!matrixDirty)
        return;
    // The two rotations once for both matrices.
    Mat3 r;
    Mat3 so;
    rotationOf(v.rotation, r);
    rotationOf(v.scaleOrientation, so);
    matrixFrom(r, so, v, localMatrix);
    inverseFrom(r, so, v, inverseMatrix);
    matrixDirty = false;
}

void X3DTransformBaseData::copyTransformInto(RnTransformBase& node)
{
    // One read serves both the node's members and the matrices, so the two agree.
    const Values v = readValues();
    node.center = v.center;
    node.rotation = v.rotation;
    // The node gets the replaced scale that matrixFrom also uses, while v keeps the raw one.
    node.scale = safeScale(v.scale);
    node.scaleOrientation = v.scaleOrientation;
    node.translation = v.translation;
    refreshMatrix(v);
    node.setMatrix(localMatrix, inverseMatrix);
}

void X3DTransformBaseData::updateRenderNode(RenderNode* node)
{
    auto* transform = dynamic_cast<RnTransformBase*>(node);
    // A null node or one of another render class is left untouched.
    if (!transform || !owner())
        return;
    transform->timeStamp = qwk::PWorldTime::systemSeconds();
    copyTransformInto(*transform);
    // Comes last, so that no change flag raised during the copy remains set.
    transform->clearChangeFlags();
}

} // namespace vrml
