// Spawn and Dispose of a pooled list against new and delete of a plain one. Figures: time per
// take-use-return cycle and heap allocations per cycle (0 in the pool's steady state).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "core/pool/PooledCollections.h"

namespace {

using Brindle::Core::ObjectPool::PooledList;

void Use(std::vector<int>& list, int n) {
  for (int i = 0; i < n; ++i) list.push_back(i);
  benchmark::DoNotOptimize(list.data());
}

void BM_PooledListSpawnDispose(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < 4; ++i) {  // warm up: the pool and the list's storage exist
    PooledList<int>& list = PooledList<int>::Create();
    Use(list, n);
    list.Dispose();
  }
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    PooledList<int>& list = PooledList<int>::Create();
    Use(list, n);
    list.Dispose();
  }
  state.counters["allocs_per_cycle"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_NewDeleteList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    auto* list = new std::vector<int>();
    Use(*list, n);
    delete list;
  }
  state.counters["allocs_per_cycle"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_PooledListSpawnDispose)->Arg(0)->Arg(16)->Arg(256);
BENCHMARK(BM_NewDeleteList)->Arg(0)->Arg(16)->Arg(256);

}  // namespace
