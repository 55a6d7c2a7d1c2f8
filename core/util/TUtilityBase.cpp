#include "core/util/TUtilityBase.h"

#include "core/log/TDebug.h"

namespace {

// Between the error's message and the key name in TryGetValueHash's log entry.
constexpr std::string_view kKeySeparator = " | key: ";

struct LookupError {
  std::string message;
};

// The entry under `keyName` when it is of `kind`; null when absent or null; throws LookupError.
nlohmann::json* Lookup(nlohmann::json* ht, std::string_view keyName, nlohmann::json::value_t kind,
                       std::string_view kindName) {
  if (!ht) throw LookupError{"the table is null"};
  if (!ht->is_object()) throw LookupError{std::string("the table is a ") + ht->type_name() + ", not a table"};
  auto it = ht->find(keyName);
  if (it == ht->end() || it->is_null()) return nullptr;
  if (it->type() != kind)
    throw LookupError{"the entry '" + std::string(keyName) + "' is a " + it->type_name() + ", not " +
                      std::string(kindName)};
  return &*it;
}

}  // namespace

std::shared_ptr<engine::TextAsset> TUtilityBase::LoadResourceFile(const std::string& folderDir,
                                                                  const std::string& fileName) {
  std::string path = folderDir.empty() ? fileName : folderDir + "/" + fileName;
  return engine::Resources::LoadText(path);
}

nlohmann::json* TUtilityBase::TryGetValueArr(nlohmann::json* ht, std::string_view keyName) {
  try {
    return Lookup(ht, keyName, nlohmann::json::value_t::array, "an array");
  } catch (const LookupError& e) {
    TDebug::LogError(e.message);
    return nullptr;
  }
}

nlohmann::json* TUtilityBase::TryGetValueHash(nlohmann::json* ht, std::string_view keyName, bool debugError) {
  try {
    return Lookup(ht, keyName, nlohmann::json::value_t::object, "a table");
  } catch (const LookupError& e) {
    if (debugError) TDebug::LogError(e.message + std::string(kKeySeparator) + std::string(keyName));
    return nullptr;
  }
}
