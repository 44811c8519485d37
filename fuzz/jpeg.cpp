// The JPEG decoder over a file's bytes, as Image::loadJpeg runs it.
#include "base/ImageDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qwk::KitPicture picture;
    qwk::DecodedImage image;
    if (qwk::decodeJpeg(data, size, picture))
        qwk::copyKitPicture(picture, image);
    return 0;
}
