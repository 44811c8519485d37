// The classic encoding (VRML97 and X3D classic): bytes as a whole file's text
// through the tokenizer and the parser into a fresh scene document.
#include "QuietErrors.h"
#include "x3ddoc/G3dDoc.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietErrors errors;
    std::unique_ptr<vrml::G3dDoc> doc(vrml::G3dDoc::newEmptyDoc());
    doc->clearContent();
    doc->readClassicFile(reinterpret_cast<const char*>(data), size, L"fuzz.wrl", &errors, true);
    return 0;
}
