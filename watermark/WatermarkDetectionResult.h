#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::WaterMark {

enum class WatermarkDetectionStatusEnum { Confirmed = 0, Probable = 1, NotDetected = 2 };

std::string_view ToString(WatermarkDetectionStatusEnum status) noexcept;

// What the caller's resolver knows about an issued record.
struct WatermarkRecordData {
  std::string PlayerId;
  std::string SessionId;
  std::string IssuedAt;
};

// The outcome of one detection. Payload fields are set only for decoded results; the record
// fields only when the resolver gave a record (an empty text still counts as present).
class WatermarkDetectionResult {
 public:
  WatermarkDetectionStatusEnum Status = WatermarkDetectionStatusEnum::Confirmed;
  std::uint8_t Version = 0;
  std::uint8_t Flags = 0;
  std::uint64_t RecordId = 0;
  bool AuthVerified = false;
  std::optional<std::string> PlayerId;
  std::optional<std::string> SessionId;
  std::optional<std::string> IssuedAt;
  double Confidence = 0.0;
  int TilesDetected = 0;
  int CorrectedBits = 0;
  int CandidatesTested = 0;
  double SyncScore = 0.0;
  double AverageBitMargin = 0.0;
  float Scale = 1.0f;
  float OffsetX = 0.0f;
  float OffsetY = 0.0f;

  // RecordId as 16 upper-case hexadecimal digits.
  std::string RecordIdHex() const;
};

}  // namespace Orvane::WaterMark
