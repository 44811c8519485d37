// The runtime rows of layouts, their groups and layers, and screen nodes.
#include "noderuntime/GroupingData.h"
#include "noderuntime/LayoutData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TextData.h"
#include "render/LayeringNodes.h"
#include "render/RnLayout.h"

namespace vrml {

std::span<const NodeRuntimeRow> layoutRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::Layout, .makeData = makeData<LayoutData>, .makeRender = makeRender<RnLayout>},
        {.type = NodeType::LayoutGroup,
         .makeData = makeData<LayoutGroupData>,
         .makeRender = makeRender<RnLayoutGroup>,
         .updateRender = updateByData<LayoutGroupData>},
        {.type = NodeType::LayoutLayer,
         .makeData = makeData<LayoutLayerData>,
         .makeRender = makeRender<RnLayoutLayer>,
         .updateRender = updateByData<LayoutLayerData>},
        dataRow<FontStyleData>(NodeType::ScreenFontStyle),
        {.type = NodeType::ScreenGroup,
         .makeData = makeData<GroupData>,
         .makeRender = makeRender<RnScreenGroup>},
    };
    return kRows;
}

} // namespace vrml
