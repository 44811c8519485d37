// The PNG decoder over a file's bytes, as Image::loadPng runs it.
#include "base/ImageDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qwk::KitPicture picture;
    qwk::DecodedImage image;
    if (qwk::decodePng(data, size, picture))
        qwk::copyKitPicture(picture, image);
    return 0;
}
