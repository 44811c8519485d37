// The binary scene format: bytes as a downloaded .ov3d through the document's
// own read, which hands the elements over as they are read, its messages on a
// node held until the node is whole; then the same bytes through the binary
// reader into a typed tree, and whatever it accepts into a fresh scene document.
#include "QuietErrors.h"
#include "base/BinFile.h"
#include "base/FileBuffer.h"
#include "docmodel/AgvDocument.h"
#include "formats/AgvOv3dReader.h"
#include "formats/G3dAgvReader.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dDoc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        qwk::FileBuffer buffer;
        buffer.assign(std::vector<char>(data, data + size));
        QuietErrors messages;
        vrml::G3dDoc streamed(L"/fuzz/", &messages, false);
        streamed.readFromBuffer(buffer, L"http://fuzz/fuzz.ov3d", 100, &messages);
    }
    qwk::BinInFile file;
    if (!file.openMemory(reinterpret_cast<const char*>(data), size))
        return 0;
    qwk::AgvDocument tree;
    if (!vrml::AgvOv3dReader(nullptr, vrml::getElemFactory()).read(file, tree, L"fuzz.ov3d"))
        return 0;
    vrml::G3dDoc doc(L"/fuzz/", nullptr, false);
    doc.clearContent();
    vrml::G3dAgvReader(nullptr).readDocument(tree, &doc);
    return 0;
}
