#include "engine/base/StackTrace.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace engine {
namespace {

constexpr int kMaxFrames = 48;

std::string Demangled(const char* symbol) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(symbol);
}

}  // namespace

std::string CaptureStackTrace(int skipFrames) {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  std::string text;
  for (int i = skipFrames + 1; i < count; ++i) {  // + 1: this function
    Dl_info info{};
    const bool found = dladdr(frames[i], &info) != 0;
    const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
    const auto base = found ? reinterpret_cast<std::uintptr_t>(info.dli_fbase) : std::uintptr_t{0};
    char offset[32];
    std::snprintf(offset, sizeof offset, "+0x%zx", static_cast<std::size_t>(address - base));
    text += "at ";
    if (found && info.dli_sname) text += Demangled(info.dli_sname) + " ";
    text += "(";
    text += found && info.dli_fname ? info.dli_fname : "?";
    text += offset;
    text += ")\n";
  }
  return text;
}

}  // namespace engine
