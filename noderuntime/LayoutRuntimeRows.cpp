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
    // Layout has a renderRow, unlike its group and layer; LayoutData::updateRenderNode is called
    // through updateLinked when one of those links a new layout. ScreenFontStyle names a data
    // class but no render class.
    static const NodeRuntimeRow kRows[] = {
        renderRow<LayoutData, RnLayout>(NodeType::Layout),
        updatedRenderRow<LayoutGroupData, RnLayoutGroup>(NodeType::LayoutGroup),
        updatedRenderRow<LayoutLayerData, RnLayoutLayer>(NodeType::LayoutLayer),
        dataRow<FontStyleData>(NodeType::ScreenFontStyle),
        renderRow<GroupData, RnScreenGroup>(NodeType::ScreenGroup),
    };
    return kRows;
}

} // namespace vrml
