#pragma once
// Allocator of response bodies kept in memory. A large body is asked of the system in huge-page
// aligned blocks marked for huge pages, so receiving it faults in a few large pages instead of
// one page every 4 KiB: on a fast link those faults, not the copying, were most of the time.
#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace engine {

template <class T>
struct BodyAllocator {
  using value_type = T;
  static constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

  BodyAllocator() = default;
  template <class U>
  BodyAllocator(const BodyAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    const std::size_t bytes = count * sizeof(T);
    void* memory = nullptr;
    if (bytes >= kHugePageBytes) {
      if (::posix_memalign(&memory, kHugePageBytes, bytes) != 0) throw std::bad_alloc();
      ::madvise(memory, bytes, MADV_HUGEPAGE);  // advice only: without it the pages stay small
    } else {
      memory = std::malloc(bytes == 0 ? 1 : bytes);
      if (memory == nullptr) throw std::bad_alloc();
    }
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

  template <class U>
  bool operator==(const BodyAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
