// Recycles fixed-size blocks for runtime objects made and dropped in bulk
// (a node's fields), sparing the general allocator; user-interface thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace vrml {

// Blocks are carved from chunks that live as long as the program and go back
// to a free list when released. Sanitized builds use the general allocator,
// so that a use after release is still caught.
template <std::size_t Size, std::size_t Align> class BlockPool {
  public:
    static void* take()
    {
#ifdef ORVEL_SANITIZED_BUILD
        return ::operator new(Size, std::align_val_t(Align));
#else
        if (!free_)
            grow();
        Block* block = free_;
        free_ = block->next;
        return block;
#endif
    }

    static void give(void* p) noexcept
    {
#ifdef ORVEL_SANITIZED_BUILD
        ::operator delete(p, std::align_val_t(Align));
#else
        if (!p)
            return;
        auto* block = static_cast<Block*>(p);
        block->next = free_;
        free_ = block;
#endif
    }

  private:
    union Block {
        Block* next;
        alignas(Align) unsigned char bytes[Size];
    };
    static constexpr std::size_t kBlocksPerChunk = 512;

    static void grow()
    {
        // Blocks are written before they are read: no zero fill.
        chunks_.push_back(std::make_unique_for_overwrite<Block[]>(kBlocksPerChunk));
        Block* chunk = chunks_.back().get();
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
            chunk[i].next = free_;
            free_ = &chunk[i];
        }
    }

    static inline Block* free_ = nullptr;
    static inline std::vector<std::unique_ptr<Block[]>> chunks_;
};

} // namespace vrml
