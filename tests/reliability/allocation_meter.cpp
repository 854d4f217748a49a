#include "reliability/allocation_meter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace qk::test {
namespace {

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakLiveBytes{0};
std::atomic<bool> meterRunning{false};

// Every block handed out is preceded by this record, which is how a release
// learns the size to take away and the address to give back to free, for
// plain and over-aligned blocks alike and without any allocator-specific
// call (malloc_usable_size, _msize).
struct BlockHeader {
  size_t size;
  void* block;
};
// The header's room keeps a plain block at the alignment malloc gives.
constexpr size_t kHeaderRoom = alignof(std::max_align_t);
static_assert(sizeof(BlockHeader) <= kHeaderRoom, "the header fits in front of the block");

BlockHeader* headerOf(void* pointer) {
  return reinterpret_cast<BlockHeader*>(static_cast<char*>(pointer) - kHeaderRoom);
}

void countAllocation(size_t size) {
  const size_t live = liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
  size_t peak = peakLiveBytes.load(std::memory_order_relaxed);
  while (live > peak &&
         !peakLiveBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

// A block of `size` bytes at `alignment`, or null when malloc has none. A
// block at no more than the header's alignment ends exactly at its last
// byte, so the address sanitizer still sees a write one past it.
void* tryAllocate(size_t size, size_t alignment) {
  if (alignment <= kHeaderRoom) {
    if (size > SIZE_MAX - kHeaderRoom) return nullptr;
    void* block = std::malloc(kHeaderRoom + size);
    if (!block) return nullptr;
    if (reinterpret_cast<uintptr_t>(block) % kHeaderRoom == 0) {
      void* pointer = static_cast<char*>(block) + kHeaderRoom;
      *headerOf(pointer) = {size, block};
      countAllocation(size);
      return pointer;
    }
    // A malloc that aligns less than the header's room: take the general way.
    std::free(block);
    alignment = kHeaderRoom;
  }
  if (alignment > SIZE_MAX / 2 || size > SIZE_MAX - kHeaderRoom - alignment) return nullptr;
  void* block = std::malloc(kHeaderRoom + alignment - 1 + size);
  if (!block) return nullptr;
  const uintptr_t first = reinterpret_cast<uintptr_t>(block) + kHeaderRoom;
  void* pointer = reinterpret_cast<void*>((first + alignment - 1) / alignment * alignment);
  *headerOf(pointer) = {size, block};
  countAllocation(size);
  return pointer;
}

// operator new's rule: ask the new-handler for room until there is some,
// and throw std::bad_alloc when there is no handler.
void* allocate(size_t size, size_t alignment) {
  for (;;) {
    if (void* pointer = tryAllocate(size, alignment)) return pointer;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* allocateOrNull(size_t size, size_t alignment) noexcept {
  try {
    return allocate(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void release(void* pointer) noexcept {
  if (!pointer) return;
  const BlockHeader header = *headerOf(pointer);
  liveBytes.fetch_sub(header.size, std::memory_order_relaxed);
  std::free(header.block);
}

constexpr size_t kPlain = alignof(std::max_align_t);

}  // namespace

size_t liveHeapBytes() { return liveBytes.load(std::memory_order_relaxed); }

AllocationMeter::AllocationMeter() {
  if (meterRunning.exchange(true)) throw std::logic_error("another AllocationMeter is running");
  start_ = liveBytes.load(std::memory_order_relaxed);
  peakLiveBytes.store(start_, std::memory_order_relaxed);
}

AllocationMeter::~AllocationMeter() { meterRunning.store(false); }

size_t AllocationMeter::peakBytes() const {
  const size_t peak = peakLiveBytes.load(std::memory_order_relaxed);
  return peak > start_ ? peak - start_ : 0;
}

}  // namespace qk::test

// The replacements. Every form is replaced, so no block allocated here is
// ever released by the library's own delete, or the other way round. The
// sized forms of delete take the size from the header rather than trusting
// the caller's.

void* operator new(std::size_t size) { return qk::test::allocate(size, qk::test::kPlain); }
void* operator new[](std::size_t size) { return qk::test::allocate(size, qk::test::kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return qk::test::allocateOrNull(size, qk::test::kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return qk::test::allocateOrNull(size, qk::test::kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return qk::test::allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return qk::test::allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return qk::test::allocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
  return qk::test::allocateOrNull(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* pointer) noexcept { qk::test::release(pointer); }
void operator delete[](void* pointer) noexcept { qk::test::release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { qk::test::release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { qk::test::release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
  qk::test::release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
  qk::test::release(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept { qk::test::release(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { qk::test::release(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept {
  qk::test::release(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept {
  qk::test::release(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
  qk::test::release(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
  qk::test::release(pointer);
}
