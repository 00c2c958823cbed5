// Small hostile files must not make a reader allocate much more than the picture needs.
// Each fixture here is a 1x1 picture of 50 bytes whose ancillary chunk claims a length
// near a gigabyte; the store must refuse it as a broken PNG and never ask for more than
// a small fixed amount in one allocation.
//
// Allocations are watched through the sanitizer runtime's malloc hook, which sees every
// malloc, new and libpng allocation of the process; without a sanitizer the test fails.
#include "tests/image/store/store_test_support.h"

#include <atomic>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*))
    __attribute__((weak));

using storetest::Fixture;
using storetest::TestStore;

namespace {

// The largest single allocation of a 1x1 picture's decode: libpng's structures and row
// buffers, the store's frame and the file's bytes stay far below this.
constexpr size_t kFixedBound = 1 << 20;

std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largest{0};

void OnMalloc(const volatile void*, size_t size) {
  if (!g_watching.load(std::memory_order_relaxed)) return;
  size_t seen = g_largest.load(std::memory_order_relaxed);
  while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
  }
}

void OnFree(const volatile void*) {}

// The largest single allocation made while `work` runs.
template <typename F>
size_t LargestAllocationDuring(F&& work) {
  static const bool installed =
      __sanitizer_install_malloc_and_free_hooks && __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
  if (!installed) ADD_FAILURE() << "allocation hooks missing: this test needs the sanitizer runtime (the test build)";
  g_largest = 0;
  g_watching = true;
  work();
  g_watching = false;
  return g_largest;
}

class ChunkClaimingAGigabyte : public ::testing::TestWithParam<const char*> {};

TEST_P(ChunkClaimingAGigabyte, IsRefusedFromAFileWithoutABigAllocation) {
  const std::string file = std::string("bad_png_claims_gigabyte_") + GetParam() + ".png";
  TestStore store;
  HBITMAP frame = nullptr;
  size_t largest = LargestAllocationDuring([&] { frame = store.Load(Fixture(file)); });
  EXPECT_EQ(frame, nullptr);
  EXPECT_EQ(store.GetLastError(), CNBitmapUtil::QUO_ERR_PNG);
  EXPECT_LT(largest, kFixedBound) << file;
}

TEST_P(ChunkClaimingAGigabyte, IsRefusedFromMemoryWithoutABigAllocation) {
  const std::string file = std::string("bad_png_claims_gigabyte_") + GetParam() + ".png";
  const std::vector<uint8_t> bytes = storetest::ReadHost(Fixture(file));
  ASSERT_EQ(bytes.size(), 50u) << file;
  TestStore store;
  HBITMAP frame = nullptr;
  size_t largest = LargestAllocationDuring(
      [&] { frame = store.LoadPNGFromMem(bytes.data(), DWORD(bytes.size()), CNBitmapUtil::BT_IMAGE, 0); });
  EXPECT_EQ(frame, nullptr);
  EXPECT_EQ(store.GetLastError(), CNBitmapUtil::QUO_ERR_PNG);
  EXPECT_LT(largest, kFixedBound) << file;
}

INSTANTIATE_TEST_SUITE_P(Chunks, ChunkClaimingAGigabyte,
                         ::testing::Values("tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf"));

// The same picture without the claim still loads, so the bound is not met by refusing
// everything.
TEST(ChunkMemoryBound, AWholeSmallPictureStillLoads) {
  TestStore store;
  size_t largest = LargestAllocationDuring([&] { ASSERT_NE(store.Load(Fixture("png_rgb8.png")), nullptr); });
  EXPECT_LT(largest, kFixedBound);
}

}  // namespace
