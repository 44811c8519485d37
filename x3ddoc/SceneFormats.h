// The scene file formats by code (20, 30, 31, 32 classic; 300-302 XML; 100
// binary): encoding, version, header and extensions, one row per code.
#pragma once

#include <string>
#include <vector>

namespace vrml {

enum class SceneEncoding { Classic, Xml, Binary };

// The format codes by name.
inline constexpr int kFormatVrml20 = 20;
inline constexpr int kFormatClassic30 = 30;
inline constexpr int kFormatClassic31 = 31;
inline constexpr int kFormatClassic32 = 32;
inline constexpr int kFormatBinary = 100;
inline constexpr int kFormatXml30 = 300;
inline constexpr int kFormatXml31 = 301;
inline constexpr int kFormatXml32 = 302;

// The newest version number a format has (3.2).
inline constexpr int kNewestSceneVersion = 32;

struct SceneFormat {
    int code;
    SceneEncoding encoding;
    // 20, 30, 31 or 32, and the text of the root's "version".
    int version;
    const wchar_t* versionText;
    // The first line of a classic file; null for the other encodings.
    const char* classicHeader;
    // The DOCTYPE's public id and DTD file of an XML file; null for the others.
    const wchar_t* xmlPublicId;
    const wchar_t* xmlDtd;
    // The extensions (lower case) that give this code when a file is read.
    const wchar_t* readExtensions[2];
    // The extension (exact case) that gives this code when a path is saved.
    const wchar_t* savedExtension;
    // Read and saved through the document's dispatch; 31 is only written by
    // the classic writer and never chosen for a save.
    bool dispatched;
    // How a user names the format.
    const char* userName;
    // The newest version whose nodes a file of this code can hold: its own,
    // except that 3.1 holds only what 3.0 holds.
    int holdsVersion;
    // A code a save is moved up to when the scene needs a newer version
    // than the chosen code holds (3.1 is never one).
    bool upgradeTarget;
    // The save dialog's filter and default extension; null where the
    // encoding's dialog offers its first format's.
    const wchar_t* saveFilter;
    const wchar_t* saveFilterExtension;
    // The format's entry in the editor's choice of a save format; null for
    // a format the choice does not offer.
    const char* saveChoiceName;
};

// The row of the code; null for a code no format has.
const SceneFormat* sceneFormat(int code);

// The code a path with this extension gets when saved and no valid code is
// given: exactly "wrl" 20, "x3dv" 32, anything else 302.
int savedFormatOfExtension(const std::wstring& extension);

// The code a file with this extension is read in, in any letter case: wrl 20,
// x3dv 32, x3d and xml 302, ov3d 100; 0 for any other extension. Reading is
// the more lenient of the two: "WRL" reads as classic, but saves as XML.
int readFormatOfExtension(const std::wstring& extension);

// 20 for 20; 30 for 30 and 300; 31 for 31 and 301; 32 for 32, 302 and 100; 0 otherwise.
int versionOfFormat(int code);
// "2.0", "3.0", "3.1", or "3.2" for 32, 302, 100 and any other code.
std::wstring versionTextOfFormat(int code);
// The DOCTYPE public id of the code's XML version, its DTD file in dtd; a
// code that names no XML version gets the 3.2 id with the 3.0 DTD.
std::wstring xmlDoctypeOfFormat(int code, std::wstring& dtd);

// The code a save in this code is written in when the scene needs
// requiredVersion: the code itself when it holds that version, else the
// lowest upgrade target of its encoding that does; the code itself when none
// does or no format has the code.
int upgradedFormat(int code, int requiredVersion);

// The filter and default extension of the save dialog of the encoding for
// the code: the code's own, else that of the encoding's first format.
const SceneFormat& saveDialogFormat(int code, SceneEncoding encoding);

// The extension a save in the code writes ("wrl", "x3dv" or "x3d"); "" for
// a code no save dialog offers (31, 100, unknown codes).
std::wstring savedExtensionOfFormat(int code);

// The formats offered when the user chooses a save format, in the order
// shown: 20, 30, 32, 300, 302.
std::vector<const SceneFormat*> saveChoiceFormats();
// The choice selected for a proposed code it does not offer.
inline constexpr int kDefaultSaveChoice = kFormatClassic32;
bool isSaveChoiceFormat(int code);

// True for the codes the document reads and saves: 20, 30, 32, 100, 300-302.
bool isSavedCode(int code);

// The encoding of a code the document reads and saves; 31 is none of them.
bool isClassicSceneCode(int code);
bool isXmlSceneCode(int code);
bool isBinarySceneCode(int code);

} // namespace vrml
