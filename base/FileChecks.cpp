/*
 * Tests a path with stat and then by opening it, returning the first reason found.
 */
#include "base/FileChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace qwk {

std::string whyFileUnreadable(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::strerror(errno);
    // fopen can succeed on a directory, so the kind is tested before opening.
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::strerror(errno);
    std::fclose(file);
    return std::string();
}

} // namespace qwk
