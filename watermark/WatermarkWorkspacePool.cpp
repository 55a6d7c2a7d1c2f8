#include "watermark/WatermarkWorkspacePool.h"

namespace Orvane::WaterMark {

std::unique_ptr<WatermarkAlignment::PhaseWorkspace> WatermarkWorkspacePool::Take() {
  const std::lock_guard lock(m_mutex);
  if (m_free.empty()) {
    m_free.reserve(++m_created);  // so that Return never allocates
    return std::make_unique<WatermarkAlignment::PhaseWorkspace>();
  }
  std::unique_ptr<WatermarkAlignment::PhaseWorkspace> workspace = std::move(m_free.back());
  m_free.pop_back();
  return workspace;
}

void WatermarkWorkspacePool::Return(std::unique_ptr<WatermarkAlignment::PhaseWorkspace> workspace) noexcept {
  const std::lock_guard lock(m_mutex);
  m_free.push_back(std::move(workspace));
}

}  // namespace Orvane::WaterMark
