/*
 * Links geometry code to the nodes that hold per-vertex lists. The constructors cache field and
 * value pointers of their owner, and the getters read through them at call time; only
 * CoordinateDoubleData keeps a list of its own and refills it. The setters write through the
 * cached PField and do nothing when it is null. The three accessors at the end lead from a node to
 * this data by its type id.
 */
#include "noderuntime/VertexAttributeData.h"

#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

namespace vrml {

namespace {

constexpr int kTypeMFColorRGBA = 6;

// The cast is unchecked, so typeIds may list only node types whose runtime data derives from T.
template <class T> T* dataOfType(PNode* node, std::initializer_list<int> typeIds)
{
    if (!node)
        return nullptr;
    for (int id : typeIds)
        if (node->typeId() == id)
            return static_cast<T*>(node->getPrivData());
    return nullptr;
}

} // namespace

CoordinateData::CoordinateData(PNode* owner)
    : X3DCoordinateData(owner), point_(cacheValue(owner, L"point")), pointField_(cacheField(owner, L"point"))
{
}

const qwk::Point3DList* CoordinateData::getPoints()
{
    return point_ ? point_->getPoint3DList() : nullptr;
}

void CoordinateData::setPoints(const qwk::Point3DList& points)
{
    if (pointField_)
        pointField_->setVec3List(points, nullptr);
}

CoordinateDoubleData::CoordinateDoubleData(PNode* owner)
    : X3DCoordinateData(owner), point_(cacheValue(owner, L"point")), pointField_(cacheField(owner, L"point")),
      points_(std::make_unique<qwk::Point3DList>())
{
}

CoordinateDoubleData::~CoordinateDoubleData() = default;

const qwk::Point3DList* CoordinateDoubleData::getPoints()
{
    const qwk::Point3DList* source = point_ ? point_->getPoint3DList() : nullptr;
    if (!source)
        return nullptr;
    // Refilled in place: a list pointer from an earlier call stays valid, but its contents are
    // replaced.
    points_->clear();
    points_->append(source->data(), source->size());
    return points_.get();
}

void CoordinateDoubleData::setPoints(const qwk::Point3DList& points)
{
    if (!pointField_)
        return;
    // The field is written from a local copy, so the write does not read the caller's list.
    qwk::Point3DList copy;
    copy.append(points.data(), points.size());
    pointField_->setVec3List(copy, nullptr);
}

X3DColorData::X3DColorData(PNode* owner, bool rgba) : NodePrivData(owner)
{
    (rgba ? rgba_ : rgb_) = cacheValue(owner, L"color");
}

// Tells which value the constructor cached, not whether a list can be read: getColorsRGBA may
// still return null when this is true.
bool X3DColorData::hasAlpha() const
{
    return rgba_ != nullptr;
}

const qwk::Color3FList* X3DColorData::getColors() const
{
    return rgb_ ? rgb_->getColor3FList() : nullptr;
}

const qwk::Color4FList* X3DColorData::getColorsRGBA() const
{
    return rgba_ && rgba_->type() == kTypeMFColorRGBA ? rgba_->getColor4FList() : nullptr;
}

NormalData::NormalData(PNode* owner)
    : X3DNormalData(owner), vectorField_(cacheField(owner, L"vector")), vector_(cacheValue(owner, L"vector"))
{
}

const qwk::Point3DList* NormalData::getVectors()
{
    return vector_ ? vector_->getPoint3DList() : nullptr;
}

void NormalData::setVectors(const qwk::Point3DList& vectors)
{
    if (vectorField_)
        vectorField_->setVec3List(vectors, nullptr);
}

TextureCoordinateData::TextureCoordinateData(PNode* owner)
    : X3DTextureCoordinateData(owner), pointField(cacheField(owner, L"point")),
      point(cacheValue(owner, L"point"))
{
}

MultiTextureCoordinateData::MultiTextureCoordinateData(PNode* owner)
    : NodePrivData(owner), texCoord(cacheField(owner, L"texCoord"))
{
}

TextureCoordinateGeneratorData::TextureCoordinateGeneratorData(PNode* owner)
    : NodePrivData(owner), mode(cacheValue(owner, L"mode")), parameter(cacheValue(owner, L"parameter"))
{
}

X3DCoordinateData* coordinateDataOf(PNode* node)
{
    return dataOfType<X3DCoordinateData>(node, {kCoordinateNode, kCoordinateDoubleNode, kGeoCoordinateNode});
}

X3DColorData* colorDataOf(PNode* node)
{
    return dataOfType<X3DColorData>(node, {kColorNode, kColorRGBANode});
}

X3DNormalData* normalDataOf(PNode* node)
{
    return dataOfType<X3DNormalData>(node, {kNormalNode});
}

} // namespace vrml
