// The classic reader's entry on the scene document.
#include "x3ddoc/G3dDoc.h"

namespace vrml {

bool G3dDoc::readClassicFile(const char*, size_t, const std::wstring&, qwk::QwkErrorHandler*, bool)
{
    return false;
}

} // namespace vrml
