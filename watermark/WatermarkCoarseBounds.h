#pragma once
// Proven upper bounds on the coarse phase search's scores (step-2 sync correlation at even
// origins), from box sums shared by all origins, so that the search computes exact scores only
// where an origin could still win.
#include <array>
#include <span>
#include <vector>

#include "watermark/WatermarkAlignment.h"

namespace Orvane::WaterMark {

class WatermarkCoarseBounds {
 public:
  // Tables for one folded tile. Unusable (every origin must then be scored in full) when the tile
  // holds a value that is not finite or too large for the bound, or the sync carrier is not ±1.
  WatermarkCoarseBounds(std::span<const float> folded, const WatermarkAlignment::SyncPattern& sync);

  bool Usable() const noexcept { return m_usable; }
  // For even x and y in 0..255 only, and only when Usable().
  // The score from the box sums: within the error bound of the exact score.
  double Estimate(int x, int y) const noexcept;
  // At least the exact score WatermarkAlignment::SyncCorrelation(…, x, y, 2) computes.
  double UpperBound(int x, int y) const noexcept;

 private:
  struct Sums {
    double correlation;
    double energy;
  };
  Sums SumsAt(int x, int y) const noexcept;

  std::array<int, WatermarkCoreConfig::SyncCellCount> m_cells{};
  bool m_usable = false;
  double m_correlationError = 0.0;   // absolute bound on the correlation sum's difference
  std::vector<float> m_correlation;  // 128×128: one cell's step-2 sum of f·s per even position
  std::vector<float> m_energy;       // 128×128: one cell's step-2 sum of f·f per even position
};

}  // namespace Orvane::WaterMark
