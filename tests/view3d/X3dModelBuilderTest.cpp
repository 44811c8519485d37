// The model builder on both sides of a node handle: each case runs once on
// document nodes of a scratch document without undo and once on runtime
// nodes of a world's top scope, and must leave the same nodes and values.
#include "tests/common/FieldItems.h"
#include "tests/runtime/RuntimeFixture.h"

#include "base/Colors.h"
#include "base/GStringList.h"
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "view3d/ModelIfs.h"
#include "view3d/X3dModelBuilder.h"
#include "x3ddoc/G3dDoc.h"

#include <memory>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

// Node type ids, as createNode takes them and typeId() returns them. One set serves both sides, so
// a document node and a runtime node of the same type must report the same id.
constexpr int kAppearance = 2;
constexpr int kBox = 12;
constexpr int kColor = 15;
constexpr int kCoordinate = 21;
constexpr int kCoordinateDouble = 22;
constexpr int kIndexedFaceSet = 51;
constexpr int kLineSet = 61;
constexpr int kMaterial = 64;
constexpr int kNormal = 75;
constexpr int kShape = 102;
constexpr int kTextureCoordinate = 113;
constexpr int kTransform = 119;
constexpr int kLayerSet = 172;
constexpr int kImageTexture = 50;

// This reader and the ones below differ in the GenValue getter they pass, which has to match the
// field's list type. They return plain vectors, so the cases can compare contents without knowing
// which side the node is on.
std::vector<int> ints(const ZNode& node, const wchar_t* name)
{
    return testsupport::fieldItems<int>(node, name, &qwk::GenValue::getLongList);
}

std::vector<double> doubles(const ZNode& node, const wchar_t* name)
{
    return testsupport::fieldItems<double>(node, name, &qwk::GenValue::getDoubleList);
}

std::vector<std::wstring> strings(const ZNode& node, const wchar_t* name)
{
    return testsupport::fieldItems<std::wstring>(node, name, &qwk::GenValue::getStringList);
}

// The default name suits coordinate nodes; a Normal keeps its list in another field, so callers
// pass L"vector" for it.
std::vector<qwk::Point3D> points3(const ZNode& node, const wchar_t* name = L"point")
{
    return testsupport::fieldItems<qwk::Point3D>(node, name, &qwk::GenValue::getPoint3DList);
}

std::vector<qwk::Point2D> points2(const ZNode& node)
{
    return testsupport::fieldItems<qwk::Point2D>(node, L"point", &qwk::GenValue::getPoint2DList);
}

std::vector<qwk::Color3F> colours(const ZNode& node, const wchar_t* name)
{
    return testsupport::fieldItems<qwk::Color3F>(node, name, &qwk::GenValue::getColor3FList);
}

// Compares axis by axis with a tolerance of 1e-6, so a small rounding difference in a stored
// coordinate does not fail a case.
bool same(const qwk::Point3D& a, const qwk::Point3D& b)
{
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6 && std::abs(a.z - b.z) < 1e-6;
}

// Exact comparison is enough here because the colours used have only 0 and 1 as components, which
// floating point holds exactly.
bool same(const qwk::Color3F& a, const qwk::Color3F& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

qwk::Point3DList pointList(std::initializer_list<qwk::Point3D> items)
{
    qwk::Point3DList list;
    for (const qwk::Point3D& p : items)
        list.add(p);
    return list;
}

qwk::LongList longList(std::initializer_list<int32_t> items)
{
    qwk::LongList list;
    for (int32_t v : items)
        list.add(v);
    return list;
}

const qwk::Color3F kRed(1, 0, 0);
const qwk::Color3F kGreen(0, 1, 0);

enum class Side { Document, Runtime };

// The text becomes the last part of each test's name, where googletest accepts only unique names
// of letters, digits and underscores.
std::string sideName(const ::testing::TestParamInfo<Side>& info)
{
    return info.param == Side::Document ? "Document" : "Runtime";
}

// Runs each case against one scope, and the parameter decides whose scope it is. The cases create
// nodes through make() and read them through ZNode handles, so their bodies need no branch on the
// side.
class ModelBuilder : public RuntimeTest, public ::testing::WithParamInterface<Side> {
  protected:
    // The runtime fixture is set up on both sides, though only the runtime side takes its scope
    // from it. On the document side the new document is owned by doc, and scope refers to that
    // document's scene, so it is of use only while doc lives.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        if (GetParam() == Side::Document) {
            doc.reset(G3dDoc::newDoc(L"", nullptr, false));
            ASSERT_NE(doc, nullptr);
            scope = ZScope(doc->getScene());
        } else {
            scope = ZScope(static_cast<PScope*>(top()));
        }
    }
    // The document goes before the runtime fixture is taken down. On the runtime side doc is null
    // and the reset does nothing.
    void TearDown() override
    {
        doc.reset();
        RuntimeTest::TearDown();
    }
    // Checks with EXPECT because googletest's ASSERT cannot be used in a function that returns a
    // value. After a failure the case goes on with an empty handle.
    ZNode make(int typeId) const
    {
        const ZNode node = scope.createNode(typeId);
        EXPECT_FALSE(node.isEmpty()) << typeId;
        return node;
    }

    std::unique_ptr<G3dDoc> doc;
    ZScope scope;
};

TEST_P(ModelBuilder, ChildAccessorsAndCoordinatesGetOrCreate)
{
    const ZNode faces = make(kIndexedFaceSet);
    const ZNode box = make(kBox);
    // Two different reasons give the same empty handle: the face set has the field but nothing in
    // it, and the Box has no such field. Reading must not create a node in either case.
    EXPECT_TRUE(x3d::coordNodeOf(faces).isEmpty()) << "an empty field";
    EXPECT_TRUE(x3d::coordNodeOf(box).isEmpty()) << "no such field";

    const ZNode coord = x3d::setCoordPointsOf(faces, pointList({{1, 2, 3}, {4, 5, 6}}));
    ASSERT_FALSE(coord.isEmpty());
    EXPECT_EQ(coord.typeId(), kCoordinate);
    EXPECT_EQ(x3d::coordNodeOf(faces), coord);
    ASSERT_EQ(points3(coord).size(), 2u);
    EXPECT_TRUE(same(points3(coord)[1], qwk::Point3D(4, 5, 6)));
    // With no field to hold a Coordinate, the setter returns an empty handle instead of a node
    // that belongs nowhere.
    EXPECT_TRUE(x3d::setCoordPointsOf(box, pointList({{1, 1, 1}})).isEmpty());

    const ZNode again = x3d::setCoordPointsOf(faces, pointList({{7, 8, 9}}));
    EXPECT_EQ(again, coord) << "the same Coordinate takes the new points";
    const std::vector<qwk::Point3D> read = points3(again);
    // One point, not three: the new list replaces the two earlier points instead of being added to
    // them.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(same(read[0], qwk::Point3D(7, 8, 9)));
    const qwk::Point3DList viaPointsOf = x3d::pointsOf(coord);
    ASSERT_EQ(viaPointsOf.count(), 1);
    EXPECT_TRUE(same(viaPointsOf.get(0), qwk::Point3D(7, 8, 9)));

    // A child of another type stays and receives the values.
    const ZNode other = make(kIndexedFaceSet);
    // The child is put in place before any points are set, so the setter meets a CoordinateDouble
    // where it would otherwise have made a Coordinate.
    const ZNode doubleCoord = x3d::newCoordNode(other, kCoordinateDouble);
    ASSERT_FALSE(doubleCoord.isEmpty());
    EXPECT_EQ(x3d::setCoordPointsOf(other, pointList({{1, 0, 0}})), doubleCoord);
    EXPECT_EQ(x3d::coordNodeOf(other).typeId(), kCoordinateDouble);
    EXPECT_EQ(points3(doubleCoord).size(), 1u);
}

TEST_P(ModelBuilder, ColoursTexturesAndMaterials)
{
    const ZNode faces = make(kIndexedFaceSet);
    qwk::Color3FList list;
    list.add(kRed);
    const ZNode first = x3d::setColorsOf(faces, list);
    // The list now holds red and green. A count of 2 after the second call shows replacement,
    // since appending to the first call's red would give 3.
    list.add(kGreen);
    const ZNode second = x3d::setColorsOf(faces, list);
    EXPECT_EQ(first.typeId(), kColor);
    EXPECT_EQ(first, second) << "one Color node";
    EXPECT_EQ(colours(second, L"color").size(), 2u);

    const ZNode appearance = make(kAppearance);
    const ZNode texture = x3d::newTextureNode(appearance, kImageTexture);
    ASSERT_FALSE(texture.isEmpty());
    EXPECT_EQ(x3d::textureNodeOf(appearance), texture);
    // A refused type must leave the texture already in the field alone, which the next check
    // confirms. Type 0 also returns an empty handle but does clear the field, so the return value
    // alone does not tell the two apart.
    EXPECT_TRUE(x3d::newTextureNode(appearance, kBox).isEmpty()) << "a type the field refuses";
    EXPECT_EQ(x3d::textureNodeOf(appearance), texture) << "the refused call changed nothing";
    EXPECT_TRUE(x3d::newTextureNode(appearance, 0).isEmpty());
    EXPECT_TRUE(x3d::textureNodeOf(appearance).isEmpty()) << "type 0 empties the field";

    qwk::StringList urls;
    urls.add(L"a.png");
    urls.add(L"b.png");
    // The field was emptied just above, so a new texture is needed to carry the addresses.
    const ZNode image = x3d::newTextureNode(appearance, kImageTexture);
    x3d::setUrlOf(image, urls);
    EXPECT_EQ(strings(image, L"url"), (std::vector<std::wstring>{L"a.png", L"b.png"}));

    const ZNode shape = make(kShape);
    // The Shape starts bare, so this one call has to make both the Appearance and the Material
    // inside it. The second call must return the same Material, or colours set earlier would be
    // lost.
    const ZNode material = x3d::materialNodeOf(shape);
    EXPECT_EQ(material.typeId(), kMaterial);
    EXPECT_EQ(zNodeAppearance(shape).typeId(), kAppearance);
    EXPECT_EQ(x3d::materialNodeOf(shape), material) << "the second call finds it";
    EXPECT_EQ(x3d::setDiffuseColorOf(shape, kGreen), material);
    EXPECT_TRUE(same(material.field(L"diffuseColor").value()->getColor(), kGreen));
}

TEST_P(ModelBuilder, FaceSetGeometryWithAndWithoutItsPairs)
{
    const qwk::Point3DList points = pointList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    const qwk::LongList index = longList({0, 1, 2, -1});
    qwk::Point2DList tex;
    tex.add(qwk::Point2D(0, 0));
    tex.add(qwk::Point2D(1, 0));
    tex.add(qwk::Point2D(1, 1));
    const qwk::Point3DList normals = pointList({{0, 0, 1}});
    const qwk::LongList normalIndex = longList({0, -1});

    const ZNode full = make(kIndexedFaceSet);
    // The coordinate index also serves as the texture index, since there are three texture points
    // for three corners. The last argument ends up in normalPerVertex, while solid is expected to
    // be false whatever is passed.
    x3d::ModelIfs(full).setGeometry(points, index, &tex, &index, &normals, &normalIndex, true);
    EXPECT_FALSE(full.field(L"solid").value()->getBool());
    EXPECT_TRUE(full.field(L"normalPerVertex").value()->getBool());
    EXPECT_EQ(ints(full, L"coordIndex"), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(x3d::coordNodeOf(full).typeId(), kCoordinate);
    EXPECT_EQ(points3(x3d::coordNodeOf(full)).size(), 3u);
    EXPECT_EQ(x3d::normalNodeOf(full).typeId(), kNormal);
    EXPECT_EQ(points3(x3d::normalNodeOf(full), L"vector").size(), 1u);
    EXPECT_EQ(ints(full, L"normalIndex"), (std::vector<int>{0, -1}));
    EXPECT_EQ(x3d::texCoordNodeOf(full).typeId(), kTextureCoordinate);
    EXPECT_EQ(points2(x3d::texCoordNodeOf(full)).size(), 3u);
    EXPECT_EQ(ints(full, L"texCoordIndex"), (std::vector<int>{0, 1, 2, -1}));

    // Normals without their index give neither; no texture pair, no texture coordinates.
    const ZNode half = make(kIndexedFaceSet);
    // The texture points and the normals are each given without their index. Both must be dropped
    // whole, because a node without its index would leave the face set with half a pair.
    x3d::ModelIfs(half).setGeometry(points, index, &tex, nullptr, &normals, nullptr, false);
    EXPECT_FALSE(half.field(L"normalPerVertex").value()->getBool());
    EXPECT_TRUE(x3d::normalNodeOf(half).isEmpty());
    EXPECT_TRUE(ints(half, L"normalIndex").empty());
    EXPECT_TRUE(x3d::texCoordNodeOf(half).isEmpty());
    EXPECT_TRUE(ints(half, L"texCoordIndex").empty());
}

TEST_P(ModelBuilder, LineSegmentReplacesTheGeometry)
{
    const ZNode shape = make(kShape);
    // The Shape gets a Box first, so the case shows that the line set takes the place of existing
    // geometry and not just of an empty field.
    shape.newGeometryNode(kBox);
    const ZNode lineSet = x3d::makeLineSegment(shape, qwk::Point3D(1, 2, 3), qwk::Point3D(4, 5, 6), kRed);
    ASSERT_FALSE(lineSet.isEmpty());
    EXPECT_EQ(lineSet.typeId(), kLineSet);
    EXPECT_EQ(zNodeGeometry(shape), lineSet);
    const std::vector<qwk::Point3D> ends = points3(x3d::coordNodeOf(lineSet));
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(same(ends[0], qwk::Point3D(1, 2, 3)));
    EXPECT_TRUE(same(ends[1], qwk::Point3D(4, 5, 6)));
    const std::vector<qwk::Color3F> colour = colours(x3d::colorNodeOf(lineSet), L"color");
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_TRUE(same(colour[0], kRed));
    // A LineSet has no coordinate index; vertexCount says how many points each line takes, so a
    // single 2 joins both ends into one line.
    EXPECT_EQ(ints(lineSet, L"vertexCount"), std::vector<int>{2});
}

TEST_P(ModelBuilder, BackgroundBoxAndGroundQuad)
{
    const ZNode background = x3d::addBackground(scope, kGreen);
    ASSERT_FALSE(background.isEmpty());
    // Sky angles mark where further colours begin, so a sky of one colour needs none.
    EXPECT_TRUE(doubles(background, L"skyAngle").empty());
    ASSERT_EQ(colours(background, L"skyColor").size(), 1u);
    EXPECT_TRUE(same(colours(background, L"skyColor")[0], kGreen));

    const ZNode group = make(kTransform);
    // The call returns the Shape, not the Transform that places it, so the Transform is fetched
    // from the group's children. The three numbers become its translation, and the box keeps a
    // size of 2 on each axis.
    const ZNode shape = x3d::addColoredBox(group, 1, 2, 3, kRed);
    ASSERT_EQ(shape.typeId(), kShape);
    const ZNode transform = group.field(L"children").nodeList().at(0);
    EXPECT_EQ(transform.typeId(), kTransform);
    EXPECT_TRUE(same(transform.field(L"translation").value()->getPoint3D(), qwk::Point3D(1, 2, 3)));
    EXPECT_EQ(transform.field(L"children").nodeList().at(0), shape);
    EXPECT_EQ(zNodeGeometry(shape).typeId(), kBox);
    EXPECT_TRUE(same(zNodeGeometry(shape).field(L"size").value()->getPoint3D(), qwk::Point3D(2, 2, 2)));
    EXPECT_TRUE(same(zNodeMaterial(zNodeAppearance(shape)).field(L"diffuseColor").value()->getColor(), kRed));

    // The number is half the side: 5 gives corners at -5 and 5, a square 10 wide in the plane y =
    // 0.
    const ZNode ground = x3d::addGroundQuad(scope, 5, kGreen);
    const ZNode faces = zNodeGeometry(ground);
    ASSERT_EQ(faces.typeId(), kIndexedFaceSet);
    const std::vector<qwk::Point3D> corners = points3(x3d::coordNodeOf(faces));
    // The order matters as well as the places. Going from (-5, 0, 5) to (5, 0, 5) to (5, 0, -5)
    // runs counter-clockwise seen from above, so the face's normal points up along +y.
    const qwk::Point3D expected[] = {{-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}};
    ASSERT_EQ(corners.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(same(corners[i], expected[i])) << i;
    EXPECT_EQ(ints(faces, L"coordIndex"), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_EQ(ints(faces, L"texCoordIndex"), (std::vector<int>{0, 1, 2, 3, -1}));
    const std::vector<qwk::Point2D> tex = points2(x3d::texCoordNodeOf(faces));
    ASSERT_EQ(tex.size(), 4u);
    // Texture points follow the corner order, as the shared index 0 1 2 3 requires: the far right
    // corner (5, 0, -5) takes (1, 1) and the far left one (-5, 0, -5) takes (0, 1).
    EXPECT_EQ(tex[2].x, 1);
    EXPECT_EQ(tex[2].y, 1);
    EXPECT_EQ(tex[3].x, 0);
    EXPECT_EQ(tex[3].y, 1);
    EXPECT_FALSE(faces.field(L"solid").value()->getBool());
    EXPECT_FALSE(faces.field(L"normalPerVertex").value()->getBool());
    EXPECT_TRUE(
        same(zNodeMaterial(zNodeAppearance(ground)).field(L"diffuseColor").value()->getColor(), kGreen));

    EXPECT_TRUE(x3d::addTransform(make(kBox), L"children").isEmpty()) << "a node without the field";
}

TEST_P(ModelBuilder, LayoutLayersInPixelsAndFractions)
{
    // One LayerSet serves both rounds, so the count of 2 at the end shows that the second layer
    // was added beside the first and did not replace it.
    const ZNode set = make(kLayerSet);
    struct Case {
        bool pixels;
        std::wstring unit;
    };
    for (const Case& c : {Case{true, L"PIXEL"}, Case{false, L"FRACTION"}}) {
        const ZNode layer = c.pixels ? x3d::buildLayoutLayer(set, L"LEFT", L"TOP", 100, 50)
                                     : x3d::buildFractionLayoutLayer(set, L"LEFT", L"TOP", 1.0, 1.0);
        ASSERT_FALSE(layer.isEmpty()) << c.pixels;
        const ZNode layout = layer.field(L"layout").node();
        EXPECT_EQ(strings(layout, L"align"), (std::vector<std::wstring>{L"LEFT", L"TOP"}));
        // The size is stored as given, 100 by 50 pixels or 1 by 1 as fractions of the whole. The
        // numbers mean nothing without their units, which is why the unit fields are checked along
        // with them.
        EXPECT_EQ(doubles(layout, L"size"),
                  c.pixels ? (std::vector<double>{100, 50}) : (std::vector<double>{1, 1}));
        for (const wchar_t* name : {L"sizeUnits", L"offsetUnits", L"scaleMode"})
            EXPECT_EQ(strings(layout, name), (std::vector<std::wstring>{c.unit, c.unit})) << name;
    }
    EXPECT_EQ(set.field(L"layers").nodeList().count(), 2);
}

// Runs each ModelBuilder case twice, once for each side, with sideName supplying the suffix.
INSTANTIATE_TEST_SUITE_P(BothSides, ModelBuilder, ::testing::Values(Side::Document, Side::Runtime), sideName);

// The first key is taken from every key, and the result is divided by the last shifted key when
// that is positive. For 0.25, 0.5, 0.75 the shift gives 0, 0.25, 0.5 and dividing by 0.5 gives 0,
// 0.5, 1. A single key shifts to 0 and is left there, since dividing would be by zero. Descending
// keys 0.75, 0.25 become 0, -0.5 and are not stretched, and an empty list stays empty.
TEST(NormalizeKeys, ShiftsAndStretchesToTheUnitRange)
{
    struct Case {
        std::vector<double> in;
        std::vector<double> out;
    };
    const Case cases[] = {
        {{0.25, 0.5, 0.75}, {0, 0.5, 1}},
        {{0.5}, {0}},
        {{0.75, 0.25}, {0, -0.5}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        qwk::DoubleList list;
        for (double v : c.in)
            list.add(v);
        x3d::normalizeKeys(list);
        // Stops the test on a wrong count, because the loop below uses the list's count to index
        // the expected values.
        ASSERT_EQ(list.count(), static_cast<int>(c.out.size()));
        for (int i = 0; i < list.count(); ++i)
            EXPECT_DOUBLE_EQ(list.get(i), c.out[i]) << i;
    }
}

} // namespace
} // namespace vrml::test
