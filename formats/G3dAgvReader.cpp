#include "formats/G3dAgvReader.h"

namespace vrml {

G3dAgvReader::G3dAgvReader(qwk::QwkErrorHandler* errorHandler) : qwk::GenAgvReader(errorHandler) {}

void G3dAgvReader::readChild(const qwk::AgvElem& in, const std::wstring& name, const qwk::AgvAttrList& attrs,
                             qwk::GenElem* parent)
{
    readElement(in, name, attrs, parent);
}

void G3dAgvReader::readText(const qwk::StringList&, qwk::GenElem*) {}

void G3dAgvReader::readCData(const qwk::StringList&, qwk::GenElem*) {}

void G3dAgvReader::readAttr(const std::wstring& elementName, const std::wstring& attrName,
                            const qwk::GenValue& value, qwk::GenElem* element)
{
    applyAttrValue(elementName, attrName, value, element);
}

} // namespace vrml
