#include "core/dev/TestJsonC.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace {

bool ToInt32(const nlohmann::json& value, std::int32_t& out) {
  if (!value.is_number_integer()) return false;
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  const auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

engine::Status ReadIntArray(const nlohmann::json& object, const char* name, std::vector<std::int32_t>& out) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_array()) return engine::Error(std::string("\"") + name + "\" is not an array");
  std::vector<std::int32_t> values;
  values.reserve(it->size());
  for (const auto& element : *it) {
    std::int32_t v = 0;
    if (!ToInt32(element, v))
      return engine::Error(std::string("\"") + name + "\" holds a value that is not a 32-bit integer");
    values.push_back(v);
  }
  out = std::move(values);
  return {};
}

}  // namespace

engine::Result<TestJsonC> TestJsonC::FromJson(std::string_view json) {
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return engine::Error("not valid JSON");
  if (!parsed.is_object()) return engine::Error("not a JSON object");
  TestJsonC record;
  if (const auto it = parsed.find("heroIdx"); it != parsed.end() && !it->is_null() && !ToInt32(*it, record.heroIdx))
    return engine::Error("\"heroIdx\" is not a 32-bit integer");
  if (engine::Status s = ReadIntArray(parsed, "items", record.items); !s) return engine::Error(s.error());
  if (engine::Status s = ReadIntArray(parsed, "recipes", record.recipes); !s) return engine::Error(s.error());
  return record;
}
