// The Fields pane's grid: one row per settable field of the node selected in
// the tree, each value typed, chosen, or edited in its dialog into the document.
#pragma once

#include "appframe/GuiCtrlFields.h"

#include <string>

class OvCtrlFields : public GuiCtrlFields {
  public:
    explicit OvCtrlFields(QWidget* parent = nullptr);
    ~OvCtrlFields() override;

    // ---- Grid hooks
    // Tells the owning pane, which updates the frame's views.
    bool afterCellEdit() override;
    void getCellText(int row, int column, std::wstring& text) override;
    int getFieldType(int row, int column) override;
    void editInDialog(int row, int column) override;
    void getComboValues(int row, int column, qwk::StringList& values) override;
    void setFromComboText(int row, int column, const std::wstring& text) override;
    void setFromEditText(int row, int column, const std::wstring& text) override;
    bool getCellColor(int row, qwk::Color3F& color, float& alpha) override;
    bool getVec2Value(int row, qwk::Point2D& value) override;
    bool getVec3Value(int row, qwk::Point3D& value) override;
    void setVec2Value(int row, const qwk::Point2D& value) override;
    void setVec3Value(int row, const qwk::Point3D& value) override;

    // ---- Field pane hooks
    void collectFields(GridTextStore& texts, std::vector<vrml::G3dField>& rowFields,
                       qwk::GenElem* element) override;
    void getEnumValues(qwk::GenElem* element, const std::wstring& fieldName, int fieldType,
                       qwk::StringList& values) override;

    // The value cell of a field.
    static std::wstring fieldCellText(const vrml::G3dField& field);

  private:
    // The node rows: the picker or the MFNode editor, then the tree and the
    // pane follow the changed node.
    void editNodeField(const vrml::G3dField& field);
};
