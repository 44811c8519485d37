/*
 * Shows and edits a list of values, one value per grid row, behind an index column. The element
 * type, or the component count in pixel mode, picks a GridMFType row, and that row decides the
 * columns, the editor and the character filter. Texts flow out of the typed lists through
 * appendCellText(), for getRows() and getCellText() alike; edits come back through
 * setFromEditText(), setFromComboText(), editInDialog() or the vector setters. The lists can
 * change while an editor is open, so the methods that write check the row against the list again.
 */
#include "appframe/CtrlGridMF.h"

#include "appframe/FieldValueTable.h"
#include "appframe/ValueDialogs.h"
#include "base/Colors.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/KeyCodes.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"

#include <charconv>

// One row of the grid's type table: value columns, editor kind, edit-box
// filter (a field-type code) and whether Tab and the arrows move between cells.
struct GridMFType {
    // 0 in the pixel rows, which are found by component count and not by type.
    int elementType;
    int columnCount;
    struct {
        // Entries past columnCount stay null, so a loop over the columns must stop at columnCount.
        const wchar_t* title;
        int width;
    } columns[4];
    int editorKind;
    // 0 means no filter of its own: getFieldType() then answers the element type.
    int filterType;
    bool navigation;
};

namespace {

// The value columns of each table row add up to 310, as in 100 + 100 + 110, so with the index
// column the grid is 360 wide for all types. A new row should keep that sum.
constexpr int kIndexWidth = 50;
constexpr int kDecimals = 3;
// The fourth component of a 4D vector shows one decimal more than the other three.
constexpr int kWDecimals = 4;

using Grid = CtrlQwkGrid;

// clang-format off
constexpr GridMFType kGridMFTypes[] = {
    {qwk::kTypeSFBool,      1, {{L"Value", 310}},                                  Grid::kComboList,   0,                  false},
    {qwk::kTypeSFColor,     1, {{L"Value", 310}},                                  Grid::kColorDialog, 0,                  false},
    {qwk::kTypeSFColorRGBA, 1, {{L"Value", 310}},                                  Grid::kColorDialog, 0,                  false},
    {qwk::kTypeSFDouble,    1, {{L"Value", 310}},                                  Grid::kEditBox,     qwk::kTypeSFDouble, true},
    {qwk::kTypeSFFloat,     1, {{L"Value", 310}},                                  Grid::kEditBox,     qwk::kTypeSFFloat,  true},
    {qwk::kTypeSFTime,      1, {{L"Value", 310}},                                  Grid::kEditBox,     qwk::kTypeSFTime,   true},
    {qwk::kTypeSFImage,     1, {{L"Value", 310}},                                  Grid::kOtherDialog, 0,                  false},
    {qwk::kTypeSFInt32,     1, {{L"Value", 310}},                                  Grid::kEditBox,     qwk::kTypeSFInt32,  true},
    {qwk::kTypeSFRotation,  1, {{L"Value", 310}},                                  Grid::kOtherDialog, 0,                  false},
    {qwk::kTypeSFVec2d,     2, {{L"X", 100}, {L"Y", 210}},                         Grid::kEditBox,     qwk::kTypeSFDouble, true},
    {qwk::kTypeSFVec2f,     2, {{L"X", 100}, {L"Y", 210}},                         Grid::kEditBox,     qwk::kTypeSFDouble, true},
    {qwk::kTypeSFVec3d,     3, {{L"X", 100}, {L"Y", 100}, {L"Z", 110}},            Grid::kEditBox,     qwk::kTypeSFDouble, true},
    {qwk::kTypeSFVec3f,     3, {{L"X", 100}, {L"Y", 100}, {L"Z", 110}},            Grid::kEditBox,     qwk::kTypeSFDouble, true},
    {qwk::kTypeSFVec4d,     4, {{L"X", 80}, {L"Y", 80}, {L"Z", 80}, {L"W", 70}},   Grid::kNoEditor,    qwk::kTypeSFDouble, true},
    {qwk::kTypeSFVec4f,     4, {{L"X", 80}, {L"Y", 80}, {L"Z", 80}, {L"W", 70}},   Grid::kNoEditor,    qwk::kTypeSFDouble, true},
};

// The pixel mode by components per pixel (1 to 4).
constexpr GridMFType kPixelRows[] = {
    {0, 1, {{L"Color", 310}},                                  Grid::kEditBox, qwk::kTypeHexInt, true},
    {0, 2, {{L"Color", 100}, {L"A", 210}},                     Grid::kEditBox, qwk::kTypeHexInt, true},
    {0, 3, {{L"R", 100}, {L"G", 100}, {L"B", 110}},            Grid::kEditBox, qwk::kTypeHexInt, true},
    {0, 4, {{L"R", 80}, {L"G", 80}, {L"B", 80}, {L"A", 70}},   Grid::kEditBox, qwk::kTypeHexInt, true},
};
// clang-format on

const GridMFType* findGridMFType(bool pixelMode, int components, int elementType)
{
    // Pixel mode ignores the element type. A component count outside 1 to 4 gives null, which
    // callers treat as a grid without value columns.
    if (pixelMode)
        return components >= 1 && components <= 4 ? &kPixelRows[components - 1] : nullptr;
    for (const GridMFType& row : kGridMFTypes)
        if (row.elementType == elementType)
            return &row;
    return nullptr;
}

void appendWide(std::string& out, const std::wstring& text)
{
    // Keeps the low byte of each character. That loses nothing for the ASCII digits, signs and
    // points of number texts, but text with characters above 0xFF must not go through here.
    for (wchar_t c : text)
        out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
}

std::wstring widen(const std::string& bytes)
{
    // Makes one wide character of each byte, which undoes appendWide() for ASCII text.
    return std::wstring(bytes.begin(), bytes.end());
}

} // namespace

// All lists are made whatever the element type, so no method has to check one for null. Some are
// shared: m_doubles serves SFDouble, SFFloat and SFTime, and m_longs holds both SFInt32 values and
// pixel components.
CtrlGridMF::CtrlGridMF(int elementType, QWidget* parent)
    : CtrlQwkGrid(parent), m_elementType(elementType), m_bools(std::make_unique<qwk::BoolList>()),
      m_colors3(std::make_unique<qwk::Color3FList>()), m_colors4(std::make_unique<qwk::Color4FList>()),
      m_doubles(std::make_unique<qwk::DoubleList>()), m_images(std::make_unique<qwk::ImageRefList>()),
      m_longs(std::make_unique<qwk::LongList>()), m_rotations(std::make_unique<qwk::Rotation3DList>()),
      m_vec2s(std::make_unique<qwk::Point2DList>()), m_vec3s(std::make_unique<qwk::Point3DList>()),
      m_vec4s(std::make_unique<qwk::Point4DList>())
{
}

CtrlGridMF::~CtrlGridMF() = default;

// Only stores the mode. The component count is not checked here but where it is used, in
// findGridMFType(), valueCount() and pixelEntry().
void CtrlGridMF::setPixelMode(bool on, int componentsPerPixel)
{
    m_pixelMode = on;
    m_components = componentsPerPixel;
}

// Looked up on each call, since setPixelMode() can change the answer at any time. Null for a type
// without a table row.
const GridMFType* CtrlGridMF::typeRow() const
{
    return findGridMFType(m_pixelMode, m_components, m_elementType);
}

int CtrlGridMF::valueCount() const
{
    // Counts whole pixels, not list entries: 10 entries at 3 components make 3 rows, and the entry
    // left over gets no row. The test for a positive count also keeps the division from meeting
    // zero.
    if (m_pixelMode)
        return m_components > 0 ? m_longs->count() / m_components : 0;
    switch (m_elementType) {
    case qwk::kTypeSFBool:
        return m_bools->count();
    case qwk::kTypeSFColor:
        return m_colors3->count();
    case qwk::kTypeSFColorRGBA:
        return m_colors4->count();
    case qwk::kTypeSFDouble:
    case qwk::kTypeSFFloat:
    case qwk::kTypeSFTime:
        return m_doubles->count();
    case qwk::kTypeSFImage:
        return m_images->count();
    case qwk::kTypeSFInt32:
        return m_longs->count();
    case qwk::kTypeSFRotation:
        return m_rotations->count();
    case qwk::kTypeSFVec2d:
    case qwk::kTypeSFVec2f:
        return m_vec2s->count();
    case qwk::kTypeSFVec3d:
    case qwk::kTypeSFVec3f:
        return m_vec3s->count();
    case qwk::kTypeSFVec4d:
    case qwk::kTypeSFVec4f:
        return m_vec4s->count();
    default:
        return 0;
    }
}

// Maps a cell to its index in m_longs, where pixels lie one after another, or to -1 when there is
// none. With 4 components, row 2 and column 3 give 2 * 4 + 3 - 1 = 10. The index column is no
// component, hence the -1.
int CtrlGridMF::pixelEntry(int row, int column) const
{
    if (row < 0 || column < 1 || column > m_components)
        return -1;
    // Computed in long long so that a large row cannot overflow; the result is narrowed only after
    // it proved smaller than the list's count.
    const long long entry = static_cast<long long>(row) * m_components + column - 1;
    return entry < m_longs->count() ? static_cast<int>(entry) : -1;
}

std::wstring CtrlGridMF::indexText(int row)
{
    // The row number right-aligned in two characters, in brackets, then a blank.
    char digits[16];
    // 16 characters hold any 32-bit int, so the conversion cannot run out of room. Row 7 gives "[
    // 7] ", row 12 "[12] " and row 123 "[123] ".
    const auto end = std::to_chars(digits, digits + sizeof digits, row).ptr;
    std::wstring text = L"[";
    if (end - digits < 2)
        text += L' ';
    text.append(digits, end);
    text += L"] ";
    return text;
}

// Appends to out without clearing it, so a caller that reuses its buffer must clear it first. A
// cell with nothing to show, such as a colour, the index column or a row past the end, adds
// nothing.
void CtrlGridMF::appendCellText(std::string& out, int row, int column) const
{
    if (column < 1 || row < 0)
        return;
    // Pixel mode comes before the switch because the element type says nothing about the lists in
    // that mode.
    if (m_pixelMode) {
        const int entry = pixelEntry(row, column);
        if (entry < 0)
            return;
        // Only the low byte shows, as two upper-case digits.
        const std::wstring hex = qwk::intToHexText(m_longs->get(entry) & 0xFF);
        // A value below 16 has a single hex digit, so 10 becomes "0A".
        if (hex.size() < 2)
            out.push_back('0');
        appendWide(out, hex);
        return;
    }
    // This one check covers the get(row) calls below, as valueCount() counts the same list that
    // each case reads.
    if (row >= valueCount())
        return;
    switch (m_elementType) {
    case qwk::kTypeSFBool:
        out += m_bools->get(row) ? "TRUE" : "FALSE";
        return;
    case qwk::kTypeSFDouble:
    case qwk::kTypeSFFloat:
    case qwk::kTypeSFTime:
        if (column == 1)
            appendWide(out, qwk::doubleToTextPrecision(m_doubles->get(row), kDecimals));
        return;
    case qwk::kTypeSFImage:
        if (column == 1) {
            const qwk::ImageHandle* handle = m_images->get(row);
            // A missing handle or image shows as "W=0 H=0 NC=0".
            const qwk::Image* image = handle ? handle->image() : nullptr;
            out += "W=";
            appendWide(out, qwk::longToText(image ? image->width() : 0));
            out += " H=";
            appendWide(out, qwk::longToText(image ? image->height() : 0));
            out += " NC=";
            appendWide(out, qwk::longToText(image ? image->components() : 0));
        }
        return;
    case qwk::kTypeSFInt32:
        if (column == 1)
            appendWide(out, qwk::longToText(m_longs->get(row)));
        return;
    case qwk::kTypeSFRotation:
        if (column == 1)
            appendWide(out, m_rotations->get(row).toText());
        return;
    case qwk::kTypeSFVec2d:
    case qwk::kTypeSFVec2f: {
        const qwk::Point2D p = m_vec2s->get(row);
        if (column <= 2)
            appendWide(out, qwk::doubleToTextPrecision(column == 1 ? p.x : p.y, kDecimals));
        return;
    }
    case qwk::kTypeSFVec3d:
    case qwk::kTypeSFVec3f: {
        const qwk::Point3D p = m_vec3s->get(row);
        // Column 1 is the first component. The array is indexed only after the upper bound is
        // tested; the lower bound was tested at the top.
        const double c[] = {p.x, p.y, p.z};
        if (column <= 3)
            appendWide(out, qwk::doubleToTextPrecision(c[column - 1], kDecimals));
        return;
    }
    case qwk::kTypeSFVec4d:
    case qwk::kTypeSFVec4f: {
        const qwk::Point4D p = m_vec4s->get(row);
        const double c[] = {p.x, p.y, p.z, p.w};
        if (column <= 4)
            appendWide(out, qwk::doubleToTextPrecision(c[column - 1], column == 4 ? kWDecimals : kDecimals));
        return;
    }
    default:
        return; // colours show a swatch, unknown types nothing
    }
}

bool CtrlGridMF::allowsCellNavigation()
{
    const GridMFType* type = typeRow();
    return type && type->navigation;
}

void CtrlGridMF::getColumns(std::vector<std::wstring>& titles, std::vector<int>& widths)
{
    // The index column takes position 0, so columns[i] of the type row is grid column i + 1. That
    // is why value columns count from 1 throughout this class.
    titles.push_back(L"Index");
    widths.push_back(kIndexWidth);
    if (const GridMFType* type = typeRow()) {
        for (int i = 0; i < type->columnCount; ++i) {
            titles.push_back(type->columns[i].title);
            widths.push_back(type->columns[i].width);
        }
    }
}

void CtrlGridMF::getEmptyText(std::wstring& text)
{
    text.clear();
}

void CtrlGridMF::getRows(GridTextStore& texts, int& rowCount, int& columnCount, std::vector<int>& userValues)
{
    const GridMFType* type = typeRow();
    // Without a type row the grid has no rows and just the index column.
    rowCount = type ? valueCount() : 0;
    columnCount = 1 + (type ? type->columnCount : 0);
    // The products are formed in size_t, so a long list cannot overflow an int.
    texts.reserve(static_cast<std::size_t>(rowCount) * columnCount, static_cast<std::size_t>(rowCount) * 16);
    userValues.assign(static_cast<std::size_t>(rowCount), 0);
    std::string cell;
    for (int row = 0; row < rowCount; ++row) {
        texts.add(indexText(row));
        for (int column = 1; column < columnCount; ++column) {
            // One buffer serves all cells, which saves an allocation per cell.
            cell.clear();
            appendCellText(cell, row, column);
            // An empty text is added too. The store takes the texts in order, row by row, and a
            // skipped cell would shift the ones after it: 3 rows of 4 columns must add 12 texts.
            texts.add(std::string_view(cell));
        }
    }
}

bool CtrlGridMF::afterCellEdit()
{
    return false;
}

void CtrlGridMF::getCellText(int row, int column, std::wstring& text)
{
    std::string bytes;
    if (column == 0 && row >= 0 && row < valueCount())
        text = indexText(row);
    else {
        // A row out of range ends up here as well and yields an empty text.
        appendCellText(bytes, row, column);
        text = widen(bytes);
    }
}

int CtrlGridMF::getEditorKind(int row)
{
    const GridMFType* type = typeRow();
    if (row < 0 || !type)
        return kNoEditor;
    return type->editorKind;
}

int CtrlGridMF::getFieldType(int, int)
{
    const GridMFType* type = typeRow();
    if (!type)
        return 0;
    // Vector types answer SFDouble, since their cells hold single numbers, and pixels answer the
    // hex type. SFBool has no filter and answers itself.
    return type->filterType != 0 ? type->filterType : m_elementType;
}

// The dialog works on a copy of the value, which is stored only when the dialog reports a change,
// so a cancelled dialog leaves the list untouched. Only then is the cell redrawn.
void CtrlGridMF::editInDialog(int row, int column)
{
    if (m_pixelMode || row < 0 || row >= valueCount())
        return;
    bool changed = false;
    // Each list is checked again after the dialog: its owner may have changed it meanwhile.
    switch (m_elementType) {
    case qwk::kTypeSFColor: {
        qwk::Color3F color = m_colors3->get(row);
        // The order of the two conditions matters: the count has to be read after the dialog has
        // returned.
        changed = valueDialogs().editColor(L"Color", color) && row < m_colors3->count();
        if (changed)
            m_colors3->set(row, color);
        break;
    }
    case qwk::kTypeSFColorRGBA: {
        qwk::Color4F color = m_colors4->get(row);
        changed = valueDialogs().editColorRGBA(L"ColorRGBA", color) && row < m_colors4->count();
        if (changed)
            m_colors4->set(row, color);
        break;
    }
    case qwk::kTypeSFRotation: {
        qwk::Rotation3D rotation = m_rotations->get(row);
        changed = valueDialogs().editRotation(L"Rotation", rotation) && row < m_rotations->count();
        if (changed)
            m_rotations->set(row, rotation);
        break;
    }
    default:
        return; // the image row opens nothing
    }
    if (changed)
        redrawCell(row, column);
}

void CtrlGridMF::getComboValues(int, int, qwk::StringList& values)
{
    if (m_elementType == qwk::kTypeSFBool && !m_pixelMode) {
        // These are the words appendCellText() shows, so the drop-down finds the cell's current
        // text among its entries and preselects it.
        values.add(L"TRUE");
        values.add(L"FALSE");
    }
}

void CtrlGridMF::setFromComboText(int row, int, const std::wstring& text)
{
    if (m_elementType != qwk::kTypeSFBool || m_pixelMode || row < 0 || row >= m_bools->count())
        return;
    bool value = false;
    // A word that does not parse leaves the stored value as it was.
    if (parseBoolWord(text, value))
        m_bools->set(row, value);
}

void CtrlGridMF::setFromEditText(int row, int column, const std::wstring& text)
{
    // A row the lists no longer hold (the owner shortened them) is left alone.
    if (m_pixelMode) {
        const int entry = pixelEntry(row, column);
        // The text is read as hexadecimal, so "1F" stores 31. The parsed number replaces the whole
        // entry, not just the low byte that the cell shows.
        if (entry >= 0)
            m_longs->set(entry, qwk::hexTextToInt(text));
        return;
    }
    const FieldValueRow* type = fieldValueRow(m_elementType);
    // Types without a number parser, and rows past the end, are left alone. The row check here
    // also covers the lists used in the switch.
    if (!type || !type->parseNumber || row < 0 || row >= valueCount())
        return;
    // The number follows the field type's rule, as typed into the fields pane.
    const double number = type->parseNumber(text);
    switch (m_elementType) {
    case qwk::kTypeSFDouble:
    case qwk::kTypeSFFloat:
    case qwk::kTypeSFTime:
        m_doubles->set(row, number);
        return;
    case qwk::kTypeSFInt32:
        m_longs->set(row, static_cast<int32_t>(number));
        return;
    case qwk::kTypeSFVec2d:
    case qwk::kTypeSFVec2f: {
        qwk::Point2D p = m_vec2s->get(row);
        // The pointers let the column choose the component. The point is read, changed in one
        // place and written back whole, so its other components survive: typing 5 in column 2
        // turns (1, 2) into (1, 5).
        double* c[] = {&p.x, &p.y};
        if (column >= 1 && column <= 2) {
            *c[column - 1] = number;
            m_vec2s->set(row, p);
        }
        return;
    }
    case qwk::kTypeSFVec3d:
    case qwk::kTypeSFVec3f: {
        qwk::Point3D p = m_vec3s->get(row);
        double* c[] = {&p.x, &p.y, &p.z};
        if (column >= 1 && column <= 3) {
            *c[column - 1] = number;
            m_vec3s->set(row, p);
        }
        return;
    }
    case qwk::kTypeSFVec4d:
    case qwk::kTypeSFVec4f: {
        qwk::Point4D p = m_vec4s->get(row);
        double* c[] = {&p.x, &p.y, &p.z, &p.w};
        if (column >= 1 && column <= 4) {
            *c[column - 1] = number;
            m_vec4s->set(row, p);
        }
        return;
    }
    default:
        return;
    }
}

// Answers true only for SFColorRGBA, where alpha carries a stored value. For SFColor the colour is
// set and alpha stays 1; for other types, and for rows out of range, the colour is black.
bool CtrlGridMF::getCellColor(int row, qwk::Color3F& color, float& alpha)
{
    alpha = 1.0f;
    if (m_elementType == qwk::kTypeSFColor && row >= 0 && row < m_colors3->count()) {
        color = m_colors3->get(row);
        return false;
    }
    if (m_elementType == qwk::kTypeSFColorRGBA && row >= 0 && row < m_colors4->count()) {
        const qwk::Color4F c = m_colors4->get(row);
        color = qwk::Color3F(c.r, c.g, c.b);
        alpha = c.a;
        return true;
    }
    color = qwk::Color3F(0.0f, 0.0f, 0.0f);
    return false;
}

bool CtrlGridMF::getVec2Value(int row, qwk::Point2D& value)
{
    // Serves SFVec2d alone: SFVec2f shares the list but gets false here, with value left
    // unchanged. setVec2Value() has the same condition, so what can be read here can also be
    // written back.
    if (m_elementType != qwk::kTypeSFVec2d || m_pixelMode || row < 0 || row >= m_vec2s->count())
        return false;
    value = m_vec2s->get(row);
    return true;
}

bool CtrlGridMF::getVec3Value(int row, qwk::Point3D& value)
{
    if (m_elementType != qwk::kTypeSFVec3d || m_pixelMode || row < 0 || row >= m_vec3s->count())
        return false;
    value = m_vec3s->get(row);
    return true;
}

void CtrlGridMF::setVec2Value(int row, const qwk::Point2D& value)
{
    // A row that has gone from the list since the value was read is ignored.
    if (m_elementType == qwk::kTypeSFVec2d && !m_pixelMode && row >= 0 && row < m_vec2s->count())
        m_vec2s->set(row, value);
}

void CtrlGridMF::setVec3Value(int row, const qwk::Point3D& value)
{
    if (m_elementType == qwk::kTypeSFVec3d && !m_pixelMode && row >= 0 && row < m_vec3s->count())
        m_vec3s->set(row, value);
}

namespace {

// Tab wraps to the next row's first value (row 0 after the last); the arrows
// stop at the edges.
void moveByKey(int key, int n, int m, int& r, int& c)
{
    using namespace qwk::key;
    // n counts rows and m counts columns including the index, while r and c start at 0. With n = 3
    // and m = 4, Tab goes from (0, 1) to (0, 2), from (0, 3) to (1, 1) and from (2, 3) back to (0,
    // 1).
    switch (key) {
    case kTab:
        if (c + 1 < m)
            ++c;
        else {
            r = r + 1 < n ? r + 1 : 0;
            c = 1;
        }
        break;
    case kLeft:
        // Stops at column 1, so Left never enters the index column.
        if (c >= 2)
            --c;
        break;
    case kUp:
        if (r >= 1)
            --r;
        break;
    case kRight:
        if (c + 1 < m)
            ++c;
        break;
    case kDown:
        if (r + 1 < n)
            ++r;
        break;
    default:
        break;
    }
}

} // namespace

// Answers whether the key is a navigation key, not whether the cell moved: an arrow at the edge or
// a key in an empty grid still gives true.
bool CtrlGridMF::onNavigationKey(int key, bool closeEditorsFirst)
{
    using namespace qwk::key;
    if (key != kTab && key != kLeft && key != kUp && key != kRight && key != kDown)
        return false;
    const int n = rowCount();
    if (n == 0)
        return true;
    if (closeEditorsFirst)
        closeEditors();
    // Read after the editors are closed, so the move starts from the editing cell as closing left
    // it.
    int r = editingRow();
    int c = editingColumn();
    const int m = columnCount();
    // Without an editing cell, or on the index column, the key only enters the values.
    if (r < 0) {
        r = 0;
        c = 1;
    } else if (c < 1) {
        // The row is kept; only the column moves to the first value.
        c = 1;
    } else {
        moveByKey(key, n, m, r, c);
    }
    setEditingCell(r, c);
    return true;
}
