#include "platform/heap_counter.h"

#include <cstdint>
#include <memory>
#include <new>

#include <gtest/gtest.h>

namespace quorvex::platform {
namespace {

// The operators are called directly: a compiler may drop the allocation of a
// new-expression whose result it can see is never used.
TEST(HeapCounterTest, CountsLiveBytesAndBlocksOfEveryForm) {
  const std::int64_t before = HeapBytesInUse();
  const std::int64_t blocksBefore = HeapBlocksAllocated();
  void* single = ::operator new(8);
  EXPECT_EQ(HeapBytesInUse() - before, 8);
  void* array = ::operator new[](100);
  EXPECT_EQ(HeapBytesInUse() - before, 108);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array) % alignof(std::max_align_t), 0u);
  void* wide = ::operator new[](3 * 64, std::align_val_t{64});
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
  EXPECT_GE(HeapBytesInUse() - before, 108 + 3 * 64);
  void* quiet = ::operator new(10, std::nothrow);
  ASSERT_NE(quiet, nullptr);

  ::operator delete(single, std::size_t{8});
  ::operator delete[](array);
  ::operator delete[](wide, std::align_val_t{64});
  ::operator delete(quiet, std::nothrow);
  EXPECT_EQ(HeapBytesInUse(), before);
  EXPECT_EQ(HeapBlocksAllocated() - blocksBefore, 4);
}

TEST(HeapCounterTest, ImpossibleRequestsFailWithoutCounting) {
  const std::int64_t before = HeapBytesInUse();
  const std::int64_t blocksBefore = HeapBlocksAllocated();
  volatile std::size_t impossible = SIZE_MAX - 8;  // kept from the compiler's size checks
  EXPECT_EQ(::operator new(impossible, std::nothrow), nullptr);
  EXPECT_EQ(HeapBytesInUse(), before);
  EXPECT_EQ(HeapBlocksAllocated(), blocksBefore);
}

}  // namespace
}  // namespace quorvex::platform
