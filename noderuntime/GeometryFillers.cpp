/*
 * Turns colour, normal and texture-coordinate nodes into lists and hands them to a vertex or index
 * setter. The public functions wrap their input as Numbers, either a list or a plain count, so one
 * set of helpers serves both. A bad number costs a colour fill one entry, but makes a normal or
 * texture-point fill refuse the whole list. Default coordinates of the per-vertex fill come from
 * the positions already in the table, so positions must be written first. Grid fills pass through
 * the same colour and normal helpers, with a reordered number list when the rows are stored from
 * the last one down.
 */
#include "noderuntime/GeometryFillers.h"

#include "base/BoundingBox.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgVertsSetter.h"
#include "noderuntime/NurbsFields.h"
#include "noderuntime/NurbsSurfaceData.h"
#include "noderuntime/VertexAttributeData.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace vrml {

namespace {

// Number k of a fill: an entry of a list, or k itself for the plain 0 .. n - 1 fill.
struct Numbers {
    // Borrowed, not copied: the caller's array must live until the fill is done.
    IndexSpan list;
    int count;
    // When true, list is empty and must not be read.
    bool sequential;
    // Checks nothing: k must lie in 0 .. count - 1, and the entry returned may still be negative
    // or beyond the node's list.
    int32_t at(int k) const { return sequential ? k : list[static_cast<size_t>(k)]; }
};

Numbers listed(IndexSpan list)
{
    return {list, static_cast<int>(list.size()), false};
}

Numbers sequence(int n)
{
    // A negative count becomes 0, because the lists in fillColors and pickNormals are sized from
    // it.
    return {{}, n > 0 ? n : 0, true};
}

// An empty fill passes even against size 0. With size 4, the numbers 0, 3, 4 fail at the 4.
bool allWithin(const Numbers& numbers, int size)
{
    for (int k = 0; k < numbers.count; ++k) {
        const int32_t v = numbers.at(k);
        if (v < 0 || v >= size)
            return false;
    }
    return true;
}

// Colours by number with the fixed default outside the list, in the form the
// node holds; the writer gets an RGB or an RGBA list. False without colours.
template <class Write3, class Write4>
bool fillColors(PNode* colorNode, const Numbers& numbers, Write3 rgb, Write4 rgba)
{
    const X3DColorData* data = colorDataOf(colorNode);
    if (!data)
        return false;
    // The form the node holds picks the writer, so at most one of the two is called.
    if (data->hasAlpha()) {
        const qwk::Color4FList* colors = data->getColorsRGBA();
        if (!colors)
            return false;
        const int size = colors->count();
        qwk::Color4FList out(numbers.count);
        for (int k = 0; k < numbers.count; ++k) {
            const int32_t v = numbers.at(k);
            // A bad number still fills its slot, so later colours keep their places: with three
            // colours, the numbers 2, 5, 0 give colour 2, opaque black, colour 0.
            out.set(k, v >= 0 && v < size ? colors->get(v) : qwk::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
        }
        rgba(out);
        return true;
    }
    const qwk::Color3FList* colors = data->getColors();
    if (!colors)
        return false;
    const int size = colors->count();
    qwk::Color3FList out(numbers.count);
    for (int k = 0; k < numbers.count; ++k) {
        const int32_t v = numbers.at(k);
        out.set(k, v >= 0 && v < size ? colors->get(v) : qwk::Color3F(0.0f, 0.0f, 0.0f));
    }
    rgb(out);
    return true;
}

void vertexColors(PNode* colorNode, const Numbers& numbers, qwk::BgVertsSetter& setter)
{
    // The result is dropped on purpose: without colours neither lambda runs and the setter is not
    // touched.
    fillColors(
        colorNode, numbers, [&](const qwk::Color3FList& c) { setter.setColors(c); },
        [&](const qwk::Color4FList& c) { setter.setColorsRgba(c); });
}

const qwk::Point3DList* normalVectors(PNode* normalNode)
{
    X3DNormalData* data = normalDataOf(normalNode);
    return data ? data->getVectors() : nullptr;
}

bool pickNormals(PNode* normalNode, const Numbers& numbers, qwk::Point3DList& out)
{
    // Everything is checked before out is assigned, so on false the caller's list is unchanged.
    const qwk::Point3DList* vectors = normalVectors(normalNode);
    if (!vectors || !allWithin(numbers, vectors->count()))
        return false;
    out = qwk::Point3DList(numbers.count);
    for (int k = 0; k < numbers.count; ++k)
        out.set(k, vectors->get(numbers.at(k)));
    return true;
}

void vertexNormals(PNode* normalNode, const Numbers& numbers, qwk::BgVertsSetter& setter)
{
    qwk::Point3DList normals;
    if (pickNormals(normalNode, numbers, normals))
        setter.setNormals(normals);
}

// The points of a TextureCoordinate at the numbers; false when one is outside.
bool pickTexPoints(PNode* node, const Numbers& numbers, qwk::Point2DList& out)
{
    if (nodeTypeId(node) != kTextureCoordinateNode)
        return false;
    // The type test above is what makes this cast valid; the same pattern guards the other casts
    // of private data.
    auto* data = static_cast<TextureCoordinateData*>(node->getPrivData());
    const qwk::Point2DList* points = data && data->point ? data->point->getPoint2DList() : nullptr;
    // A missing list counts as size 0: any number then fails the check, and with no numbers the
    // loop never reaches the null pointer.
    const int size = points ? points->count() : 0;
    if (!allWithin(numbers, size))
        return false;
    // Appends, so out has to come in empty.
    for (int k = 0; k < numbers.count; ++k)
        out.add(points->get(numbers.at(k)));
    return true;
}

const PNodeList* multiTexEntries(PNode* node)
{
    if (nodeTypeId(node) != kMultiTextureCoordinateNode)
        return nullptr;
    auto* data = static_cast<MultiTextureCoordinateData*>(node->getPrivData());
    // Null stands both for a missing list and, above, for another node type; callers that must
    // tell the two apart test the type first.
    return data && data->texCoord ? data->texCoord->value().mfNode() : nullptr;
}

// Passes mode and parameters of a TextureCoordinateGenerator; false for any other node.
template <class Apply> bool withTexGen(PNode* node, Apply apply)
{
    if (nodeTypeId(node) != kTextureCoordinateGeneratorNode)
        return false;
    auto* data = static_cast<TextureCoordinateGeneratorData*>(node->getPrivData());
    if (!data)
        return false;
    const qwk::DoubleList* given = data->parameter ? data->parameter->getDoubleList() : nullptr;
    const qwk::DoubleList none;
    // Missing fields arrive as an empty mode or an empty parameter list and the result is still
    // true, so a generator with data never falls through to default coordinates.
    apply(data->mode ? data->mode->getString() : std::wstring(), given ? *given : none);
    return true;
}

// The bounding box of the positions the setter has written so far.
qwk::DBoundingBox writtenBox(qwk::BgVertsSetter& setter)
{
    qwk::DBoundingBox box;
    box.reset();
    // Reads every row in the table, which is why the positions must be complete before a default
    // texture set is made.
    const int n = setter.table().rowCount();
    for (int i = 0; i < n; ++i)
        box.extend(setter.table().coordAt(i));
    return box;
}

// One texture set of a per-vertex fill from one node.
void vertexTexSet(PNode* node, int set, const Numbers& numbers, qwk::BgVertsSetter& setter)
{
    if (nodeTypeId(node) == kTextureCoordinateNode) {
        if (numbers.count == 0)
            return; // an empty list gives an empty set
        qwk::Point2DList coords;
        // On failure control leaves the whole if chain and reaches the bounding-box default at the
        // end, unlike the per-index fill, which stops there.
        if (pickTexPoints(node, numbers, coords)) {
            setter.setTexCoords(set, coords);
            return;
        }
    } else if (withTexGen(node, [&](const std::wstring& mode, const qwk::DoubleList& parameters) {
                   setter.setTexGenMode(set, mode, parameters);
               })) {
        return;
    }
    // Reached by a TextureCoordinate with a number outside its list, by a generator without data,
    // and by any other kind of node.
    setter.setDefaultTexCoords(set, writtenBox(setter));
}

void vertexTexCoords(PNode* node, const Numbers& numbers, qwk::BgVertsSetter& setter)
{
    if (nodeTypeId(node) == kMultiTextureCoordinateNode) {
        if (const PNodeList* entries = multiTexEntries(node)) {
            // The table gets its set count before the sets are filled; entry i of the list becomes
            // set i, and an empty list leaves zero sets.
            setter.table().setTexCoordSetCount(entries->count());
            for (int i = 0; i < entries->count(); ++i)
                vertexTexSet(entries->at(i), i, numbers, setter);
            return;
        }
        // A multi node without its list still gets one set, the default one.
        vertexTexSet(nullptr, 0, numbers, setter);
        return;
    }
    vertexTexSet(node, 0, numbers, setter);
}

void indexTexSet(PNode* node, int set, const Numbers& numbers, qwk::BgIndSetter& setter)
{
    if (nodeTypeId(node) == kTextureCoordinateNode) {
        qwk::Point2DList coords;
        if (pickTexPoints(node, numbers, coords))
            setter.setTexCoords(set, coords);
        return; // outside the list: the set stays without coordinates
    }
    if (withTexGen(node, [&](const std::wstring& mode, const qwk::DoubleList& parameters) {
            setter.setTexGenMode(set, mode, parameters);
        }))
        return;
    // Here the setter supplies the box itself, instead of it being gathered from the table as in
    // vertexTexSet.
    qwk::DBoundingBox box;
    setter.boundingBox(box);
    setter.setDefaultTexCoords(set, box);
}

// For r = rows - 1 down to 0, for c = 0 .. columns - 1: r * columns + c.
std::vector<int32_t> rowsDescending(int columns, int rows)
{
    // For example, 3 columns and 2 rows give 3, 4, 5, 0, 1, 2.
    std::vector<int32_t> out;
    // The product is tested in 64 bits first, so that the int arithmetic in the loop cannot
    // overflow.
    if (columns <= 0 || rows <= 0 || int64_t(columns) * rows > INT32_MAX)
        return out;
    out.reserve(size_t(columns) * size_t(rows));
    for (int r = rows - 1; r >= 0; --r)
        for (int c = 0; c < columns; ++c)
            out.push_back(r * columns + c);
    return out;
}

int gridCount(int columns, int rows)
{
    // Applies the same limits as rowsDescending, so both row orders give an empty fill for the
    // same sizes: 65536 x 65536 is beyond INT32_MAX and yields 0.
    const int64_t n = int64_t(columns) * rows;
    return columns > 0 && rows > 0 && n <= INT32_MAX ? int(n) : 0;
}

void gridTexSet(PNode* node, int set, qwk::BgVertsSetter& setter, bool rowsAscending, int columns, int rows)
{
    if (nodeTypeId(node) == kTextureCoordinateNode) {
        auto* data = static_cast<TextureCoordinateData*>(node->getPrivData());
        const qwk::Point2DList* points = data && data->point ? data->point->getPoint2DList() : nullptr;
        // The points go on without a range check here, and as a null pointer when the node has
        // none.
        setter.setGridTexCoordsFrom(set, points, rowsAscending, columns, rows);
        return;
    }
    setter.setGridTexCoords(set, rowsAscending, columns, rows);
}

} // namespace

void setGridVertexColorsFromNode(PNode* colorNode, qwk::BgVertsSetter& setter, bool rowsAscending,
                                 int columns, int rows)
{
    if (!colorNode)
        return;
    // Ascending rows match the order of the node's list, so a count is enough; otherwise each
    // stored vertex needs the number of its mirrored row.
    if (rowsAscending)
        setVertexColorsFromNode(colorNode, gridCount(columns, rows), setter);
    else
        setVertexColorsByIndex(colorNode, rowsDescending(columns, rows), setter);
}

void setGridVertexNormalsFromNode(PNode* normalNode, qwk::BgVertsSetter& setter, bool rowsAscending,
                                  int columns, int rows)
{
    const qwk::Point3DList* vectors = normalVectors(normalNode);
    // A grid without vertices also takes this branch, with nothing to number, so
    // computeGridNormals is called only for a grid that has at least one vertex.
    if ((vectors && vectors->count() > 0) || gridCount(columns, rows) == 0) {
        if (rowsAscending)
            setVertexNormalsFromNode(normalNode, gridCount(columns, rows), setter);
        else
            setVertexNormalsByIndex(normalNode, rowsDescending(columns, rows), setter);
        return;
    }
    setter.computeGridNormals(rowsAscending, columns, rows);
}

void setGridTexCoordsFromNode(PNode* texCoordNode, qwk::BgVertsSetter& setter, bool rowsAscending,
                              int columns, int rows)
{
    // Tried before the other node types, since a generator needs neither points nor the grid's
    // size; it always fills set 0.
    if (withTexGen(texCoordNode, [&](const std::wstring& mode, const qwk::DoubleList& parameters) {
            setter.setTexGenMode(0, mode, parameters);
        }))
        return;
    if (nodeTypeId(texCoordNode) == kMultiTextureCoordinateNode) {
        if (const PNodeList* entries = multiTexEntries(texCoordNode)) {
            setter.table().setTexCoordSetCount(entries->count());
            for (int i = 0; i < entries->count(); ++i)
                gridTexSet(entries->at(i), i, setter, rowsAscending, columns, rows);
            return;
        }
        // From here on a multi node without its list counts as no node, and gridTexSet gives it
        // the default grid coordinates.
        texCoordNode = nullptr;
    }
    if (nodeTypeId(texCoordNode) == kNurbsTextureCoordinateNode) {
        // The texture surface sampled at the grid's own counts.
        qwk::Point2DList coords;
        // Without private data the list stays empty and is still handed over as set 0.
        if (auto* data = static_cast<NurbsTextureCoordinateData*>(texCoordNode->getPrivData()))
            data->tessellate(coords, columns, rows);
        setter.setTexCoords(0, coords);
        return;
    }
    gridTexSet(texCoordNode, 0, setter, rowsAscending, columns, rows);
}

void setIndexColorsFromNode(PNode* colorNode, IndexSpan numbers, qwk::BgIndSetter& setter)
{
    fillColors(
        colorNode, listed(numbers), [&](const qwk::Color3FList& c) { setter.setColorsIfAny(c); },
        [&](const qwk::Color4FList& c) { setter.setColorsRgbaIfAny(c); });
}

void setVertexColorsByIndex(PNode* colorNode, IndexSpan numbers, qwk::BgVertsSetter& setter)
{
    vertexColors(colorNode, listed(numbers), setter);
}

void setVertexColorsFromNode(PNode* colorNode, int vertexCount, qwk::BgVertsSetter& setter)
{
    vertexColors(colorNode, sequence(vertexCount), setter);
}

void setIndexNormalsFromNode(PNode* normalNode, IndexSpan numbers, qwk::BgIndSetter& setter)
{
    qwk::Point3DList normals;
    // One number outside the list rejects all the node's normals, so picked and computed normals
    // are never mixed.
    if (pickNormals(normalNode, listed(numbers), normals))
        setter.setNormals(normals);
    else
        setter.computeFaceNormals();
}

void setVertexNormalsByIndex(PNode* normalNode, IndexSpan numbers, qwk::BgVertsSetter& setter)
{
    vertexNormals(normalNode, listed(numbers), setter);
}

void setVertexNormalsFromNode(PNode* normalNode, int vertexCount, qwk::BgVertsSetter& setter)
{
    vertexNormals(normalNode, sequence(vertexCount), setter);
}

void setVertexTexCoordsByIndex(PNode* texCoordNode, IndexSpan numbers, qwk::BgVertsSetter& setter)
{
    vertexTexCoords(texCoordNode, listed(numbers), setter);
}

void setVertexTexCoordsFromNode(PNode* texCoordNode, int vertexCount, qwk::BgVertsSetter& setter)
{
    vertexTexCoords(texCoordNode, sequence(vertexCount), setter);
}

void setIndexTexCoordsFromNode(PNode* texCoordNode, IndexSpan numbers, qwk::BgIndSetter& setter)
{
    const Numbers all = listed(numbers);
    if (nodeTypeId(texCoordNode) == kMultiTextureCoordinateNode) {
        if (const PNodeList* entries = multiTexEntries(texCoordNode)) {
            // As in the per-vertex fill, the set count goes into the table before any set is
            // written.
            setter.rows().table().setTexCoordSetCount(entries->count());
            for (int i = 0; i < entries->count(); ++i)
                indexTexSet(entries->at(i), i, all, setter);
            return;
        }
        indexTexSet(nullptr, 0, all, setter);
        return;
    }
    indexTexSet(texCoordNode, 0, all, setter);
}

int texCoordSetCount(PNode* texCoordNode)
{
    // Agrees with the sets the fills above make: an empty "texCoord" list gives 0, a multi node
    // without the list gives 1 for its default set.
    const PNodeList* entries = multiTexEntries(texCoordNode);
    return entries ? entries->count() : 1;
}

} // namespace vrml
