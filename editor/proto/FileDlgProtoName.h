// "Proto Declaration Name": the name, root node type and interface fields of
// a new prototype declaration, with its runner askProtoNameAndType.
#pragma once

#include "editui/FieldDialog.h"

#include <string>

namespace qwk {
class GenElem;
}

class QComboBox;
class QLineEdit;

class FileDlgProtoName : public FieldDialog {
  public:
    // The fields go into the container (not owned); the scope is where the
    // declaration will be made, for the check of its name.
    FileDlgProtoName(const std::wstring& name, const std::wstring& baseType, qwk::GenElem* container,
                     qwk::GenElem* scope);

    std::wstring protoName() const;
    std::wstring baseType() const;
    // Refusals keep the dialog open.
    void accept() override;

  private:
    void onSelectNodeType();

    qwk::GenElem* m_scope;
    QLineEdit* m_name;
    QComboBox* m_type;
};

// Runs the dialog; after OK the name and the base type come back and true.
// Cancel gives false and leaves both alone.
bool askProtoNameAndType(std::wstring& name, std::wstring& baseType, qwk::GenElem* container,
                         qwk::GenElem* scope);
