// "IS Connection Fields": every IS connection below a prototype body in a
// list, changed or deleted in three parallel lists that OK applies in one step.
#pragma once

#include "base/StringList.h"
#include "editui/FieldDialog.h"

#include <vector>

namespace qwk {
class GenElem;
}

class WListCtrl;

class EditDlgIsLinks : public FieldDialog {
  public:
    explicit EditDlgIsLinks(qwk::GenElem* body);

    const qwk::StringList& externalNames() const { return m_externalNames; }
    const std::vector<qwk::GenElem*>& nodes() const { return m_nodes; }
    const qwk::StringList& internalNames() const { return m_internalNames; }

  private:
    void refresh();
    // The selected row when it stands for a connection, else -1.
    int validRow() const;
    void onEdit();
    void onDelete();

    qwk::GenElem* m_body;
    qwk::StringList m_externalNames;
    std::vector<qwk::GenElem*> m_nodes;
    qwk::StringList m_internalNames;
    WListCtrl* m_list;
};

// True after OK, when the listed connections replaced those below the body in
// one undo step ("An error occured while setting the IS links." when that
// failed); false after Cancel, nothing changed.
bool runIsConnections(qwk::GenElem* body);
