/*
 * Creates uniquely named empty files by trying a list of folders in turn, and deletes files by
 * wide path.
 */
#include "base/TempFile.h"

#include "base/WideText.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace qwk {

std::wstring makeTempFileName()
{
    std::vector<std::string> folders;
    if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir && *tmpdir)
        folders.emplace_back(tmpdir);
    folders.emplace_back("/tmp");
    folders.emplace_back(".");

    for (std::string folder : folders) {
        if (folder.back() != '/')
            folder += '/';
        std::string name = folder + "qovXXXXXX";
        // mkstemp writes the unique letters over the six X's in place, so name holds the real path
        // afterwards.
        const int fd = mkstemp(name.data());
        if (fd < 0)
            continue;
        close(fd);
        return toWide(name);
    }
    return std::wstring();
}

void removeFile(const std::wstring& path)
{
    std::remove(toNarrow(path).c_str());
}

} // namespace qwk
