#include "formats/AgvOv3dWriter.h"

namespace vrml {

AgvOv3dWriter::AgvOv3dWriter(qwk::QwkErrorHandler* errors) : errors_(errors) {}

bool AgvOv3dWriter::write(const qwk::AgvDocument&, std::string&)
{
    return false;
}

} // namespace vrml
