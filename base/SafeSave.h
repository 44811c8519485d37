// Saving a whole file without ever leaving a half-written one: the bytes go to
// a temporary file in the target's folder that replaces the target only when complete.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace qwk {

// Where a writer callback puts its bytes: an open file, or a string in memory.
// A failed write is remembered, so a writer may write on and let the save
// report the failure.
class SaveSink {
  public:
    explicit SaveSink(std::FILE* file) : file_(file) {}
    // Appends to bytes, which outlives the sink.
    explicit SaveSink(std::string& bytes) : bytes_(&bytes) {}

    bool write(const void* bytes, size_t count);
    bool write(const std::string& text) { return write(text.data(), text.size()); }
    bool failed() const { return failed_; }

  private:
    std::FILE* file_ = nullptr;
    std::string* bytes_ = nullptr;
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

// Where a save goes: a file, replaced whole by safeSaveFile, or a string in
// memory. One writer serves both, so the bytes are the same either way.
class SaveTarget {
  public:
    static SaveTarget file(std::string path) { return SaveTarget(std::move(path), nullptr); }
    // bytes is emptied first and holds what the writer wrote, even when it failed.
    static SaveTarget memory(std::string& bytes) { return SaveTarget(std::string(), &bytes); }

    bool inMemory() const { return bytes_ != nullptr; }
    // Runs the writer into the target; false when the writer or a write failed.
    // In memory an exception from the writer goes on to the caller.
    bool save(const SaveWriter& writer) const;

  private:
    SaveTarget(std::string path, std::string* bytes) : path_(std::move(path)), bytes_(bytes) {}

    std::string path_;
    std::string* bytes_;
};

} // namespace qwk
