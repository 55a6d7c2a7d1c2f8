#include "watermark/WatermarkParallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Orvane::WaterMark {

int HardwareThreadCount() noexcept { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void ParallelFor(int count, int threads, const std::function<void(int)>& task) {
  const int workers = std::min(std::max(threads, 1), count);
  if (workers <= 1) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  std::atomic<int> next{0};
  std::mutex failureMutex;
  int failedIndex = count;
  std::exception_ptr failure;
  auto work = [&] {
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      try {
        task(i);
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        if (i < failedIndex) {
          failedIndex = i;
          failure = std::current_exception();
        }
      }
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(workers - 1));
    try {
      for (int t = 1; t < workers; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // Fewer threads than asked for: the ones that started and the caller do all the work.
    }
    work();
  }  // joins the helpers
  if (failure) std::rethrow_exception(failure);
}

}  // namespace Orvane::WaterMark
