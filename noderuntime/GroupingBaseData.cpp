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

qwk::Point3D pointOf(const qwk::GenValue* value, const qwk::Point3D& fallback)
{
    return value ? value->getPoint3D() : fallback;
}

qwk::Rotation3D rotationOf(const qwk::GenValue* value)
{
    return value ? value->getRotation() : qwk::Rotation3D();
}

double inverseScale(double s)
{
    // The inverse of the replacement itself, so that the pair stays inverse.
    return std::fabs(s) > 1e-5 ? 1.0 / s : 1.0 / X3DTransformBaseData::kScaleFloor;
}

// Sets the translation column of a matrix built from rotations and scales.
void setTranslationColumn(qwk::Matrix4D& m, const qwk::Point3D& t)
{
    m.at(0, 3) = t.x;
    m.at(1, 3) = t.y;
    m.at(2, 3) = t.z;
}

} // namespace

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
    X3DLocationBaseData::invalidateMatrix();
    matrixDirty = true;
}

qwk::Point3D X3DTransformBaseData::safeScale(const qwk::Point3D& scale)
{
    auto floor = [](double s) { return std::fabs(s) <= 1e-5 ? kScaleFloor : s; };
    return qwk::Point3D(floor(scale.x), floor(scale.y), floor(scale.z));
}

void X3DTransformBaseData::computeMatrix(qwk::Matrix4D& out) const
{
    const qwk::Point3D c = pointOf(center_, qwk::Point3D());
    const qwk::Point3D t = pointOf(translation_, qwk::Point3D());
    const qwk::Rotation3D so = rotationOf(scaleOrientation_);
    // The linear part R·SR·S·SR⁻¹; the translations around it only move the
    // origin, to T + C - (R·SR·S·SR⁻¹)·C.
    out.setRotation(rotationOf(rotation_));
    out.rotate(so);
    out.scale(safeScale(pointOf(scale_, qwk::Point3D(1.0, 1.0, 1.0))));
    out.rotateInverse(so);
    setTranslationColumn(out, t + c - out.transformPoint(c));
}

void X3DTransformBaseData::computeInverseMatrix(qwk::Matrix4D& out) const
{
    const qwk::Point3D c = pointOf(center_, qwk::Point3D());
    const qwk::Point3D t = pointOf(translation_, qwk::Point3D());
    const qwk::Point3D s = pointOf(scale_, qwk::Point3D(1.0, 1.0, 1.0));
    const qwk::Rotation3D so = rotationOf(scaleOrientation_);
    // The linear part SR·S⁻¹·SR⁻¹·R⁻¹; the origin goes to C - (that)·(C + T).
    out.setRotation(so);
    out.scale(qwk::Point3D(inverseScale(s.x), inverseScale(s.y), inverseScale(s.z)));
    out.rotateInverse(so);
    out.rotateInverse(rotationOf(rotation_));
    setTranslationColumn(out, c - out.transformPoint(c + t));
}

void X3DTransformBaseData::refreshMatrix()
{
    if (!matrixDirty)
        return;
    computeMatrix(localMatrix);
    computeInverseMatrix(inverseMatrix);
    matrixDirty = false;
}

void X3DTransformBaseData::copyTransformInto(RnTransformBase& node)
{
    node.center = pointOf(center_, qwk::Point3D());
    node.rotation = rotationOf(rotation_);
    node.scale = safeScale(pointOf(scale_, qwk::Point3D(1.0, 1.0, 1.0)));
    node.scaleOrientation = rotationOf(scaleOrientation_);
    node.translation = pointOf(translation_, qwk::Point3D());
    refreshMatrix();
    node.setMatrix(localMatrix, inverseMatrix);
}

void X3DTransformBaseData::updateRenderNode(RenderNode* node)
{
    auto* transform = dynamic_cast<RnTransformBase*>(node);
    if (!transform || !owner())
        return;
    transform->timeStamp = qwk::PWorldTime::systemSeconds();
    copyTransformInto(*transform);
    transform->clearChangeFlags();
}

} // namespace vrml
