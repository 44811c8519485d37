// The runtime rows of textures, their coordinates and transforms.
#include "noderuntime/MovieTextureData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TextureData.h"
#include "noderuntime/VertexAttributeData.h"
#include "render/TextureNodes.h"

namespace vrml {

// Lists, for each texture type, the data class and render node that the runtime creates for it.
// The returned span points into a static array, so it stays valid after the call.
std::span<const NodeRuntimeRow> texturingRuntimeRows()
{
    // Textures are updated through X3DTextureData, whose virtual updateRenderNode picks the right
    // class. MovieTexture is written out in full because it needs an input handler besides its
    // render update. A data class must match its type here, since the lookups cast by type.
    static const NodeRuntimeRow kRows[] = {
        updatedRenderRow<ImageTextureData, RnTexture, X3DTextureData>(NodeType::ImageTexture),
        {.type = NodeType::MovieTexture,
         .makeData = makeData<MovieTextureData>,
         .makeRender = makeRender<RnTexture>,
         .updateRender = updateByData<X3DTextureData>,
         .handleInput = handleInput<MovieTextureData>},
        updatedRenderRow<MultiTextureData, RnMultiTexture, X3DTextureData>(NodeType::MultiTexture),
        dataRow<MultiTextureCoordinateData>(NodeType::MultiTextureCoordinate),
        renderRow<MultiTextureTransformData, RnMultiTextureTransform>(NodeType::MultiTextureTransform),
        updatedRenderRow<PixelTextureData, RnTexture, X3DTextureData>(NodeType::PixelTexture),
        dataRow<TextureCoordinateData>(NodeType::TextureCoordinate),
        dataRow<TextureCoordinateGeneratorData>(NodeType::TextureCoordinateGenerator),
        updatedRenderRow<TextureTransformData, RnTextureTransform>(NodeType::TextureTransform),
    };
    return kRows;
}

} // namespace vrml
