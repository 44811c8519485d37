// ROUTE, IMPORT and EXPORT statements and the nodes that imports bring in
// from Inline scenes.
#include "EditTestSupport.h"

#include "x3ddoc/ImportedNodeStack.h"

#include <gtest/gtest.h>

using namespace edit_test;

TEST(Routes, AddAndRemove)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* clock = addDef(scene, L"TimeSensor", L"A");
    GenElem* mover = addDef(scene, L"PositionInterpolator", L"B");
    // Has no DEF, so a route from it has no name to write down.
    GenElem* unnamed = add(scene, L"TimeSensor");

    EXPECT_TRUE(G3dBase::addRouteUndoable(scene, clock, L"fraction_changed", mover, L"set_fraction"));
    GenElem* route = G3dBase::getRoute(scene, 0);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(G3dBase::fromNode(route), L"A");
    EXPECT_EQ(G3dBase::fromField(route), L"fraction_changed");
    EXPECT_EQ(G3dBase::toNode(route), L"B");
    EXPECT_EQ(G3dBase::toField(route), L"set_fraction");
    // A node without a DEF is accepted: the route is added with an empty from name, as the next
    // check shows.
    EXPECT_TRUE(G3dBase::addRouteUndoable(scene, unnamed, L"fraction_changed", mover, L"set_fraction"));
    EXPECT_EQ(G3dBase::fromNode(G3dBase::getRoute(scene, 1)), L"");
    // A missing node is refused, unlike one without a name, and the count stays at 2.
    EXPECT_FALSE(G3dBase::addRouteUndoable(scene, nullptr, L"fraction_changed", mover, L"set_fraction"));
    EXPECT_EQ(G3dBase::routeCount(scene), 2);

    // Two equal routes go together and come back together.
    G3dBase::addRoute(scene, L"A", L"fraction_changed", L"B", L"set_fraction");
    doc->clearUndoHistory();
    G3dBase::removeRouteUndoable(scene, L"A", L"fraction_changed", L"B", L"set_fraction");
    // Three less the two equal ones leaves the route with the empty from name.
    ASSERT_EQ(G3dBase::routeCount(scene), 1);
    EXPECT_EQ(G3dBase::fromNode(G3dBase::getRoute(scene, 0)), L"");
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(G3dBase::routeCount(scene), 3);

    // The node B is the target of all three routes, so none is left, including the one without a
    // from name.
    G3dBase::removeRoutesOfNode(scene, mover);
    EXPECT_EQ(G3dBase::routeCount(scene), 0);
}

TEST(Routes, ImportsAndExports)
{
    ServedFiles files;
    G3dDoc* inner = files.serve(L"inner.x3d");
    addDef(inner->getScene(), L"PointLight", L"Lamp");
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* inlineNode = addDef(scene, L"Inline", L"In");
    // The Inline needs its URL before the import below, which fetches the node from the scene it
    // points to.
    G3dBase::setUrls(inlineNode, listOf({L"inner.x3d"}));

    // An empty AS stays empty.
    GenElem* plain = G3dBase::addImport(scene, L"In", L"Lamp", L"");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(G3dBase::as(plain), L"");
    EXPECT_EQ(G3dBase::exportedDef(plain), L"Lamp");
    EXPECT_EQ(G3dBase::inlineDef(plain), L"In");
    EXPECT_EQ(doc->importedNodes().count(), 1);
    // The edit scope's look-up finds the imported copy by the name it has in the Inline's scene.
    GenElem* found = G3dBase::findNodeByDef(scene, L"Lamp");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, doc->importedNodes().at(0));
    EXPECT_EQ(found->getName(), L"PointLight");
    // The imported node is a copy; the light in the Inline's own document is a different element.
    EXPECT_NE(found, G3dBase::firstNodeChild(inner->getScene()));

    // setExportedDef fills an empty AS and leaves a set one.
    G3dBase::setExportedDef(plain, L"Other");
    EXPECT_EQ(G3dBase::as(plain), L"Other");
    // AS was filled by the call before, so now only the exported name may change.
    G3dBase::setExportedDef(plain, L"Third");
    EXPECT_EQ(G3dBase::as(plain), L"Other");

    // An import of an unknown Inline is kept and imports nothing.
    EXPECT_TRUE(G3dBase::importNodeUndoable(scene, L"Nobody", L"Lamp", L"L2"));
    EXPECT_EQ(G3dBase::importCount(scene), 2);
    EXPECT_EQ(doc->importedNodes().count(), 1);
    EXPECT_TRUE(G3dBase::setImportAsUndoable(scene, 1, L"L3"));
    EXPECT_EQ(G3dBase::as(G3dBase::getImport(scene, 1)), L"L3");
    // Two imports have the indexes 0 and 1, so 2 is just past the end: the call returns false.
    EXPECT_FALSE(G3dBase::setImportAsUndoable(scene, 2, L"L4"));
    G3dBase::removeImportUndoable(scene, 0);
    EXPECT_EQ(G3dBase::importCount(scene), 1);
    // Index 0 was the import that brought in the light. Removing the statement doesn't lower the
    // count of imported nodes.
    EXPECT_EQ(doc->importedNodes().count(), 1);

    EXPECT_TRUE(G3dBase::addExportUndoable(scene, L"In", L"Out"));
    EXPECT_TRUE(G3dBase::setExportAsUndoable(scene, 0, L"Renamed"));
    EXPECT_EQ(G3dBase::as(G3dBase::getExport(scene, 0)), L"Renamed");
    EXPECT_EQ(G3dBase::localDef(G3dBase::getExport(scene, 0)), L"In");
    // The count itself is the first index past the end and must be refused.
    EXPECT_FALSE(G3dBase::setExportAsUndoable(scene, G3dBase::exportCount(scene), L"Nope"));
    G3dBase::removeExportUndoable(scene, 0);
    EXPECT_EQ(G3dBase::exportCount(scene), 0);
}
