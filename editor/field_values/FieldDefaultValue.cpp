#include "editor/field_values/FieldDefaultValue.h"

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
#include "editui/FieldDialog.h"
#include "editui/FieldGridDialogs.h"
#include "editui/FieldListDialogs.h"
#include "editui/FieldValueDialogs.h"
#include "x3ddoc/G3dField.h"

namespace {

// A copy of the current list (empty when the value holds none), edited, then stored.
template <class List, class Edit, class Store>
bool editListCopy(const List* current, const std::wstring& title, Edit edit, Store store)
{
    List copy;
    if (current)
        copy = *current;
    return edit(title, copy) && store(copy);
}

} // namespace

bool editFieldDefaultValue(qwk::GenElem* holder)
{
    vrml::G3dField field(holder);
    const qwk::GenValue* value = field.value();
    if (!value)
        return false;
    const int type = field.type();
    const std::wstring name = field.getName();
    // List types name their type in the title.
    const std::wstring listTitle = qwk::fieldTypeName(type) + L" - " + name;
    switch (type) {
    case qwk::kTypeSFBool: {
        bool v = value->getBool();
        return editSFBoolValue(name, v) && field.setBoolUndoable(v);
    }
    case qwk::kTypeMFBool:
        return editListCopy(value->getBoolList(), listTitle, editMFBoolValues,
                            [&](const qwk::BoolList& l) { return field.setBoolListUndoable(l); });
    case qwk::kTypeSFColor: {
        qwk::Color3F v = value->getColor();
        return editSFColorValue(name, v) && field.setColorUndoable(v);
    }
    case qwk::kTypeMFColor:
        return editListCopy(value->getColor3FList(), listTitle, editMFColorValues,
                            [&](const qwk::Color3FList& l) { return field.setColorListUndoable(l); });
    case qwk::kTypeSFColorRGBA: {
        qwk::Color4F v = value->getColorRGBA();
        return editSFColorRGBAValue(name, v) && field.setColorRGBAUndoable(v);
    }
    case qwk::kTypeMFColorRGBA:
        return editListCopy(value->getColor4FList(), listTitle, editMFColorRGBAValues,
                            [&](const qwk::Color4FList& l) { return field.setColorRGBAListUndoable(l); });
    case qwk::kTypeSFDouble:
    case qwk::kTypeSFFloat:
    case qwk::kTypeSFTime: {
        double v = value->getDouble();
        return editSFDoubleValue(name, v) && field.setDoubleUndoable(v);
    }
    case qwk::kTypeMFDouble:
    case qwk::kTypeMFFloat:
    case qwk::kTypeMFTime:
        return editListCopy(value->getDoubleList(), listTitle, editMFDoubleValues,
                            [&](const qwk::DoubleList& l) { return field.setDoubleListUndoable(l); });
    case qwk::kTypeSFImage: {
        // The dialog edits an image of the image manager's own, holding a copy.
        qwk::ImageHandle* copy = qwk::ImageMan::instance()->createEmptyImage();
        if (!copy)
            return false;
        if (const qwk::ImageHandle* current = value->getImage())
            copy->copyFrom(current);
        const bool stored = editSFImageValue(name, copy) && field.setImageUndoable(copy);
        copy->release();
        return stored;
    }
    case qwk::kTypeMFImage: {
        qwk::ImageRefList copy;
        if (const qwk::ImageRefList* current = value->getImageList())
            copy.assign(*current);
        return editMFImageValues(listTitle, copy) && field.setImageListUndoable(copy);
    }
    case qwk::kTypeSFInt32: {
        int32_t v = value->getInt();
        return editSFInt32Value(name, v) && field.setInt32Undoable(v);
    }
    case qwk::kTypeMFInt32:
        return editListCopy(value->getLongList(), listTitle, editMFInt32Values,
                            [&](const qwk::LongList& l) { return field.setInt32ListUndoable(l); });
    case qwk::kTypeSFRotation: {
        qwk::Rotation3D v = value->getRotation();
        return editSFRotationValue(name, v) && field.setRotationUndoable(v);
    }
    case qwk::kTypeMFRotation:
        return editListCopy(value->getRotation3DList(), listTitle, editMFRotationValues,
                            [&](const qwk::Rotation3DList& l) { return field.setRotationListUndoable(l); });
    case qwk::kTypeSFString:
    case qwk::kTypeSFUrl: {
        std::wstring v = value->getString();
        return editSFStringValue(name, v) && field.setStringUndoable(v);
    }
    case qwk::kTypeMFString:
    case qwk::kTypeMFUrl: {
        qwk::StringList copy;
        if (const qwk::GStringList* current = value->getStringList())
            current->appendTo(copy, L"");
        return editMFStringValues(listTitle, copy, true) && field.setStringListUndoable(copy);
    }
    case qwk::kTypeSFVec2d:
    case qwk::kTypeSFVec2f: {
        qwk::Point2D v = value->getPoint2D();
        return editSFVec2dValue(name, v) && field.setVec2Undoable(v);
    }
    case qwk::kTypeMFVec2d:
    case qwk::kTypeMFVec2f:
        return editListCopy(value->getPoint2DList(), listTitle, editMFVec2dValues,
                            [&](const qwk::Point2DList& l) { return field.setVec2ListUndoable(l); });
    case qwk::kTypeSFVec3d:
    case qwk::kTypeSFVec3f: {
        qwk::Point3D v = value->getPoint3D();
        return editSFVec3dValue(name, v) && field.setVec3Undoable(v);
    }
    case qwk::kTypeMFVec3d:
    case qwk::kTypeMFVec3f:
        return editListCopy(value->getPoint3DList(), listTitle, editMFVec3dValues,
                            [&](const qwk::Point3DList& l) { return field.setVec3ListUndoable(l); });
    case qwk::kTypeSFNode:
        FieldDialog::warn(L"Cannot set SFNode values.");
        return false;
    case qwk::kTypeMFNode:
        FieldDialog::warn(L"Cannot set MFNode values.");
        return false;
    default:
        return false;
    }
}
