// Binary files with big-endian integers: the buffered reader behind the
// binary scene format and value records, and the matching writer.
#pragma once

#include "base/MappedFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace qwk {

class BinInFile {
  public:
    BinInFile() = default;
    BinInFile(const BinInFile&) = delete;
    BinInFile& operator=(const BinInFile&) = delete;
    virtual ~BinInFile();

    // Opening closes any file already open. A regular file is mapped and read
    // in place, a stretch at a time (see MappedFile); anything else is read.
    bool open(const std::wstring& path);
    bool openNarrow(const std::string& path);
    // Reads the bytes of a block in memory, which must outlive the reading;
    // false (and nothing to read) for a null block of a non-zero size.
    bool openMemory(const char* bytes, size_t size);

    // The small reads a scene file is made of take the buffered bytes inline; the rest
    // of their work (a refill, the end of the file) is out of line.
    bool atEnd() const { return bytesLeft() <= 0; }
    // The bytes not read yet, so that a count read from the file can be
    // checked before anything is allocated for it.
    int64_t bytesLeft() const
    {
        const int64_t left = fileSize_ - bufferOffset_ - static_cast<int64_t>(readPos_);
        return left > 0 ? left : 0;
    }
    // Copies up to count bytes; fewer only at the end of the file.
    int32_t readBytes(void* dest, int32_t count)
    {
        if (count <= 0 || validCount_ - readPos_ < static_cast<size_t>(count))
            return readBytesRefilled(dest, count);
        std::memcpy(dest, data() + readPos_, static_cast<size_t>(count));
        readPos_ += static_cast<size_t>(count);
        return count;
    }
    // The next byte (0-255) without consuming it; 0 at the end of the file.
    int peekByte() { return readPos_ < validCount_ ? data()[readPos_] : peekRefilled(); }
    // One byte as a signed value, -128 to 127.
    int readU8()
    {
        if (readPos_ >= validCount_)
            return readU8Refilled();
        return static_cast<int8_t>(data()[readPos_++]);
    }
    // Big-endian; bytes missing at the end of the file count as 0.
    int readU16()
    {
        if (validCount_ - readPos_ < 2)
            return readU16Refilled();
        const unsigned char* p = data() + readPos_;
        readPos_ += 2;
        return (p[0] << 8) | p[1];
    }
    uint32_t readU32();
    // True when the mapped file was shortened while it was read: the bytes
    // past its new end read as zeros, and the reader is to report the end.
    bool shrunk() const { return mapped_.shrunk(); }

  private:
    void close();
    void refill(size_t count);
    void slideWindow(size_t count);
    int32_t readBytesRefilled(void* dest, int32_t count);
    int peekRefilled();
    int readU8Refilled();
    int readU16Refilled();
    const unsigned char* data() const { return memory_ ? memory_ : buffer_.get(); }

    std::FILE* file_ = nullptr;
    // The block of openMemory (not owned), or of the mapped file, read in place.
    const unsigned char* memory_ = nullptr;
    // A mapped file is read through a window that moves on a stretch at a time,
    // giving back the pages read well before it (validCount_ ends the window).
    MappedFile mapped_;
    size_t released_ = 0;
    int64_t fileSize_ = 0;
    std::unique_ptr<unsigned char[]> buffer_;
    size_t readPos_ = 0;
    int64_t bufferOffset_ = 0;
    size_t validCount_ = 0;
    size_t capacity_ = 4000;
};

class BinOutFile {
  public:
    BinOutFile() = default;
    BinOutFile(const BinOutFile&) = delete;
    BinOutFile& operator=(const BinOutFile&) = delete;
    virtual ~BinOutFile();

    // Replaces the file's content; opening closes any file already open.
    bool open(const std::wstring& path);
    void close();

    // Appends everything written to out (not owned, which must outlive the
    // writing) instead of a file; closes any file already open.
    void openMemory(std::string* out);
    // False once a write or the close has failed.
    bool ok() const { return ok_; }

    void writeBytes(const void* bytes, int32_t count);
    void writeU8(int value);
    void writeU16(int value);
    void writeU32(int value);

    // The bytes as the whole content of the file; false when the file cannot
    // be opened, written or closed.
    bool writeFile(const std::string& path, const void* bytes, int32_t count);

  private:
    std::FILE* file_ = nullptr;
    std::string* memory_ = nullptr;
    bool ok_ = true;
};

} // namespace qwk
