/*
 * Looks for the watermark in a frame and reports the record it carries, how strong the match is
 * and whether it is authenticated. A screenshot becomes luma, the luma a high-pass residual, and
 * the residual a list of sync candidates, each with a scale, a tile origin and a folded tile.
 * DecodePayload reads the bits of a candidate and decodes them; ResolveRecord then looks up the
 * record and settles the status. Detect walks the candidates in order, stops at the first accepted
 * result and otherwise keeps the best one. EnsureCarriers has to run before any decoding, which
 * reads the carrier members.
 */
#include "watermark/InvisibleWatermarkDetector.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/render/Texture2D.h"
#include "watermark/WatermarkCodewordCodec.h"
#include "watermark/WatermarkParallel.h"
#include "watermark/WatermarkPayload.h"
#include "watermark/WatermarkPayloadAuth.h"
#include "watermark/WatermarkSettings.h"
#include "watermark/WatermarkWorkspacePool.h"

namespace Orvane::WaterMark {

namespace {

constexpr int kTile = WatermarkCoreConfig::TileSize;
constexpr int kCell = WatermarkCoreConfig::CellSize;
constexpr int kBits = WatermarkCoreConfig::CodewordBits;
constexpr int kChaseBits = 8;
// DataStrength as the single-precision 8/255 widened to double.
constexpr double kDataStrength = static_cast<double>(WatermarkCoreConfig::DataStrength);

double Clamp01(double value) noexcept { return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value); }

double Average(std::span<const double> values) noexcept {
  if (values.empty()) return 0.0;
  double sum = 0.0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// Three decimals, ties to even, as scale-round-unscale.
double RoundToThousandths(double value) noexcept { return std::nearbyint(value * 1000.0) / 1000.0; }

// With no resolver set, a player id is not required. Confidence plays no part here, so a search
// can end on a result that is still Probable.
bool Accepts(const InvisibleWatermarkDetector& detector, const WatermarkDetectionResult& result) noexcept {
  return (!detector.RecordResolver || result.PlayerId.has_value()) && result.AuthVerified &&
         result.Version == WatermarkCoreConfig::AlgorithmVersion;
}

}  // namespace

InvisibleWatermarkDetector::InvisibleWatermarkDetector()
    : CarrierKey(WatermarkSettings::DefaultCarrierKey()), m_workspaces(std::make_shared<WatermarkWorkspacePool>()) {}

WatermarkDetectionResult InvisibleWatermarkDetector::NotDetected() {
  WatermarkDetectionResult result;
  result.Status = WatermarkDetectionStatusEnum::NotDetected;
  return result;
}

// Alpha is ignored, and up to three trailing bytes that don't fill a pixel are dropped. The
// weights add up to 1, so the result runs from 0 to 1: pure red (255, 0, 0) gives 0.299.
std::vector<float> InvisibleWatermarkDetector::LumaFromRgba32(std::span<const std::uint8_t> rgba) {
  std::vector<float> luma(rgba.size() / 4);
  const std::uint8_t* p = rgba.data();
  for (std::size_t i = 0; i < luma.size(); ++i, p += 4) {
    luma[i] =
        (static_cast<float>(p[0]) * 0.299f + static_cast<float>(p[1]) * 0.587f + static_cast<float>(p[2]) * 0.114f) /
        255.0f;
  }
  return luma;
}

WatermarkDetectionResult InvisibleWatermarkDetector::Detect(const engine::Texture2D* screenshot) {
  // Unusable input is reported as NotDetected rather than thrown, so callers can't tell it from a
  // frame without a mark by the status.
  if (screenshot == nullptr || !screenshot->isReadable() || screenshot->width() < 1 || screenshot->height() < 1) {
    return NotDetected();
  }
  const std::vector<engine::Color32> pixels = screenshot->GetPixels32();
  if (pixels.size() != static_cast<std::size_t>(screenshot->width()) * static_cast<std::size_t>(screenshot->height())) {
    return NotDetected();  // the engine refused to hand out the pixels
  }
  static_assert(sizeof(engine::Color32) == 4);
  const std::vector<float> luma = LumaFromRgba32(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4));
  return Detect(luma, screenshot->width(), screenshot->height());
}

WatermarkDetectionResult InvisibleWatermarkDetector::Detect(std::span<const float> luma, int width, int height) {
  // One thread means each candidate is decoded when the walk reaches it, so an early match saves
  // the rest of the work.
  return Detect(luma, width, height, 1);
}

WatermarkDetectionResult InvisibleWatermarkDetector::Detect(std::span<const float> luma, int width, int height,
                                                            int threads) {
  // The product is taken in 64 bits because two large int sides can overflow: 65536 × 65536 is
  // 2^32.
  if (width < 1 || height < 1 ||
      static_cast<std::uint64_t>(luma.size()) !=
          static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height)) {
    return NotDetected();
  }
  // Done on each call, so a changed CarrierKey takes effect with the next detection.
  EnsureCarriers();
  const std::vector<float> residual = WatermarkAlignment::BuildHighPass(luma, width, height);
  std::vector<SyncCandidateData> candidates =
      WatermarkAlignment::BuildSyncCandidates(residual, width, height, m_syncCarrier, threads, m_workspaces.get());

  std::optional<WatermarkDetectionResult> best;
  int tested = 0;
  {
    // The decoder may hold a span over the candidates. The enclosing block ends its life before
    // the vector is moved into the widened search.
    const auto decoded = InOrderDecoder(candidates, width, height, threads);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      WatermarkDetectionResult result = ResolveRecord(decoded(i));
      // Counts the steps of the walk, not the candidates decoded ahead, so the number doesn't
      // depend on the thread count.
      result.CandidatesTested = ++tested;
      if (Accepts(*this, result)) return result;
      if (IsBetterResult(result, best ? &*best : nullptr)) best = std::move(result);
    }
  }
  // Empty only when there were no candidates, since the first result is taken whatever it holds.
  if (!best) return NotDetected();
  // The stored count was the position at which the best result turned up; after a full walk it
  // becomes the total.
  best->CandidatesTested = static_cast<int>(candidates.size());
  // Authenticated but not accepted means the player is unresolved or the version differs. The
  // position was right, so a wider search has nothing to add.
  if (best->AuthVerified) return *best;

  // A frame cropped by a few pixels on the left or at the bottom puts the true origin between
  // the coarse grid's points, and the coarse best is then a wrong peak. Only an authenticated
  // record found by the widened search replaces the result; otherwise it stands as it was.
  const std::vector<SyncCandidateData> widened =
      WatermarkAlignment::WidenSyncCandidates(std::move(candidates), m_syncCarrier, threads, m_workspaces.get());
  const auto decoded = InOrderDecoder(widened, width, height, threads);
  for (std::size_t i = 0; i < widened.size(); ++i) {
    WatermarkDetectionResult result = ResolveRecord(decoded(i));
    // The count carries on from the coarse walk: acceptance at the third widened candidate after
    // 20 coarse ones reports 23.
    result.CandidatesTested = ++tested;
    if (Accepts(*this, result)) return result;
    // The best result is unauthenticated on entry, so the first authenticated one replaces it;
    // later ones need a higher confidence.
    if (result.AuthVerified && IsBetterResult(result, &*best)) best = std::move(result);
  }
  return *best;
}

// Returns a function giving the decoded result for an index. With one thread it decodes on demand
// from the captured span, so the candidates must outlive it. With more, everything is decoded here
// first. Record lookup is left out, so RecordResolver is called from the walk alone, in candidate
// order.
std::function<WatermarkDetectionResult(std::size_t)> InvisibleWatermarkDetector::InOrderDecoder(
    std::span<const SyncCandidateData> candidates, int width, int height, int threads) const {
  if (threads <= 1) {
    return [this, candidates, width, height](std::size_t i) { return DecodePayload(candidates[i], width, height); };
  }
  // Decoding ahead may decode candidates the walk never reaches; a failure is raised only when
  // the walk reaches its candidate, as it would be without threads.
  struct Decoded {
    WatermarkDetectionResult result;
    std::exception_ptr failure;
  };
  // Shared ownership lets copies of the returned function use the same slots, and lets its const
  // call operator move results out of them.
  auto ahead = std::make_shared<std::vector<Decoded>>(candidates.size());
  // Each index writes its own slot, so no lock is needed. The worker captures locals by reference,
  // so all indices must finish before ParallelFor returns.
  ParallelFor(static_cast<int>(candidates.size()), threads, [&](int i) {
    Decoded& slot = (*ahead)[static_cast<std::size_t>(i)];
    try {
      slot.result = DecodePayload(candidates[static_cast<std::size_t>(i)], width, height);
    } catch (...) {
      slot.failure = std::current_exception();
    }
  });
  return [ahead](std::size_t i) {
    Decoded& slot = (*ahead)[i];
    if (slot.failure) std::rethrow_exception(slot.failure);
    // The result is moved out, so each index may be asked for once.
    return std::move(slot.result);
  };
}

// Builds the carriers from the key and keeps single-precision copies, which the sync search and
// ExtractBits multiply with float samples.
void InvisibleWatermarkDetector::EnsureCarriers() {
  m_carrier.emplace(std::string_view(CarrierKey));
  const auto& sync = m_carrier->SyncCarrier();
  for (std::size_t i = 0; i < sync.size(); ++i) m_syncCarrier[i] = static_cast<float>(sync[i]);
  const auto& data = m_carrier->DataCarriers();
  m_dataCarriers.resize(data.size());
  for (std::size_t b = 0; b < data.size(); ++b)
    for (std::size_t i = 0; i < data[b].size(); ++i) m_dataCarriers[b][i] = static_cast<float>(data[b][i]);
}

// Reads each codeword bit from its cell of the folded tile: the sign of the correlation with that
// bit's carrier gives the bit, its normalized size the margin. The folded plane must hold kTile ×
// kTile samples, row by row, and m_carrier must be set.
void InvisibleWatermarkDetector::ExtractBits(std::span<const float> folded, int originX, int originY,
                                             std::span<std::uint8_t> bits, std::span<double> margins) const {
  // A few bits at a time: their sums are independent chains that overlap in the processor, each
  // still added in its own cell's scan order.
  constexpr int kGroup = 4;
  // The loop fills whole groups; a remainder would index past the last bit.
  static_assert(kBits % kGroup == 0);
  const auto& cellOfBit = m_carrier->CellOfBit();
  for (int first = 0; first < kBits; first += kGroup) {
    std::array<int, kGroup> top{};
    std::array<std::array<int, kCell>, kGroup> columns{};
    std::array<const float*, kGroup> carriers{};
    for (int g = 0; g < kGroup; ++g) {
      const int cell = cellOfBit[static_cast<std::size_t>(first + g)];
      // The cell number splits into a row (quotient) and a column (remainder) of the cell grid,
      // shifted by the tile's origin.
      top[g] = originY + kCell * (cell / WatermarkCoreConfig::CellsPerSide);
      const int left = originX + kCell * (cell % WatermarkCoreConfig::CellsPerSide);
      // The origin can push a cell over the tile's edge, so coordinates wrap. The columns are
      // worked out once per group, which keeps the modulo out of the inner loop.
      for (int dx = 0; dx < kCell; ++dx) columns[g][dx] = WatermarkAlignment::Mod(left + dx, kTile);
      carriers[g] = m_dataCarriers[static_cast<std::size_t>(first + g)].data();
    }
    double dot0 = 0.0, dot1 = 0.0, dot2 = 0.0, dot3 = 0.0;
    double energy0 = 0.0, energy1 = 0.0, energy2 = 0.0, energy3 = 0.0;
    for (int dy = 0; dy < kCell; ++dy) {
      auto rowOf = [&](int g) {
        return folded.data() + static_cast<std::size_t>(WatermarkAlignment::Mod(top[g] + dy, kTile)) * kTile;
      };
      const float* row0 = rowOf(0);
      const float* row1 = rowOf(1);
      const float* row2 = rowOf(2);
      const float* row3 = rowOf(3);
      for (int dx = 0; dx < kCell; ++dx) {
        const int at = dy * kCell + dx;
        const float f0 = row0[columns[0][dx]];
        const float f1 = row1[columns[1][dx]];
        const float f2 = row2[columns[2][dx]];
        const float f3 = row3[columns[3][dx]];
        // The product is formed in float and then added in double; widening the factors first
        // would change the rounding and so the exact margins.
        dot0 += f0 * carriers[0][at];
        dot1 += f1 * carriers[1][at];
        dot2 += f2 * carriers[2][at];
        dot3 += f3 * carriers[3][at];
        energy0 += f0 * f0;
        energy1 += f1 * f1;
        energy2 += f2 * f2;
        energy3 += f3 * f3;
      }
    }
    const std::array<double, kGroup> dot = {dot0, dot1, dot2, dot3};
    const std::array<double, kGroup> energy = {energy0, energy1, energy2, energy3};
    for (int g = 0; g < kGroup; ++g) {
      const std::size_t i = static_cast<std::size_t>(first + g);
      // A sum of exactly 0 reads as 1, but with margin 0.
      bits[i] = dot[g] >= 0.0 ? 1 : 0;
      // Dividing by the root of the energy makes the margin independent of contrast: doubling each
      // sample doubles both parts. The small constant turns an all-zero cell into 0 instead of
      // 0/0.
      margins[i] = std::abs(dot[g]) / (std::sqrt(energy[g] * kCell * kCell) + 1e-10);
    }
  }
}

// The weights add up to 1, and each part is capped: sync at a score of 0.18, coverage at 4 tiles,
// margin at three quarters of the data strength. A score of 0.09, 2 tiles and a margin of 3/255
// give 0.225 + 0.125 + 0.15 = 0.5.
double InvisibleWatermarkDetector::ComputeConfidence(double syncScore, int tiles, double averageMargin) noexcept {
  const double sync = 0.45 * Clamp01(syncScore / 0.18);
  const double coverage = 0.25 * Clamp01(tiles * 0.25);
  const double margin = 0.30 * Clamp01(averageMargin / kDataStrength / 0.75);
  return RoundToThousandths(sync + coverage + margin);
}

int InvisibleWatermarkDetector::CountCompleteTilesOnAxis(int length, int firstOrigin) noexcept {
  // The origin is reduced to the first tile start within the axis. A length of 3 * kTile with
  // origin 1 leaves 3 * kTile - 1, which holds 2 complete tiles.
  const int n = length - firstOrigin % kTile;
  // The short case needs its own test, because division truncates toward zero and would otherwise
  // count one tile.
  return n < kTile ? 0 : (n - kTile) / kTile + 1;
}

int InvisibleWatermarkDetector::CountCompleteTiles(int width, int height, int originX, int originY) noexcept {
  return CountCompleteTilesOnAxis(width, originX) * CountCompleteTilesOnAxis(height, originY);
}

WatermarkDetectionResult InvisibleWatermarkDetector::DecodeCandidate(const SyncCandidateData& candidate, int width,
                                                                     int height) const {
  // Unlike Detect, this doesn't build the carriers, so EnsureCarriers must have run before.
  return ResolveRecord(DecodePayload(candidate, width, height));
}

WatermarkDetectionResult InvisibleWatermarkDetector::DecodePayload(const SyncCandidateData& candidate, int width,
                                                                   int height) const {
  std::array<std::uint8_t, kBits> bits{};
  std::array<double, kBits> margins{};
  ExtractBits(candidate.Folded, candidate.OffsetX, candidate.OffsetY, bits, margins);
  const WatermarkCodewordCodec::DecodeResult decoded = WatermarkCodewordCodec::DecodeSoft(bits, margins, kChaseBits);

  // Origins are in the unscaled tile's pixels, so the frame's sides are divided by the scale
  // first: 1920 at scale 1.5 counts as 1280.
  const int tiles = CountCompleteTiles(static_cast<int>(std::floor(static_cast<float>(width) / candidate.Scale)),
                                       static_cast<int>(std::floor(static_cast<float>(height) / candidate.Scale)),
                                       candidate.OffsetX, candidate.OffsetY);
  const double averageMargin = Average(margins);

  WatermarkDetectionResult result;
  // A decoded payload is Probable at most here; ResolveRecord alone can raise it to Confirmed.
  result.Status = decoded.Success ? WatermarkDetectionStatusEnum::Probable : WatermarkDetectionStatusEnum::NotDetected;
  result.Confidence = ComputeConfidence(candidate.SyncScore, tiles, averageMargin);
  result.TilesDetected = tiles;
  result.CorrectedBits = decoded.Success ? decoded.CorrectedBits : 0;
  result.SyncScore = candidate.SyncScore;
  result.AverageBitMargin = averageMargin;
  result.Scale = candidate.Scale;
  result.OffsetX = static_cast<float>(candidate.OffsetX);
  result.OffsetY = static_cast<float>(candidate.OffsetY);
  // A failed decode still returns its scores, which lets IsBetterResult rank failures. The payload
  // is read only after success.
  if (!decoded.Success) return result;

  const WatermarkPayload payload = WatermarkPayload::FromBytes(decoded.Payload);
  result.Version = payload.Version();
  result.Flags = payload.Flags();
  result.RecordId = payload.RecordId();
  // Without a server secret nothing authenticates, so no result is accepted and Detect goes
  // through all candidates, the widened ones included.
  result.AuthVerified = !ServerSecret.empty() && WatermarkPayloadAuth::Verify(ServerSecret, payload);
  return result;
}

WatermarkDetectionResult InvisibleWatermarkDetector::ResolveRecord(WatermarkDetectionResult result) const {
  if (result.Status == WatermarkDetectionStatusEnum::NotDetected) return result;  // nothing decoded
  // The lookup also runs for records that failed authentication, so a filled-in player id alone
  // proves nothing; AuthVerified has to be checked with it. An id without a record leaves PlayerId
  // unset, which Accepts turns down.
  if (RecordResolver) {
    if (std::optional<WatermarkRecordData> record = RecordResolver(result.RecordId)) {
      result.PlayerId = std::move(record->PlayerId);
      result.SessionId = std::move(record->SessionId);
      result.IssuedAt = std::move(record->IssuedAt);
    }
  }
  // This must follow the lookup, because Accepts tests the player id it fills in.
  if (Accepts(*this, result) && result.Confidence >= static_cast<double>(WatermarkCoreConfig::ConfirmThreshold)) {
    result.Status = WatermarkDetectionStatusEnum::Confirmed;
  }
  return result;
}

// Ranks by authentication, then by whether anything decoded, then by confidence: an authenticated
// result at 0.4 beats an unauthenticated one at 0.9. The comparison is strict, so on a tie the
// earlier candidate stays.
bool InvisibleWatermarkDetector::IsBetterResult(const WatermarkDetectionResult& candidate,
                                                const WatermarkDetectionResult* current) noexcept {
  if (current == nullptr) return true;
  if (candidate.AuthVerified != current->AuthVerified) return candidate.AuthVerified;
  const bool candidateMissing = candidate.Status == WatermarkDetectionStatusEnum::NotDetected;
  const bool currentMissing = current->Status == WatermarkDetectionStatusEnum::NotDetected;
  if (candidateMissing != currentMissing) return !candidateMissing;
  return candidate.Confidence > current->Confidence;
}

}  // namespace Orvane::WaterMark
