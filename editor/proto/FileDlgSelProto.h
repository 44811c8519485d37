// "Select Proto": one prototype declaration of the scope, for Edit Proto Declaration.
#pragma once

#include "editui/FieldDialog.h"

#include <string>

namespace qwk {
class GenElem;
}

class QListWidget;

class FileDlgSelProto : public FieldDialog {
  public:
    explicit FileDlgSelProto(qwk::GenElem* scope);

    std::wstring chosenName() const { return m_chosen; }
    // Without a selected entry: "Select a Proto." and the dialog stays open.
    void accept() override;
    void reject() override;

  private:
    std::wstring m_chosen;
    QListWidget* m_list;
};

// Empties the name; after OK the chosen name and true, after Cancel false.
bool chooseProtoDeclaration(std::wstring& name, qwk::GenElem* scope);
