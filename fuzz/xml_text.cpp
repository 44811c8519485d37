// The XML text reader that the X3D XML scene reader is built on: bytes as a
// downloaded file's buffer into a text tree.
#include "base/AbsDocument.h"
#include "base/FileBuffer.h"
#include "base/XmlFile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(data, data + size));
    qwk::AbsDocument document;
    qwk::loadXmlBuffer(buffer, document, nullptr);
    return 0;
}
