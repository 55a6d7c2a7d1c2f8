#pragma once
// Text forms of settings and document values, and the float parse of logic versions.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// A JSON value's text form: a string as it is, a number in its shortest form, true/false as
// "True"/"False"; nothing for null, objects and arrays.
std::optional<std::string> JsonTextForm(const nlohmann::json& value);

// The float parse of a version text: optional surrounding white space, decimal or exponent
// form. Nothing for empty, partly numeric or non-finite texts.
std::optional<float> ParseVersionFloat(std::string_view text);
