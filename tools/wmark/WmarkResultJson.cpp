/*
 * Builds the JSON lines that detect prints, one function for a finished detection and one for an
 * image that failed to load. Both go through the same dump step, which keeps each object on a
 * single line.
 */
#include "tools/wmark/WmarkResultJson.h"

#include <nlohmann/json.hpp>

namespace wmark {

namespace {

nlohmann::ordered_json OptionalText(const std::optional<std::string>& text) {
  // An absent text is written as null, so the key is present in every result line.
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

// Paths and resolver texts need not be UTF-8; replace what is not instead of failing.
std::string Dump(const nlohmann::ordered_json& json) {
  // Indent −1 keeps everything on one line; false leaves non-ASCII characters unescaped. The
  // default handler would throw on invalid UTF-8.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string ResultJson(const std::string& image, const Orvane::WaterMark::WatermarkDetectionResult& result) {
  // ordered_json keeps insertion order, so the order of these assignments is the order of the
  // output.
  nlohmann::ordered_json json;
  json["Image"] = image;
  json["Status"] = std::string(Orvane::WaterMark::ToString(result.Status));
  json["Version"] = result.Version;
  json["Flags"] = result.Flags;
  json["RecordId"] = result.RecordId;
  // Readers that hold numbers as doubles lose exactness above 2^53; the text form survives them.
  json["RecordIdHex"] = result.RecordIdHex();
  json["AuthVerified"] = result.AuthVerified;
  json["PlayerId"] = OptionalText(result.PlayerId);
  json["SessionId"] = OptionalText(result.SessionId);
  json["IssuedAt"] = OptionalText(result.IssuedAt);
  json["Confidence"] = result.Confidence;
  json["TilesDetected"] = result.TilesDetected;
  json["CorrectedBits"] = result.CorrectedBits;
  json["CandidatesTested"] = result.CandidatesTested;
  json["SyncScore"] = result.SyncScore;
  json["AverageBitMargin"] = result.AverageBitMargin;
  json["Scale"] = result.Scale;
  json["OffsetX"] = result.OffsetX;
  json["OffsetY"] = result.OffsetY;
  return Dump(json);
}

std::string ErrorJson(const std::string& image, const std::string& error) {
  nlohmann::ordered_json json;
  json["Image"] = image;
  json["Error"] = error;
  return Dump(json);
}

}  // namespace wmark
