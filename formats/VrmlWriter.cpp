#include "formats/VrmlWriter.h"

namespace vrml {

VrmlWriter::VrmlWriter(std::string& out) : out_(out) {}

bool VrmlWriter::write(G3dDoc*, int)
{
    return false;
}

} // namespace vrml
