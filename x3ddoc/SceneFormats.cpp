/*
 * Answers questions about scene format codes from one constant table. Functions that take a code
 * look its row up through sceneFormat and read fields of it, with a fallback when no row has the
 * code. The extension functions, the move to a newer version and the save dialog's fallback scan
 * the rows instead and take the first match, so row order decides their results. The table is the
 * sole state and never changes, so calls may come in any order.
 */
#include "x3ddoc/SceneFormats.h"

#include "base/WideText.h"

namespace vrml {

namespace {

constexpr const wchar_t* kPublicId30 = L"ISO//Web3D//DTD X3D 3.0//EN";
constexpr const wchar_t* kPublicId31 = L"ISO//Web3D//DTD X3D 3.1//EN";
constexpr const wchar_t* kPublicId32 = L"ISO//Web3D//DTD X3D 3.2//EN";

constexpr const wchar_t* kVrmlFilter = L"Vrml 97 Files (*.wrl)|*.wrl||";
constexpr const wchar_t* kX3dvFilter30 = L"X3dv 3.0 Files (*.x3dv)|*.x3dv||";
constexpr const wchar_t* kX3dvFilter32 = L"X3dv 3.2 Files (*.x3dv)|*.x3dv||";
constexpr const wchar_t* kX3dFilter = L"X3D Files (*.x3d)|*.x3d||";

// Values are positional, so each row must follow the field order of SceneFormat. Within an
// encoding, the first row with a save filter is the dialog's fallback, and the choice of save
// formats is shown in row order, so moving a row changes what users see.
constexpr SceneFormat kFormats[] = {
    {kFormatVrml20,
     SceneEncoding::Classic,
     20,
     L"2.0",
     "#VRML V2.0 utf8",
     nullptr,
     nullptr,
     {L"wrl", nullptr},
     L"wrl",
     true,
     "VRML97",
     20,
     false,
     kVrmlFilter,
     L"*.wrl",
     "VRML 2.0"},
    {kFormatClassic30,
     SceneEncoding::Classic,
     30,
     L"3.0",
     "#X3D V3.0 utf8",
     nullptr,
     nullptr,
     {nullptr, nullptr},
     nullptr,
     true,
     "X3D 3.0 classic",
     30,
     true,
     kX3dvFilter30,
     L"*.x3dv",
     "X3DV 3.0"},
    {kFormatClassic31,
     SceneEncoding::Classic,
     31,
     L"3.1",
     "#X3D V3.1 utf8",
     nullptr,
     nullptr,
     {nullptr, nullptr},
     nullptr,
     false,
     "X3D 3.1 classic",
     30,
     false,
     nullptr,
     nullptr,
     nullptr},
    {kFormatClassic32,
     SceneEncoding::Classic,
     32,
     L"3.2",
     "#X3D V3.2 utf8",
     nullptr,
     nullptr,
     {L"x3dv", nullptr},
     L"x3dv",
     true,
     "X3D 3.2 classic",
     32,
     true,
     kX3dvFilter32,
     L"*.x3dv",
     "X3DV 3.2"},
    {kFormatBinary,
     SceneEncoding::Binary,
     32,
     L"3.2",
     nullptr,
     nullptr,
     nullptr,
     {L"ov3d", nullptr},
     nullptr,
     true,
     "binary",
     32,
     false,
     nullptr,
     nullptr,
     nullptr},
    {kFormatXml30,
     SceneEncoding::Xml,
     30,
     L"3.0",
     nullptr,
     kPublicId30,
     L"x3d-3.0.dtd",
     {nullptr, nullptr},
     nullptr,
     true,
     "X3D 3.0 XML",
     30,
     false,
     kX3dFilter,
     L"*.x3d",
     "X3D 3.0"},
    {kFormatXml31,
     SceneEncoding::Xml,
     31,
     L"3.1",
     nullptr,
     kPublicId31,
     L"x3d-3.1.dtd",
     {nullptr, nullptr},
     nullptr,
     true,
     "X3D 3.1 XML",
     30,
     false,
     kX3dFilter,
     L"*.x3d",
     nullptr},
    {kFormatXml32,
     SceneEncoding::Xml,
     32,
     L"3.2",
     nullptr,
     kPublicId32,
     L"x3d-3.2.dtd",
     {L"x3d", L"xml"},
     nullptr,
     true,
     "X3D 3.2 XML",
     32,
     true,
     kX3dFilter,
     L"*.x3d",
     "X3D 3.2"},
};

// The XML header of a code that names no XML version.
constexpr const wchar_t* kDefaultPublicId = kPublicId32;
constexpr const wchar_t* kDefaultDtd = L"x3d-3.0.dtd";

// A saved path whose extension no row claims is saved as XML 3.2.
constexpr int kDefaultSavedCode = kFormatXml32;

} // namespace

// The pointer leads into the constant table: it stays valid for the whole run and is not to be
// freed.
const SceneFormat* sceneFormat(int code)
{
    for (const SceneFormat& format : kFormats)
        if (format.code == code)
            return &format;
    return nullptr;
}

// The extension comes without its dot and is compared case for case. Only the 20 and 32 rows have
// a saved extension, so "x3d" reaches 302 through the default, as do "WRL" and "ov3d".
int savedFormatOfExtension(const std::wstring& extension)
{
    for (const SceneFormat& format : kFormats)
        if (format.savedExtension && extension == format.savedExtension)
            return format.code;
    return kDefaultSavedCode;
}

int readFormatOfExtension(const std::wstring& extension)
{
    const std::wstring lower = qwk::toLowerCase(extension);
    // Only the argument is lowered, so extensions in the table must be lower case to match at all.
    // "XML" becomes "xml" and meets the second entry of the 302 row; unused entries are null and
    // skipped.
    for (const SceneFormat& format : kFormats)
        for (const wchar_t* read : format.readExtensions)
            if (read && lower == read)
                return format.code;
    return 0;
}

int versionOfFormat(int code)
{
    const SceneFormat* format = sceneFormat(code);
    // This is the format's own version, not holdsVersion: 301 gives 31 here although it holds only
    // what 3.0 holds.
    return format ? format->version : 0;
}

std::wstring versionTextOfFormat(int code)
{
    const SceneFormat* format = sceneFormat(code);
    return format ? format->versionText : L"3.2";
}

std::wstring xmlDoctypeOfFormat(int code, std::wstring& dtd)
{
    const SceneFormat* format = sceneFormat(code);
    // One test covers both strings because the rows with a public id are exactly those with a DTD
    // file; a new XML row needs both.
    const bool xml = format && format->xmlPublicId;
    dtd = xml ? format->xmlDtd : kDefaultDtd;
    return xml ? format->xmlPublicId : kDefaultPublicId;
}

int upgradedFormat(int code, int requiredVersion)
{
    const SceneFormat* format = sceneFormat(code);
    // Compares with holdsVersion, not version: code 31 with requiredVersion 31 holds only 30, so
    // the scan passes the 30 row, skips 31 as no target and returns 32. Likewise 20 needing 30
    // becomes 30, and 300 needing 31 becomes 302.
    if (!format || format->encoding == SceneEncoding::Binary || requiredVersion <= format->holdsVersion)
        return code;
    // The rows of an encoding stand in rising version order.
    for (const SceneFormat& target : kFormats)
        if (target.encoding == format->encoding && target.upgradeTarget &&
            target.holdsVersion >= requiredVersion)
            return target.code;
    // Reached when the need exceeds every target, such as 33; the caller can't tell this from a
    // code that already suffices.
    return code;
}

const SceneFormat& saveDialogFormat(int code, SceneEncoding encoding)
{
    const SceneFormat* format = sceneFormat(code);
    // A code of another encoding doesn't count: 302 asked for with Classic falls through to the
    // first classic row, 20, as does 31, which has no filter.
    if (format && format->encoding == encoding && format->saveFilter)
        return *format;
    for (const SceneFormat& first : kFormats)
        if (first.encoding == encoding && first.saveFilter)
            return first;
    // Binary ends here, as its row has no filter; the result is then the VRML 2.0 row, so the
    // reference is valid for every encoding.
    return kFormats[0];
}

std::wstring savedExtensionOfFormat(int code)
{
    // The save dialog's default extension, "*.wrl", less its "*.".
    const SceneFormat* format = sceneFormat(code);
    return format && format->saveFilterExtension ? std::wstring(format->saveFilterExtension + 2)
                                                 : std::wstring();
}

std::vector<const SceneFormat*> saveChoiceFormats()
{
    std::vector<const SceneFormat*> offered;
    for (const SceneFormat& format : kFormats)
        if (format.saveChoiceName)
            offered.push_back(&format);
    return offered;
}

bool isSaveChoiceFormat(int code)
{
    const SceneFormat* format = sceneFormat(code);
    return format && format->saveChoiceName;
}

bool isSavedCode(int code)
{
    const SceneFormat* format = sceneFormat(code);
    return format && format->dispatched;
}

bool isClassicSceneCode(int code)
{
    const SceneFormat* format = sceneFormat(code);
    // False doesn't imply another encoding: 31 is a classic row but isn't dispatched, so all three
    // encoding tests reject it.
    return format && format->dispatched && format->encoding == SceneEncoding::Classic;
}

bool isXmlSceneCode(int code)
{
    const SceneFormat* format = sceneFormat(code);
    return format && format->dispatched && format->encoding == SceneEncoding::Xml;
}

bool isBinarySceneCode(int code)
{
    const SceneFormat* format = sceneFormat(code);
    return format && format->dispatched && format->encoding == SceneEncoding::Binary;
}

} // namespace vrml
