/*
 * Writes a mesh into one IndexedFaceSet: each vertex list goes into a child node, fetched or
 * created on the way, and each index list into a field of the face set itself. setGeometry fills
 * everything through the three setters, which can also be called alone.
 */
#include "view3d/ModelIfs.h"

#include "base/ItemLists.h"
#include "runtime/ZField.h"
#include "view3d/X3dModelBuilder.h"
#include "x3dcatalog/NodeTypes.h"

using vrml::NodeType;

namespace x3d {

namespace {

} // namespace

vrml::ZNode ModelIfs::setCoordPoints(const qwk::Point3DList& points) const
{
    return setCoordPointsOf(faceSet_, points);
}

vrml::ZNode ModelIfs::setNormalVectors(const qwk::Point3DList& vectors) const
{
    const vrml::ZNode normal = childOrNewOf(faceSet_, L"normal", typeIdOf(NodeType::Normal));
    normal.field(L"vector").setVec3List(vectors);
    return normal;
}

vrml::ZNode ModelIfs::setTexCoordPoints(const qwk::Point2DList& points) const
{
    const vrml::ZNode texCoord = childOrNewOf(faceSet_, L"texCoord", typeIdOf(NodeType::TextureCoordinate));
    texCoord.field(L"point").setVec2List(points);
    return texCoord;
}

void ModelIfs::setGeometry(const qwk::Point3DList& points, const qwk::LongList& coordIndex,
                           const qwk::Point2DList* texPoints, const qwk::LongList* texCoordIndex,
                           const qwk::Point3DList* normals, const qwk::LongList* normalIndex,
                           bool normalPerVertex) const
{
    // With solid false both sides of a face are drawn, so the winding of coordIndex cannot hide
    // it.
    faceSet_.field(L"solid").setBool(false);
    faceSet_.field(L"normalPerVertex").setBool(normalPerVertex);
    faceSet_.field(L"coordIndex").setIntList(coordIndex);
    setCoordPoints(points);
    // A pair given by half is skipped whole, and the face set keeps what it had: a second call
    // without normals leaves the earlier Normal child and normalIndex.
    if (normals && normalIndex) {
        faceSet_.field(L"normalIndex").setIntList(*normalIndex);
        setNormalVectors(*normals);
    }
    if (texPoints && texCoordIndex) {
        faceSet_.field(L"texCoordIndex").setIntList(*texCoordIndex);
        setTexCoordPoints(*texPoints);
    }
}

} // namespace x3d
