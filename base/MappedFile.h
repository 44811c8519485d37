// A local file's bytes seen through a private, read-only mapping of it instead
// of a copy, with a zero byte after them.
//
// A mapped file that another program shortens while it is mapped would raise
// SIGBUS on the first touch of a page past its new end. While any mapping is
// held, a SIGBUS handler watches the mapped ranges: a fault inside one puts
// zero-filled pages in place of the rest of that mapping and marks it shrunk,
// so the access goes on and reads zeros, as the bytes past the new end of a
// partly cut page already do. A reader then stops at the first zero byte past
// the file's present end, or asks shrunk() once it is done, and reports the end
// of the file. A fault outside every mapping goes on to the handler that was
// installed before.
#pragma once

#include <cstddef>
#include <string>

namespace qwk {

class MappedFile {
  public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Maps the whole file, replacing what was held. False, holding nothing,
    // when the file cannot be opened, is no regular file (a pipe, a device),
    // is empty, or cannot be mapped: the caller then reads it instead.
    // The pages are mapped at once unless the reader asks for them one at a
    // time (a copy that gives each back once taken: its pages never all stay).
    enum class Pages { AtOnce, AsTouched };
    bool map(const std::wstring& path, Pages pages = Pages::AtOnce);
    bool mapNarrow(const std::string& path, Pages pages = Pages::AtOnce);
    void reset();

    bool isMapped() const { return data_ != nullptr; }
    const char* data() const { return data_; }
    // The size of the file when it was mapped; data()[size()] is zero.
    size_t size() const { return size_; }
    // True when the file is now shorter than it was when mapped (or a page
    // past its new end was touched): every byte past the new end reads zero.
    bool shrunk() const;
    // True when the file has shrunk to offset or below: a zero byte met at
    // offset is its end, no byte of its own.
    bool endsAtOrBefore(size_t offset) const;
    // The file's size now (size() when it cannot be told).
    size_t presentSize() const;
    // Gives back the whole pages within [from, to): they read as zeros
    // afterwards and hold no memory.
    void releasePages(size_t from, size_t to);

  private:
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t span_ = 0; // the mapped bytes: whole pages, at least one byte past the file
    int fd_ = -1;
    int slot_ = -1;
};

} // namespace qwk
