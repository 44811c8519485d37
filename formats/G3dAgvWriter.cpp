#include "formats/G3dAgvWriter.h"

namespace vrml {

G3dAgvWriter::G3dAgvWriter(qwk::QwkErrorHandler* errorHandler) : qwk::GenAgvWriter(errorHandler) {}

void G3dAgvWriter::writeRootContent(qwk::GenElem* root, qwk::AgvElem* outRoot)
{
    fillElement(root, outRoot);
}

void G3dAgvWriter::collectAttributes(qwk::GenElem* element, qwk::AgvAttrList& out)
{
    writeAttrs(element, out);
}

bool G3dAgvWriter::writeSpecialAttribute(const std::wstring&, const qwk::GenValue&, qwk::GenElem*,
                                         qwk::AgvAttrList&)
{
    return false;
}

void G3dAgvWriter::writeExtraContent(qwk::GenElem*, qwk::AgvElem*) {}

void G3dAgvWriter::writeChildElement(qwk::GenElem* child, qwk::AgvElem* parentOut)
{
    writeChild(child, parentOut);
}

} // namespace vrml
