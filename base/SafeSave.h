// Saving a whole file without ever leaving a half-written one: the bytes go to
// a temporary file in the target's folder that replaces the target only when complete.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace qwk {

// Where a writer callback puts its bytes. A failed write is remembered, so a
// writer may write on and let the save report the failure.
class SaveSink {
  public:
    explicit SaveSink(std::FILE* file) : file_(file) {}

    bool write(const void* bytes, size_t count);
    bool write(const std::string& text) { return write(text.data(), text.size()); }
    bool failed() const { return failed_; }

  private:
    std::FILE* file_;
    bool failed_ = false;
};

// Returns false (and does nothing else) when the writer does.
using SaveWriter = std::function<bool(SaveSink& sink)>;

// Writes the content to a temporary file made with mkstemp next to the target,
// checks every write, the flush, the fsync and the close, and renames it over
// the target. A symbolic link is followed to its file; the old file's
// permission bits are kept, a new file gets 0666 less the umask. On any failure
// the temporary file is removed, the target is left as it was and the result is false.
bool safeSaveFile(const std::string& path, const void* bytes, size_t count);
bool safeSaveFile(const std::string& path, const SaveWriter& writer);

} // namespace qwk
