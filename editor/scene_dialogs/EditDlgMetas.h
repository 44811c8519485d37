// "Meta Data": the name/content pairs of the scene's head, edited as two
// lists (add, edit, delete, move) and written back as one undo step on OK;
// Cancel discards every change.
#pragma once

#include "base/StringList.h"
#include "editor/scene_dialogs/ListDialogRows.h"
#include "editui/FieldDialog.h"

namespace qwk {
class GenElem;
}

class EditDlgMetas : public FieldDialog {
  public:
    EditDlgMetas(const qwk::StringList& names, const qwk::StringList& contents);

    const qwk::StringList& names() const { return m_names; }
    const qwk::StringList& contents() const { return m_contents; }

  private:
    void onAdd();
    void onEdit();
    void onDelete();
    void onMove(int delta);
    void swapEntries(int i, int j);

    qwk::StringList m_names;
    qwk::StringList m_contents;
    ListDialogRows m_rows;
};

// Edits the metadata of the scene's head; true after OK, when the head holds
// the edited entries. False without a scene and after Cancel.
bool runMetaData(qwk::GenElem* scene);
