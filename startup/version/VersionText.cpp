/*
 * Turns JSON scalars into text and version text into a finite float. The two functions share no
 * state, and input without a usable form yields an empty optional.
 */
#include "startup/version/VersionText.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/log/ObjectText.h"

std::optional<std::string> JsonTextForm(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return value.get<std::string>();
    case nlohmann::json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      // Read as unsigned so that a value above the signed 64-bit maximum does not turn negative.
      return std::to_string(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
      return DoubleToText(value.get<double>());
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "True" : "False";
    default:
      return std::nullopt;
  }
}

std::optional<float> ParseVersionFloat(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a leading minus but no plus, so "+1.5" must lose its sign first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // "1.2.3" parses as 1.2 and stops at the second dot, so the end check rejects it; "inf" and
  // "nan" do parse and fall to the finite check.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}
