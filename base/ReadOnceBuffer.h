// The whole content of a file in memory pages of its own, for a reader that
// goes through it once: the pages it has read past can be given back to the
// system while the rest is read, so a large file does not stay resident.
#pragma once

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

  private:
    bool reserve(size_t capacity);
    void free();

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    size_t released_ = 0;
};

} // namespace qwk
