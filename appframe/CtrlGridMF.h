// The grid of the values of one multiple-valued field: one row per value and
// one column per component, or one row per pixel of an image in the
// hexadecimal pixel mode. The value-grid dialog fills its lists and rebuilds.
#pragma once

#include "appframe/CtrlQwkGrid.h"
#include "base/FieldValueTypesFwd.h"

#include <memory>

struct GridMFType;

class CtrlGridMF : public CtrlQwkGrid {
    Q_OBJECT

  public:
    // elementType: the field-type code of one value (1 for an MFBool field).
    explicit CtrlGridMF(int elementType, QWidget* parent = nullptr);
    ~CtrlGridMF() override;

    int elementType() const { return m_elementType; }
    // Set by the owner before each rebuild; components per pixel 1 to 4.
    void setPixelMode(bool on, int componentsPerPixel);
    bool pixelMode() const { return m_pixelMode; }
    int componentsPerPixel() const { return m_components; }

    // The value lists; only the element type's is used. The owner fills and
    // changes them directly and rebuilds afterwards.
    qwk::BoolList& boolValues() { return *m_bools; }
    qwk::Color3FList& color3Values() { return *m_colors3; }
    qwk::Color4FList& color4Values() { return *m_colors4; }
    qwk::DoubleList& doubleValues() { return *m_doubles; }
    qwk::ImageRefList& imageValues() { return *m_images; }
    // Also the pixel mode's component bytes, pixel after pixel.
    qwk::LongList& longValues() { return *m_longs; }
    qwk::Rotation3DList& rotationValues() { return *m_rotations; }
    qwk::Point2DList& vec2Values() { return *m_vec2s; }
    qwk::Point3DList& vec3Values() { return *m_vec3s; }
    qwk::Point4DList& vec4Values() { return *m_vec4s; }

    // The index column's text of a row: "[ 3] ".
    static std::wstring indexText(int row);

    bool allowsCellNavigation() override;
    bool onNavigationKey(int key, bool closeEditorsFirst) override;
    void getColumns(std::vector<std::wstring>& titles, std::vector<int>& widths) override;
    void getEmptyText(std::wstring& text) override;
    void getRows(GridTextStore& texts, int& rowCount, int& columnCount,
                 std::vector<int>& userValues) override;
    bool afterCellEdit() override;
    void getCellText(int row, int column, std::wstring& text) override;
    int getEditorKind(int row) override;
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

  private:
    // The type table's row of this grid, null for an unknown type.
    const GridMFType* typeRow() const;
    int valueCount() const;
    // The pixel mode's entry of a cell, -1 outside the list.
    int pixelEntry(int row, int column) const;
    void appendCellText(std::string& out, int row, int column) const;

    int m_elementType;
    bool m_pixelMode = false;
    int m_components = 0;
    std::unique_ptr<qwk::BoolList> m_bools;
    std::unique_ptr<qwk::Color3FList> m_colors3;
    std::unique_ptr<qwk::Color4FList> m_colors4;
    std::unique_ptr<qwk::DoubleList> m_doubles;
    std::unique_ptr<qwk::ImageRefList> m_images;
    std::unique_ptr<qwk::LongList> m_longs;
    std::unique_ptr<qwk::Rotation3DList> m_rotations;
    std::unique_ptr<qwk::Point2DList> m_vec2s;
    std::unique_ptr<qwk::Point3DList> m_vec3s;
    std::unique_ptr<qwk::Point4DList> m_vec4s;
};
