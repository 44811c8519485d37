#include "base/ReadOnceBuffer.h"

#include "base/MemoryPages.h"
#include "base/WideText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qwk {

namespace {

// A reader may look back a little (the token it is in): pages within this
// distance before the byte it still needs are kept.
constexpr size_t kKeptBehind = size_t(256) << 10;

} // namespace

ReadOnceBuffer::~ReadOnceBuffer()
{
    free();
}

void ReadOnceBuffer::free()
{
    if (mapped_.isMapped())
        mapped_.reset();
    else if (data_)
        munmap(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = released_ = 0;
}

// Anonymous pages read as zeros until written, as they do again once released.
bool ReadOnceBuffer::reserve(size_t capacity)
{
    capacity = wholePages(capacity + 1); // a zero byte always follows the content
    void* fresh = data_ ? mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                        : mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (fresh == MAP_FAILED)
        return false;
    data_ = static_cast<char*>(fresh);
    capacity_ = capacity;
    return true;
}

bool ReadOnceBuffer::readFile(const std::wstring& path)
{
    free();
    if (mapped_.map(path)) {
        data_ = const_cast<char*>(mapped_.data()); // read-only: never written here
        size_ = mapped_.size();
        return true;
    }
    const int fd = open(toNarrow(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    size_t expected = 65536;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        expected = static_cast<size_t>(info.st_size);
    bool ok = reserve(expected);
    while (ok) {
        if (size_ + 1 >= capacity_ && !reserve(capacity_ * 2))
            ok = false;
        if (!ok)
            break;
        const ssize_t got = read(fd, data_ + size_, capacity_ - 1 - size_);
        if (got < 0) {
            ok = errno == EINTR;
            continue;
        }
        if (got == 0)
            break;
        size_ += static_cast<size_t>(got);
    }
    close(fd);
    if (!ok)
        free();
    return ok;
}

void ReadOnceBuffer::releaseBefore(const char* needed)
{
    if (!data_ || needed < data_ || needed > data_ + size_)
        return;
    const size_t offset = static_cast<size_t>(needed - data_);
    if (offset < kKeptBehind)
        return;
    const size_t end = (offset - kKeptBehind) / memoryPageSize() * memoryPageSize();
    if (end <= released_)
        return;
    if (mapped_.isMapped())
        mapped_.releasePages(released_, end);
    else
        madvise(data_ + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}

} // namespace qwk
