// The GIF decoder over a file's bytes, as Image::loadGif runs it.
#include "base/ImageDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qwk::DecodedImage image;
    qwk::decodeGif(data, size, image);
    return 0;
}
