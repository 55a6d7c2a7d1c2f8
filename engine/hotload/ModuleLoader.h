#pragma once
// Loads logic modules (shared objects) from bytes and registers what they export in the domain.
//
// A module never touches the file system: its bytes go into a sealed anonymous memory file that
// nobody can change after the check, and the dynamic loader maps it from there. Symbols of a
// loaded module are global, so modules loaded after it link against it. Modules stay loaded for
// the life of the process, like the code they replace.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/hotload/AppDomain.h"

namespace engine {

// Handed to a module's registration function; the module defines exactly one assembly.
class ModuleRegistration {
 public:
  Assembly& DefineAssembly(std::string simpleName);
  Assembly* assembly() const { return assembly_.get(); }
  std::unique_ptr<Assembly> Take() { return std::move(assembly_); }

 private:
  std::unique_ptr<Assembly> assembly_;
  int defined_ = 0;
  friend class ModuleLoader;
};

// Every module exports this C function; false means its registration failed.
using ModuleRegisterFunction = bool (*)(ModuleRegistration&);
inline constexpr const char* kModuleRegisterSymbol = "gamecore_register_module";

// How a shipped ahead-of-time image may relate to what is loaded already.
enum class ImageMode { Consistent = 0, SuperSet = 1 };
enum class MetadataResult : int { OK = 0, BadImageFormat = 1, AlreadyLoaded = 2, LoadFailed = 3 };
const char* MetadataResultName(MetadataResult result);

class ModuleLoader {
 public:
  // Loads the module and adds its assembly to the domain (never null). An error, with nothing
  // registered, when the bytes are not a shared object of this machine, the same
  // module is loaded already, it has no registration function, its registration fails, or its
  // assembly name is taken.
  static Result<Assembly*> Load(std::span<const std::uint8_t> bytes);

  // Loads a shipped image globally, before the modules that need its code. In the consistent
  // mode an image that is loaded already is refused; in the superset mode it counts as present.
  static MetadataResult SupplementMetadata(std::span<const std::uint8_t> image, ImageMode mode);

  // True when the bytes start like a shared object for this machine.
  static bool IsSharedObject(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
