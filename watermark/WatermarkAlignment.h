#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "watermark/WatermarkCoreConfig.h"

namespace Orvane::WaterMark {

class WatermarkWorkspacePool;

// One trial scale of the detector: the screenshot's residual folded onto one tile, and the tile
// origin at which the sync cells correlate best with the sync carrier.
struct SyncCandidateData {
  std::vector<float> Folded;  // 65,536 values, index row·256 + column
  float Scale = 1.0f;
  int OffsetX = 0;
  int OffsetY = 0;
  double SyncScore = 0.0;
};

// The alignment half of the detector: high-pass, fold at 21 trial scales, phase search. Images are
// float arrays of width × height values, index y·width + x, row 0 the bottom row.
//
// Every function computes, bit for bit, what the straightforward per-sample procedure computes
// (single-precision samples and folds, double-precision correlation sums in the same order); the
// fast paths only reorder work across independent outputs:
// - the box mean keeps one running sum per row, then one per column, advanced across a whole row
//   of columns at once;
// - the fold interpolates each needed source row horizontally once (the "top" of one output row
//   is the "bottom" of another) and blends the two rows per output row in a contiguous loop;
// - the phase search accumulates 64 (coarse) or 25 (fine) origins side by side, each in the
//   scan order of its own sums, over rows laid out so that those origins read contiguous memory.
class WatermarkAlignment {
 public:
  static constexpr int TileSize = WatermarkCoreConfig::TileSize;
  static constexpr int TileValues = TileSize * TileSize;
  static constexpr int ScaleCount = 21;
  static constexpr int BoxRadius = 8;  // 17×17 box mean
  using SyncPattern = std::array<float, 256>;

  WatermarkAlignment() = delete;

  // The 21 trial scales, 0.5 upward in single-precision steps of 0.05 while at most 1.501.
  static std::array<float, ScaleCount> TrialScales();

  // source − 17×17 box mean with replicated edges.
  static std::vector<float> BuildHighPass(std::span<const float> source, int width, int height);

  // The residual folded onto one 256×256 tile at scale s (output grid ceil(width/s) ×
  // ceil(height/s), sample centres mapped back to the image, averaged per tile cell).
  static std::vector<float> FoldToTile(std::span<const float> image, int width, int height, float scale);

  // One bilinear sample, coordinates clamped into the image; never reads outside it.
  static float SampleBilinear(std::span<const float> image, int width, int height, float x, float y) noexcept;

  // Normalised correlation of the 8 sync cells at an origin, every step-th pixel per axis.
  static double SyncCorrelation(std::span<const float> folded, const SyncPattern& sync, int originX, int originY,
                                int sampleStep) noexcept;

  struct Phase {
    int X = 0;
    int Y = 0;
    double Score = 0.0;
  };
  // Coarse search over every 4th origin (step 2), then fine search ±12 around the best (step 1).
  // Ties keep the origin met first.
  static Phase SearchPhase(std::span<const float> folded, const SyncPattern& sync);
  // Scratch memory of the phase search, reused across scales.
  struct PhaseWorkspace {
    struct Term {
      std::size_t offset;
      double sign;
    };
    std::vector<double> lanes, laneSquares, padded, paddedSquares;
    std::vector<Term> terms;
  };
  static Phase SearchPhase(std::span<const float> folded, const SyncPattern& sync, PhaseWorkspace& workspace);

  // The widened search for when no candidate of the coarse-then-fine search authenticates: the
  // coarse grid (every 4th origin) misses a true origin 2 pixels off it, where the step-2
  // correlation of its neighbours is no better than noise. This coarse pass covers the rest of
  // the even origins (step 2), and its best is refined over its 8 neighbours (step 1). Ties keep
  // the origin met first.
  static Phase SearchPhaseWide(std::span<const float> folded, const SyncPattern& sync, PhaseWorkspace& workspace);
  // The candidates (same scales and folds) with the widened search's origins and scores, sorted
  // by descending sync score (equal scores keep their order). The candidates are searched on up
  // to `threads` threads; the result does not depend on their number. The searches' scratch memory
  // comes from `workspaces` when given (kept across calls), else from a pool of this call.
  static std::vector<SyncCandidateData> WidenSyncCandidates(std::vector<SyncCandidateData> candidates,
                                                            const SyncPattern& sync, int threads = 1,
                                                            WatermarkWorkspacePool* workspaces = nullptr);

  // Fold and phase search at every trial scale, sorted by descending sync score (equal scores in
  // scale order). The folds are shared out over up to `threads` threads as work items of about
  // even cost (a costly scale's fold split by tile rows), then the searches; the result does not
  // depend on their number. Scratch memory as for WidenSyncCandidates.
  static std::vector<SyncCandidateData> BuildSyncCandidates(std::span<const float> residual, int width, int height,
                                                            const SyncPattern& sync, int threads = 1,
                                                            WatermarkWorkspacePool* workspaces = nullptr);

  // value mod modulus in 0..modulus−1.
  static constexpr int Mod(int value, int modulus) noexcept {
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
  }
};

}  // namespace Orvane::WaterMark
