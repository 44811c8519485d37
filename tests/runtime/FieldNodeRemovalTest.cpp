// Removing one node of a node-valued field through a field handle, on a
// document node (an undoable edit) and on a runtime node (with its event).
#include "WorldFixture.h"

#include "docmodel/GenUndoMan.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "x3ddoc/G3dBase.h"

namespace vrml::test {
namespace {

class FieldNodeRemoval : public WorldTest {
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        build("DEF G Group { children [ DEF A Group { } DEF B Group { } DEF C Group { } ] }\n");
    }
};

TEST_F(FieldNodeRemoval, RemovesTheNodeAtTheIndexOnBothSides)
{
    const ZNode docGroup(G3dBase::findNodeByDef(doc->getScene(), L"G"));
    const ZNode runtimeGroup(named(L"G"));
    for (const ZNode& group : {docGroup, runtimeGroup}) {
        const ZField children = group.field(L"children");
        EXPECT_FALSE(children.removeNodeAt(3));
        EXPECT_FALSE(children.removeNodeAt(-1));
        EXPECT_TRUE(children.removeNodeAt(1));
        const ZNodeList left = children.nodeList();
        ASSERT_EQ(left.count(), 2);
        EXPECT_EQ(left.at(0).defName(), L"A");
        EXPECT_EQ(left.at(1).defName(), L"C");
        EXPECT_FALSE(group.field(L"bboxSize").removeNodeAt(0)) << "no node-valued field";
    }
    EXPECT_TRUE(doc->undoMan()->canUndo());
    EXPECT_FALSE(ZField().removeNodeAt(0));
}

} // namespace
} // namespace vrml::test
