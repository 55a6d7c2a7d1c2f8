#pragma once
// The one rule for a path that names a file inside a package folder (resources, scenes, catalog
// entries), so that no spelling of it reaches outside the folder on any platform:
// - not empty, and not rooted ("/..." );
// - levels separated by "/" only: a backslash is refused;
// - no empty, "." or ".." level ("a//b", "./a", "a/..");
// - no ":" (drive letters and stream names elsewhere) and no NUL byte.
#include <string_view>

namespace engine {

bool IsSafeRelativePath(std::string_view path) noexcept;

}  // namespace engine
