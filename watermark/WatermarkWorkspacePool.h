#pragma once
// Phase-search scratch memory lent to the tasks of the alignment's parallel passes, one workspace
// per task at a time. A detector keeps one across calls, so that its threads reuse the pages of
// earlier calls instead of faulting fresh ones in (which cost more than the searches themselves).
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "watermark/WatermarkAlignment.h"

namespace Orvane::WaterMark {

class WatermarkWorkspacePool {
 public:
  // A workspace on loan for the lease's lifetime.
  class Lease {
   public:
    explicit Lease(WatermarkWorkspacePool& pool) : m_pool(pool), m_workspace(pool.Take()) {}
    ~Lease() { m_pool.Return(std::move(m_workspace)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    WatermarkAlignment::PhaseWorkspace& operator*() const noexcept { return *m_workspace; }

   private:
    WatermarkWorkspacePool& m_pool;
    std::unique_ptr<WatermarkAlignment::PhaseWorkspace> m_workspace;
  };

 private:
  std::unique_ptr<WatermarkAlignment::PhaseWorkspace> Take();
  void Return(std::unique_ptr<WatermarkAlignment::PhaseWorkspace> workspace) noexcept;

  std::mutex m_mutex;
  std::vector<std::unique_ptr<WatermarkAlignment::PhaseWorkspace>> m_free;
  std::size_t m_created = 0;
};

}  // namespace Orvane::WaterMark
