#pragma once
// Runs independent, indexed pieces of the detector's work on several threads.
#include <functional>

namespace Orvane::WaterMark {

// The number of threads "all cores" means here: the hardware's count, at least 1.
int HardwareThreadCount() noexcept;

// Calls task(i) once for every i in 0..count−1 on up to `threads` threads (the caller's among
// them); indices are handed out in ascending order, so the first ones start first. With one
// thread everything runs in order on the caller's thread and an exception ends it at once. With
// more, every task runs, and the exception of the lowest index that threw is rethrown at the end.
void ParallelFor(int count, int threads, const std::function<void(int)>& task);

}  // namespace Orvane::WaterMark
