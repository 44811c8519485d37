// The value-grid dialog: the elements of a multiple-valued field as grid
// rows, with Insert, Add New, Delete, Move Up and Move Down; in pixel mode
// the bytes of an image, one row per pixel.
#pragma once

#include "editui/FieldDialog.h"

#include <cstdint>

class CtrlGridMF;

class FdDlgMFGrid : public FieldDialog {
  public:
    // kind: the type code of one element (1 SFBool, 3 SFColor, 5 SFColorRGBA,
    // 7 SFDouble, 13 SFInt32, 17 SFRotation, 25 SFVec2d, 29 SFVec3d). The
    // caption is the title.
    FdDlgMFGrid(const std::wstring& title, int32_t kind);

    // The grid and its lists, which the entry functions fill and read.
    CtrlGridMF& grid() { return *m_grid; }

    // One row per pixel of that many components; the list keeps its length,
    // so Insert, Add New and Delete are hidden.
    void setPixelMode(int componentsPerPixel);

    // Hands the mode to the grid and rebuilds every row from its list.
    void refreshGrid();

    // Pixel mode: the grid's bytes back into count bytes, each the low 8 bits
    // of its cell's value.
    void copyPixelBytes(uint8_t* pixels, int64_t count);

    void accept() override;
    void reject() override;

  private:
    // The grid's current row, -1 when none.
    int selected() const;
    // Rows of the grid: elements, or pixels in pixel mode.
    int rowCount() const;

    void onInsert();
    void onAddNew();
    void onDelete();
    void onMove(int step);

    int32_t m_kind;
    bool m_pixelMode = false;
    int m_componentsPerPixel = 0;
    CtrlGridMF* m_grid;
    QWidget* m_countButtons[3];
};
