/*
 * Reads and writes big-endian binary data, whether the bytes come from a mapping, a stdio file or
 * a caller's block. Reads that outrun the readable bytes go through refill, which slides the
 * window of a mapping, loads more of a stdio file into the buffer, and changes nothing for a
 * memory block. readPos_ and validCount_ delimit the unread bytes and bufferOffset_ places them in
 * the file; readPos_ must not pass validCount_, since their difference is unsigned. The writer
 * sends its integers through writeBytes, which picks memory or file and records failure in ok_.
 */
#include "base/BinFile.h"

#include "base/WideText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace qwk {

// ---- BinInFile

BinInFile::~BinInFile()
{
    close();
}

// buffer_ and capacity_ are kept, so the next stdio file reuses the allocation. memory_ has to be
// cleared because data() prefers it to buffer_.
void BinInFile::close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    memory_ = nullptr;
    mapped_.reset();
    released_ = 0;
    fileSize_ = 0;
    readPos_ = 0;
    bufferOffset_ = 0;
    validCount_ = 0;
}

bool BinInFile::open(const std::wstring& path)
{
    return openNarrow(toNarrow(path));
}

bool BinInFile::openMemory(const char* bytes, size_t size)
{
    close();
    if (size == 0)
        return true;
    if (!bytes || size > static_cast<size_t>(INT64_MAX))
        return false;
    // The block stands as a buffer already filled with the whole file.
    memory_ = reinterpret_cast<const unsigned char*>(bytes);
    fileSize_ = static_cast<int64_t>(size);
    validCount_ = size;
    return true;
}

bool BinInFile::openNarrow(const std::string& path)
{
    close();
    // With a mapping bufferOffset_ stays 0, so readPos_ is the absolute position in the file.
    if (mapped_.mapNarrow(path)) {
        memory_ = reinterpret_cast<const unsigned char*>(mapped_.data());
        fileSize_ = static_cast<int64_t>(mapped_.size());
        slideWindow(0);
        return true;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_)
        return false;
    off_t size = -1;
    if (fseeko(file_, 0, SEEK_END) == 0)
        size = ftello(file_);
    // The size is found by seeking to the end, so a stream that cannot seek is refused; the second
    // seek returns to byte 0 for the first refill.
    if (size < 0 || fseeko(file_, 0, SEEK_SET) != 0) {
        close();
        return false;
    }
    fileSize_ = size;
    return true;
}

namespace {

// The stretch of a mapped file made readable at a time, and how much is kept
// behind the reader when the window moves.
constexpr size_t kMappedWindow = size_t(1) << 20;
constexpr size_t kKeptBehindWindow = size_t(64) << 10;

} // namespace

// Moves a mapped file's window on to at least count bytes past the reader.
// A file shortened meanwhile ends where it now ends.
void BinInFile::slideWindow(size_t count)
{
    auto size = static_cast<size_t>(fileSize_);
    if (mapped_.shrunk()) {
        // The end is not put before readPos_, or validCount_ - readPos_ would wrap to a huge
        // unsigned value.
        size = std::min(size, std::max(readPos_, mapped_.presentSize()));
        fileSize_ = static_cast<int64_t>(size);
    }
    validCount_ = std::min(size, readPos_ + std::max(count, kMappedWindow));
    // Pages go back in batches of over 1 MiB: with released_ at 0 nothing happens until readPos_
    // passes 1114112, then all but the last 65536 bytes behind it are released.
    if (readPos_ > kKeptBehindWindow + released_ + kMappedWindow) {
        mapped_.releasePages(released_, readPos_ - kKeptBehindWindow);
        released_ = readPos_ - kKeptBehindWindow;
    }
}

// Keeps the unread bytes and reads behind them until count bytes are
// buffered or the file is exhausted.
void BinInFile::refill(size_t count)
{
    if (mapped_.isMapped()) {
        slideWindow(count);
        return;
    }
    const int64_t bufferEnd = bufferOffset_ + static_cast<int64_t>(validCount_);
    if (!file_ || bufferEnd >= fileSize_)
        return;
    const size_t unread = validCount_ - readPos_;
    // The buffer is allocated on the first refill and grows only when one read asks for more than
    // it holds.
    if (count > capacity_ || !buffer_) {
        capacity_ = std::max(capacity_, count);
        auto block = std::make_unique<unsigned char[]>(capacity_);
        if (unread > 0)
            std::memcpy(block.get(), buffer_.get() + readPos_, unread);
        buffer_ = std::move(block);
    } else if (unread > 0 && readPos_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + readPos_, unread);
    }
    const auto wanted = static_cast<size_t>(
        std::min<int64_t>(static_cast<int64_t>(capacity_ - unread), fileSize_ - bufferEnd));
    const size_t got = std::fread(buffer_.get() + unread, 1, wanted, file_);
    // The offset advances by the consumed bytes before readPos_ is cleared. With 4000 bytes
    // buffered and 3999 consumed, the unread byte moves to index 0 and bufferOffset_ grows by
    // 3999.
    bufferOffset_ += static_cast<int64_t>(readPos_);
    readPos_ = 0;
    validCount_ = unread + got;
    // A file that delivers less than its size said ends where the read ended.
    if (got < wanted)
        fileSize_ = bufferOffset_ + static_cast<int64_t>(validCount_);
}

int32_t BinInFile::readBytesRefilled(void* dest, int32_t count)
{
    if (count <= 0)
        return 0;
    const auto n = static_cast<size_t>(count);
    if (validCount_ - readPos_ < n)
        refill(n);
    // After the refill a shortage can only mean the end of the data, so the count returned may be
    // smaller than asked, down to 0.
    const size_t copied = std::min(n, validCount_ - readPos_);
    if (copied > 0)
        std::memcpy(dest, data() + readPos_, copied);
    readPos_ += copied;
    return static_cast<int32_t>(copied);
}

int BinInFile::peekRefilled()
{
    refill(1);
    return readPos_ < validCount_ ? data()[readPos_] : 0;
}

int BinInFile::readU8Refilled()
{
    unsigned char b = 0;
    readBytes(&b, 1);
    // The cast gives the sign: 0xFF returns -1. At the end of the file b keeps its initial 0.
    return static_cast<int8_t>(b);
}

int BinInFile::readU16Refilled()
{
    unsigned char b[2] = {0, 0};
    readBytes(b, 2);
    // With a single byte 0x12 left the result is 0x1200, because the missing low byte stays 0.
    return (b[0] << 8) | b[1];
}

uint32_t BinInFile::readU32()
{
    unsigned char b[4] = {0, 0, 0, 0};
    readBytes(b, 4);
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

// ---- BinOutFile

BinOutFile::~BinOutFile()
{
    close();
}

bool BinOutFile::open(const std::wstring& path)
{
    close();
    // Reset after close(), which may have cleared ok_ for the previous file.
    ok_ = true;
    file_ = std::fopen(toNarrow(path).c_str(), "wb");
    return file_ != nullptr;
}

void BinOutFile::openMemory(std::string* out)
{
    close();
    ok_ = true;
    memory_ = out;
}

void BinOutFile::close()
{
    // fclose flushes the buffered bytes, so a write error may show only here. Call close() before
    // asking ok(); the destructor's close leaves nobody to ask.
    if (file_ && std::fclose(file_) != 0)
        ok_ = false;
    file_ = nullptr;
    memory_ = nullptr;
}

void BinOutFile::writeBytes(const void* bytes, int32_t count)
{
    if (count <= 0)
        return;
    const auto n = static_cast<size_t>(count);
    // With neither a block nor a file open the write counts as failed.
    if (memory_)
        memory_->append(static_cast<const char*>(bytes), n);
    else if (!file_ || std::fwrite(bytes, 1, n, file_) != n)
        ok_ = false;
}

void BinOutFile::writeU8(int value)
{
    // Only the low 8 bits are kept: -1 is written as 0xFF, which readU8 returns as -1 again.
    const auto b = static_cast<unsigned char>(value);
    writeBytes(&b, 1);
}

void BinOutFile::writeU16(int value)
{
    // Going through unsigned makes the shifts well defined for negative values. -1 is written as
    // FF FF, which readU16 returns as 65535.
    const auto v = static_cast<uint32_t>(value);
    const unsigned char b[2] = {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    writeBytes(b, 2);
}

void BinOutFile::writeU32(int value)
{
    const auto v = static_cast<uint32_t>(value);
    const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    writeBytes(b, 4);
}

bool BinOutFile::writeFile(const std::string& path, const void* bytes, int32_t count)
{
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        return false;
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    // This failure is reported by the return value, not by ok_, and file_ stays open until the
    // next close or the destructor.
    if (n > 0 && std::fwrite(bytes, 1, n, file_) != n)
        return false;
    // Buffered bytes reach the disk only at the close, so its failure counts too.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
}

} // namespace qwk
