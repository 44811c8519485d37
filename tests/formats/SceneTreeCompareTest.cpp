// The round-trip tree comparison itself: what it treats as the same scene
// and what it reports as a difference.
#include "SceneTreeCompare.h"
#include "x3dcatalog/Web3dSite.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include "../x3ddoc/EditTestSupport.h"

#include "base/Points.h"
#include "docmodel/GenAttr.h"

#include <gtest/gtest.h>

using namespace edit_test;
using scenecompare::sameSceneTree;

namespace {

// A Transform holding a Shape whose Appearance is DEF'd and used again in a
// second Shape.
void buildShapes(G3dDoc& doc, bool useFirst)
{
    GenElem* scene = doc.getScene();
    GenElem* t = addDef(scene, L"Transform", L"T");
    GenElem* s1 = add(t, L"Shape");
    GenElem* s2 = add(t, L"Shape");
    // With useFirst the USE stands earlier in the tree than the node it names. The comparer still
    // resolves it, because collectDefs gathers the DEFs of the whole scope before a name is looked
    // up.
    if (useFirst) {
        addUse(s1, L"App", L"appearance");
        addDef(s2, L"Appearance", L"App", L"appearance");
    } else {
        addDef(s1, L"Appearance", L"App", L"appearance");
        addUse(s2, L"App", L"appearance");
    }
    add(s1, L"Box", L"geometry");
}

} // namespace

TEST(SceneTreeCompare, EqualTreesAndAbsentDefaults)
{
    auto a = newScene();
    // The differing path must not count: filename and absPath are among the names isIgnoredAttr
    // leaves out.
    auto b = newScene(L"/elsewhere/other.x3dv");
    buildShapes(*a, false);
    buildShapes(*b, false);
    EXPECT_TRUE(sameSceneTree(*a, *b));

    // A default value set explicitly equals the attribute left at its default.
    GenElem* t = G3dBase::findNodeByDef(b->getScene(), L"T");
    ASSERT_NE(t, nullptr);
    // Where the other Transform holds no scale of its own, attrValue falls back to the
    // definition's default, so 1 1 1 meets 1 1 1.
    t->setAttrPoint3D(L"scale", qwk::Point3D{1, 1, 1});
    EXPECT_TRUE(sameSceneTree(*a, *b));

    // The schema address follows the version a writer writes.
    EXPECT_TRUE(b->getChild(0)->setAttrString(L"xsd:noNamespaceSchemaLocation",
                                              L"" ORVEL_WEB3D_SCHEMA_SITE "x3d-3.0.xsd"));
    EXPECT_TRUE(sameSceneTree(*a, *b));

    t->setAttrPoint3D(L"translation", qwk::Point3D{0, 1, 0});
    const auto result = sameSceneTree(*a, *b);
    EXPECT_FALSE(result);
    // Only the first failure is kept as the message, so it has to name the one attribute that was
    // changed.
    EXPECT_NE(std::string(result.message()).find("translation"), std::string::npos) << result.message();
}

TEST(SceneTreeCompare, UseBeforeDefExchangeCountsAsEqual)
{
    auto a = newScene();
    auto b = newScene();
    buildShapes(*a, false);
    buildShapes(*b, true);
    // The first Shapes pair a DEF with a USE, which resolves to the Appearance in the second
    // Shape. The second Shapes then lead to the same pair of Appearances, which visited_ already
    // holds.
    EXPECT_TRUE(sameSceneTree(*a, *b));
}

TEST(SceneTreeCompare, NodeFieldsCompareByFieldNotByChildOrder)
{
    auto a = newScene();
    auto b = newScene();
    GenElem* sa = add(a->getScene(), L"Shape");
    add(sa, L"Box", L"geometry");
    add(sa, L"Appearance", L"appearance");
    GenElem* sb = add(b->getScene(), L"Shape");
    add(sb, L"Appearance", L"appearance");
    add(sb, L"Box", L"geometry");
    // compareNode puts each child under a key such as "field geometry", so Box meets Box although
    // their child positions differ.
    EXPECT_TRUE(sameSceneTree(*a, *b));

    // Order within one field counts.
    GenElem* ga = add(a->getScene(), L"Group");
    add(ga, L"Shape");
    add(ga, L"Group");
    GenElem* gb = add(b->getScene(), L"Group");
    add(gb, L"Group");
    add(gb, L"Shape");
    // Both children share one containerField here, so they are paired by index and Shape meets
    // Group.
    EXPECT_FALSE(sameSceneTree(*a, *b));
}

TEST(SceneTreeCompare, ScopeGroupsKeepTheirOwnOrder)
{
    auto a = newScene();
    auto b = newScene();
    addDef(a->getScene(), L"TimeSensor", L"Clock");
    addDef(a->getScene(), L"PositionInterpolator", L"Mover");
    G3dBase::addRoute(a->getScene(), L"Clock", L"fraction_changed", L"Mover", L"set_fraction");
    G3dBase::addProtoDeclare(a->getScene(), L"P");

    // The route goes in before its nodes. Equal field names are accepted without looking up the
    // nodes, and routes form a group of their own in the scope.
    G3dBase::addRoute(b->getScene(), L"Clock", L"fraction_changed", L"Mover", L"set_fraction");
    G3dBase::addProtoDeclare(b->getScene(), L"P");
    addDef(b->getScene(), L"TimeSensor", L"Clock");
    addDef(b->getScene(), L"PositionInterpolator", L"Mover");
    EXPECT_TRUE(sameSceneTree(*a, *b));

    G3dBase::addRoute(b->getScene(), L"Mover", L"value_changed", L"Clock", L"set_startTime");
    // The ROUTE group now holds one element against two, which compareInOrder reports after the
    // common part has matched.
    EXPECT_FALSE(sameSceneTree(*a, *b));
}

TEST(SceneTreeCompare, ContainerFieldCountsOnlyInsideANode)
{
    auto a = newScene();
    auto b = newScene();
    GenElem* sa = add(a->getScene(), L"Shape");
    GenElem* sb = add(b->getScene(), L"Shape");
    add(sa, L"Box", L"geometry");
    GenElem* box = add(sb, L"Box", L"geometry");
    // A file may give a node of the Scene any containerField; no writer keeps it.
    G3dBase::setContainerField(sa, L"shape");
    EXPECT_TRUE(sameSceneTree(*a, *b));

    // This moves the Box from the geometry group to the appearance group, so each of these groups
    // has a node on one side only.
    G3dBase::setContainerField(box, L"appearance");
    EXPECT_FALSE(sameSceneTree(*a, *b));
}

TEST(SceneTreeCompare, UseOfNoNodeCountsAsAbsent)
{
    auto a = newScene();
    auto b = newScene();
    GenElem* ga = add(a->getScene(), L"Group");
    add(b->getScene(), L"Group");
    addUse(ga, L"Nowhere", L"children");
    // liveChildren drops the unresolved USE, leaving both Groups without children.
    EXPECT_TRUE(sameSceneTree(*a, *b));

    addDef(a->getScene(), L"Shape", L"Nowhere");
    // Each call builds a new Comparer with its own DEF tables, so the node just added is found and
    // the USE now counts as a child.
    EXPECT_FALSE(sameSceneTree(*a, *b));
}

TEST(SceneTreeCompare, FieldsConnectedByIsLeaveTheirValueOut)
{
    auto a = newScene();
    auto b = newScene();
    GenElem* t = nullptr;
    for (G3dDoc* doc : {a.get(), b.get()}) {
        GenElem* body = vrml::G3dProtoDeclare::getProtoBody(G3dBase::addProtoDeclare(doc->getScene(), L"P"));
        GenElem* transform = add(body, L"Transform");
        G3dBase::addIsConnection(transform, L"children", L"kids");
        G3dBase::addIsConnection(transform, L"translation", L"where");
        // Keeps the Transform of the first document only, so the edits below make the two trees
        // differ.
        t = t ? t : transform;
    }
    ASSERT_NE(t, nullptr);
    add(t, L"Shape");
    t->setAttrPoint3D(L"translation", qwk::Point3D{1, 2, 3});
    // connected reads the Transform's IS element: compareNode leaves out the Shape in children,
    // and compareAttrs passes over translation.
    EXPECT_TRUE(sameSceneTree(*a, *b));

    // No IS names scale, so its value still counts.
    t->setAttrPoint3D(L"scale", qwk::Point3D{1, 2, 3});
    EXPECT_FALSE(sameSceneTree(*a, *b));
}

// Every image without pixels is the empty image: the writers write a missing
// one as "0 0 0", which reads back as an empty image of its own components.
TEST(SceneTreeCompare, ImagesWithoutPixelsAreTheSame)
{
    auto a = newScene();
    auto b = newScene();
    add(a->getScene(), L"PixelTexture");
    GenElem* tb = add(b->getScene(), L"PixelTexture");
    for (const wchar_t* text : {L"0 0 0", L"0 0 4"}) {
        ASSERT_TRUE(tb->findAttr(L"image")->setValueFromText(text));
        // pixelText turns any text starting with "0 0 " into the empty text, whatever the
        // component count after it.
        EXPECT_TRUE(sameSceneTree(*a, *b)) << text;
    }
    ASSERT_TRUE(tb->findAttr(L"image")->setValueFromText(L"1 1 1 0xFF"));
    // "1 1 1 0xFF" has a pixel, so its text is kept and differs from the empty one.
    EXPECT_FALSE(sameSceneTree(*a, *b));
}
