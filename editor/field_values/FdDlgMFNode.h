// The MFNode editor: the nodes of one MFNode field, or the root nodes of the
// edited scope, inserted, appended, deleted, moved and named one undo step at a time.
#pragma once

#include "editui/FieldDialog.h"
#include "x3ddoc/G3dField.h"

#include <string>
#include <vector>

class QListWidget;

namespace qwk {
class GenElem;
}

class FdDlgMFNode : public FieldDialog {
  public:
    static constexpr int kList = 6401;
    static constexpr int kInsert = 6400;
    static constexpr int kAddNew = 6402;
    static constexpr int kSetName = 6403;
    static constexpr int kAddByName = 6404;
    static constexpr int kMoveUp = 6406;
    static constexpr int kMoveDown = 6407;
    static constexpr int kDelete = 6408;

    // Field mode when the parent type name is given (changes go through the
    // field), root mode otherwise (changes go through the root's node children).
    FdDlgMFNode(const std::wstring& title, const std::wstring& parentTypeName, const vrml::G3dField& field,
                qwk::GenElem* root);

    // One line per node: "[ i] Type", then " - DEF" for a named one.
    void fillList();
    // Escape and the close box close like OK: the changes are made already.
    void reject() override;

  private:
    bool fieldMode() const { return !m_parentTypeName.empty(); }
    // The field, or the root as the holder of the root nodes.
    vrml::G3dField nodeList() const;
    int nodeCount() const;
    // The listed nodes in order, walked once (a look-up by position walks
    // the holder's children from the start).
    std::vector<qwk::GenElem*> nodes() const;
    std::wstring fieldName() const;
    // The selected position, or -1 after the message when none is selected.
    int selectedPosition(const std::wstring& refusal) const;
    void select(int position);

    void onInsert();
    void onAddNew();
    void onDelete();
    void onMove(int step);
    void onSetName();
    void onAddByName();
    void appendUse(const std::wstring& defName);
    void removeAt(int position);

    QListWidget* m_list;
    std::wstring m_parentTypeName;
    vrml::G3dField m_field;
    qwk::GenElem* m_root;
};
