// The named-node chooser: the scope's named nodes that fit a field, listed as
// "DEF - Type", and its entry function chooseNamedNode.
#pragma once

#include "editui/FieldDialog.h"

#include <string>
#include <vector>

class QListWidget;

namespace qwk {
class GenElem;
}

// The named nodes of the root's scope, in the document's order, that may go
// into the field: every one when both names are empty; with an empty parent
// type the types allowed among the root nodes.
std::vector<qwk::GenElem*> namedNodeCandidates(qwk::GenElem* root, const std::wstring& parentTypeName,
                                               const std::wstring& fieldName);
// "DEF - Type".
std::wstring namedNodeLabel(qwk::GenElem* node);

class EditDlgSelNamedNode : public FieldDialog {
  public:
    explicit EditDlgSelNamedNode(std::vector<qwk::GenElem*> candidates);

    qwk::GenElem* chosen() const { return m_chosen; }
    const std::wstring& chosenName() const { return m_chosenName; }

    // "Select": the selected candidate.
    void accept() override;
    void reject() override;

  private:
    QListWidget* m_list;
    std::vector<qwk::GenElem*> m_candidates;
    qwk::GenElem* m_chosen = nullptr;
    std::wstring m_chosenName;
};

// The chosen named node, or null after Cancel or when the scope has none that
// fits (after the message saying so). With a field-edit script installed the
// script answers, titled "Select Named Node".
qwk::GenElem* chooseNamedNode(qwk::GenElem* root, const std::wstring& parentTypeName,
                              const std::wstring& fieldName);
