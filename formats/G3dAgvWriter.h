// The X3D XML writer's element decisions: turns a scene document into the
// typed element tree of an .x3d file (the binary encoding writes the same tree).
#pragma once

#include "docmodel/GenAgvWriter.h"

namespace vrml {

class G3dAgvWriter : public qwk::GenAgvWriter {
  public:
    explicit G3dAgvWriter(qwk::QwkErrorHandler* errorHandler);

    void writeRootContent(qwk::GenElem* root, qwk::AgvElem* outRoot) override;
    void collectAttributes(qwk::GenElem* element, qwk::AgvAttrList& out) override;
    bool writeSpecialAttribute(const std::wstring& name, const qwk::GenValue& value, qwk::GenElem* element,
                               qwk::AgvAttrList& out) override;
    void writeExtraContent(qwk::GenElem* element, qwk::AgvElem* out) override;
    void writeChildElement(qwk::GenElem* child, qwk::AgvElem* parentOut) override;
};

} // namespace vrml
