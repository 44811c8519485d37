// Runtime data of the nodes that carry per-vertex lists for the geometry nodes:
// coordinates, colours, normals and texture coordinates, read by the mesh builders.
#pragma once

#include "runtime/NodePrivData.h"
#include "x3dcatalog/NodeTypes.h"

#include <memory>

namespace qwk {
class Color3FList;
class Color4FList;
class GenValue;
class Point3DList;
} // namespace qwk

namespace vrml {

class PField;

class X3DCoordinateData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
    // The node's points as doubles; null when the node holds none.
    virtual const qwk::Point3DList* getPoints() = 0;
    // Sets the "point" field and sends the change.
    virtual void setPoints(const qwk::Point3DList& points) = 0;
};

class CoordinateData : public X3DCoordinateData {
  public:
    explicit CoordinateData(PNode* owner);
    const qwk::Point3DList* getPoints() override;
    void setPoints(const qwk::Point3DList& points) override;

  private:
    const qwk::GenValue* point_;
    PField* pointField_;
};

// The returned list belongs to the data and holds a copy of the field's
// points, refreshed by every getPoints call.
class CoordinateDoubleData : public X3DCoordinateData {
  public:
    explicit CoordinateDoubleData(PNode* owner);
    ~CoordinateDoubleData() override;
    const qwk::Point3DList* getPoints() override;
    void setPoints(const qwk::Point3DList& points) override;

  private:
    const qwk::GenValue* point_;
    PField* pointField_;
    std::unique_ptr<qwk::Point3DList> points_;
};

// Color and ColorRGBA share every body; only one of the two values is set.
class X3DColorData : public NodePrivData {
  public:
    virtual bool hasAlpha() const;
    virtual const qwk::Color3FList* getColors() const;
    virtual const qwk::Color4FList* getColorsRGBA() const;

  protected:
    X3DColorData(PNode* owner, bool rgba);

  private:
    const qwk::GenValue* rgb_ = nullptr;
    const qwk::GenValue* rgba_ = nullptr;
};

class ColorData : public X3DColorData {
  public:
    explicit ColorData(PNode* owner) : X3DColorData(owner, false) {}
};

class ColorRGBAData : public X3DColorData {
  public:
    explicit ColorRGBAData(PNode* owner) : X3DColorData(owner, true) {}
};

class X3DNormalData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
    virtual const qwk::Point3DList* getVectors() = 0;
    virtual void setVectors(const qwk::Point3DList& vectors) = 0;
};

class NormalData : public X3DNormalData {
  public:
    explicit NormalData(PNode* owner);
    const qwk::Point3DList* getVectors() override;
    void setVectors(const qwk::Point3DList& vectors) override;

  private:
    PField* vectorField_;
    const qwk::GenValue* vector_;
};

class X3DTextureCoordinateData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class TextureCoordinateData : public X3DTextureCoordinateData {
  public:
    explicit TextureCoordinateData(PNode* owner);
    PField* pointField;
    const qwk::GenValue* point;
};

class MultiTextureCoordinateData : public NodePrivData {
  public:
    explicit MultiTextureCoordinateData(PNode* owner);
    PField* texCoord;
};

class TextureCoordinateGeneratorData : public NodePrivData {
  public:
    explicit TextureCoordinateGeneratorData(PNode* owner);
    const qwk::GenValue* mode;
    const qwk::GenValue* parameter;
};

// Type-checked access from a node to its attribute data; null for a null
// node, a node of another type or one without data.
X3DCoordinateData* coordinateDataOf(PNode* node);
X3DColorData* colorDataOf(PNode* node);
X3DNormalData* normalDataOf(PNode* node);

// Node type ids the geometry builders tell apart.
enum AttributeNodeType : int {
    kColorNode = typeIdOf(NodeType::Color),
    kColorRGBANode = typeIdOf(NodeType::ColorRGBA),
    kCoordinateNode = typeIdOf(NodeType::Coordinate),
    kCoordinateDoubleNode = typeIdOf(NodeType::CoordinateDouble),
    kMultiTextureCoordinateNode = typeIdOf(NodeType::MultiTextureCoordinate),
    kNormalNode = typeIdOf(NodeType::Normal),
    kTextureCoordinateNode = typeIdOf(NodeType::TextureCoordinate),
    kTextureCoordinateGeneratorNode = typeIdOf(NodeType::TextureCoordinateGenerator),
    kGeoCoordinateNode = typeIdOf(NodeType::GeoCoordinate),
};

} // namespace vrml
