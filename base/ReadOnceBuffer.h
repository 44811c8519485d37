// The whole content of a file for a reader that goes through it once: a
// regular file is mapped (see MappedFile), anything else (a pipe, a device,
// an empty file, a failed mapping) is read into memory pages of its own. The
// pages the reader has read past can be given back to the system while the
// rest is read, so a large file does not stay resident.
#pragma once

#include "base/MappedFile.h"

#include <cstddef>
#include <string>

namespace qwk {

class ReadOnceBuffer {
  public:
    ReadOnceBuffer() = default;
    ReadOnceBuffer(const ReadOnceBuffer&) = delete;
    ReadOnceBuffer& operator=(const ReadOnceBuffer&) = delete;
    ~ReadOnceBuffer();

    // The file's bytes, replacing what was held; false when it cannot be
    // opened or read. A file still growing or a pipe is read to its end.
    bool readFile(const std::wstring& path);
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    // Gives back the whole pages that end a margin before needed; the bytes
    // there read as zeros afterwards. needed lies within the content.
    void releaseBefore(const char* needed);
    // True when a mapped file has been shortened to at most offset bytes
    // since it was mapped: a zero byte read there stands past its end.
    bool endsAtOrBefore(size_t offset) const { return mapped_.endsAtOrBefore(offset); }

  private:
    bool reserve(size_t capacity);
    void free();

    MappedFile mapped_;
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    size_t released_ = 0;
};

} // namespace qwk
