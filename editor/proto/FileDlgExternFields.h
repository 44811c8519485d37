// "External Fields": the field list of a prototype's interface or of a Script
// node, edited on a working copy that only the runner applies, after OK.
#pragma once

#include "editor/proto/DetachedElems.h"
#include "editui/FieldDialog.h"

#include <string>

class FieldListButtons;

class FileDlgExternFields : public FieldDialog {
  public:
    // The working copy starts as a copy of the source's field elements.
    FileDlgExternFields(bool isProto, const std::wstring& name, qwk::GenElem* source);

    qwk::GenElem* workingCopy() const { return m_copy.get(); }

  private:
    DetachedElemPtr m_copy;
};

// The interface of the prototype whose body is given; false at once without
// one. After OK the interface is replaced in one step ("An error occured while
// setting the fields." when that fails) and the answer is true either way.
bool runProtoFields(qwk::GenElem* body);
// The same for a Script node's own fields (the scope plays no part).
bool runScriptFields(qwk::GenElem* node, qwk::GenElem* scope);
