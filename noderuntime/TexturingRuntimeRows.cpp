// The runtime rows of textures, their coordinates and transforms.
#include "noderuntime/MovieTextureData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TextureData.h"
#include "noderuntime/VertexAttributeData.h"
#include "render/TextureNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> texturingRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::ImageTexture,
         .makeData = makeData<ImageTextureData>,
         .makeRender = makeRender<RnTexture>,
         .updateRender = updateByData<X3DTextureData>},
        {.type = NodeType::MovieTexture,
         .makeData = makeData<MovieTextureData>,
         .makeRender = makeRender<RnTexture>,
         .updateRender = updateByData<X3DTextureData>,
         .handleInput = handleInput<MovieTextureData>},
        {.type = NodeType::MultiTexture,
         .makeData = makeData<MultiTextureData>,
         .makeRender = makeRender<RnMultiTexture>,
         .updateRender = updateByData<X3DTextureData>},
        dataRow<MultiTextureCoordinateData>(NodeType::MultiTextureCoordinate),
        {.type = NodeType::MultiTextureTransform,
         .makeData = makeData<MultiTextureTransformData>,
         .makeRender = makeRender<RnMultiTextureTransform>},
        {.type = NodeType::PixelTexture,
         .makeData = makeData<PixelTextureData>,
         .makeRender = makeRender<RnTexture>,
         .updateRender = updateByData<X3DTextureData>},
        dataRow<TextureCoordinateData>(NodeType::TextureCoordinate),
        dataRow<TextureCoordinateGeneratorData>(NodeType::TextureCoordinateGenerator),
        {.type = NodeType::TextureTransform,
         .makeData = makeData<TextureTransformData>,
         .makeRender = makeRender<RnTextureTransform>,
         .updateRender = updateByData<TextureTransformData>},
    };
    return kRows;
}

} // namespace vrml
