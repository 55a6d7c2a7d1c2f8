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
  // Tables for one folded tile, for every even origin or (coarseGridOnly) for those whose
  // coordinates are both multiples of 4. Unusable (every origin must then be scored in full) when the tile
  // holds a value that is not finite or too large for the bound, or the sync carrier is not ±1.
  WatermarkCoarseBounds(std::span<const float> folded, const WatermarkAlignment::SyncPattern& sync,
                        bool coarseGridOnly);

  bool Usable() const noexcept { return m_usable; }
  // For even x and y in 0..255 (multiples of 4 if coarseGridOnly), and only when Usable().
  // At least the exact score WatermarkAlignment::SyncCorrelation(…, x, y, 2) computes.
  double UpperBound(int x, int y) const noexcept { return m_upperBound[Index(x, y)]; }

 private:
  static std::size_t Index(int x, int y) noexcept {
    return static_cast<std::size_t>(y / 2) * (WatermarkAlignment::TileSize / 2) + static_cast<std::size_t>(x / 2);
  }

  std::array<int, WatermarkCoreConfig::SyncCellCount> m_cells{};
  bool m_usable = false;
  std::vector<double> m_upperBound;  // per even origin, row y/2, column x/2
};

}  // namespace Orvane::WaterMark
