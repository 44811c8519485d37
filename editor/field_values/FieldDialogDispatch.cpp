#include "editor/field_values/FieldDialogDispatch.h"

#include "base/Colors.h"
#include "base/GStringList.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "editui/FieldGridDialogs.h"
#include "editui/FieldListDialogs.h"
#include "editui/FieldValueDialogs.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dField.h"

using vrml::G3dField;

namespace {

// A copy of a list value for a dialog: the field's list, or an empty one
// when the field holds none.
template <class List> void copyList(const List* from, List& to)
{
    if (from)
        to.assign(*from);
}

// SFImage: the dialog edits a new handle with the field's pixels, so that
// Cancel leaves every holder of the field's handle as it was.
bool editImage(G3dField& field, const std::wstring& title)
{
    qwk::ImageHandle* copy = qwk::ImageMan::instance()->copyImage(field.value()->getImage());
    if (!copy)
        return false;
    const bool ok = editSFImageValue(title, copy);
    if (ok)
        field.setImageUndoable(copy);
    copy->release();
    return ok;
}

bool editStrings(G3dField& field, const std::wstring& title, const std::wstring& nodeTypeName)
{
    qwk::StringList strings;
    if (const qwk::GStringList* list = field.value()->getStringList())
        list->appendTo(strings, std::wstring());
    bool ok = false;
    int kind = 0;
    if (field.type() == qwk::kTypeMFUrl)
        ok = editMFStringValues(title, strings, true);
    else if (nodeTypeName == L"Script")
        ok = editMFUrlValues(title, strings);
    else if (vrml::fieldEditorKind(nodeTypeName, field.getName(), kind))
        ok = editUrlList(title, strings, kind);
    else
        ok = editMFStringValues(title, strings, vrml::isFieldShown(nodeTypeName, field.getName()));
    if (ok)
        field.setStringListUndoable(strings);
    return ok;
}

} // namespace

std::wstring fieldDialogTitle(const G3dField& field)
{
    const int type = field.type();
    const bool single = type == qwk::kTypeSFColor || type == qwk::kTypeSFColorRGBA ||
                        type == qwk::kTypeSFRotation || type == qwk::kTypeSFImage;
    return single ? field.getName() : qwk::fieldTypeName(type) + L" - " + field.getName();
}

bool editFieldInDialog(const G3dField& constField, const std::wstring& nodeTypeName)
{
    G3dField field = constField;
    const qwk::GenValue* value = field ? field.value() : nullptr;
    if (!value)
        return false;
    const std::wstring title = fieldDialogTitle(field);
    switch (field.type()) {
    case qwk::kTypeSFColor: {
        qwk::Color3F color = value->getColor();
        return editSFColorValue(title, color) && field.setColorUndoable(color);
    }
    case qwk::kTypeSFColorRGBA: {
        qwk::Color4F color = value->getColorRGBA();
        return editSFColorRGBAValue(title, color) && field.setColorRGBAUndoable(color);
    }
    case qwk::kTypeSFRotation: {
        qwk::Rotation3D rotation = value->getRotation();
        return editSFRotationValue(title, rotation) && field.setRotationUndoable(rotation);
    }
    case qwk::kTypeSFImage:
        return editImage(field, title);
    case qwk::kTypeMFBool: {
        qwk::BoolList list;
        copyList(value->getBoolList(), list);
        return editMFBoolValues(title, list) && field.setBoolListUndoable(list);
    }
    case qwk::kTypeMFColor: {
        qwk::Color3FList list;
        copyList(value->getColor3FList(), list);
        return editMFColorValues(title, list) && field.setColorListUndoable(list);
    }
    case qwk::kTypeMFColorRGBA: {
        qwk::Color4FList list;
        copyList(value->getColor4FList(), list);
        return editMFColorRGBAValues(title, list) && field.setColorRGBAListUndoable(list);
    }
    case qwk::kTypeMFDouble:
    case qwk::kTypeMFFloat:
    case qwk::kTypeMFTime: {
        qwk::DoubleList list;
        copyList(value->getDoubleList(), list);
        return editMFDoubleValues(title, list) && field.setDoubleListUndoable(list);
    }
    case qwk::kTypeMFInt32: {
        qwk::LongList list;
        copyList(value->getLongList(), list);
        return editMFInt32Values(title, list) && field.setInt32ListUndoable(list);
    }
    case qwk::kTypeMFRotation: {
        qwk::Rotation3DList list;
        copyList(value->getRotation3DList(), list);
        return editMFRotationValues(title, list) && field.setRotationListUndoable(list);
    }
    case qwk::kTypeMFImage: {
        // The copy retains the field's handles; the dialog never edits a
        // handle in place, so the field's pictures change only on the store.
        qwk::ImageRefList list;
        if (const qwk::ImageRefList* images = value->getImageList())
            list.assign(*images);
        return editMFImageValues(title, list) && field.setImageListUndoable(list);
    }
    case qwk::kTypeMFString:
    case qwk::kTypeMFUrl:
        return editStrings(field, title, nodeTypeName);
    case qwk::kTypeMFVec2d:
    case qwk::kTypeMFVec2f: {
        qwk::Point2DList list;
        copyList(value->getPoint2DList(), list);
        return editMFVec2dValues(title, list) && field.setVec2ListUndoable(list);
    }
    case qwk::kTypeMFVec3d:
    case qwk::kTypeMFVec3f: {
        qwk::Point3DList list;
        copyList(value->getPoint3DList(), list);
        return editMFVec3dValues(title, list) && field.setVec3ListUndoable(list);
    }
    default:
        return false;
    }
}
