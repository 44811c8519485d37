// The render manager's pick entries: window y flipped to OpenGL's upward
// count, then one select walk over the last frame's records per call.
#include "render/RenderMan.h"
#include "render/SelectTraverse.h"

namespace vrml {

RnShape* RenderMan::pick(int x, int y, qwk::Point3D& point, qwk::Point3D& normal, qwk::Point2D& texPoint,
                         RNodePath& path, qwk::Matrix4D& matrix, PLayer*& layerKey, qwk::DBoundingBox& box)
{
    SelectTraverse traverse(this);
    return traverse.pick(x, windowHeight - y, point, normal, texPoint, path, matrix, layerKey, box);
}

int RenderMan::pickSensors(int x, int y, qwk::Point3D& point, qwk::Point3D& normal, qwk::Point2D& texPoint,
                           RNodePathList& paths, qwk::Point3D& rayPoint1, qwk::Point3D& rayPoint2)
{
    SelectTraverse traverse(this);
    return traverse.pickSensors(x, windowHeight - y, point, normal, texPoint, paths, rayPoint1, rayPoint2);
}

bool RenderMan::pickPath(int x, int y, const RNodePath& path)
{
    SelectTraverse traverse(this);
    return traverse.pickPath(x, windowHeight - y, path);
}

} // namespace vrml
