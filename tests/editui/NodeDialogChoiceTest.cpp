// Which node opens which dialog: nodeHasDialog against what runNodeDialog does
// with recording runners, over one scene built from text.
#include "editui/NodeDialogs.h"
#include "tests/editui/NodeDialogTestSupport.h"

namespace editui::test {
namespace {

using qwk::GenElem;
using vrml::G3dBase;

// SH holds the usual parts of a Shape, and the S_ shapes hold one geometry each. The rest are the
// contrasts: RM lies under an Appearance with no Shape above it, PB sits in the field of a PROTO
// instance, and S_USE refers to the Box that SH defines.
const char* const kScene = R"(#X3D V3.2 utf8
PROFILE Full
PROTO P [ inputOutput SFNode n NULL ] { Group { } }
DEF BG Background { }
DEF CI ColorInterpolator { }
DEF FG Fog { }
DEF SH Shape {
  appearance DEF AP Appearance {
    material DEF MA Material { }
    texture DEF IT ImageTexture { }
    textureTransform DEF TT TextureTransform { }
  }
  geometry DEF BX Box { }
}
DEF SP Shape { appearance Appearance { texture DEF PT PixelTexture { } } }
DEF S_ARC Shape { geometry DEF ARC Arc2D { } }
DEF S_ARCC Shape { geometry DEF ARCC ArcClose2D { } }
DEF S_CIR Shape { geometry DEF CIR Circle2D { } }
DEF S_CONE Shape { geometry DEF CONE Cone { } }
DEF S_CYL Shape { geometry DEF CYL Cylinder { } }
DEF S_DISK Shape { geometry DEF DISK Disk2D { } }
DEF S_PL Shape { geometry DEF PL Polyline2D { } }
DEF S_PP Shape { geometry DEF PP Polypoint2D { } }
DEF S_REC Shape { geometry DEF REC Rectangle2D { } }
DEF S_SPH Shape { geometry DEF SPH Sphere { } }
DEF S_TRI Shape { geometry DEF TRI TriangleSet2D { } }
DEF S_IFS Shape { geometry DEF IFS IndexedFaceSet { color DEF CO Color { } } }
DEF S_TXT Shape { geometry DEF TXT Text { } }
DEF S_USE Shape { geometry USE BX }
DEF RA Appearance { material DEF RM Material { } }
DEF TR Transform { }
P { n DEF PB Box { } }
)";

// One recorded runner call, also used as the expected result. node is the one the dialog runs on
// and first the one it was asked for: for MA that is SH and MA. The defaults let {} stand for "no
// dialog".
struct Call {
    NodeDialogKind kind = NodeDialogKind::None;
    GenElem* node = nullptr;
    GenElem* first = nullptr;
};

class NodeDialogChoice : public testing::Test {
  protected:
    void SetUp() override
    {
        doc = sceneFromText(kScene);
        scene = doc->getScene();
        // The reader keeps no Box among a Transform's children; the tree may hold one.
        transformBox = G3dBase::createNode(def(L"TR"), L"Box");
    }
    // Looks the name up again on each call. A failed lookup is reported with EXPECT because
    // gtest's ASSERT macros need a function returning void, so the test goes on with a null
    // pointer.
    GenElem* def(const wchar_t* name)
    {
        GenElem* node = G3dBase::findNodeByDefBelow(scene, name);
        EXPECT_NE(node, nullptr) << std::string(name, name + wcslen(name));
        return node;
    }
    // The runner keeps a pointer to the fixture, so it must be unregistered before the fixture
    // goes. The tests do this by holding it in a local ScopedNodeDialogRunner. It returns true,
    // which runNodeDialog is expected to pass on.
    NodeDialogRunner recorder(NodeDialogKind kind)
    {
        return [this, kind](SysApp*, GenElem* node, GenElem* first, GenElem*) {
            calls.push_back({kind, node, first});
            return true;
        };
    }

    std::unique_ptr<vrml::G3dDoc> doc;
    GenElem* scene = nullptr;
    GenElem* transformBox = nullptr;
    std::vector<Call> calls;
};

TEST_F(NodeDialogChoice, EachNodeOpensItsDialogOrNone)
{
    ScopedNodeDialogRunner background(NodeDialogKind::Background, recorder(NodeDialogKind::Background));
    ScopedNodeDialogRunner colorInterp(NodeDialogKind::ColorInterp, recorder(NodeDialogKind::ColorInterp));
    ScopedNodeDialogRunner fog(NodeDialogKind::Fog, recorder(NodeDialogKind::Fog));
    ScopedNodeDialogRunner shapeRow(NodeDialogKind::Shape, recorder(NodeDialogKind::Shape));

    // The USE has no DEF of its own to look up, so it is found by going through the children of
    // S_USE.
    GenElem* useOfBox = nullptr;
    for (int i = 0; i < def(L"S_USE")->childCount(); ++i)
        if (G3dBase::isUse(def(L"S_USE")->getChild(i)))
            useOfBox = def(L"S_USE")->getChild(i);
    struct Row {
        const char* name;
        GenElem* node;
        Call want;
    };
    const NodeDialogKind none = NodeDialogKind::None;
    const NodeDialogKind shape = NodeDialogKind::Shape;
    // The rows with {} are near misses: the Box that SH defines opens the Shape dialog, while a
    // USE of it, a Box under a Transform and a Box in an instance's field open none.
    std::vector<Row> rows = {
        {"null", nullptr, {}},
        {"Background", def(L"BG"), {NodeDialogKind::Background, def(L"BG"), def(L"BG")}},
        {"ColorInterpolator", def(L"CI"), {NodeDialogKind::ColorInterp, def(L"CI"), def(L"CI")}},
        {"Fog", def(L"FG"), {NodeDialogKind::Fog, def(L"FG"), def(L"FG")}},
        {"Shape", def(L"SH"), {shape, def(L"SH"), def(L"SH")}},
        {"ImageTexture", def(L"IT"), {shape, def(L"SH"), def(L"IT")}},
        {"Material", def(L"MA"), {shape, def(L"SH"), def(L"MA")}},
        {"PixelTexture", def(L"PT"), {shape, def(L"SP"), def(L"PT")}},
        {"root Appearance's Material", def(L"RM"), {}},
        {"Box under a Transform", transformBox, {}},
        {"Box in an instance's field value", def(L"PB"), {}},
        {"USE of a Box", useOfBox, {}},
        {"IndexedFaceSet", def(L"IFS"), {}},
        {"Text", def(L"TXT"), {}},
        {"TextureTransform", def(L"TT"), {}},
        {"Color in an IndexedFaceSet", def(L"CO"), {}},
    };
    // Pairs of a node and the Shape that holds it. The dialog must run on the Shape and get the
    // node as first.
    const std::pair<const wchar_t*, const wchar_t*> shapeFields[] = {
        {L"AP", L"SH"},       {L"ARC", L"S_ARC"}, {L"ARCC", L"S_ARCC"}, {L"BX", L"SH"},   {L"CIR", L"S_CIR"},
        {L"CONE", L"S_CONE"}, {L"CYL", L"S_CYL"}, {L"DISK", L"S_DISK"}, {L"PL", L"S_PL"}, {L"PP", L"S_PP"},
        {L"REC", L"S_REC"},   {L"SPH", L"S_SPH"}, {L"TRI", L"S_TRI"},
    };
    for (const auto& [node, owner] : shapeFields)
        rows.push_back({"in a Shape's field", def(node), {shape, def(owner), def(node)}});
    // With a null pointer the "USE of a Box" row would merely repeat the "null" row and still
    // pass.
    ASSERT_NE(useOfBox, nullptr);

    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " +
                     (row.node ? std::string(row.node->getName().begin(), row.node->getName().end()) : ""));
        // The answer must not depend on the root: the whole scene, none at all, and the
        // Transform's subtree, which lacks most of the nodes asked about. The 16 rows above and
        // the 13 pairs give 29 * 3 = 87 passes.
        for (GenElem* root : {scene, static_cast<GenElem*>(nullptr), def(L"TR")}) {
            // Emptied before nodeHasDialog as well, so the count of 1 below also shows that merely
            // asking runs no dialog.
            calls.clear();
            const bool has = nodeHasDialog(row.node, root);
            const bool ran = runNodeDialog(nullptr, row.node, root);
            EXPECT_EQ(has, row.want.kind != none);
            EXPECT_EQ(ran, has);
            if (row.want.kind == none) {
                EXPECT_TRUE(calls.empty());
                continue;
            }
            // ASSERT, because calls[0] is read next and must exist.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, row.want.kind);
            EXPECT_EQ(calls[0].node, row.want.node);
            EXPECT_EQ(calls[0].first, row.want.first);
        }
    }
}

// An empty runner stands for a kind that nobody has registered. Fog keeps its runner, to show that
// the others fail for want of theirs and not because the lookup fails altogether.
TEST_F(NodeDialogChoice, ARowWithoutItsRunnerOpensNothing)
{
    ScopedNodeDialogRunner fog(NodeDialogKind::Fog, recorder(NodeDialogKind::Fog));
    ScopedNodeDialogRunner noBackground(NodeDialogKind::Background, NodeDialogRunner{});
    ScopedNodeDialogRunner noShape(NodeDialogKind::Shape, NodeDialogRunner{});
    EXPECT_TRUE(nodeHasDialog(def(L"FG"), scene));
    // MA and BX have no runner kind of their own here; they go through the Shape row and lose
    // their dialog along with SH.
    for (const wchar_t* name : {L"BG", L"SH", L"MA", L"BX"}) {
        EXPECT_FALSE(nodeHasDialog(def(name), scene));
        EXPECT_FALSE(runNodeDialog(nullptr, def(name), scene));
    }
    EXPECT_TRUE(calls.empty());
}

TEST(ScopedNodeDialogRunner, PutsTheRowBack)
{
    // Compares just whether a runner is present, so the test holds with or without one registered
    // beforehand.
    const bool before = static_cast<bool>(nodeDialogRunner(NodeDialogKind::Shape));
    {
        ScopedNodeDialogRunner row(NodeDialogKind::Shape,
                                   [](SysApp*, GenElem*, GenElem*, GenElem*) { return false; });
        EXPECT_TRUE(static_cast<bool>(nodeDialogRunner(NodeDialogKind::Shape)));
    }
    EXPECT_EQ(static_cast<bool>(nodeDialogRunner(NodeDialogKind::Shape)), before);
}

} // namespace
} // namespace editui::test
