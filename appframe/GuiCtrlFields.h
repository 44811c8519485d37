// The two-column grid of the fields of one element, name and value. The
// editor's field pane derives from it and supplies the field access.
#pragma once

#include "appframe/CtrlQwkGrid.h"
#include "x3ddoc/G3dField.h"

#include <vector>

namespace qwk {
class GenElem;
}

class GuiCtrlFields : public CtrlQwkGrid {
    Q_OBJECT

  public:
    explicit GuiCtrlFields(QWidget* parent = nullptr);
    ~GuiCtrlFields() override;

    bool allowsCellNavigation() override;
    bool onNavigationKey(int key, bool closeEditorsFirst) override;
    void getColumns(std::vector<std::wstring>& titles, std::vector<int>& widths) override;
    void getEmptyText(std::wstring& text) override;
    void getRows(GridTextStore& texts, int& rowCount, int& columnCount,
                 std::vector<int>& userValues) override;
    int getEditorKind(int row) override;

    // ---- Hooks of the field pane
    // Disposes of the control.
    virtual void destroy();
    // Appends each shown field's name and value text to texts and its entry
    // to rowFields, in display order.
    virtual void collectFields(GridTextStore& texts, std::vector<vrml::G3dField>& rowFields,
                               qwk::GenElem* element) = 0;
    // The row's field name; "" outside the rows.
    virtual void getFieldName(std::wstring& name, int row);
    // The allowed values of an enumerated string field; none for a free one.
    virtual void getEnumValues(qwk::GenElem* element, const std::wstring& fieldName, int fieldType,
                               qwk::StringList& values) = 0;

    // Stores the three and rebuilds at once (while immediate rebuilds are on).
    void setElement(qwk::GenElem* root, const vrml::G3dField& parentField, qwk::GenElem* element);
    // The row's field entry; a null one outside the rows.
    vrml::G3dField getRowField(int row) const;
    void setOwner(QWidget* pane) { m_owner = pane; }
    QWidget* owner() const { return m_owner; }
    qwk::GenElem* element() const { return m_element; }
    qwk::GenElem* documentRoot() const { return m_root; }
    const vrml::G3dField& parentField() const { return m_parentField; }
    // The field pane turns immediate rebuilds off for a moment.
    void setImmediateRebuild(bool on) { m_immediateRebuild = on; }
    bool immediateRebuild() const { return m_immediateRebuild; }

  private:
    QWidget* m_owner = nullptr;
    qwk::GenElem* m_element = nullptr;
    qwk::GenElem* m_root = nullptr;
    vrml::G3dField m_parentField;
    std::vector<vrml::G3dField> m_rowFields;
    bool m_immediateRebuild = true;
};
