// "Proto Declaration IS Connection": one IS connection between a field of a
// body node and a field of the prototype's interface, added to the document
// at once, or edited in the lists of the IS connection list.
#pragma once

#include "editui/FieldDialog.h"

#include <string>
#include <vector>

class QComboBox;

namespace qwk {
class GenElem;
class StringList;
} // namespace qwk

// The three parallel lists of IS connections: entry i of each is connection i.
struct IsLinkLists {
    qwk::StringList* externalNames;
    std::vector<qwk::GenElem*>* nodes;
    qwk::StringList* internalNames;
};

class EditDlgIsLink : public FieldDialog {
  public:
    // Add mode without lists; edit mode writes entry row of the lists at OK.
    EditDlgIsLink(qwk::GenElem* body, qwk::GenElem* node, const std::wstring& externalName,
                  const std::wstring& internalName, const IsLinkLists* lists = nullptr, int row = -1);

    // Refusals keep the dialog open.
    void accept() override;

  private:
    std::wstring refusal(const std::wstring& external, const std::wstring& internal) const;

    qwk::GenElem* m_body;
    qwk::GenElem* m_node;
    const IsLinkLists* m_lists;
    int m_row;
    QComboBox* m_external;
    QComboBox* m_internal;
};

// Adds a connection of the node as one undo step; true after OK.
bool runAddIsConnection(qwk::GenElem* node, qwk::GenElem* body);
// False when the row is outside the lists or its node is null; true after OK.
bool runEditIsConnection(int row, const IsLinkLists& lists, qwk::GenElem* body);
