// Bindable stacks, the viewpoint list and its descriptions, the Locale's
// binding operations and the initial bindings of start and resume.
#include "WorldFixture.h"

#include "runtime/NodeContainers.h"
#include "runtime/PNodePath.h"

namespace vrml::test {
namespace {

using Binding = WorldTest;

// Returned by value, bottom entry first and top entry last, so a case can be compared with a plain
// list such as {a, b, a}.
std::vector<PNode*> entries(const BindNodeStack& stack)
{
    return stack.items();
}

// The three backgrounds serve only as node pointers; every case works on a local stack, not on the
// world's own. A node may stand on the stack more than once: from {a, b}, binding a gives {a, b,
// a}, and unbinding a then takes the last entry off and leaves {a, b}, with the earlier a still in
// place.
TEST_F(Binding, StackRules)
{
    build("DEF A Background { } DEF B Background { } DEF C Background { }\n");
    PNode* a = named(L"A");
    PNode* b = named(L"B");
    PNode* c = named(L"C");
    using Stack = std::vector<PNode*>;
    const struct {
        const char* name;
        Stack before;
        PNode* node;
        bool bind;
        Stack after;
    } cases[] = {
        {"binding the top changes nothing", {a, b}, b, true, {a, b}},
        {"binding a lower node appends it again", {a, b}, a, true, {a, b, a}},
        {"unbinding removes only the upper entry", {a, b, a}, a, false, {a, b}},
        {"unbinding a node not on the stack", {a, b}, c, false, {a, b}},
        {"binding onto an empty stack", {}, c, true, {c}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        BindNodeStack stack;
        // The starting entries are put in with add and not setBind, so the rules under test have
        // no part in making the starting state.
        for (PNode* n : t.before)
            stack.add(n);
        stack.setBind(t.node, t.bind);
        EXPECT_EQ(entries(stack), t.after);
    }
}

// BG has two uses, one under G1 and one under G2. Taking it out of G2 leaves a use, so both the
// set and the binding must stay; only the removal from G1 ends them.
TEST_F(Binding, ABackgroundLeavesSetAndStackWithItsLastUse)
{
    build("DEF G1 Group { children DEF BG Background { } } DEF G2 Group { children USE BG }\n");
    PNode* bg = named(L"BG");
    BindMan* bind = bindMan();
    bind->setBind(bg, true, false);
    ASSERT_TRUE(bind->backgroundSet.contains(bg));
    field(L"G2", L"children")->removeNode(bg, nullptr);
    EXPECT_TRUE(bind->backgroundSet.contains(bg));
    EXPECT_EQ(bind->boundBackground(), bg);
    // After this removal the test uses bg only as a key to compare with and does not read the node
    // through it.
    field(L"G1", L"children")->removeNode(bg, nullptr);
    EXPECT_FALSE(bind->backgroundSet.contains(bg));
    EXPECT_EQ(bind->boundBackground(), nullptr);
}

// The list holds paths, not nodes. W is reached through G at the root and again through T, so the
// five scene statements give the entries unnamed, V, W, W and X. A viewpoint without a description
// is shown by its place counted from 1, which is why W appears as both #3 and #4, while the
// indexes passed to the calls count from 0.
TEST_F(Binding, ViewpointListDescriptionsSelectionAndPurge)
{
    build("Viewpoint { }\n"
          "DEF V Viewpoint { description \"Front\" }\n"
          "DEF G Group { children DEF W Viewpoint { } }\n"
          "DEF T Transform { children USE G }\n"
          "DEF T2 Transform { children DEF X Viewpoint { } }\n");
    BindMan* bind = bindMan();
    qwk::StringList list;
    bind->viewpointDescriptions(list);
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.get(0), L"Viewpoint #1");
    EXPECT_EQ(list.get(1), L"Front");
    EXPECT_EQ(list.get(2), L"Viewpoint #3");
    EXPECT_EQ(list.get(3), L"Viewpoint #4");
    EXPECT_EQ(bind->viewpointAt(2), named(L"W"));
    EXPECT_EQ(bind->viewpointAt(3), named(L"W"));
    EXPECT_EQ(locale->activeLayer()->viewpointDescriptions().count(), 5);

    int index = 1;
    EXPECT_EQ(locale->bindViewpointByIndex(index), L"Front");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(bind->boundViewpoint(), named(L"V"));
    EXPECT_EQ(locale->activeLayer()->boundViewpointIndex, 1);

    // An index of -1 unbinds: no viewpoint is bound afterwards, and the index variable is still
    // -1.
    index = -1;
    EXPECT_EQ(locale->bindViewpointByIndex(index), L"");
    EXPECT_EQ(index, -1);
    EXPECT_EQ(bind->boundViewpoint(), nullptr);
    EXPECT_EQ(locale->activeLayer()->boundViewpointDescription, L"");

    // X's path leaves the list with X; the stack path follows.
    index = 4;
    locale->bindViewpointByIndex(index);
    ASSERT_EQ(bind->boundViewpoint(), named(L"X"));
    // X has no other use, so this removal takes its only path away and the list goes from five
    // entries to four.
    field(L"T2", L"children")->removeNode(named(L"X"), nullptr);
    EXPECT_EQ(bind->viewpointList.count(), 4);
    EXPECT_EQ(locale->activeLayer()->viewpointDescriptions().count(), 4) << "the layer's list follows";
    EXPECT_EQ(bind->boundViewpoint(), nullptr);

    // V is found by its DEF name here, although its entry in the list reads Front. A name that
    // matches nothing leaves the current binding alone, unlike the index -1, which clears it.
    locale->bindViewpointByName(L"V");
    EXPECT_EQ(bind->boundViewpoint(), named(L"V"));
    locale->bindViewpointByName(L"Nobody");
    EXPECT_EQ(bind->boundViewpoint(), named(L"V"));
}

// Each case builds its own scene before asking. The SpotLight case puts the light below a
// Transform, so looking at the root nodes alone would not be enough.
TEST_F(Binding, LightsOfTheActiveLayer)
{
    const struct {
        const char* scene;
        bool lights;
    } cases[] = {
        {"Group { }\n", false},
        {"DirectionalLight { }\n", true},
        {"Transform { children SpotLight { } }\n", true},
        {"PointLight { }\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        build(c.scene);
        EXPECT_EQ(locale->activeLayerHasLights(), c.lights);
    }
}

TEST_F(Binding, StartBindsTheFirstsAndResumeSendsBindAgain)
{
    const char* scene = "DEF V1 Viewpoint { } DEF V2 Viewpoint { }\n"
                        "DEF N1 NavigationInfo { } DEF N2 NavigationInfo { }\n"
                        "DEF F Fog { } DEF B Background { }\n";
    // Until the bindable nodes' own handlers exist, "set_bind" only sets the
    // field; the stacks that resume reads are filled here as they would.
    build(scene);
    // The first start runs without preview, so the scene is in edit mode and both stacks must stay
    // empty. The scene is built again after preview, since the second half needs a world that
    // binds.
    locale->start();
    EXPECT_EQ(bindMan()->boundViewpoint(), nullptr) << "edit mode binds nothing";
    EXPECT_EQ(bindMan()->boundNavigationInfo(), nullptr);

    preview();
    build(scene);
    locale->start();
    BindMan* bind = bindMan();
    // Two candidates of each kind are in the scene, and start takes the first in scene order: V1
    // and not V2, N1 and not N2. The count of 1 shows that N2 was not pushed as well.
    EXPECT_EQ(bind->boundViewpoint(), named(L"V1"));
    EXPECT_EQ(bind->boundNavigationInfo(), named(L"N1"));
    EXPECT_EQ(bind->navigationInfos.count(), 1);
    for (const wchar_t* name : {L"F", L"B"}) {
        SCOPED_TRACE(std::wstring(name));
        PField* bindField = field(name, L"set_bind");
        ASSERT_NE(bindField, nullptr);
        EXPECT_TRUE(bindField->value().getBool());
        bind->setBind(named(name), true, true);
    }
    // The flags are cleared so that a TRUE read after resume can only have been sent by resume and
    // not be left over from start.
    for (const wchar_t* name : {L"V1", L"F", L"B", L"N1"})
        field(name, L"set_bind")->value().setBool(false);
    locale->pause();
    locale->resume();
    for (const wchar_t* name : {L"V1", L"F", L"B", L"N1"})
        EXPECT_TRUE(field(name, L"set_bind")->value().getBool()) << std::wstring(name);
}

} // namespace
} // namespace vrml::test

namespace vrml::test {
namespace {

// Writes each path as its nodes' names, a slash after each and a space after the path; a node
// without a DEF name goes by its type. A path of A and P becomes "A/P/ ". Two lists give the same
// text only if their paths have the same names in the same order.
std::wstring describe(const NodePathList& list)
{
    std::wstring out;
    for (int i = 0; i < list.count(); ++i) {
        for (PNode* n : list.at(i).nodes)
            out += (n->defName().empty() ? n->typeName() : n->defName()) + L"/";
        out += L" ";
    }
    return out;
}

// The nodes are shared heavily so that one target has many paths: P hangs under A and B, A and B
// both hang under R1 and R2, with R2 listing them in the opposite order, and P is also a root. The
// last case names A, which is above V but is not its direct parent.
TEST_F(Binding, UpwardPathSearchFindsTheDownwardSearchsPathsInItsOrder)
{
    build("DEF R1 Group { children [ DEF A Transform { children DEF P Group { children DEF V Viewpoint { } } "
          "}\n"
          "                          DEF B Transform { children USE P } ] }\n"
          "DEF R2 Transform { children [ USE B USE A ] }\n"
          "USE P\n");
    const struct {
        const wchar_t* target;
        const wchar_t* parent;
    } cases[] = {{L"V", L"P"}, {L"P", L"A"}, {L"P", L"B"}, {L"P", nullptr}, {L"V", nullptr}, {L"V", L"A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.target) + L" under " + (c.parent ? c.parent : L"none"));
        PNode* target = named(c.target);
        PNode* parent = c.parent ? named(c.parent) : nullptr;
        NodePathList down;
        down.collectFromScope(current(), target, parent);
        NodePathList up;
        up.collectUpward(current(), nullptr, target, parent);
        EXPECT_EQ(describe(up), describe(down));
        if (c.parent && std::wstring(c.parent) == L"P" && std::wstring(c.target) == L"V") {
            // V lies under P by five routes: R1 through A, R1 through B, R2 through B, R2 through
            // A, and P at the root. The fixed number keeps the comparison from passing on two
            // empty lists.
            EXPECT_EQ(up.count(), 5);
        }
    }
}

} // namespace
} // namespace vrml::test
