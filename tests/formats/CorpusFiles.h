// The scene files of the shared corpus (every file a scene format's extension names), in
// path order, for the tests that run over all of them.
#pragma once

#include "base/WideText.h"
#include "formats/GFileMan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace corpusfiles {

inline std::vector<std::filesystem::path> sceneFiles(const std::filesystem::path& corpus)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus))
        if (entry.is_regular_file() && vrml::formatFromExtension(qwk::toWide(entry.path().string())) != 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A path's extension in lower case (".wrl").
inline std::string lowerExtension(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// The files of the corpus in the classic encoding (.wrl and .x3dv, in any
// case), in path order.
inline std::vector<std::filesystem::path> classicFiles(const std::filesystem::path& corpus)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        const std::string ext = lowerExtension(entry.path());
        if (entry.is_regular_file() && (ext == ".wrl" || ext == ".x3dv"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The read code of a classic file: 20 (VRML97) for .wrl, 32 (X3D classic) otherwise.
inline int classicCode(const std::filesystem::path& file)
{
    return lowerExtension(file) == ".wrl" ? 20 : 32;
}

} // namespace corpusfiles
