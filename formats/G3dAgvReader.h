// The X3D XML reader's element decisions: turns the typed element tree of an
// .x3d file into a scene document.
#pragma once

#include "docmodel/GenAgvReader.h"

namespace vrml {

class G3dAgvReader : public qwk::GenAgvReader {
  public:
    explicit G3dAgvReader(qwk::QwkErrorHandler* errorHandler);

    void readChild(const qwk::AgvElem& in, const std::wstring& name, const qwk::AgvAttrList& attrs,
                   qwk::GenElem* parent) override;
    void readText(const qwk::StringList& piece, qwk::GenElem* parent) override;
    void readCData(const qwk::StringList& piece, qwk::GenElem* parent) override;
    void readAttr(const std::wstring& elementName, const std::wstring& attrName, const qwk::GenValue& value,
                  qwk::GenElem* element) override;
};

} // namespace vrml
