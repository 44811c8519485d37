/*
 * Holds the process-wide choice of value dialogs and the answers given while none is installed.
 * valueDialogs() returns the installed object or a static base object, so callers need no null
 * test. The base methods all end in refuse, which logs the dialog's title and returns false,
 * leaving the value as it was.
 */
#include "appframe/ValueDialogs.h"

#include "base/WideText.h"

#include <QtGlobal>

namespace {

// Not owned. Installed dialogs must be removed or replaced before they are destroyed, or
// valueDialogs() would return a reference to a dead object.
ValueDialogs* installed = nullptr;

} // namespace

bool ValueDialogs::refuse(const std::wstring& title)
{
    // The %s needs narrow characters. The temporary string from toNarrow lives until the whole
    // call has finished, so its pointer holds for the logging.
    qWarning("No value dialogs are installed; the dialog \"%s\" answers Cancel",
             qwk::toNarrow(title).c_str());
    return false;
}

// clang-format off
bool ValueDialogs::editBool(const std::wstring& title, bool&) { return refuse(title); }
// The value parameters stay unnamed because the base never touches them. An installed class that
// does not override one of these methods gets the warning and Cancel for that kind of value.
bool ValueDialogs::editColor(const std::wstring& title, qwk::Color3F&) { return refuse(title); }
bool ValueDialogs::editColorRGBA(const std::wstring& title, qwk::Color4F&) { return refuse(title); }
bool ValueDialogs::editDouble(const std::wstring& title, double&) { return refuse(title); }
bool ValueDialogs::editInt32(const std::wstring& title, int32_t&) { return refuse(title); }
bool ValueDialogs::editRotation(const std::wstring& title, qwk::Rotation3D&) { return refuse(title); }
bool ValueDialogs::editVec2(const std::wstring& title, qwk::Point2D&) { return refuse(title); }
bool ValueDialogs::editVec3(const std::wstring& title, qwk::Point3D&) { return refuse(title); }
bool ValueDialogs::editString(const std::wstring& title, std::wstring&) { return refuse(title); }
bool ValueDialogs::editImage(const std::wstring& title, qwk::ImageHandle*) { return refuse(title); }
bool ValueDialogs::editBoolList(const std::wstring& title, qwk::BoolList&) { return refuse(title); }
bool ValueDialogs::editColorList(const std::wstring& title, qwk::Color3FList&) { return refuse(title); }
bool ValueDialogs::editColorRGBAList(const std::wstring& title, qwk::Color4FList&) { return refuse(title); }
bool ValueDialogs::editDoubleList(const std::wstring& title, qwk::DoubleList&) { return refuse(title); }
bool ValueDialogs::editInt32List(const std::wstring& title, qwk::LongList&) { return refuse(title); }
bool ValueDialogs::editRotationList(const std::wstring& title, qwk::Rotation3DList&) { return refuse(title); }
bool ValueDialogs::editVec2List(const std::wstring& title, qwk::Point2DList&) { return refuse(title); }
bool ValueDialogs::editVec3List(const std::wstring& title, qwk::Point3DList&) { return refuse(title); }
bool ValueDialogs::editImageList(const std::wstring& title, qwk::ImageRefList&) { return refuse(title); }
bool ValueDialogs::editStringList(const std::wstring& title, qwk::StringList&, const StringListStyle&) { return refuse(title); }
// clang-format on

ValueDialogs& valueDialogs()
{
    // Built on the first call, whether or not dialogs are installed, so this works at any point of
    // start-up.
    static ValueDialogs cancelling;
    return installed ? *installed : cancelling;
}

// The returned pointer allows a temporary swap: if A is installed, passing B returns A, and
// passing A again restores it. It is null when nothing was installed.
ValueDialogs* setValueDialogs(ValueDialogs* dialogs)
{
    ValueDialogs* previous = installed;
    installed = dialogs;
    return previous;
}
