// The node-type picker: node types as large pictures on tabbed pages, plus
// "Set NULL" and "USE Named Node", and its entry function chooseNodeType.
#pragma once

#include "editor/field_values/X3DSnBook.h"
#include "editui/FieldDialog.h"

#include <string>

class QListWidget;
class QTabBar;

namespace qwk {
class GenElem;
}

// What the picker answers: a type or prototype name; "NULL"; or an empty
// name with the named node to use.
struct NodeTypeChoice {
    std::wstring name;
    qwk::GenElem* namedNode = nullptr;
};

class FdDlgSelNodeType : public FieldDialog {
  public:
    // The root is the edited scope (the Scene or a ProtoBody); the parent type
    // and field name are those the named-node chooser filters by.
    FdDlgSelNodeType(X3DSnBook book, qwk::GenElem* root, const std::wstring& parentTypeName,
                     const std::wstring& fieldName, bool nullAllowed, bool useAllowed);

    const NodeTypeChoice& choice() const { return m_choice; }
    int pageOnShow() const { return m_pageOnShow; }

    // "Select Node": the selected entry of the page on show.
    void accept() override;

  private:
    void showPage(int index);
    void onSetNull();
    void onUseNamedNode();

    QTabBar* m_tabs;
    QListWidget* m_list;
    NodeTypeChoice m_choice;
    X3DSnBook m_book;
    qwk::GenElem* m_root;
    std::wstring m_parentTypeName;
    std::wstring m_fieldName;
    int m_pageOnShow = 0;
};

// Asks for a node type: every page when all types is true, else the pages for
// the field (an empty parent type name: a root node of the scope). After OK
// the choice is written and true returned; Cancel leaves both outputs alone.
// With a field-edit script installed the script answers, titled "Select Node".
bool chooseNodeType(std::wstring& name, qwk::GenElem*& namedNode, const std::wstring& parentTypeName,
                    const std::wstring& fieldName, bool allTypes, qwk::GenElem* root, bool nullAllowed,
                    bool useAllowed);
