#include "formats/AgvOv3dReader.h"

namespace vrml {

AgvOv3dReader::AgvOv3dReader(qwk::QwkErrorHandler* errors, qwk::AgvElemFactory* factory)
    : errors_(errors), factory_(factory)
{
}

bool AgvOv3dReader::read(qwk::BinInFile&, qwk::AgvDocument&, const std::wstring&)
{
    return false;
}

} // namespace vrml
