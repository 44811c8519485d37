// "Field Definition": one user-declared field of a prototype interface or a
// Script (name, type, access, value), added to or replaced in its container at OK.
#pragma once

#include "editor/proto/DetachedElems.h"
#include "editui/FieldDialog.h"

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class EditDlgFDef : public FieldDialog {
  public:
    // An index of 0 or more edits that field of the container; -1 adds one.
    EditDlgFDef(qwk::GenElem* container, int index);

    // Refusals keep the dialog open; otherwise the container takes a copy of
    // the definition and the dialog closes.
    void accept() override;

    // The access texts of the list, in its order, and their bits.
    static int accessBitsOfText(const std::wstring& text);
    static std::wstring accessTextOfBits(int bits);

  private:
    void onTypeChanged();
    void onAccessChanged();
    void onChangeValue();
    // The holder anew from the controls, keeping the value while the type stays.
    void rebuildDefinition();
    bool valueRowShown() const;
    void showValueText();
    std::wstring refusal() const;

    qwk::GenElem* m_container;
    int m_index;
    DetachedElemPtr m_holder;
    std::wstring m_valueText;
    QLineEdit* m_name;
    QComboBox* m_type;
    QComboBox* m_access;
    QLabel* m_valueLabel;
    QLabel* m_value;
    QPushButton* m_changeValue;
};

// True after OK.
bool runAddFieldDefinition(qwk::GenElem* container);
bool runEditFieldDefinition(int index, qwk::GenElem* container);
