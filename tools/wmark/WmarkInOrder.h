#pragma once
// Work on many inputs spread over threads, with the outcomes handed back in input order.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace wmark {

// Calls work(i) for every i in 0..count−1 on up to `threads` threads, and emit(outcome) on the
// caller's thread in index order, each as soon as it and every one before it are done. With one
// thread, work and emit alternate on the caller's thread. An exception from work(i) is rethrown
// when i's turn comes (nothing after it is emitted; inputs not yet started are left alone).
template <class Outcome>
void RunInOrder(int count, int threads, const std::function<Outcome(int)>& work,
                const std::function<void(Outcome&)>& emit) {
  const int workers = std::min(std::max(threads, 1), count);
  if (workers <= 1) {
    for (int i = 0; i < count; ++i) {
      Outcome outcome = work(i);
      emit(outcome);
    }
    return;
  }
  std::mutex mutex;
  std::condition_variable done;
  std::vector<std::optional<Outcome>> outcomes(static_cast<std::size_t>(count));
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  auto run = [&] {
    for (int i = next.fetch_add(1); i < count && !stop; i = next.fetch_add(1)) {
      std::optional<Outcome> outcome;
      std::exception_ptr failure;
      try {
        outcome.emplace(work(i));
      } catch (...) {
        failure = std::current_exception();
      }
      {
        const std::lock_guard lock(mutex);
        outcomes[static_cast<std::size_t>(i)] = std::move(outcome);
        failures[static_cast<std::size_t>(i)] = failure;
      }
      done.notify_all();
    }
  };
  // Declared last: on any way out, the helpers stop taking inputs and are joined first.
  struct Helpers {
    std::atomic<bool>& stop;
    std::vector<std::jthread> threads;
    ~Helpers() { stop = true; }
  } helpers{stop, {}};
  try {
    for (int t = 0; t < workers; ++t) helpers.threads.emplace_back(run);
  } catch (const std::system_error&) {
    if (helpers.threads.empty()) throw;  // no thread at all could be started
  }
  for (int i = 0; i < count; ++i) {
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return outcomes[static_cast<std::size_t>(i)] || failures[static_cast<std::size_t>(i)]; });
    if (failures[static_cast<std::size_t>(i)]) std::rethrow_exception(failures[static_cast<std::size_t>(i)]);
    Outcome outcome = std::move(*outcomes[static_cast<std::size_t>(i)]);
    outcomes[static_cast<std::size_t>(i)].reset();
    lock.unlock();
    emit(outcome);
  }
}

}  // namespace wmark
