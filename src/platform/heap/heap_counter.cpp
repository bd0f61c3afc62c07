// Replaces every form of the global operator new and delete. Each block
// carries a header in front of it with the size asked for, so a delete knows
// how many bytes it returns whatever form it came through.

#include "platform/heap_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

struct BlockHeader {
  std::size_t size;    // bytes asked for
  std::size_t offset;  // from the start of the allocation to the block
};

// Blocks of the plain forms keep the alignment of max_align_t.
constexpr std::size_t kHeaderSpace =
    sizeof(BlockHeader) > alignof(std::max_align_t) ? sizeof(BlockHeader) : alignof(std::max_align_t);
static_assert(kHeaderSpace % alignof(std::max_align_t) == 0);

constexpr std::size_t kPlain = alignof(std::max_align_t);

std::atomic<std::int64_t> bytesInUse{0};
std::atomic<std::int64_t> blocksAllocated{0};

BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

void* Allocate(std::size_t size, std::size_t alignment) {
  // The header lies in front of the block. malloc aligns for max_align_t;
  // a block that needs more is moved up by hand (Windows has no aligned_alloc).
  const std::size_t slack = kHeaderSpace + (alignment > kPlain ? alignment - kPlain : 0);
  if (size > static_cast<std::size_t>(PTRDIFF_MAX) - slack) return nullptr;
  auto* base = static_cast<unsigned char*>(std::malloc(slack + size));
  if (!base) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(base);
  const std::size_t offset = (start + kHeaderSpace + alignment - 1) / alignment * alignment - start;
  void* block = base + offset;
  *HeaderOf(block) = BlockHeader{size, offset};
  bytesInUse.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
  blocksAllocated.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  for (;;) {
    if (void* block = Allocate(size, alignment)) return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
  try {
    return AllocateOrThrow(size, alignment);
  } catch (...) {
    return nullptr;
  }
}

void Release(void* block) noexcept {
  if (!block) return;
  const BlockHeader header = *HeaderOf(block);
  bytesInUse.fetch_sub(static_cast<std::int64_t>(header.size), std::memory_order_relaxed);
  std::free(static_cast<unsigned char*>(block) - header.offset);
}

std::size_t Bytes(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

}  // namespace

namespace quorvex::platform {

std::int64_t HeapBytesInUse() { return bytesInUse.load(std::memory_order_relaxed); }

std::int64_t HeapBlocksAllocated() { return blocksAllocated.load(std::memory_order_relaxed); }

}  // namespace quorvex::platform

void* operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateOrThrow(size, Bytes(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateOrThrow(size, Bytes(alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, Bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, Bytes(alignment));
}

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
