/*
 * Lists one element's fields as name and value rows and picks an editor for each from its numeric
 * field type. getRows has the derived class's collectFields append texts and field entries side by
 * side; the entries stay in m_rowFields, where getRowField and getFieldName look rows up until the
 * next getRows.
 */
#include "appframe/GuiCtrlFields.h"

#include "base/StringList.h"

namespace {

constexpr int kSFString = 19;
constexpr int kMFVec4d = 34;

} // namespace

GuiCtrlFields::GuiCtrlFields(QWidget* parent) : CtrlQwkGrid(parent) {}

GuiCtrlFields::~GuiCtrlFields() = default;

bool GuiCtrlFields::allowsCellNavigation()
{
    return false;
}

bool GuiCtrlFields::onNavigationKey(int, bool)
{
    // The list's own keys move the selection, and the editing row follows it.
    return false;
}

void GuiCtrlFields::getColumns(std::vector<std::wstring>& titles, std::vector<int>& widths)
{
    titles = {L"Field Name", L"Field Value"};
    widths = {100, 200};
}

void GuiCtrlFields::getEmptyText(std::wstring& text)
{
    text.clear();
}

void GuiCtrlFields::getRows(GridTextStore& texts, int& rowCount, int& columnCount,
                            std::vector<int>& userValues)
{
    columnCount = 2;
    m_rowFields.clear();
    texts.clear();
    if (m_element)
        collectFields(texts, m_rowFields, m_element);
    // Two texts make a row, so 6 texts give 3 rows. The count ignores m_rowFields, so
    // collectFields must append one entry per pair or later lookups by row hit the wrong field.
    rowCount = texts.count() / 2;
    userValues.assign(static_cast<std::size_t>(rowCount), 0);
}

int GuiCtrlFields::getEditorKind(int row)
{
    const int t = getFieldType(row, 0);
    // A string field gets the combo list only when it has enumerated values; a free one falls
    // through to the switch, where 19 means the edit box.
    if (t == kSFString) {
        qwk::StringList values;
        std::wstring name;
        getFieldName(name, row);
        getEnumValues(m_element, name, kSFString, values);
        if (values.count() > 0)
            return kComboList;
    }
    if (t < 1 || t > 35 || t == kMFVec4d)
        return kNoEditor;
    switch (t) {
    case 1:
        return kComboList;
    case 3:
    case 5:
        return kColorDialog;
    case 7:
    case 9:
    case 13:
    case 19:
    case 21:
    case 23:
        return kEditBox;
    case 25:
    case 27:
        return kVec2Popup;
    case 29:
    case 31:
        return kVec3Popup;
    case 33:
    case 35:
        return kFourComponents;
    default:
        return kOtherDialog; // the list types, SFImage, SFNode, SFRotation
    }
}

void GuiCtrlFields::destroy()
{
    // Deletion waits for the event loop, so code still running inside the control can finish
    // first.
    deleteLater();
}

void GuiCtrlFields::getFieldName(std::wstring& name, int row)
{
    const vrml::G3dField field = getRowField(row);
    name = field ? field.getName() : std::wstring();
}

void GuiCtrlFields::setElement(qwk::GenElem* root, const vrml::G3dField& parentField, qwk::GenElem* element)
{
    m_root = root;
    m_parentField = parentField;
    m_element = element;
    // With immediate rebuilds off, m_rowFields still describes the previous element until the rows
    // are next fetched.
    if (m_immediateRebuild)
        rebuild();
}

vrml::G3dField GuiCtrlFields::getRowField(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rowFields.size()))
        return {};
    return m_rowFields[row];
}
