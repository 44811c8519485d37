/*
 * Forwards each value-editing request to a free function that runs the matching dialog. Single
 * values go to the editSF functions and lists to the editMF functions, with title, value and
 * result passed through unchanged. Only the string list makes a choice here, between several
 * editors named by its style. The object holds no state of its own, so one shared instance,
 * registered through installFieldValueDialogs, serves the whole program.
 */
#include "editui/FieldValueDialogSet.h"

#include "editui/FieldGridDialogs.h"
#include "editui/FieldListDialogs.h"
#include "editui/FieldValueDialogs.h"

// clang-format off
bool FieldValueDialogSet::editBool(const std::wstring& t, bool& v) { return editSFBoolValue(t, v); }
bool FieldValueDialogSet::editColor(const std::wstring& t, qwk::Color3F& v) { return editSFColorValue(t, v); }
bool FieldValueDialogSet::editColorRGBA(const std::wstring& t, qwk::Color4F& v) { return editSFColorRGBAValue(t, v); }
bool FieldValueDialogSet::editDouble(const std::wstring& t, double& v) { return editSFDoubleValue(t, v); }
bool FieldValueDialogSet::editInt32(const std::wstring& t, int32_t& v) { return editSFInt32Value(t, v); }
bool FieldValueDialogSet::editRotation(const std::wstring& t, qwk::Rotation3D& v) { return editSFRotationValue(t, v); }
bool FieldValueDialogSet::editVec2(const std::wstring& t, qwk::Point2D& v) { return editSFVec2dValue(t, v); }
bool FieldValueDialogSet::editVec3(const std::wstring& t, qwk::Point3D& v) { return editSFVec3dValue(t, v); }
bool FieldValueDialogSet::editString(const std::wstring& t, std::wstring& v) { return editSFStringValue(t, v); }
// The pointer is passed on unchecked because editSFImageValue itself answers a null handle with
// false.
bool FieldValueDialogSet::editImage(const std::wstring& t, qwk::ImageHandle* h) { return editSFImageValue(t, h); }
bool FieldValueDialogSet::editBoolList(const std::wstring& t, qwk::BoolList& v) { return editMFBoolValues(t, v); }
bool FieldValueDialogSet::editColorList(const std::wstring& t, qwk::Color3FList& v) { return editMFColorValues(t, v); }
bool FieldValueDialogSet::editColorRGBAList(const std::wstring& t, qwk::Color4FList& v) { return editMFColorRGBAValues(t, v); }
bool FieldValueDialogSet::editDoubleList(const std::wstring& t, qwk::DoubleList& v) { return editMFDoubleValues(t, v); }
bool FieldValueDialogSet::editInt32List(const std::wstring& t, qwk::LongList& v) { return editMFInt32Values(t, v); }
bool FieldValueDialogSet::editRotationList(const std::wstring& t, qwk::Rotation3DList& v) { return editMFRotationValues(t, v); }
bool FieldValueDialogSet::editVec2List(const std::wstring& t, qwk::Point2DList& v) { return editMFVec2dValues(t, v); }
bool FieldValueDialogSet::editVec3List(const std::wstring& t, qwk::Point3DList& v) { return editMFVec3dValues(t, v); }
bool FieldValueDialogSet::editImageList(const std::wstring& t, qwk::ImageRefList& v) { return editMFImageValues(t, v); }
// clang-format on

bool FieldValueDialogSet::editStringList(const std::wstring& title, qwk::StringList& values,
                                         const StringListStyle& style)
{
    // The style's fileFilterKind is read for FileNames alone; the other editors ignore it.
    switch (style.editor) {
    case StringListEditor::Lines:
        return editMFStringValues(title, values, false);
    case StringListEditor::OneLine:
        return editMFStringValues(title, values, true);
    case StringListEditor::FileNames:
        return editUrlList(title, values, style.fileFilterKind);
    case StringListEditor::ScriptUrls:
        return editMFUrlValues(title, values);
    }
    // Reached when the editor holds a value that matches none of the cases. No dialog opens and
    // the values stay as they were passed in.
    return false;
}

void installFieldValueDialogs()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // installed pointer does not dangle after this function returns. Calling again installs the
    // same object.
    static FieldValueDialogSet dialogs;
    setValueDialogs(&dialogs);
}
