#include "base/MappedFile.h"

#include "base/MemoryPages.h"
#include "base/WideText.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qwk {

namespace {

// ---- The SIGBUS guard over the mapped ranges

// One mapped range; begin 0 marks a free slot. The handler only reads the
// ranges and sets hit, so the slots are lock-free atomics.
struct GuardSlot {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> hit{false};
};

constexpr int kSlots = 64;
GuardSlot guardSlots[kSlots];

std::mutex& guardLock()
{
    static std::mutex lock;
    return lock;
}
int guardUsers = 0; // under guardLock
struct sigaction previousAction {};
std::atomic<uintptr_t> pageMask{0};

// Hands a fault that is no mapped file's to the handler installed before.
void passOn(int signal, siginfo_t* info, void* context)
{
    if (previousAction.sa_flags & SA_SIGINFO) {
        if (previousAction.sa_sigaction) {
            previousAction.sa_sigaction(signal, info, context);
            return;
        }
    } else if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(signal);
        return;
    }
    // The default action: returning faults again, now without this handler.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);
}

void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (GuardSlot& slot : guardSlots) {
        const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= end)
            continue;
        // Zero pages from the faulting one to the end of the mapping: the
        // file's bytes that are gone read as zeros, and fault no more.
        const uintptr_t from = address & pageMask.load(std::memory_order_relaxed);
        void* zeros = mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            slot.hit.store(true, std::memory_order_release);
            return;
        }
        break;
    }
    passOn(signal, info, context);
}

// The slot of a new range, the handler installed while any range is held; -1
// when every slot is taken.
int watchRange(char* begin, size_t span)
{
    const std::lock_guard<std::mutex> lock(guardLock());
    for (int i = 0; i < kSlots; ++i) {
        GuardSlot& slot = guardSlots[i];
        if (slot.begin.load(std::memory_order_relaxed) != 0)
            continue;
        if (guardUsers == 0) {
            pageMask.store(~static_cast<uintptr_t>(memoryPageSize() - 1), std::memory_order_relaxed);
            struct sigaction action {};
            action.sa_sigaction = onBusError;
            action.sa_flags = SA_SIGINFO;
            sigemptyset(&action.sa_mask);
            if (sigaction(SIGBUS, &action, &previousAction) != 0)
                return -1;
        }
        ++guardUsers;
        slot.hit.store(false, std::memory_order_relaxed);
        slot.end.store(reinterpret_cast<uintptr_t>(begin) + span, std::memory_order_release);
        slot.begin.store(reinterpret_cast<uintptr_t>(begin), std::memory_order_release);
        return i;
    }
    return -1;
}

void unwatchRange(int index)
{
    const std::lock_guard<std::mutex> lock(guardLock());
    GuardSlot& slot = guardSlots[index];
    slot.begin.store(0, std::memory_order_release);
    slot.end.store(0, std::memory_order_release);
    if (--guardUsers > 0)
        return;
    // The handler before comes back, unless another has replaced this one since.
    struct sigaction current {};
    if (sigaction(SIGBUS, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) &&
        current.sa_sigaction == onBusError)
        sigaction(SIGBUS, &previousAction, nullptr);
}

} // namespace

MappedFile::~MappedFile()
{
    reset();
}

void MappedFile::reset()
{
    if (slot_ >= 0)
        unwatchRange(slot_);
    if (data_)
        munmap(data_, span_);
    if (fd_ >= 0)
        close(fd_);
    data_ = nullptr;
    size_ = span_ = 0;
    fd_ = slot_ = -1;
}

bool MappedFile::map(const std::wstring& path, Pages pages)
{
    return mapNarrow(toNarrow(path), pages);
}

bool MappedFile::mapNarrow(const std::string& path, Pages pages)
{
    reset();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        close(fd);
        return false;
    }
    const auto size = static_cast<size_t>(info.st_size);
    const size_t span = wholePages(size + 1);
    // Anonymous zero pages first, then the file over their start: the bytes
    // after the file read as zeros, whether or not it ends on a page boundary.
    // The file's pages are mapped at once: a fault per page as the reader
    // first touches it costs more, on virtual machines above all.
    void* room = mmap(nullptr, span, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) {
        close(fd);
        return false;
    }
    const int populate = pages == Pages::AtOnce ? MAP_POPULATE : 0;
    if (mmap(room, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | populate, fd, 0) == MAP_FAILED) {
        munmap(room, span);
        close(fd);
        return false;
    }
    data_ = static_cast<char*>(room);
    size_ = size;
    span_ = span;
    fd_ = fd;
    slot_ = watchRange(data_, span_);
    if (slot_ < 0) {
        reset(); // unguarded, a shortened file could end the program
        return false;
    }
    return true;
}

namespace {

// The file's present size; -1 when it cannot be told.
int64_t presentFileSize(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

} // namespace

bool MappedFile::shrunk() const
{
    if (!data_)
        return false;
    if (guardSlots[slot_].hit.load(std::memory_order_acquire))
        return true;
    const int64_t now = presentFileSize(fd_);
    return now >= 0 && static_cast<size_t>(now) < size_;
}

size_t MappedFile::presentSize() const
{
    const int64_t now = data_ ? presentFileSize(fd_) : -1;
    return now >= 0 ? static_cast<size_t>(now) : size_;
}

bool MappedFile::endsAtOrBefore(size_t offset) const
{
    if (!data_)
        return false;
    const int64_t now = presentFileSize(fd_);
    return now >= 0 && static_cast<size_t>(now) <= offset;
}

void MappedFile::releasePages(size_t from, size_t to)
{
    if (!data_)
        return;
    const size_t page = memoryPageSize();
    from = (from + page - 1) / page * page;
    to = std::min(to, span_) / page * page;
    if (from >= to)
        return;
    // Anonymous pages never written hold no memory and read as zeros.
    mmap(data_ + from, to - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
}

} // namespace qwk
