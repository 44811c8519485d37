// The runtime rows of sounds and their clips.
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/SoundData.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> soundRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        inputRow<AudioClipData>(NodeType::AudioClip),
        renderRow<SoundData, RnSound>(NodeType::Sound),
    };
    return kRows;
}

} // namespace vrml
