// The TGA decoder over a file's bytes, as Image::loadTga runs it (4 components).
#include "base/ImageDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qwk::DecodedImage image;
    qwk::decodeTga(data, size, 4, image);
    return 0;
}
