// "Add Route": one new ROUTE of a scope built from four drop-down choices,
// output fields as sources and input fields as destinations; OK adds it as
// one undo step, Cancel changes nothing.
#pragma once

#include "editui/FieldDialog.h"
#include "x3ddoc/G3dField.h"

#include <string>
#include <vector>

class QComboBox;

namespace qwk {
class GenElem;
}

class EditDlgRoute : public FieldDialog {
  public:
    explicit EditDlgRoute(qwk::GenElem* scope);

    // The candidate whose entry text is the list's chosen text; null when
    // nothing is chosen or no text matches.
    qwk::GenElem* nodeOfCombo(const QComboBox& list) const;
    // The node's field whose entry text is the list's chosen text; a null
    // field without node, choice or match.
    vrml::G3dField fieldOfCombo(const QComboBox& list, qwk::GenElem* node) const;
    void fillSourceFields();
    void fillDestinationFields();

    // The entry texts of a named node, an imported node and a field of a node.
    static std::wstring namedNodeText(const qwk::GenElem* node);
    static std::wstring importedNodeText(const qwk::GenElem* import, const qwk::GenElem* node);
    static std::wstring fieldText(const vrml::G3dField& field, const qwk::GenElem* node);
    // The name a ROUTE gives the field: the catalogue keeps event names bare,
    // files write them with their "set_" and "_changed" affixes.
    static std::wstring routeFieldName(const vrml::G3dField& field, const qwk::GenElem* node);

  protected:
    // OK: the checks first; a refusal keeps the dialog open.
    void accept() override;

  private:
    void addCandidates();
    void fillFields(QComboBox& nodes, QComboBox& fields, int accessBit);
    // The name a ROUTE gives the candidate: a DEF name, or an IMPORT's AS.
    std::wstring routeNameOf(const QComboBox& list) const;

    qwk::GenElem* m_scope;
    // Parallel: candidate i is m_nodes[i], shown as m_texts[i] and named
    // m_routeNames[i] in a ROUTE.
    std::vector<qwk::GenElem*> m_nodes;
    std::vector<std::wstring> m_texts;
    std::vector<std::wstring> m_routeNames;
    QComboBox* m_sourceNode;
    QComboBox* m_sourceField;
    QComboBox* m_destinationNode;
    QComboBox* m_destinationField;
};

// Runs the route editor on the scope; true when it added a route.
bool runAddRoute(qwk::GenElem* scope);
