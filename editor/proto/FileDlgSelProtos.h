// "Select Protos": the declarations to import from a file, moved between an
// available and a selected list; in its second mode, external declarations.
#pragma once

#include "base/StringList.h"
#include "editui/FieldDialog.h"

#include <string>

class QListWidget;

class FileDlgSelProtos : public FieldDialog {
  public:
    FileDlgSelProtos(const qwk::StringList& names, const std::wstring& fileName, bool externProtos);

    const qwk::StringList& selectedNames() const { return m_selected; }
    // With nothing selected: the mode's message and the dialog stays open.
    void accept() override;

  private:
    // Moves the selected entries of the list, in list order, to the end of the other.
    void move(QListWidget* fromList, qwk::StringList& from, qwk::StringList& to);
    void refill();

    bool m_externProtos;
    qwk::StringList m_available;
    qwk::StringList m_selected;
    QListWidget* m_availableList;
    QListWidget* m_selectedList;
};

// After OK the chosen names replace the out list's contents and true; Cancel
// gives false and leaves it alone.
bool chooseProtosToImport(const qwk::StringList& names, qwk::StringList& chosen,
                          const std::wstring& fileName);
bool chooseExternProtosToImport(const qwk::StringList& names, qwk::StringList& chosen,
                                const std::wstring& fileName);
