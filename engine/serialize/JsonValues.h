#pragma once
// Field values as JSON: numbers (non-finite floats as the strings "NaN", "Infinity",
// "-Infinity", since JSON has no literal for them), vectors and colours as arrays.
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine::json_values {

nlohmann::json FromFloat(double value);
nlohmann::json FromVector2(Vector2 v);
nlohmann::json FromVector3(Vector3 v);
nlohmann::json FromVector4(Vector4 v);
nlohmann::json FromColor(Color c);
nlohmann::json FromRect(Rect r);

// Each reader throws SerializeError naming `what` when the node has the wrong shape or range.
bool ToBool(const nlohmann::json& node, std::string_view what);
std::int64_t ToInt64(const nlohmann::json& node, std::string_view what);
std::uint64_t ToUInt64(const nlohmann::json& node, std::string_view what);
std::int32_t ToInt32(const nlohmann::json& node, std::string_view what);
std::uint32_t ToUInt32(const nlohmann::json& node, std::string_view what);
double ToDouble(const nlohmann::json& node, std::string_view what);
float ToFloat(const nlohmann::json& node, std::string_view what);
// Arrays [x, y(, z(, w))] or objects {"x": .., "y": ..}; a missing object member keeps `fallback`'s.
Vector2 ToVector2(const nlohmann::json& node, std::string_view what, Vector2 fallback = {});
Vector3 ToVector3(const nlohmann::json& node, std::string_view what, Vector3 fallback = {});
Vector4 ToVector4(const nlohmann::json& node, std::string_view what, Vector4 fallback = {});
// [r, g, b] or [r, g, b, a] (alpha 1 when left out), or {"r":..,"g":..,"b":..,"a":..}.
Color ToColor(const nlohmann::json& node, std::string_view what);
// [x, y, width, height] or {"x":..,"y":..,"width":..,"height":..}.
Rect ToRect(const nlohmann::json& node, std::string_view what);

}  // namespace engine::json_values
