/*
 * Reads the command line as flag and value pairs, then checks the result as a whole: root and port
 * must be given and the host must be loopback. The first problem found ends parsing with an error.
 */
#include "ServiceOptions.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>
#include <string_view>

namespace version_service {

namespace {

bool IsLoopback(const std::string& host) {
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof(v6)) == 0;
  return false;
}

}  // namespace

engine::Result<ServiceOptions> ServiceOptions::Parse(std::span<char* const> args) {
  ServiceOptions options;
  bool haveRoot = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view flag = args[i];
    if (flag != "--root" && flag != "--port" && flag != "--host")
      return engine::Error("unknown argument " + std::string(flag));
    if (i + 1 >= args.size()) return engine::Error(std::string(flag) + " needs a value");
    const std::string_view value = args[++i];
    if (flag == "--root") {
      options.root = std::string(value);
      haveRoot = !value.empty();
    } else if (flag == "--port") {
      int port = -1;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
      // The end check refuses trailing text such as "80x".
      if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
        return engine::Error("--port must be a number from 0 to 65535");
      options.port = port;
    } else {
      options.host = std::string(value);
    }
  }
  // A port still at its default of -1 was never given, whereas 0 is a valid choice.
  if (!haveRoot || options.port < 0) return engine::Error("--root and --port are required");
  if (!IsLoopback(options.host)) return engine::Error("--host must be a loopback address (127.0.0.0/8 or ::1)");
  return options;
}

}  // namespace version_service
