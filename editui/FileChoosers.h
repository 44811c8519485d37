// The open-file choosers of the field editors, one per kind of file, and the
// one-line file-name dialog with its "Browse ..." button.
#pragma once

#include <cstdint>
#include <string>

// Which files a chooser offers: 1 scenes, 2 images, 3 audio, 4 scripts,
// 5 all files. Any other value offers no chooser.
using FileFilterKind = int32_t;

// Each runs the open-file dialog through the prompter with its filter. True
// when the user chose a file: path is then its full path. Otherwise path
// becomes "" and the result is false. With a FieldEditScript installed the
// next scripted answer stands in (its title is "").
bool chooseSceneFile(std::wstring& path);
bool chooseImageFile(std::wstring& path);
bool chooseAudioFile(std::wstring& path);
bool chooseScriptFile(std::wstring& path);
bool chooseAnyFile(std::wstring& path);
// The chooser of the kind; false, path untouched, for a kind outside 1 to 5.
bool chooseFileOfKind(FileFilterKind kind, std::wstring& path);

// The file-name dialog captioned with the title: "Browse ..." runs the
// chooser of the filter kind (nothing for a kind outside 1 to 5) and a chosen
// file closes it as OK. Line breaks come back as LF whatever mix the text
// had. True after OK with the text written back; false on Cancel, untouched.
bool editFileUrlValue(const std::wstring& title, std::wstring& text, FileFilterKind kind);
