#include "editor/field_values/FieldDefaultValue.h"

#include "appframe/FieldValueTable.h"
#include "docmodel/GenValue.h"
#include "editui/FieldDialog.h"
#include "x3ddoc/G3dField.h"

bool editFieldDefaultValue(qwk::GenElem* holder)
{
    vrml::G3dField field(holder);
    if (!field.value())
        return false;
    const int type = field.type();
    if (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode) {
        FieldDialog::warn(L"Cannot set " + qwk::fieldTypeName(type) + L" values.");
        return false;
    }
    // A definition's value belongs to no node: its strings are edited one
    // line each.
    return editFieldValueInDialog(field, std::wstring());
}
