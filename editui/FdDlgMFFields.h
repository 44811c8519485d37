// The field-list dialog: a list of images or strings shown one line per
// element, each element edited in its own dialog, with the list operations.
#pragma once

#include "base/ImageRefList.h"
#include "base/StringList.h"
#include "editui/FieldDialog.h"
#include "editui/FileChoosers.h"

class QListWidget;

class FdDlgMFFields : public FieldDialog {
  public:
    // The list kinds: MFImage and MFString.
    static constexpr int32_t kImageList = 12;
    static constexpr int32_t kStringList = 20;

    struct StringEditing {
        bool oneLine = false;
        bool fileChooser = false;
        FileFilterKind filterKind = 0;
        bool titledEditor = false;
    };

    // The caption is the title. The lists start empty; the entry functions
    // fill them before the dialog runs.
    FdDlgMFFields(const std::wstring& title, int32_t kind, const StringEditing& editing);

    qwk::ImageRefList& images() { return m_images; }
    qwk::StringList& strings() { return m_strings; }

    // Refills the list box from the list; nothing stays selected.
    void fillList();

    // The text of element i as the list box shows it.
    static std::wstring imageEntryText(int index, int width, int height, int components);
    static std::wstring stringEntryText(int index, const std::wstring& text);

  private:
    int count() const;
    int selected() const;
    void select(int row);
    // Runs the string editor the flags choose; true when it was confirmed.
    bool editString(std::wstring& text);
    // A new element from its editor, inserted before the index (appended for
    // -1); nothing when the editor was cancelled.
    void addElement(int before);

    void onInsert();
    void onAddNew();
    void onEdit();
    void onDelete();
    void onMove(int step);

    std::wstring m_title;
    int32_t m_kind;
    StringEditing m_editing;
    qwk::ImageRefList m_images;
    qwk::StringList m_strings;
    QListWidget* m_list;
};
