#include "engine/base/RelativePath.h"

namespace engine {

bool IsSafeRelativePath(std::string_view path) noexcept {
  if (path.empty() || path.front() == '/') return false;
  if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view level = path.substr(start, end - start);
    if (level.empty() || level == "." || level == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace engine
