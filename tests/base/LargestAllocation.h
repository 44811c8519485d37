// The largest single heap block asked for while an instance lives, seen through
// the sanitizer runtime's allocation hooks; shows that a small hostile file asks for little memory.
#pragma once

#include <atomic>
#include <cstddef>

#ifdef ORVEL_SANITIZED_BUILD
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

class LargestAllocation {
  public:
    LargestAllocation()
    {
        s_largest = 0;
        s_watching = true;
        install();
    }
    ~LargestAllocation() { s_watching = false; }
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    // False in builds without the sanitizers, where nothing is seen.
    static bool available()
    {
#ifdef ORVEL_SANITIZED_BUILD
        return true;
#else
        return false;
#endif
    }
    size_t bytes() const
    {
        return s_largest;
    }

  private:
    static void onMalloc(const volatile void*, size_t size)
    {
        size_t seen = s_largest;
        while (s_watching && size > seen && !s_largest.compare_exchange_weak(seen, size)) {
        }
    }
    static void onFree(const volatile void*) {}
    static void install()
    {
#ifdef ORVEL_SANITIZED_BUILD
        // The runtime keeps a few hook slots for the whole process: take one once.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        (void)installed;
#endif
    }

    static inline std::atomic<size_t> s_largest{0};
    static inline std::atomic<bool> s_watching{false};
};
