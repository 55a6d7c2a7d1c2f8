#pragma once
// Where a tool or the engine writes a whole file (an image, a screenshot), the path must name a
// regular file or nothing: a rename over a device node, FIFO, socket or folder would replace it.
#include <filesystem>
#include <string>

namespace engine {

// Empty when `path` is absent or a regular file (links are followed); otherwise what stands
// there, such as "a device" or "a folder".
std::string OutputPathProblem(const std::filesystem::path& path);

}  // namespace engine
