// The scene files of the shared corpus (every file a scene format's extension names), in
// path order, for the tests that run over all of them.
#pragma once

#include "base/WideText.h"
#include "formats/GFileMan.h"

#include <algorithm>
#include <filesystem>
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

} // namespace corpusfiles
