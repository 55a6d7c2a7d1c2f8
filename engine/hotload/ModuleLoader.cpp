#include "engine/hotload/ModuleLoader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include <openssl/evp.h>

#include "engine/base/ErrorText.h"

namespace engine {
namespace {

#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#else
#error "unsupported machine"
#endif

// Digests of everything loaded in this process: the same bytes are never mapped twice.
std::set<std::string>& LoadedDigests() {
  static std::set<std::string> digests;
  return digests;
}

std::string Digest(std::span<const std::uint8_t> bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &length, EVP_sha256(), nullptr);
  return std::string(reinterpret_cast<const char*>(md), length);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  void Release() { fd_ = -1; }

 private:
  int fd_;
};

// Maps the bytes as a shared object; the loader's handle (never null) or why not.
Result<void*> OpenFromMemory(std::span<const std::uint8_t> bytes) {
  FileDescriptor fd(::memfd_create("gamecore-module", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (fd.get() < 0) return Error(std::string("memfd_create failed: ") + std::strerror(errno));
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Error(std::string("writing the module image failed: ") + std::strerror(errno));
    written += static_cast<std::size_t>(n);
  }
  // Sealed: what was checked is what gets mapped.
  if (::fcntl(fd.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
    return Error(std::string("sealing the module image failed: ") + std::strerror(errno));
  std::string path = "/proc/self/fd/" + std::to_string(fd.get());
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    const char* message = ::dlerror();
    return Error(std::string("the dynamic loader refused the module: ") + (message ? message : "unknown error"));
  }
  // The loader knows objects by path: a closed descriptor's number (and so its path) would be
  // reused by the next module, which the loader would then take for this one.
  fd.Release();
  return handle;
}

}  // namespace

Assembly& ModuleRegistration::DefineAssembly(std::string simpleName) {
  ++defined_;
  if (!assembly_) assembly_ = std::make_unique<Assembly>(std::move(simpleName));
  return *assembly_;
}

const char* MetadataResultName(MetadataResult result) {
  switch (result) {
    case MetadataResult::OK:
      return "OK";
    case MetadataResult::BadImageFormat:
      return "BAD_IMAGE_FORMAT";
    case MetadataResult::AlreadyLoaded:
      return "ALREADY_LOADED";
    case MetadataResult::LoadFailed:
      return "LOAD_FAILED";
  }
  return "UNKNOWN";
}

bool ModuleLoader::IsSharedObject(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < sizeof(Elf64_Ehdr)) return false;
  Elf64_Ehdr header;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return false;
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB) return false;
  return header.e_type == ET_DYN && header.e_machine == kMachine;
}

Result<Assembly*> ModuleLoader::Load(std::span<const std::uint8_t> bytes) {
  if (!IsSharedObject(bytes)) return Error("the module is not a shared object for this machine");
  std::string digest = Digest(bytes);
  if (LoadedDigests().count(digest)) return Error("the module is loaded already");
  const Result<void*> opened = OpenFromMemory(bytes);
  if (!opened) return Error(opened.error());
  void* handle = *opened;
  // A module that fails stays mapped but unregistered: its static constructors may have run
  // and left pointers into its code. Its digest is kept so it is not mapped a second time.
  LoadedDigests().insert(digest);
  auto fail = [](std::string message) { return Error(std::move(message)); };
  auto registerModule = reinterpret_cast<ModuleRegisterFunction>(::dlsym(handle, kModuleRegisterSymbol));
  if (!registerModule) return fail(std::string("the module exports no ") + kModuleRegisterSymbol);
  ModuleRegistration registration;
  bool registered = false;
  try {
    registered = registerModule(registration);
  } catch (...) {
    return fail("the module's registration threw: " + CurrentErrorText());
  }
  if (!registered) return fail("the module's registration failed");
  if (registration.defined_ != 1 || !registration.assembly()) return fail("a module must define exactly one assembly");
  if (AppDomain::Find(registration.assembly()->name()))
    return fail("an assembly named \"" + registration.assembly()->name() + "\" is loaded already");
  return &AppDomain::Add(registration.Take());  // the handle stays open for the process
}

MetadataResult ModuleLoader::SupplementMetadata(std::span<const std::uint8_t> image, ImageMode mode) {
  if (!IsSharedObject(image)) return MetadataResult::BadImageFormat;
  std::string digest = Digest(image);
  if (LoadedDigests().count(digest))
    return mode == ImageMode::SuperSet ? MetadataResult::OK : MetadataResult::AlreadyLoaded;
  if (!OpenFromMemory(image)) return MetadataResult::LoadFailed;
  LoadedDigests().insert(std::move(digest));
  return MetadataResult::OK;
}

}  // namespace engine
