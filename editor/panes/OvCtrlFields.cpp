/*
 * Fills and edits a grid with one row per settable field of the shown element, the name in column
 * 0 and a summary of the value beside it. Each cell method first looks up its row's field and
 * gives up quietly when there is none or its type does not fit. Edits of text, choices and vectors
 * store into the field and then redraw the cell. Other values go through dialogs, and a node
 * field's edit also tells the owning pane and sets the shown element anew, because the rows
 * themselves may change.
 */
#include "editor/panes/OvCtrlFields.h"

#include "appframe/FieldValueTable.h"
#include "base/Colors.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "editor/field_values/FieldDialogDispatch.h"
#include "editor/field_values/FieldValueSummary.h"
#include "editor/field_values/NodeValueEditors.h"
#include "editor/panes/NodeTreeText.h"
#include "editor/panes/SettableFields.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/WnMainFrame3DDock.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

using vrml::G3dBase;
using vrml::G3dField;

OvCtrlFields::OvCtrlFields(QWidget* parent) : GuiCtrlFields(parent) {}

OvCtrlFields::~OvCtrlFields() = default;

std::wstring OvCtrlFields::fieldCellText(const G3dField& field)
{
    return fieldValueSummary(field.type(), field);
}

bool OvCtrlFields::afterCellEdit()
{
    // With an owner of another kind the cast gives null, and the edit is still reported as
    // handled.
    if (auto* pane = dynamic_cast<DockBarFields*>(owner()))
        pane->onValuesChanged();
    return true;
}

void OvCtrlFields::getCellText(int row, int column, std::wstring& text)
{
    const G3dField field = getRowField(row);
    if (!field) {
        text.clear();
        return;
    }
    text = column == 0 ? field.getName() : fieldCellText(field);
}

int OvCtrlFields::getFieldType(int row, int)
{
    const G3dField field = getRowField(row);
    return field ? field.type() : 0;
}

void OvCtrlFields::collectFields(GridTextStore& texts, std::vector<G3dField>& rowFields,
                                 qwk::GenElem* element)
{
    std::vector<G3dField> fields;
    collectSettableFields(element, fields);
    // Each field adds two texts, name then value, and one entry to rowFields. Starting from empty
    // lists, field 3 has its texts at 6 and 7, so the two adds and the push must stay together.
    for (const G3dField& field : fields) {
        texts.add(field.getName());
        texts.add(fieldCellText(field));
        rowFields.push_back(field);
    }
}

void OvCtrlFields::getEnumValues(qwk::GenElem* element, const std::wstring& fieldName, int fieldType,
                                 qwk::StringList& values)
{
    // Without an element there is no type name to look the choices up by, and values is left as it
    // came.
    if (element)
        vrml::enumValuesOfField(G3dBase::getNodeTypeName(element), fieldName, fieldType, values);
}

void OvCtrlFields::getComboValues(int row, int, qwk::StringList& values)
{
    const G3dField field = getRowField(row);
    if (field)
        getEnumValues(element(), field.getName(), field.type(), values);
}

void OvCtrlFields::setFromEditText(int row, int column, const std::wstring& text)
{
    G3dField field = getRowField(row);
    // Numbers follow the readers' rule: the longest leading number, 0 without
    // one, and a number beyond the type's range held at its largest value.
    const FieldValueRow* type = field ? fieldValueRow(field.type()) : nullptr;
    // A missing field, a type without a table row and a type without a storeText function all end
    // here, with nothing stored.
    if (!type || !type->storeText)
        return;
    type->storeText(field, text);
    redrawCell(row, column);
}

void OvCtrlFields::setFromComboText(int row, int column, const std::wstring& text)
{
    G3dField field = getRowField(row);
    if (!field)
        return;
    const int type = field.type();
    if (type == qwk::kTypeSFBool) {
        // Any other word stores nothing; the cell shows the old value again.
        bool value = false;
        if (parseBoolWord(text, value))
            field.setBoolUndoable(value);
    } else if (type == qwk::kTypeSFString || type == qwk::kTypeSFUrl) {
        // String and URL fields take the text as it is, so it need not be one of the listed
        // choices.
        field.setStringUndoable(text);
    } else {
        return;
    }
    redrawCell(row, column);
}

// The result tells whether the colour has its own alpha, not whether a colour was found. An
// SFColor field fills color and still answers false with alpha 1; a row without a value also
// answers false, leaving the default colour.
bool OvCtrlFields::getCellColor(int row, qwk::Color3F& color, float& alpha)
{
    color = qwk::Color3F();
    alpha = 1.0f;
    const G3dField field = getRowField(row);
    const qwk::GenValue* value = field ? field.value() : nullptr;
    if (!value)
        return false;
    if (field.type() == qwk::kTypeSFColor) {
        color = value->getColor();
        return false;
    }
    if (field.type() == qwk::kTypeSFColorRGBA) {
        const qwk::Color4F rgba = value->getColorRGBA();
        color.r = rgba.r;
        color.g = rgba.g;
        color.b = rgba.b;
        alpha = rgba.a;
        return true;
    }
    return false;
}

bool OvCtrlFields::getVec2Value(int row, qwk::Point2D& value)
{
    const G3dField field = getRowField(row);
    const int type = field ? field.type() : 0;
    // Double and float vectors share one path. On false, value is left untouched, so the caller
    // must look at the result before using it.
    if ((type != qwk::kTypeSFVec2d && type != qwk::kTypeSFVec2f) || !field.value())
        return false;
    value = field.value()->getPoint2D();
    return true;
}

bool OvCtrlFields::getVec3Value(int row, qwk::Point3D& value)
{
    const G3dField field = getRowField(row);
    const int type = field ? field.type() : 0;
    if ((type != qwk::kTypeSFVec3d && type != qwk::kTypeSFVec3f) || !field.value())
        return false;
    value = field.value()->getPoint3D();
    return true;
}

void OvCtrlFields::setVec2Value(int row, const qwk::Point2D& value)
{
    G3dField field = getRowField(row);
    const int type = field ? field.type() : 0;
    if (type != qwk::kTypeSFVec2d && type != qwk::kTypeSFVec2f)
        return;
    field.setVec2Undoable(value);
    // The value column is redrawn by its fixed number, as no column is passed in.
    redrawCell(row, 1);
}

void OvCtrlFields::setVec3Value(int row, const qwk::Point3D& value)
{
    G3dField field = getRowField(row);
    const int type = field ? field.type() : 0;
    if (type != qwk::kTypeSFVec3d && type != qwk::kTypeSFVec3f)
        return;
    field.setVec3Undoable(value);
    redrawCell(row, 1);
}

void OvCtrlFields::editInDialog(int row, int column)
{
    const G3dField field = getRowField(row);
    if (!field)
        return;
    const int type = field.type();
    // Node fields leave here without a redraw of the cell, since editNodeField sets the grid's
    // element again and the row number may no longer fit.
    if (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode) {
        editNodeField(field);
        return;
    }
    if (editFieldInDialog(field, G3dBase::getNodeTypeName(element())))
        redrawCell(row, column);
}

void OvCtrlFields::editNodeField(const G3dField& field)
{
    // Root, shown node and parent field are read before the dialog opens, so the later calls use
    // the state the edit began with, even if the tree's selection has moved the grid elsewhere by
    // then.
    qwk::GenElem* root = documentRoot();
    qwk::GenElem* shown = element();
    const G3dField parent = parentField();
    const std::wstring typeName = G3dBase::getNodeTypeName(shown);
    auto* pane = dynamic_cast<DockBarFields*>(owner());
    // After a list edit the grid stays on the node it showed; after a single-node edit it may move
    // on to the child.
    if (field.type() == qwk::kTypeMFNode) {
        if (!editMFNodeValue(field.getName(), typeName, field, root))
            return;
        if (pane)
            pane->onNodeChanged(root, fieldPartOf(parent), shown);
        setElement(root, parent, shown);
        return;
    }
    if (!editSFNodeValue(typeName, field, false, root))
        return;
    // The tree's rebuild moves its selection, which must not rebuild the
    // rows while this row's field is still in use.
    setImmediateRebuild(false);
    // The grid follows the edit into the node the field now holds, with that field as its parent.
    // If a Shape's appearance was given an Appearance node, the rows become that node's; if the
    // field was left empty, the Shape stays shown under its old parent.
    qwk::GenElem* child = field.getNode();
    const G3dField shownField = child ? field : parent;
    qwk::GenElem* shownNode = child ? child : shown;
    if (pane)
        pane->onNodeChanged(root, fieldPartOf(shownField), shownNode);
    // Switched back on before the last setElement, so that this rebuild is not held off like those
    // of the tree.
    setImmediateRebuild(true);
    setElement(root, shownField, shownNode);
}
