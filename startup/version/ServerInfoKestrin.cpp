#include "startup/version/ServerInfoKestrin.h"

#include <nlohmann/json.hpp>

bool ServerInfoKestrin::ReadVerJump(const nlohmann::json& document, std::map<std::string, std::string>& out) {
  auto it = document.find("VerJump");
  if (it == document.end() || !it->is_object()) return false;
  std::map<std::string, std::string> jumps;
  for (const auto& [appVersion, version] : it->items()) {
    if (!version.is_string()) return false;
    jumps.emplace(appVersion, version.get<std::string>());
  }
  out = std::move(jumps);
  return true;
}
