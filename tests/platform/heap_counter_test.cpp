#include "platform/heap_counter.h"

#include <cstdint>
#include <memory>
#include <new>

#include <gtest/gtest.h>

namespace quorvex::platform {
namespace {

struct alignas(64) Wide {
  unsigned char bytes[64];
};

TEST(HeapCounterTest, CountsLiveBytesOfEveryForm) {
  const std::int64_t before = HeapBytesInUse();
  auto* single = new std::int64_t(1);
  EXPECT_EQ(HeapBytesInUse() - before, 8);
  auto* array = new char[100];
  EXPECT_EQ(HeapBytesInUse() - before, 108);
  auto* wide = new Wide[3];
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
  EXPECT_GE(HeapBytesInUse() - before, 108 + 3 * 64);
  void* quiet = ::operator new(10, std::nothrow);
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array) % alignof(std::max_align_t), 0u);

  delete single;
  delete[] array;
  delete[] wide;
  ::operator delete(quiet, std::nothrow);
  EXPECT_EQ(HeapBytesInUse(), before);
}

TEST(HeapCounterTest, ImpossibleRequestsFailWithoutCounting) {
  const std::int64_t before = HeapBytesInUse();
  volatile std::size_t impossible = SIZE_MAX - 8;  // kept from the compiler's size checks
  EXPECT_EQ(::operator new(impossible, std::nothrow), nullptr);
  EXPECT_EQ(HeapBytesInUse(), before);
}

}  // namespace
}  // namespace quorvex::platform
