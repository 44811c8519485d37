/*
 * Replaces a file in one step by writing a temporary sibling and renaming it over the target. The
 * path is first resolved through its links, so the link itself survives, and the permission bits
 * are settled before the writer runs. The writer puts its bytes into a SaveSink, which remembers a
 * failure, and the rename happens only after flush, sync and close have all succeeded.
 */
#include "base/SafeSave.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qwk {

namespace {

// Ends a loop such as a -> b -> a; a chain of this many links counts as a loop too.
constexpr int kMaxLinkHops = 40;

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file a path names once its symbolic links are followed; "" for a loop
// of links. The file itself need not exist.
std::string followLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        // One byte more than the reported size, because readlink cuts a long target without an
        // error: a completely filled buffer may mean a cut, so it is doubled and read again.
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t n;
        while ((n = readlink(path.c_str(), target.data(), target.size())) >= 0 &&
               static_cast<size_t>(n) == target.size())
            target.resize(target.size() * 2);
        if (n < 0)
            return path;
        std::string link(target.data(), static_cast<size_t>(n));
        // A relative target counts from the link's own folder: a link d/l to t names d/t.
        path = (link[0] == '/') ? link : folderOf(path) + "/" + link;
    }
    return std::string();
}

mode_t currentUmask()
{
    // Read without changing it where the kernel tells it.
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                std::fclose(f);
                return static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
            }
        }
        std::fclose(f);
    }
    // umask reports the old mask only by setting a new one, so the second call puts it back.
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

void syncFolder(const std::string& folder)
{
    // Makes the rename itself durable; a folder that cannot be synced leaves
    // the save done all the same.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool SaveSink::write(const void* bytes, size_t count)
{
    if (failed_)
        return false;
    if (bytes_)
        bytes_->append(static_cast<const char*>(bytes), count);
    else if (count > 0 && std::fwrite(bytes, 1, count, file_) != count)
        failed_ = true;
    return !failed_;
}

bool safeSaveFile(const std::string& path, const void* bytes, size_t count)
{
    return safeSaveFile(path, [bytes, count](SaveSink& sink) { return sink.write(bytes, count); });
}

bool safeSaveFile(const std::string& path, const SaveWriter& writer)
{
    if (path.empty())
        return false;
    const std::string target = followLinks(path);
    if (target.empty())
        return false;
    const std::string folder = folderOf(target);
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

    struct stat old;
    mode_t mode;
    if (stat(target.c_str(), &old) == 0) {
        // The rename would replace a folder, device or pipe with a plain file, so only regular
        // files are accepted.
        if (!S_ISREG(old.st_mode))
            return false;
        mode = old.st_mode & 07777;
    } else {
        // With a umask of 022 a new file gets 0644.
        mode = 0666 & ~currentUmask();
    }

    // Short enough for the folder's name limit whatever the target's length.
    std::string temp = folder + "/." + name.substr(0, 200) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    std::FILE* file = nullptr;
    // mkstemp creates the file for its owner alone, so the intended mode has to be set explicitly.
    bool ok = fchmod(fd, mode) == 0;
    if (ok) {
        file = fdopen(fd, "wb");
        ok = file != nullptr;
    }
    if (ok) {
        SaveSink sink(file);
        try {
            // An exception from the writer becomes a failed save, so that the close and the
            // removal of the temporary file still run.
            ok = writer(sink) && !sink.failed();
        } catch (...) {
            ok = false;
        }
    }
    // fflush hands the buffered bytes to the kernel and fsync sends them to the disk. Both come
    // before the rename, or a crash could leave the target's name on incomplete content.
    if (ok)
        ok = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    if (file) {
        // fclose releases the descriptor whatever it returns.
        if (std::fclose(file) != 0)
            ok = false;
    } else {
        ::close(fd);
    }
    if (ok)
        ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool SaveTarget::save(const SaveWriter& writer) const
{
    if (!bytes_)
        return safeSaveFile(path_, writer);
    bytes_->clear();
    SaveSink sink(*bytes_);
    return writer(sink) && !sink.failed();
}

} // namespace qwk
