// The layout links of LayoutGroup and LayoutLayer, and the lists a Layout
// copies into its render node.
#include "NodeRuntimeFixture.h"

#include "base/GStringList.h"
#include "base/ItemLists.h"
#include "noderuntime/LayoutData.h"
#include "render/LayeringNodes.h"
#include "render/RnLayout.h"

#include <gtest/gtest.h>

namespace vrml::test {
namespace {

class LayoutDataTest : public NodeRuntimeTest {
  protected:
    // Gives null when the node's private data is of another type, so callers must ask for the type
    // that fits the node.
    template <class Data> static Data* data(PNode* n) { return dynamic_cast<Data*>(n->getPrivData()); }
};

// Runs the same steps on both owners, first with a real Layout and then with a Group in the same
// field. The Group has a render node too, but it must not be taken as the layout.
TEST_F(LayoutDataTest, OnlyALayoutBecomesTheLayoutChild)
{
    for (const wchar_t* type : {L"LayoutGroup", L"LayoutLayer"}) {
        SCOPED_TRACE(std::string(type, type + wcslen(type)));
        const bool isGroup = std::wstring(type) == L"LayoutGroup";
        PNode* owner = node(type);
        // The two owners reach their layout through different render node types, so both branches
        // are brought to the common base to be compared.
        auto layoutOf = [&]() -> RenderNode* {
            return isGroup ? static_cast<RenderNode*>(asRnLayoutGroup(owner->renderNode())->layout())
                           : asRnLayoutLayer(owner->renderNode())->layout();
        };
        // Calls the update directly, so that only the linking is tested and no other part of a
        // render update can affect the flags or the reference count.
        auto refresh = [&]() {
            if (isGroup)
                data<LayoutGroupData>(owner)->updateRenderNode(owner->renderNode());
            else
                data<LayoutLayerData>(owner)->updateRenderNode(owner->renderNode());
        };
        PNode* layout = node(L"Layout");
        link(owner, L"layout", layout);
        refresh();
        ASSERT_EQ(layoutOf(), layout->renderNode());
        // Taken while the link exists, so that giving up the layout must lower the count by
        // exactly one.
        const int32_t linkedRefs = layout->renderNode()->refCount();

        link(owner, L"layout", node(L"Group"));
        refresh();
        EXPECT_EQ(layoutOf(), nullptr);
        EXPECT_EQ(layout->renderNode()->refCount(), linkedRefs - 1) << "the previous layout is released";
        EXPECT_EQ(owner->renderNode()->changeFlags, 0u);
    }
}

TEST_F(LayoutDataTest, TheSameViewportAgainIsLeftAlone)
{
    PNode* group = node(L"LayoutGroup");
    PNode* viewport = node(L"Viewport", {{L"clipBoundary", L"0 0.5 0 0.5"}});
    link(group, L"viewport", viewport);
    auto* rn = asRnLayoutGroup(group->renderNode());
    // The first update finds a new viewport. It links it and also fills its values, which leaves
    // the viewport's flags at zero.
    data<LayoutGroupData>(group)->updateRenderNode(rn);
    RnViewport* port = rn->viewport();
    ASSERT_EQ(port, viewport->renderNode());
    EXPECT_EQ(port->clipBoundary.count(), 4) << "a newly linked viewport is updated at once";
    EXPECT_EQ(port->changeFlags, 0u);

    const int32_t refs = port->refCount();
    set(viewport, L"clipBoundary", L"0 1 0 1");
    // Marks both nodes as changed by hand. Had the second update touched the viewport again, its
    // flags would be back at zero, as after the first one.
    port->changeFlags = kChangedValues;
    rn->changeFlags = kChangedValues;
    data<LayoutGroupData>(group)->updateRenderNode(rn);
    EXPECT_EQ(rn->viewport(), port);
    EXPECT_EQ(port->refCount(), refs);
    EXPECT_EQ(port->changeFlags, kChangedValues) << "no immediate update";
    // The field already says 1 at this index, but the render node keeps the old 0.5 because its
    // own update has not run.
    EXPECT_EQ(port->clipBoundary.get(1), 0.5);
}

// The two unit lists hold the same words in opposite order, and offset and size hold different
// numbers, so a list copied into the wrong member shows up.
TEST_F(LayoutDataTest, LayoutCopiesItsSixListsInFieldOrder)
{
    PNode* layout = node(L"Layout", {{L"align", L"\"LEFT\" \"TOP\""},
                                     {L"offset", L"1 2"},
                                     {L"offsetUnits", L"\"PIXEL\" \"FRACTION\""},
                                     {L"scaleMode", L"\"STRETCH\" \"NONE\""},
                                     {L"size", L"3 4"},
                                     {L"sizeUnits", L"\"FRACTION\" \"PIXEL\""}});
    auto* rn = asRnLayout(layout->renderNode());
    data<LayoutData>(layout)->updateRenderNode(rn);
    EXPECT_EQ(rn->align.get(0), L"LEFT");
    EXPECT_EQ(rn->align.get(1), L"TOP");
    EXPECT_EQ(rn->offset.get(1), 2.0);
    EXPECT_EQ(rn->offsetUnits.get(1), L"FRACTION");
    EXPECT_EQ(rn->scaleMode.get(0), L"STRETCH");
    EXPECT_EQ(rn->size.get(0), 3.0);
    EXPECT_EQ(rn->sizeUnits.get(1), L"PIXEL");
    EXPECT_EQ(rn->changeFlags, 0u);

    // The second update must empty lists that were filled before; one that skipped empty fields or
    // appended to the old entries would leave the counts above zero.
    for (const wchar_t* name : {L"align", L"offset", L"offsetUnits", L"scaleMode", L"size", L"sizeUnits"})
        set(layout, name, L"");
    data<LayoutData>(layout)->updateRenderNode(rn);
    EXPECT_EQ(rn->align.count(), 0);
    EXPECT_EQ(rn->offset.count(), 0);
    EXPECT_EQ(rn->offsetUnits.count(), 0);
    EXPECT_EQ(rn->scaleMode.count(), 0);
    EXPECT_EQ(rn->size.count(), 0);
    EXPECT_EQ(rn->sizeUnits.count(), 0);
}

} // namespace
} // namespace vrml::test
