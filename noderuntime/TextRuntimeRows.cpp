// The runtime rows of text and its font style.
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TextData.h"
#include "render/RnText.h"

namespace vrml {

std::span<const NodeRuntimeRow> textRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        dataRow<FontStyleData>(NodeType::FontStyle),
        ownGeometryRow<TextData, RnText>(NodeType::Text, GeometryKind::Surface),
    };
    return kRows;
}

} // namespace vrml
