// The X3D XML scene reader: bytes as a downloaded .x3d file into a fresh
// scene document, through the same entry point as a scene loaded by URL.
#include "QuietErrors.h"
#include "base/FileBuffer.h"
#include "x3ddoc/G3dDoc.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(data, data + size));
    QuietErrors messages;
    vrml::G3dDoc doc(L"/fuzz/", &messages, false);
    doc.readFromBuffer(buffer, L"/fuzz/scene.x3d", 302, &messages);
    return 0;
}
