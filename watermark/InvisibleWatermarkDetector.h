#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "watermark/WatermarkAlignment.h"
#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkDetectionResult.h"

namespace engine {
class Texture2D;
}

namespace Orvane::WaterMark {

class WatermarkWorkspacePool;

// Checks a screenshot for the watermark: aligns it (WatermarkAlignment), reads the 248 codeword
// entries at each trial scale, soft-decodes them, checks the tag under ServerSecret, resolves the
// record and scores the result. One instance serves one call at a time (Detect rebuilds the
// carriers of the current key on every call, so a changed key takes effect at once); a call
// may share its own work out over several threads.
class InvisibleWatermarkDetector {
 public:
  using RecordResolverFunction = std::function<std::optional<WatermarkRecordData>(std::uint64_t recordId)>;

  InvisibleWatermarkDetector();

  // Must equal the renderer's key; defaults to the same built-in key.
  std::string CarrierKey;
  // The tag key; empty means none, and then nothing verifies.
  std::vector<std::uint8_t> ServerSecret;
  // Optional; errors it raises pass to the caller.
  RecordResolverFunction RecordResolver;

  // A screenshot texture (8-bit pixels, rows from the bottom); no texture or an unreadable one
  // gives NotDetected.
  WatermarkDetectionResult Detect(const engine::Texture2D* screenshot);
  // Luma 0..1, index y·width + x, row 0 the bottom row. Bad sizes give NotDetected. Runs on the
  // caller's thread only.
  WatermarkDetectionResult Detect(std::span<const float> luma, int width, int height);
  // The same on up to `threads` threads (1 or less: the caller's only), with the same result
  // field for field. The trial scales and the candidates' decoding are shared out; the record
  // resolver is still called on the caller's thread, for the same records in the same order.
  WatermarkDetectionResult Detect(std::span<const float> luma, int width, int height, int threads);

  // (R·0.299 + G·0.587 + B·0.114) / 255 per pixel of interleaved 8-bit RGBA.
  static std::vector<float> LumaFromRgba32(std::span<const std::uint8_t> rgba);

  // The scoring and selection rules, public so that callers and tests can reason about results.
  static double ComputeConfidence(double syncScore, int tiles, double averageMargin) noexcept;
  static bool IsBetterResult(const WatermarkDetectionResult& candidate,
                             const WatermarkDetectionResult* current) noexcept;
  static int CountCompleteTiles(int width, int height, int originX, int originY) noexcept;
  static WatermarkDetectionResult NotDetected();

  // Decoding of one aligned candidate (public for the benchmark's split of the work): the payload
  // and its tag (DecodePayload, safe on several threads at once), then the record and the
  // confirmation (ResolveRecord, which calls RecordResolver).
  WatermarkDetectionResult DecodeCandidate(const SyncCandidateData& candidate, int width, int height) const;
  WatermarkDetectionResult DecodePayload(const SyncCandidateData& candidate, int width, int height) const;
  WatermarkDetectionResult ResolveRecord(WatermarkDetectionResult decoded) const;
  // Rebuilds the carriers from CarrierKey.
  void EnsureCarriers();
  const WatermarkAlignment::SyncPattern& SyncCarrier() const noexcept { return m_syncCarrier; }

 private:
  void ExtractBits(std::span<const float> folded, int originX, int originY, std::span<std::uint8_t> bits,
                   std::span<double> margins) const;
  static int CountCompleteTilesOnAxis(int length, int firstOrigin) noexcept;
  // Decodes candidates in order: each on demand with one thread, all of them ahead with more.
  std::function<WatermarkDetectionResult(std::size_t)> InOrderDecoder(std::span<const SyncCandidateData> candidates,
                                                                      int width, int height, int threads) const;

  std::optional<WatermarkCarrier> m_carrier;
  WatermarkAlignment::SyncPattern m_syncCarrier{};
  std::vector<std::array<float, 256>> m_dataCarriers;
  // The phase searches' scratch memory, kept across calls (copies of a detector share it).
  std::shared_ptr<WatermarkWorkspacePool> m_workspaces;
};

}  // namespace Orvane::WaterMark
