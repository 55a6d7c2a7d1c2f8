#pragma once
// Counts every heap allocation of the process, the library's included, by replacing the global
// operator new. Include it from the one source file of a bench binary.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<long> allocations{0};
}  // namespace bench_support

// The replacement pairs malloc with free on purpose, which GCC's new/delete matching cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
