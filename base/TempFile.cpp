#include "base/TempFile.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace qwk {

namespace {

// Paths hold one byte per character; they go to the system byte for byte.
std::string narrowPath(const std::wstring& path)
{
    std::string out;
    out.reserve(path.size());
    for (wchar_t c : path)
        out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    return out;
}

std::wstring widenPath(const std::string& path)
{
    std::wstring out;
    out.reserve(path.size());
    for (char c : path)
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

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
        const int fd = mkstemp(name.data());
        if (fd < 0)
            continue;
        close(fd);
        return widenPath(name);
    }
    return std::wstring();
}

void removeFile(const std::wstring& path)
{
    std::remove(narrowPath(path).c_str());
}

} // namespace qwk
