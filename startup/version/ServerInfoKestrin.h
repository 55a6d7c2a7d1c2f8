#pragma once
// What the version document says about version jumps: app version to the version whose
// archive and document are used instead.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

class ServerInfoKestrin {
 public:
  static inline std::map<std::string, std::string> VerJump;

  // The document's "VerJump" object as a map; false (map untouched) when it is not an object of
  // texts. Other keys of the document are skipped.
  static bool ReadVerJump(const nlohmann::json& document, std::map<std::string, std::string>& out);
};
